import { keepPreviousData, useQuery } from '@tanstack/react-query';
import { FileSpreadsheet, Pencil, Trash2 } from 'lucide-react';
import { useState } from 'react';
import { Link } from 'react-router-dom';
import { useSessionUser } from '@/auth/hooks';
import { DataTable, queryProps } from '@/components/app/data-table';
import { columnsFor } from '@/components/app/data-table/columns';
import { useConfirm } from '@/components/app/dialogs';
import { bindFilter, FilterBar, FilterItem, SearchInput } from '@/components/app/filters';
import { Button } from '@/components/ui/button';
import { exportXlsx } from '@/lib/export';
import { useInstitution } from '@/auth/institution';
import { useListParams } from '@/lib/list';
import { notify } from '@/lib/toast';
import { demoNotificationsQuery, type DemoListValues, type DemoNotification } from './notifications-api';

const col = columnsFor<DemoNotification>();
const COLUMNS = [
  col.number('id', 'No', { size: 80 }),
  col.text('title', 'Başlık', { size: 260 }),
  col.text('content', 'Açıklaması', { size: 320 }),
  col.dateTime('created_at', 'Oluşturulma'),
  col.actions(),
];

const DEFAULTS: DemoListValues = { page: 1, limit: 10, sortBy: '', q: '' };

/** Developer kit: a server list of the sandbox's notifications, with every list convention switched on. */
export default function ListDemoPage() {
  const user = useSessionUser();
  return (
    <main className="mx-auto flex max-w-6xl flex-col gap-4 px-6 pt-16 pb-6">
      <h1 className="m-0 text-xl font-semibold">Liste örneği</h1>
      {user ? (
        <NotificationsDemo />
      ) : (
        <p>
          Bu örnek için <Link to="/auth/login">oturum açın</Link>.
        </p>
      )}
    </main>
  );
}

function NotificationsDemo() {
  const { companyId } = useInstitution();
  const list = useListParams({ defaults: DEFAULTS, debounceKeys: ['q'], urlSync: true, urlMode: 'push' });
  const query = useQuery({ ...demoNotificationsQuery(companyId, list.applied), placeholderData: keepPreviousData });
  const [chosen, setChosen] = useState<DemoNotification[]>([]);
  const [exporting, setExporting] = useState(false);
  const confirm = useConfirm();

  const exportPage = async () => {
    setExporting(true);
    try {
      const name = await exportXlsx({
        fileSlug: 'bildirimler',
        sheets: [
          {
            name: 'Bildirimler',
            columns: [
              { header: 'No', key: 'id', width: 10, align: 'right' },
              { header: 'Başlık', key: 'title', width: 40 },
              { header: 'Oluşturulma', key: 'created_at', width: 20 },
            ],
            rows: query.data?.results ?? [],
          },
        ],
      });
      notify.success(`${name} kaydedildi.`);
    } catch (error) {
      notify.error(error instanceof Error ? error.message : String(error));
    } finally {
      setExporting(false);
    }
  };

  return (
    <DataTable
      title="Bildirimler"
      noun="bildirim"
      columns={COLUMNS}
      {...queryProps(query)}
      list={list}
      sortSelect
      toolbar={
        <Button variant="outline" busy={exporting} onClick={() => void exportPage()}>
          <FileSpreadsheet /> Excel'e aktar
        </Button>
      }
      filters={
        <FilterBar list={list} onRefetch={() => void query.refetch()} reset>
          <FilterItem label="Ara">
            <SearchInput {...bindFilter(list, 'q')} />
          </FilterItem>
        </FilterBar>
      }
      selection={{ rows: chosen, onChange: setChosen, noun: 'bildirim' }}
      rowActions={(row) => [
        { key: 'edit', label: 'Düzenle', icon: <Pencil />, onClick: () => notify.info(`${row.title} düzenlenecek.`) },
        {
          key: 'delete',
          label: 'Sil',
          icon: <Trash2 />,
          tone: 'destructive',
          onClick: () =>
            void confirm({
              title: 'Bildirimi sil',
              message: `**${row.title}** bu örnekte silinmez; yalnızca onay akışı gösterilir.`,
              onConfirm: () => new Promise((resolve) => setTimeout(resolve, 300)),
              successMessage: 'Onaylandı.',
            }),
        },
      ]}
    />
  );
}

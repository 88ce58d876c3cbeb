import { useState } from 'react';
import { PageHeader } from '@/components/app/chrome/page-header/page-header';
import { columnsFor, DataTable, queryProps, type RowAction } from '@/components/app/data-table';
import { useConfirm } from '@/components/app/dialogs';
import { FilterItem } from '@/components/app/filters';
import { Card, CardContent } from '@/components/ui/card';
import type { Id } from '@/lib/api';
import { formatDateTime } from '@/lib/format';
import { ROLE } from '@/lib/permissions';
import type { DefinedCard, PersonTab } from '../api';
import { PersonSelect } from '../components/person-select';
import { PersonTabs } from '../components/person-tabs';
import { useCards, useDeleteCard } from '../hooks';

const column = columnsFor<DefinedCard>();
const nameOf = (card: DefinedCard) => card.employee?.name_lastname ?? card.registration?.name_lastname ?? '';
const columns = [
  column.custom('name', 'Adı Soyadı', (row) => nameOf(row) || '-', { size: 220 }),
  column.custom('unique_key', 'Kart Seri Numarası', (row) => row.card_info?.unique_key ?? '-', { size: 170 }),
  column.custom('purpose', 'Kart Tipi', (row) => row.card_info?.purpose_of_usage ?? '-', { size: 150 }),
  column.custom('created_at', 'Kart Tanımlama Tarihi', (row) => formatDateTime(row.created_at) || '-', { size: 180 }),
  column.actions(),
];

/** "Tanımlı Kartlar": the cards given to students and staff, newest first. */
export default function CardsPage() {
  const [tab, setTab] = useState<PersonTab>('students');
  const [paging, setPaging] = useState({ page: 1, limit: 10 });
  const [person, setPerson] = useState<Id | ''>('');
  const query = useCards(tab, { ...paging, person });
  const remove = useDeleteCard();
  const confirm = useConfirm();
  const list = {
    page: paging.page,
    limit: paging.limit,
    setPage: (page: number) => setPaging((p) => ({ ...p, page })),
    setLimit: (limit: number) => setPaging({ page: 1, limit }),
  };
  const changeTab = (next: PersonTab) => {
    setTab(next);
    setPerson('');
    setPaging((p) => ({ ...p, page: 1 }));
  };
  const rowActions = (row: DefinedCard): RowAction[] => [
    {
      key: 'delete',
      label: 'Sil',
      tone: 'destructive',
      permission: ROLE.DEVICES_DEFINED_CARDS,
      onClick: () =>
        void confirm({
          title: 'Tanımlı Kartı Sil',
          message: `**${nameOf(row)}** kişisinin tanımlı kartını silmek istiyor musunuz?`,
          successMessage: 'Tanımlı kart başarıyla silindi.',
          onConfirm: () => remove.mutateAsync(row),
        }),
    },
  ];
  return (
    <>
      <PageHeader back="/device-operations/my-devices" />
      <div className="flex flex-col gap-4">
        <PersonTabs value={tab} onChange={changeTab} labels={{ students: 'Öğrenci', employees: 'Personel' }} />
        <Card>
          <CardContent className="grid grid-cols-1 gap-3 pt-4 sm:grid-cols-2 md:grid-cols-4">
            <FilterItem label="Adı Soyadı:">
              <PersonSelect
                key={tab}
                tab={tab}
                label="Adı Soyadı"
                value={person === '' ? null : person}
                onChange={(p) => {
                  setPerson(p?.id ?? '');
                  setPaging((current) => ({ ...current, page: 1 }));
                }}
              />
            </FilterItem>
          </CardContent>
        </Card>
        <DataTable
          {...queryProps(query)}
          columns={columns}
          list={list}
          noun="kart"
          rowActions={rowActions}
        />
      </div>
    </>
  );
}

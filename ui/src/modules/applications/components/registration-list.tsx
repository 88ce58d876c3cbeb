import { FileSpreadsheet, Plus } from 'lucide-react';
import { useNavigate } from 'react-router-dom';
import { columnsFor, DataTable, queryProps, type RowAction } from '@/components/app/data-table';
import { useConfirm } from '@/components/app/dialogs';
import { bindFilter, DateInput, FilterBar, FilterItem, SearchInput } from '@/components/app/filters';
import type { OptionValue } from '@/components/app/filters';
import { ClassBranchSelect, LookupSelect } from '@/components/app/lookup-selects';
import { Button } from '@/components/ui/button';
import { useInstitution } from '@/auth/institution';
import { useCan } from '@/auth/hooks';
import { reportOperationError } from '@/lib/query';
import { notify } from '@/lib/toast';
import { registrationsApi, type RegistrationRow, type TabKey } from '../api';
import { useRegistrationChanges, useRegistrationList } from '../hooks';
import { ROLE } from '@/lib/permissions';

const PAGE_SIZES = [5, 10, 20, 50, 100, 200, 500, 1000];
const column = columnsFor<RegistrationRow>();
// Sizes and minimums for a desk screen of 1366 px: squeezed there, names, addresses and dates wrap in their cells.
const COMMON = [
  column.custom('id', 'Öğrenci No', (row) => String(row.id), { size: 100, minSize: 70 }),
  column.text('identity', 'T.C. Kimlik Numarası', { size: 130, minSize: 112 }),
  column.text('name_lastname', 'Adı Soyadı', { size: 170, minSize: 90 }),
  column.text('email', 'Email', { size: 200, minSize: 105 }),
  column.dateLong('date_of_birth', 'Doğum Tarihi', { size: 130, minSize: 95 }),
  column.phone('phone', 'Telefon', { size: 140, minSize: 120 }),
];
const className = column.custom('classes', 'Sınıfı', (row) => row.classes?.name ?? '', { size: 110, minSize: 85 });
const created = column.dateLong('created_at', 'Kayıt Tarihi', { size: 130, minSize: 90 });
const COLUMNS: Record<TabKey, ReturnType<typeof column.text>[]> = {
  certain: [...COMMON, className, column.custom('period', 'Dönem', (row) => row.period?.name ?? '', { size: 170, minSize: 90 }), created, column.actions()],
  pre: [...COMMON, className, created, column.actions()],
  deleted: [...COMMON, column.phone('parent_phone', 'Veli Telefon', { empty: '-', size: 140, minSize: 120 }), className, created],
};

/** A combo value kept as a number; "-" (no choice) stores the empty string. */
const comboValue = (value: OptionValue | null) => (value == null || value === '' ? '' : Number(value));

export interface RegistrationListProps {
  tab: TabKey;
  onCreate: () => void;
  onConvert: (row: RegistrationRow) => void;
}

/** One tab of the registration list: its filters, columns, row actions and header actions. */
export function RegistrationList({ tab, onCreate, onConvert }: RegistrationListProps) {
  const { companyId } = useInstitution();
  const navigate = useNavigate();
  const confirm = useConfirm();
  const mayCreate = useCan(ROLE.APPLICATIONS_CREATE);
  const { list, query } = useRegistrationList(tab);
  const { remove } = useRegistrationChanges();

  const deleteAction = (row: RegistrationRow): RowAction => ({
    key: 'delete',
    label: 'Sil',
    tone: 'destructive',
    permission: ROLE.APPLICATIONS_DELETE,
    onClick: () =>
      void confirm({
        title: 'Kayıt Sil',
        message: (
          <>
            <strong>{row.identity ?? ''}</strong> T.C. kimlik numaralı <strong>{row.name_lastname ?? ''}</strong> kişisini silmek istediğinize emin misiniz?
          </>
        ),
        successMessage: `${row.identity ?? ''} numaralı ${row.name_lastname ?? ''} kişisi başarıyla silindi.`,
        onConfirm: () => remove.mutateAsync(row),
      }),
  });
  const rowActions = (row: RegistrationRow): RowAction[] =>
    tab === 'certain'
      ? [{ key: 'detail', label: 'Detay', onClick: () => void navigate(`/applications/registration/detail/${row.id}`) }, deleteAction(row)]
      : tab === 'pre'
        ? [{ key: 'convert', label: 'Kesin Kayıt', onClick: () => onConvert(row) }, deleteAction(row)]
        : [];

  const exportList = async () => {
    try {
      await registrationsApi.export(companyId, tab, list.applied ?? list.pending);
      notify.success('Excel başarıyla indirildi.');
    } catch (error) {
      reportOperationError(error);
    }
  };

  const actions = (
    <>
      {tab !== 'deleted' && (
        <Button variant="outline" onClick={() => void exportList()}>
          <FileSpreadsheet aria-hidden />
          Excel İndir
        </Button>
      )}
      {mayCreate && (
        <Button onClick={onCreate}>
          <Plus aria-hidden />
          {tab === 'pre' ? 'Ön Kayıt Oluştur' : 'Kayıt Oluştur'}
        </Button>
      )}
    </>
  );

  return (
    <div className="flex flex-col gap-4">
      <div className="flex flex-wrap justify-end gap-2">{actions}</div>
      <FilterBar list={list} onRefetch={() => void query.refetch()} reset>
        <FilterItem label="Adı Soyadı:">
          <SearchInput {...bindFilter(list, 'name')} placeholder="" />
        </FilterItem>
        <FilterItem label="T.C. Kimlik:">
          <SearchInput {...bindFilter(list, 'identity')} placeholder="" />
        </FilterItem>
        <FilterItem label="Sınıf:">
          <LookupSelect
            select="class"
            value={list.pending.classes}
            onChange={(value) => list.set('classes', comboValue(value))}
            noneLabel="-"
          />
        </FilterItem>
        <FilterItem label="Şube:">
          <ClassBranchSelect
            classId={null}
            all
            keepOnClassChange
            value={list.pending.classes_branch}
            onChange={(value) => list.set('classes_branch', comboValue(value))}
          />
        </FilterItem>
        <FilterItem label="Telefon:">
          <SearchInput {...bindFilter(list, 'phone')} placeholder="" />
        </FilterItem>
        <FilterItem label="Kayıt Tarihi:">
          <DateInput {...bindFilter(list, 'registration_date')} />
        </FilterItem>
        {tab === 'certain' && (
          <FilterItem label="Dönem:">
            <LookupSelect select="period" value={list.pending.active_period} onChange={(value) => list.set('active_period', comboValue(value))} />
          </FilterItem>
        )}
      </FilterBar>
      <DataTable
        {...queryProps(query)}
        columns={COLUMNS[tab]}
        list={list}
        pageSizes={PAGE_SIZES}
        noun="kayıt"
        rowActions={tab === 'deleted' ? undefined : rowActions}
      />
    </div>
  );
}

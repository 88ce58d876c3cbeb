import { columnsFor } from '@/components/app/data-table';
import { SelectField, TextField } from '@/components/app/form-fields';
import { RecordFormDialog, RecordListPage, useRecordDialog } from '@/components/app/record-screens';
import { ROLE } from '@/lib/permissions';
import { EMPTY_TYPE, TYPE_OPTIONS, typeSchema, typeValuesOf, type IncomeExpenseType } from '../forms';
import { useTypeChanges, useTypes } from '../hooks';

const column = columnsFor<IncomeExpenseType>();
const COLUMNS = [
  column.text('type', 'Tip'),
  column.text('type_name', 'Tip Adı'),
  column.dateTime('created_at', 'Oluşturulma Tarihi'),
  column.dateTime('updated_at', 'Güncellenme Tarihi'),
  column.actions(),
];

export default function IncomeExpenseTypesPage() {
  const query = useTypes();
  const changes = useTypeChanges();
  const dialog = useRecordDialog<IncomeExpenseType>();
  return (
    <RecordListPage
      columns={COLUMNS}
      query={query}
      noun="Gelir/Gider tipi"
      create={{ label: 'Gelir/Gider Tipi Ekle', permission: ROLE.FINANCE_INCOME_EXPENSES_TYPE_CREATE, onClick: dialog.openNew }}
      edit={{ label: 'Güncelle', permission: ROLE.FINANCE_INCOME_EXPENSES_TYPE_EDIT, onClick: dialog.openEdit }}
      remove={{
        permission: ROLE.FINANCE_INCOME_EXPENSES_TYPE_DELETE,
        title: 'Gelir/Gider Tipi Sil',
        nameOf: (row) => row.type_name,
        sentence: 'isimli gelir/gider tipini silmek istediğinize emin misiniz?',
        successMessage: 'Gelir/Gider tipi başarıyla silindi.',
        run: (row) => changes.remove.mutateAsync(row),
      }}
      dialog={
        <RecordFormDialog
          open={dialog.open}
          onOpenChange={dialog.onOpenChange}
          record={dialog.record}
          titles={{ create: 'Gelir/Gider Tipi Ekle', edit: 'Gelir/Gider Tipi Güncelle' }}
          submitLabels={{ create: 'Ekle', edit: 'Güncelle' }}
          successMessages={{ create: 'Gelir/Gider tipi başarıyla eklendi.', edit: 'Gelir/Gider tipi başarıyla güncellendi.' }}
          schema={typeSchema}
          empty={EMPTY_TYPE}
          valuesOf={typeValuesOf}
          changes={changes}
        >
          {() => (
            <>
              <SelectField name="type" label="Tip" options={TYPE_OPTIONS} placeholder="Tip Seçin" />
              <TextField name="type_name" label="Tip Adı" />
            </>
          )}
        </RecordFormDialog>
      }
    />
  );
}

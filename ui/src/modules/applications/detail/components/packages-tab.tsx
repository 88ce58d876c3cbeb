import { Plus } from 'lucide-react';
import { useMemo, useState } from 'react';
import { useFormContext, useWatch } from 'react-hook-form';
import { activeBadge, columnsFor, DataTable, queryProps, type RowAction } from '@/components/app/data-table';
import { FormDialog, useConfirm } from '@/components/app/dialogs';
import { DateField, FormField, MoneyField, NumberField, TextAreaField, TextField } from '@/components/app/form-fields';
import { Button } from '@/components/ui/button';
import { Switch } from '@/components/ui/switch';
import { useCan } from '@/auth/hooks';
import type { Id } from '@/lib/api';
import { formatMoney, todayApiDate } from '@/lib/format';
import { ROLE } from '@/lib/permissions';
import type { LessonPackage } from '../api';
import { usePackages } from '../hooks';
import {
  createPackageBody, packageDefaults, packageSchema, packageValuesOf, perLessonHint, updatePackageBody, type PackageValues,
} from '../rules';

const column = columnsFor<LessonPackage>();
const COLUMNS = [
  column.custom('name', 'Paket Adı', (row) => (
    <div className="flex flex-col">
      <span className="font-medium">{row.name || 'Paket Adı'}</span>
      {row.description && <span className="text-xs text-muted-foreground">{row.description}</span>}
    </div>
  ), { size: 220 }),
  column.custom('lesson_count', 'Ders Hakkı', (row) => `${row.lesson_count ?? 0} Ders`, { size: 110 }),
  column.custom('price', 'Paket Ücreti', (row) => (
    <div className="flex flex-col tabular-nums">
      <span>{formatMoney(row.price ?? 0)}</span>
      {row.price_per_lesson != null && <span className="text-xs text-muted-foreground">Ders başı: {formatMoney(row.price_per_lesson)}</span>}
    </div>
  ), { size: 150 }),
  column.date('start_date', 'Başlangıç Tarihi'),
  column.date('end_date', 'Bitiş Tarihi'),
  column.badge('is_active', 'Durum', (row) => activeBadge(row.is_active)),
  column.actions(),
];

function PackageFields() {
  const form = useFormContext<PackageValues>();
  const [price, lessons, active] = useWatch({ control: form.control, name: ['price', 'lesson_count', 'is_active'] });
  const hint = perLessonHint(price, lessons);
  return (
    <div className="grid grid-cols-1 gap-4 sm:grid-cols-2">
      <TextField name="name" label="Paket Adı" placeholder="Paket adını giriniz" wide />
      <NumberField name="lesson_count" label="Ders Hakkı" decimals={0} />
      <MoneyField name="price" label="Paket Ücreti (₺)" hint={hint ?? undefined} />
      <FormField
        name="is_active"
        label="Durum"
        render={({ id, value, onChange }) => (
          <label className="flex items-center gap-2 text-sm">
            <Switch id={id} checked={value === true} onCheckedChange={onChange} />
            {active ? 'Aktif' : 'Pasif'}
          </label>
        )}
      />
      <div />
      <DateField name="start_date" label="Başlangıç Tarihi" />
      <DateField name="end_date" label="Bitiş Tarihi" />
      <TextAreaField name="description" label="Açıklama" rows={3} wide />
    </div>
  );
}

export function PackagesTab({ studentId }: { studentId: Id }) {
  const { query, list, create, update, remove } = usePackages(studentId);
  const confirm = useConfirm();
  const mayCreate = useCan(ROLE.APPLICATIONS_CREATE);
  const [sheet, setSheet] = useState<{ open: boolean; row: LessonPackage | null }>({ open: false, row: null });
  const editing = sheet.row;
  const values = useMemo(() => (editing ? packageValuesOf(editing, todayApiDate()) : packageDefaults(todayApiDate())), [editing]);

  const askDelete = (row: LessonPackage) =>
    void confirm({
      title: 'Paket Sil',
      message: (
        <div className="flex flex-col gap-1">
          <p className="m-0">Paketi silmek istediğinizden emin misiniz?</p>
          <p className="m-0">Paket Adı: <strong>{row.name || 'Paket Adı'}</strong></p>
          <p className="m-0">Ders Hakkı: {row.lesson_count ?? 0} Ders</p>
          {row.price != null && <p className="m-0">Paket Ücreti: {formatMoney(row.price)}</p>}
          <p className="m-0 text-destructive">Bu işlem geri alınamaz. Paket kalıcı olarak silinecektir.</p>
        </div>
      ),
      confirmLabel: 'Paketi Sil',
      successMessage: 'Paket başarıyla silindi.',
      onConfirm: () => remove.mutateAsync({ id: row.id, student_id: studentId }),
    });
  const rowActions = (row: LessonPackage): RowAction[] => [
    { key: 'edit', label: 'Düzenle', permission: ROLE.APPLICATIONS_CREATE, onClick: () => setSheet({ open: true, row }) },
    { key: 'delete', label: 'Sil', tone: 'destructive', permission: ROLE.APPLICATIONS_DELETE, onClick: () => askDelete(row) },
  ];

  return (
    <>
      <DataTable
        {...queryProps(query)}
        title="Paketler"
        noun="paket"
        columns={COLUMNS}
        list={list}
        rowActions={rowActions}
        empty={{ message: 'Henüz paket bulunamadı' }}
        toolbar={
          mayCreate && (
            <Button size="sm" onClick={() => setSheet({ open: true, row: null })}>
              <Plus aria-hidden />
              Paket Ekle
            </Button>
          )
        }
      />
      <FormDialog<PackageValues>
        as="sheet"
        open={sheet.open}
        onOpenChange={(open) => setSheet((current) => ({ ...current, open }))}
        title={editing ? 'Paket Düzenle' : 'Paket Ekle'}
        submitLabel={editing ? 'Güncelle' : 'Paket Ekle'}
        schema={packageSchema as never}
        values={values}
        successMessage={editing ? 'Paket başarıyla güncellendi.' : 'Paket başarıyla oluşturuldu.'}
        onSubmit={async (typed, form) => {
          if (editing) await update.mutateAsync(updatePackageBody(editing, typed, form.formState.dirtyFields, studentId));
          else await create.mutateAsync(createPackageBody(typed, studentId));
        }}
      >
        <PackageFields />
      </FormDialog>
    </>
  );
}

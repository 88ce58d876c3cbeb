import { useConfirm } from '@/components/app/dialogs';
import type { Employee } from '../api';
import { useEmployeeChanges } from '../hooks';

export const fullName = (row: Pick<Employee, 'name' | 'surname'>) => [row.name, row.surname].filter(Boolean).join(' ');

/** "Personel kaydını Sil"; `after` runs once it is gone. */
export function useDeleteEmployee(after?: () => void) {
  const confirm = useConfirm();
  const { remove } = useEmployeeChanges();
  return (row: Employee) =>
    void confirm({
      title: 'Personel kaydını Sil',
      message: (
        <>
          <strong>{fullName(row)}</strong> adlı personel kaydını silmek istediğinize emin misiniz?
        </>
      ),
      successMessage: 'Personel kaydı başarıyla silindi.',
      onConfirm: async () => {
        await remove.mutateAsync(row);
        after?.();
      },
    });
}

import type { Id } from '@/lib/api';
import { useEmployee } from '../hooks';
import { EmployeeFormSheet } from './employee-form-sheet';

/** The edit sheet over the detail record (the list rows carry no identity number). */
export function EmployeeEditSheet({ employeeId, onClose }: { employeeId: Id | null; onClose: () => void }) {
  const detail = useEmployee(employeeId ?? '', employeeId !== null);
  const employee = employeeId !== null ? (detail.data ?? null) : null;
  return <EmployeeFormSheet open={employee !== null} onOpenChange={(open) => !open && onClose()} employee={employee} />;
}

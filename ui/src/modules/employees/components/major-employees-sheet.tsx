import { Button } from '@/components/ui/button';
import { Sheet, SheetBody, SheetContent, SheetFooter, SheetHeader, SheetTitle } from '@/components/ui/sheet';
import type { Major } from '../api';
import { Avatar } from './avatar';

/** "Branşa ait personeller": the major's employees with their pictures. */
export function MajorEmployeesSheet({ major, onClose }: { major: Major | null; onClose: () => void }) {
  return (
    <Sheet open={major !== null} onOpenChange={(open) => !open && onClose()}>
      <SheetContent>
        <SheetHeader>
          <SheetTitle>Branşa ait personeller</SheetTitle>
        </SheetHeader>
        <SheetBody>
          <ul className="flex flex-col gap-3" aria-label="Branşa ait personeller">
            {(major?.employees ?? []).map((person) => {
              const name = [person.employee_name, person.employee_surname].filter(Boolean).join(' ');
              return (
                <li key={String(person.employee_id)} className="flex items-center gap-3 text-sm">
                  <Avatar src={person.employee_image} name={name} />
                  {name}
                </li>
              );
            })}
          </ul>
        </SheetBody>
        <SheetFooter>
          <Button variant="outline" onClick={onClose}>
            Kapat
          </Button>
        </SheetFooter>
      </SheetContent>
    </Sheet>
  );
}

import { Printer } from 'lucide-react';
import { useEffect, useMemo, useState } from 'react';
import { PrintArea, usePrintArea } from '@/components/app/print-kit';
import { Button } from '@/components/ui/button';
import { formatDate, todayApiDate } from '@/lib/format';
import { roomName, sectionName, teacherName } from '../text';
import { Choice } from './choice';
import { printables } from './print-data';
import { BranchPage, RoomPage, TeacherPage, type PrintContext } from './print-pages';
import { ALL_LABEL, printTitle, type PrintKind } from './print-titles';
import type { Directory } from './use-directory';
import type { TimetableModel } from '../types';

interface Job {
  readonly kind: PrintKind;
  /** One key, or every printable one. */
  readonly keys: readonly string[];
  readonly title: string;
  readonly n: number;
}

/** "Yazdır": branch, teacher and room programmes from the model on screen, one landscape page each. */
export function PrintPanel({ model, directory }: { model: TimetableModel; directory: Directory }) {
  const context: PrintContext = useMemo(
    () => ({ model, directory: directory.directory, schoolYear: directory.schoolYear, companyName: directory.companyName, today: formatDate(todayApiDate()) }),
    [directory.companyName, directory.directory, directory.schoolYear, model],
  );
  const lists = useMemo(() => printables(model, directory.entries.map((e) => e.key), directory.teachers.map((t) => t.id)), [directory.entries, directory.teachers, model]);
  const [chosen, setChosen] = useState<Record<PrintKind, string | null>>({ branch: null, teacher: null, room: null });
  const [job, setJob] = useState<Job | null>(null);
  const { ref, print } = usePrintArea({ landscape: true, documentTitle: job?.title });
  useEffect(() => {
    if (job) print();
  }, [job, print]);

  const branchName = (key: string) => sectionName(directory.directory, key);
  const names: Record<PrintKind, (key: string) => string> = {
    branch: branchName,
    teacher: (id) => teacherName(directory.directory, id),
    room: (id) => roomName(model, id),
  };
  const start = (kind: PrintKind, keys: readonly string[], one: boolean) =>
    setJob((previous) => ({ kind, keys, title: printTitle(kind, one ? names[kind](keys[0]!) : null), n: (previous?.n ?? 0) + 1 }));

  if (lists.branches.length === 0) {
    return <p className="text-sm text-muted-foreground">Yazdırılacak program yok: henüz hiçbir şubeye ders yerleştirilmedi.</p>;
  }
  const sections: { kind: PrintKind; heading: string; keys: readonly string[]; one: string; empty?: string }[] = [
    { kind: 'branch', heading: 'Şube programı', keys: lists.branches, one: 'Seçili Şubeyi Yazdır' },
    { kind: 'teacher', heading: 'Öğretmen programı', keys: lists.teachers, one: 'Seçili Öğretmeni Yazdır' },
  ];
  if (model.settings.rooms.length > 0) {
    sections.push({ kind: 'room', heading: 'Derslik programı', keys: lists.rooms, one: 'Seçili Dersliği Yazdır', empty: 'Dersliklere yerleşmiş ders yok: derslik, plan satırında seçilir.' });
  }

  return (
    <div className="flex flex-col gap-4">
      {sections.map(({ kind, heading, keys, one, empty }) => {
        const selected = chosen[kind] && keys.includes(chosen[kind]) ? chosen[kind] : (keys[0] ?? null);
        return (
          <div key={kind} className="flex flex-col gap-2">
            <h4 className="font-medium">{heading}</h4>
            {keys.length === 0 ? (
              <p className="text-sm text-muted-foreground">{empty}</p>
            ) : (
              <div className="flex flex-wrap items-center gap-2">
                <Choice label={heading} value={selected} options={keys.map((key) => ({ key, name: names[kind](key) }))} onChange={(key) => setChosen((c) => ({ ...c, [kind]: key }))} />
                <Button variant="outline" disabled={!selected} onClick={() => selected && start(kind, [selected], true)}>
                  <Printer aria-hidden />
                  {one}
                </Button>
                <Button variant="outline" onClick={() => start(kind, keys, false)}>
                  <Printer aria-hidden />
                  {ALL_LABEL[kind](keys.length)}
                </Button>
              </div>
            )}
          </div>
        );
      })}
      <p className="text-sm text-muted-foreground">
        Çıktı, ekrandaki (kaydedilmemiş olsa da) güncel programdan alınır. Yazdırma penceresinde “PDF olarak kaydet” seçilebilir.
      </p>
      <PrintArea ref={ref}>
        {job?.kind === 'branch' && job.keys.map((key) => <BranchPage key={key} context={context} sectionKey={key} name={branchName(key)} />)}
        {job?.kind === 'teacher' && job.keys.map((id) => <TeacherPage key={id} context={context} teacherId={id} branchName={branchName} />)}
        {job?.kind === 'room' && job.keys.map((id) => <RoomPage key={id} context={context} roomId={id} branchName={branchName} />)}
      </PrintArea>
    </div>
  );
}

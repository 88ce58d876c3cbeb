import { Pencil, Plus, Trash2 } from 'lucide-react';
import { useState } from 'react';
import { z } from 'zod';
import { FormDialog, useConfirm } from '@/components/app/dialogs';
import { TextAreaField } from '@/components/app/form-fields';
import { Button } from '@/components/ui/button';
import { Card, CardContent, CardHeader, CardTitle } from '@/components/ui/card';
import { Skeleton } from '@/components/ui/skeleton';
import { useCan } from '@/auth/hooks';
import type { Id } from '@/lib/api';
import { formatDateTime } from '@/lib/format';
import { ROLE } from '@/lib/permissions';
import type { RegistrationNote } from '../api';
import { useNotes } from '../hooks';

const noteSchema = z.object({ note: z.string().trim().min(1, 'Not yazın.') });
type NoteFields = { note: string };

/** The note as loaded, with the student under `student_id`. */
const asLoaded = (note: RegistrationNote) => ({ ...note, student_id: note.registration_application_id });

export function NotesTab({ studentId }: { studentId: Id }) {
  const { query, create, update, remove } = useNotes(studentId);
  const confirm = useConfirm();
  const mayCreate = useCan(ROLE.APPLICATIONS_CREATE);
  const mayEdit = useCan(ROLE.APPLICATIONS_EDIT);
  const mayDelete = useCan(ROLE.APPLICATIONS_DELETE);
  const [dialog, setDialog] = useState<{ open: boolean; note: RegistrationNote | null }>({ open: false, note: null });
  const editing = dialog.note;

  const askDelete = (note: RegistrationNote) =>
    void confirm({
      title: 'Not Sil',
      message: <>"<strong className="whitespace-pre-wrap">{note.note}</strong>" ile belirttiğiniz notu silmek istediğinize emin misiniz?</>,
      confirmLabel: 'Sil',
      successMessage: 'Not başarıyla silindi.',
      onConfirm: () => remove.mutateAsync(asLoaded(note)),
    });

  const notes = query.data ?? [];
  return (
    <Card>
      <CardHeader className="flex flex-row items-center justify-between gap-3">
        <CardTitle>Notlar</CardTitle>
        {mayCreate && (
          <Button size="sm" onClick={() => setDialog({ open: true, note: null })}>
            <Plus aria-hidden />
            Ekle
          </Button>
        )}
      </CardHeader>
      <CardContent>
        {query.isLoading ? (
          <div className="flex flex-col gap-3" role="status" aria-label="Yükleniyor...">
            <Skeleton className="h-12 w-full" />
            <Skeleton className="h-12 w-full" />
          </div>
        ) : notes.length === 0 ? (
          <p className="m-0 text-sm text-muted-foreground">Öğrenci için not bilgisi bulunmuyor.</p>
        ) : (
          <ul className="m-0 flex list-none flex-col p-0" aria-label="Notlar">
            {notes.map((note) => (
              <li key={note.id} className="flex items-start justify-between gap-3 border-b border-dashed border-border py-3 last:border-b-0" data-note={note.id}>
                <div className="flex min-w-0 flex-col gap-1">
                  <p className="m-0 text-sm break-words whitespace-pre-wrap">{note.note}</p>
                  <span className="text-xs text-muted-foreground">{formatDateTime(note.updated_at)}</span>
                </div>
                <div className="flex shrink-0 gap-1">
                  {mayEdit && (
                    <Button variant="ghost" size="icon" aria-label="Düzenle" title="Düzenle" onClick={() => setDialog({ open: true, note })}>
                      <Pencil aria-hidden />
                    </Button>
                  )}
                  {mayDelete && (
                    <Button variant="destructive-ghost" size="icon" aria-label="Sil" title="Sil" onClick={() => askDelete(note)}>
                      <Trash2 aria-hidden />
                    </Button>
                  )}
                </div>
              </li>
            ))}
          </ul>
        )}
      </CardContent>
      <FormDialog<NoteFields>
        open={dialog.open}
        onOpenChange={(open) => setDialog((current) => ({ ...current, open }))}
        title={editing ? 'Not Düzenle' : 'Not Ekle'}
        submitLabel={editing ? 'Düzenle' : 'Ekle'}
        schema={noteSchema as never}
        values={{ note: editing?.note ?? '' }}
        successMessage={editing ? 'Not başarıyla güncellendi.' : 'Not başarıyla oluşturuldu.'}
        onSubmit={async ({ note }) => {
          if (editing) await update.mutateAsync({ ...asLoaded(editing), note });
          else await create.mutateAsync(note);
        }}
      >
        <TextAreaField name="note" label="Not:" rows={6} />
      </FormDialog>
    </Card>
  );
}

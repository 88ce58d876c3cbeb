import { Redo2, Save, Undo2 } from 'lucide-react';
import { useEffect } from 'react';
import { PageHeader } from '@/components/app/chrome/page-header/page-header';
import { Badge } from '@/components/ui/badge';
import { Button } from '@/components/ui/button';
import { canRedo, canUndo } from './history';
import { historyShortcut, isEditableTarget } from './shortcuts';
import type { Builder } from './use-builder';

/** The title with the unsaved mark, undo and redo (also from the keyboard) and "Kaydet". */
export function BuilderHeader({ builder, onSave }: { builder: Builder; onSave: () => void }) {
  const { history, dispatch, screen, canEdit, dirty, savePossible } = builder;
  const busy = screen.busy;
  const editable = canEdit && !busy;

  useEffect(() => {
    if (!editable) return;
    const onKey = (event: KeyboardEvent) => {
      const action = historyShortcut(event, { busy, inField: isEditableTarget(event.target) });
      if (!action) return;
      event.preventDefault();
      dispatch({ type: action });
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [busy, dispatch, editable]);

  return (
    <PageHeader
      description="Kurumun haftalık ders programını adım adım oluşturun"
      actions={
        <div className="flex items-center gap-2">
          {dirty && <Badge tone="warning">Kaydedilmemiş değişiklikler</Badge>}
          <Button variant="outline" size="icon" title="Geri al (Ctrl+Z)" aria-label="Geri al (Ctrl+Z)" disabled={!editable || !canUndo(history)} onClick={() => dispatch({ type: 'undo' })}>
            <Undo2 aria-hidden />
          </Button>
          <Button variant="outline" size="icon" title="Yinele (Ctrl+Shift+Z)" aria-label="Yinele (Ctrl+Shift+Z)" disabled={!editable || !canRedo(history)} onClick={() => dispatch({ type: 'redo' })}>
            <Redo2 aria-hidden />
          </Button>
          {canEdit && (
            <Button disabled={!savePossible} onClick={onSave}>
              <Save aria-hidden />
              Kaydet
            </Button>
          )}
        </div>
      }
    />
  );
}

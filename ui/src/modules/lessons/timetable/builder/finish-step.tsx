import { Save } from 'lucide-react';
import { Button } from '@/components/ui/button';
import { Checkbox } from '@/components/ui/checkbox';
import { Label } from '@/components/ui/label';
import { totals, totalsSentence } from '../stats';
import type { TimetableModel } from '../types';
import { HistoryPanel } from './history-panel';
import { PrintPanel } from './print-panel';
import { checkLine } from './status';
import type { Builder } from './use-builder';
import type { Directory } from './use-directory';

function StatusLine({ text, action, onAction }: { text: string; action?: string; onAction?: () => void }) {
  return (
    <li className="flex flex-wrap items-center gap-2">
      <span>{text}</span>
      {action && (
        <button type="button" className="cursor-pointer text-primary underline" onClick={onAction}>
          {action}
        </button>
      )}
    </li>
  );
}

/** "Kaydet ve Yazdır": the state of the work, the notify box, saving, the print-outs and the history. */
export function FinishStep({ builder, directory, model, companyId, onSave }: { builder: Builder; directory: Directory; model: TimetableModel; companyId: number; onSave: () => void }) {
  const { screen, patch, goTo, dirty, savePossible, canEdit } = builder;
  const missing = directory.stats.branchesWithoutPlan;
  const { plan, schedule } = directory.checks;
  return (
    <div className="flex flex-col gap-6">
      <section className="flex flex-col gap-2">
        <h3 className="text-base font-semibold">Durum</h3>
        <ul className="flex flex-col gap-1 text-sm">
          <StatusLine
            text={missing === 0 ? 'Bütün şubelerin ders planı girildi.' : `${missing} şubenin ders planı girilmedi.`}
            action={missing === 0 ? undefined : 'Ders Planına Git'}
            onAction={() => goTo({ step: 'plan' })}
          />
          {plan && <StatusLine text={checkLine('Plan denetimi', plan)} />}
          <StatusLine text={totalsSentence(totals(model))} action="Programa Git" onAction={() => goTo({ step: 'schedule', view: 'branch' })} />
          {schedule ? (
            <StatusLine text={checkLine('Program denetimi', schedule)} action={schedule.length > 0 ? 'Sorunlara Git' : undefined} onAction={() => goTo({ step: 'schedule', view: 'issues' })} />
          ) : (
            <StatusLine text="Öğretmen listesi yüklenmeden denetim yapılamaz." />
          )}
          <StatusLine text={dirty ? 'Kaydedilmemiş değişiklikler var.' : 'Bütün değişiklikler kaydedildi.'} />
          {screen.conflict !== null && (
            <StatusLine text="Program siz düzenlerken başka biri tarafından kaydedildi. Kaydetmek için önce sayfanın üstündeki “Son Hâli Yükle” ile güncel programı açın." />
          )}
        </ul>
      </section>

      {canEdit && (
        <section className="flex flex-col gap-3">
          <div className="flex items-start gap-2">
            <Checkbox id="timetable-notify" checked={screen.notify} onCheckedChange={(v) => patch({ notify: v === true })} />
            <div className="flex flex-col gap-1">
              <Label htmlFor="timetable-notify">Programı değişen şubelerin öğrenci ve velilerine bildirim gönder</Label>
              <p className="text-xs text-muted-foreground">
                Yalnız bu kayıt için geçerlidir; kaydetmeden önce ayrıca onay istenir. İşaretlemezseniz kimseye bildirim gitmez.
              </p>
            </div>
          </div>
          <div>
            <Button disabled={!savePossible} busy={screen.saving} onClick={onSave}>
              <Save aria-hidden />
              Ders Programını Kaydet
            </Button>
          </div>
        </section>
      )}

      <section className="flex flex-col gap-2">
        <h3 className="text-base font-semibold">Yazdır</h3>
        <PrintPanel model={model} directory={directory} />
      </section>

      <HistoryPanel builder={builder} companyId={companyId} />
    </div>
  );
}

// "Otomatik Oluştur": the branches and the method, the questions before a run, the run itself and its summary.
import { useEffect, useRef, useState } from 'react';
import { createPortal } from 'react-dom';
import { Button } from '@/components/ui/button';
import { Dialog, DialogBody, DialogContent, DialogFooter, DialogHeader, DialogTitle } from '@/components/ui/dialog';
import { Popover, PopoverContent, PopoverTrigger } from '@/components/ui/popover';
import { totals } from '../../stats';
import { sectionName } from '../../text';
import type { TimetableModel } from '../../types';
import { PHASE_TEXTS } from '../../solver/types';
import type { Builder } from '../use-builder';
import type { Directory } from '../use-directory';
import { IssueList } from './issues-panel';
import { generationScope, METHOD_NOTES, progressPercent, scopeNote, summarySentence, unplacedText, type Method } from './schedule-rules';
import type { Generation } from './use-generation';

interface Props {
  readonly builder: Builder;
  readonly model: TimetableModel;
  readonly directory: Directory;
  readonly generation: Generation;
}

const METHODS: readonly { key: Method; label: string }[] = [
  { key: 'fill', label: 'Yalnız eksikleri doldur' },
  { key: 'rebuild', label: 'Baştan kur' },
];

function BranchChoice({ model, directory, chosen, onChange, disabled }: { model: TimetableModel; directory: Directory; chosen: readonly string[]; onChange: (keys: string[]) => void; disabled: boolean }) {
  const planned = model.sections.filter((s) => s.plan.length > 0).map((s) => s.key);
  const name = (key: string) => sectionName(directory.directory, key);
  const text = chosen.length === 0 ? 'Bütün şubeler' : chosen.map(name).join(', ');
  return (
    <Popover>
      <PopoverTrigger asChild>
        <Button variant="outline" size="sm" aria-label="Şubeler" disabled={disabled} className="max-w-80 justify-start truncate">
          {text}
        </Button>
      </PopoverTrigger>
      <PopoverContent className="max-h-80 w-72 overflow-auto">
        <ul className="flex flex-col gap-1 text-sm" aria-label="Oluşturulacak şubeler">
          {planned.map((key) => (
            <li key={key}>
              <label className="flex items-center gap-2">
                <input
                  type="checkbox"
                  checked={chosen.includes(key)}
                  onChange={(e) => onChange(e.currentTarget.checked ? [...chosen, key] : chosen.filter((k) => k !== key))}
                />
                {name(key)}
              </label>
            </li>
          ))}
        </ul>
      </PopoverContent>
    </Popover>
  );
}

export function GenerationPanel({ builder, model, directory, generation }: Props) {
  const [chosen, setChosen] = useState<string[]>([]);
  const [method, setMethod] = useState<Method>('fill');
  const busy = builder.screen.busy;
  const scope = generationScope(model, chosen);
  const planned = model.sections.some((s) => s.plan.length > 0);
  const off = !builder.canEdit || busy || !directory.employeesReady || !planned || generation.engineFailed;
  const finished = generation.finished;
  const stopped = finished?.result.stats.cancelled ?? false;
  return (
    <section aria-label="Otomatik oluşturma" className="flex flex-col gap-3 rounded-md border p-3 text-sm">
      <div className="flex flex-wrap items-end gap-4">
        <div className="flex flex-col gap-1">
          <span className="font-medium">Şubeler</span>
          <BranchChoice model={model} directory={directory} chosen={chosen} onChange={setChosen} disabled={busy} />
        </div>
        <div className="flex flex-col gap-1">
          <span className="font-medium">Yöntem</span>
          <div role="radiogroup" aria-label="Yöntem" className="flex gap-3">
            {METHODS.map((m) => (
              <label key={m.key} className="flex items-center gap-1">
                <input type="radio" name="generation-method" checked={method === m.key} disabled={busy} onChange={() => setMethod(m.key)} />
                {m.label}
              </label>
            ))}
          </div>
        </div>
        <Button disabled={off} onClick={() => void generation.start(chosen, method)}>
          Otomatik Oluştur
        </Button>
      </div>
      <p className="text-muted-foreground">{METHOD_NOTES[method]}</p>
      {scope.added.length > 0 && <p className="text-sky-800">{scopeNote(scope.added.map((k) => sectionName(directory.directory, k)))}</p>}
      {finished && (
        <div className="flex flex-col gap-2 border-t pt-2" aria-label="Oluşturma özeti" role="region">
          <p>{summarySentence(totals(model, finished.scope.keys), finished.scope, stopped)}</p>
          <div>
            <Button
              size="sm"
              variant="outline"
              title="Aynı planla, farklı bir rastgele başlangıçla baştan kurar"
              disabled={off}
              onClick={() => generation.retry(finished.scope.all ? [] : finished.scope.keys)}
            >
              Farklı Bir Düzen Dene
            </Button>
          </div>
          {finished.result.unplaced.length > 0 && (
            <ul className="flex flex-col gap-1">
              {finished.result.unplaced.map((entry) => (
                <li key={`${entry.sectionKey}:${entry.planItemId}`}>
                  <button type="button" className="cursor-pointer text-left text-primary underline" onClick={() => builder.goTo({ step: 'schedule', view: 'branch', branch: entry.sectionKey })}>
                    {unplacedText(entry, directory.directory)}
                  </button>
                  <p className="text-muted-foreground">{entry.reason}</p>
                </li>
              ))}
            </ul>
          )}
        </div>
      )}
      <PreflightDialog builder={builder} generation={generation} />
      {generation.progress && <RunningDialog generation={generation} />}
    </section>
  );
}

function PreflightDialog({ builder, generation }: { builder: Builder; generation: Generation }) {
  const preflight = generation.preflight;
  if (!preflight) return null;
  return (
    <Dialog open onOpenChange={(open) => !open && generation.closePreflight()}>
      <DialogContent size="lg">
        <DialogHeader>
          <DialogTitle>Oluşturmadan önce</DialogTitle>
        </DialogHeader>
        <DialogBody className="flex flex-col gap-2 text-sm">
          <p>
            {preflight.blocking
              ? 'Plan bu hâliyle yerleştirilemez. Önce kırmızı işaretli sorunları düzeltin; satıra tıklayınca ilgili yere gidersiniz.'
              : 'Engelleyici bir sorun yok; aşağıdaki uyarıları gözden geçirip devam edebilirsiniz.'}
          </p>
          <IssueList issues={preflight.issues} source="plan" builder={builder} onGo={generation.closePreflight} />
        </DialogBody>
        <DialogFooter>
          <Button variant="outline" onClick={generation.closePreflight}>
            Kapat
          </Button>
          {!preflight.blocking && <Button onClick={preflight.go}>Yine de Oluştur</Button>}
        </DialogFooter>
      </DialogContent>
    </Dialog>
  );
}

/**
 * "Program oluşturuluyor": nothing closes it but the end of the run. A plain overlay rather than a dialog layer, so a
 * question that was closing as the run began can never leave it without pointer events.
 */
function RunningDialog({ generation }: { generation: Generation }) {
  const progress = generation.progress!;
  const percent = progressPercent(progress);
  const stop = useRef<HTMLButtonElement | null>(null);
  useEffect(() => stop.current?.focus(), []);
  return createPortal(
    <div className="fixed inset-0 z-50 flex items-center justify-center bg-black/40">
      <div role="dialog" aria-modal="true" aria-labelledby="timetable-running-title" className="flex w-full max-w-md flex-col gap-3 rounded-lg bg-background p-5 text-sm shadow-xl">
        <h2 id="timetable-running-title" className="text-base font-semibold">
          Program oluşturuluyor
        </h2>
        <p>{PHASE_TEXTS[progress.phase]}</p>
        <div className="h-2 w-full overflow-hidden rounded bg-muted" role="progressbar" aria-label="İlerleme" aria-valuenow={percent} aria-valuemin={0} aria-valuemax={100}>
          <div className="h-full bg-primary" style={{ width: `${percent}%` }} />
        </div>
        <p>{`İlerleme: %${percent}`}</p>
        <div className="flex justify-end">
          <Button ref={stop} variant="outline" onClick={generation.stop}>
            Durdur
          </Button>
        </div>
      </div>
    </div>,
    document.body,
  );
}


import { useMemo, useState } from 'react';
import { useController } from 'react-hook-form';
import type { Id } from '@/lib/api';
import { SearchableSelect, SelectInput, type SelectOption } from '@/components/app/filters';
import { SelectField } from '@/components/app/form-fields';
import { Label } from '@/components/ui/label';
import { cn } from '@/components/ui/cn';
import { stepBlocks, type ReadingType } from '../answer-key-step';
import { useAchievements, useDefinedKeys, useReadingTemplate } from '../hooks';
import type { DatFmtResult } from '../api';
import {
  achievementLabel, achievementsOf, BOOKLET_TYPES, chooseAchievement, PENALTY_OPTIONS, pressOption, rowOf, SINGLE_BOOKLET,
  textOrNull, type AnswerKey,
} from '../scoring';
import { QuestionRow } from './question-row';

export interface AnswerKeyStepProps {
  type: ReadingType;
  /** The chosen form of an optical exam. */
  formId?: Id | null;
  /** The parsed files of a DAT/FMT exam. */
  datFmt?: DatFmtResult | null;
}

const BOOKLET_OPTIONS: SelectOption[] = BOOKLET_TYPES.map((b) => ({ value: b, label: b }));
const PENALTY_SELECT: SelectOption[] = PENALTY_OPTIONS.map((p) => ({ value: p.value, label: p.label }));

/**
 * "Cevap Anahtarı ve Kazanımlar": the key of every booklet, question by question, with achievements and penalty.
 * Edits `answer_key_and_achievements` and `correct_delete_count` of the surrounding form (`answerKeyStepSchema`).
 */
export function AnswerKeyStep({ type, formId, datFmt }: AnswerKeyStepProps) {
  const { field, fieldState } = useController({ name: 'answer_key_and_achievements' });
  const answerKey = (field.value ?? []) as AnswerKey;
  const onAnswerKeyChange = (next: AnswerKey) => field.onChange(next);
  const template = useReadingTemplate(type === 'optical' ? formId : null);
  const defined = useDefinedKeys();
  const achievements = useAchievements();
  const [definedId, setDefinedId] = useState<Id | null>(null);
  const [booklet, setBooklet] = useState<string>(SINGLE_BOOKLET);
  const [blockKey, setBlockKey] = useState<string | null>(null);

  const blocks = useMemo(() => stepBlocks(type, template.data?.fieldBlocks, datFmt), [type, template.data, datFmt]);
  const block = blocks.find((b) => b.key === blockKey) ?? null;
  const lessonAchievements = useMemo(() => {
    const matches = block ? achievementsOf(achievements.data ?? [], block.prefix) : [];
    return matches.length === 0 ? null : matches.map((a) => ({ value: a.id, label: achievementLabel(a, true) }));
  }, [block, achievements.data]);
  const definedOptions = useMemo(() => (defined.data ?? []).map((k) => ({ value: k.id, label: k.name })), [defined.data]);

  const chooseDefined = (id: Id | null) => {
    setDefinedId(id);
    const chosen = defined.data?.find((k) => String(k.id) === String(id));
    onAnswerKeyChange(chosen ? structuredClone(chosen.answer_key) : []);
  };

  return (
    <section className="flex flex-col gap-5" aria-labelledby="answer-key-step-title">
      <header>
        <h2 id="answer-key-step-title" className="m-0 text-lg font-semibold">Cevap Anahtarı ve Kazanımlar</h2>
        <p className="m-0 text-sm text-muted-foreground">Belirtilen derslerde cevap anahtarı ve kazanımları doldurun.</p>
      </header>
      <div className="grid gap-4 md:grid-cols-3">
        <div className="flex flex-col gap-1.5">
          <Label htmlFor="defined-answer-key">Tanımlı cevap anahtarı</Label>
          <SearchableSelect
            id="defined-answer-key"
            value={definedId}
            options={definedOptions}
            noneLabel="-"
            clearable={false}
            loading={defined.isLoading}
            placeholder="Tanımlı cevap anahtarı seçin"
            emptyText="Tanımlı cevap anahtarı bulunamadı."
            onChange={(value) => chooseDefined(value)}
          />
        </div>
        <div className="flex flex-col gap-1.5">
          <Label htmlFor="answer-key-booklet">Kitapçık Türü</Label>
          <SelectInput id="answer-key-booklet" value={booklet} options={BOOKLET_OPTIONS} onChange={(value) => setBooklet(String(value ?? SINGLE_BOOKLET))} />
        </div>
        <SelectField name="correct_delete_count" label="Kaç yanlış 1 doğruyu götürür?" options={PENALTY_SELECT} />
      </div>
      <div className="rounded-md border border-dashed p-3">
        <p className="m-0 text-sm font-medium">Derslerin Bulunduğu Blokları Seçin</p>
        <p className="m-0 text-sm text-muted-foreground">
          Seçtiğiniz bloklar&apos;ın cevap anahtarı ve kazanımlarını girebilmeniz için değerlendirmesi yapılacak dersleri seçin
        </p>
      </div>
      <div className="flex flex-col gap-2">
        <span className="text-sm font-medium">Ders blokları</span>
        <div className="flex flex-wrap gap-2" role="group" aria-label="Ders blokları">
          {blocks.map((b) => (
            <button
              key={b.key}
              type="button"
              aria-pressed={b.key === blockKey}
              onClick={() => setBlockKey(b.key)}
              className={cn('cursor-pointer rounded-md border px-3 py-1.5 text-sm', b.key === blockKey && 'border-primary bg-primary/10 font-medium')}
            >
              {b.label}
            </button>
          ))}
        </div>
      </div>
      {fieldState.error?.message && <p role="alert" className="m-0 text-sm text-destructive">{fieldState.error.message}</p>}
      {block && (
        <ol className="m-0 list-none p-0" aria-label={`${block.label} soruları`}>
          {Array.from({ length: block.count }, (_, i) => {
            const questionKey = `${block.prefix}${i + 1}`;
            const row = rowOf(answerKey, booklet, questionKey);
            const gains = row?.answer_key_and_achievements.gains;
            return (
              <QuestionRow
                key={questionKey}
                number={i + 1}
                options={block.options}
                answer={row ? (textOrNull(row.answer_key_and_achievements[questionKey]) ?? '') : undefined}
                onPress={(option) => onAnswerKeyChange(pressOption(answerKey, booklet, questionKey, option))}
                achievements={lessonAchievements}
                gains={typeof gains === 'number' || typeof gains === 'string' ? gains : null}
                onAchievement={(id) => onAnswerKeyChange(chooseAchievement(answerKey, booklet, questionKey, id))}
              />
            );
          })}
        </ol>
      )}
    </section>
  );
}

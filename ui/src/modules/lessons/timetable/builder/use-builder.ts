// The builder's state: the edit history, the screen around it, and the save, reload and restore flows.
import { useQueryClient } from '@tanstack/react-query';
import { useCallback, useMemo, useReducer, useRef, useState } from 'react';
import { useConfirm } from '@/components/app/dialogs';
import type { EntityId } from '@/auth/session-record';
import { reportOperationError } from '@/lib/query';
import { notify } from '@/lib/toast';
import { afterTimetableWrite, TIMETABLE_SAVE_ERROR, timetableApi, timetableQueries } from '../api';
import { loadTimetable, revisionOf } from '../storage';
import type { LoadNote, TimetableModel } from '../types';
import { historyReducer, initialHistory, isDirty } from './history';
import { canSave, conflictMessageOf, ERRORS_QUESTION, NOTIFY_QUESTION, savedMessage, saveSteps } from './saving';
import { firstStep, type StepKey } from './steps';

/** Where a step should look: the same request can be repeated (the counter changes). */
export interface FocusRequest {
  readonly step: StepKey;
  readonly view?: 'branch' | 'teacher' | 'room' | 'overview' | 'issues';
  readonly branch?: string;
  readonly planItem?: string;
  readonly teacher?: string;
  readonly room?: string;
  readonly cells?: readonly { sectionKey: string; day: number; period: number }[];
  readonly n: number;
}

export interface ScreenState {
  /** The company whose document is loaded; editing opens only for it. */
  readonly loadedCompany: EntityId;
  readonly notes: readonly LoadNote[];
  readonly notesDismissed: boolean;
  readonly workDaysDerived: boolean;
  readonly daysConfirmed: boolean;
  readonly step: StepKey;
  readonly branch: string | null;
  readonly teacher: string | null;
  readonly focus: FocusRequest | null;
  /** The solver runs. */
  readonly busy: boolean;
  readonly revision: string | null;
  readonly conflict: string | null;
  readonly conflictOpen: boolean;
  readonly saving: boolean;
  readonly reloading: boolean;
  readonly notify: boolean;
}

function opened(doc: unknown, company: EntityId, keep?: ScreenState): { model: TimetableModel; screen: ScreenState } {
  const result = loadTimetable(doc);
  const workDaysDerived = result.notes.some((n) => n.code === 'work-days-derived');
  const screen: ScreenState = {
    loadedCompany: company,
    notes: result.notes,
    notesDismissed: false,
    workDaysDerived,
    daysConfirmed: false,
    step: firstStep({ empty: result.empty, sections: result.model.sections.length, workDaysDerived }),
    branch: null,
    teacher: keep?.teacher ?? null,
    focus: null,
    busy: false,
    revision: revisionOf(doc),
    conflict: null,
    conflictOpen: false,
    saving: false,
    reloading: false,
    notify: false,
  };
  return { model: result.model, screen };
}

export interface BuilderOptions {
  readonly companyId: EntityId;
  /** Saving, restoring and generating are allowed. */
  readonly mayEdit: boolean;
}

export function useBuilder(initialDoc: unknown, { companyId, mayEdit }: BuilderOptions) {
  const queryClient = useQueryClient();
  const confirm = useConfirm();
  const start = useMemo(() => opened(initialDoc, companyId), []); // eslint-disable-line react-hooks/exhaustive-deps -- the first document only
  const [history, dispatch] = useReducer(historyReducer, start.model, initialHistory);
  const [screen, setScreen] = useState<ScreenState>(start.screen);
  const patch = useCallback((next: Partial<ScreenState>) => setScreen((s) => ({ ...s, ...next })), []);
  const focusCounter = useRef(0);

  const canEdit = mayEdit && screen.loadedCompany === companyId;
  const dirty = isDirty(history);
  const api = timetableApi;
  const numericCompany = Number(companyId);

  const load = useCallback(
    (doc: unknown) => {
      const next = opened(doc, companyId);
      dispatch({ type: 'load', model: next.model });
      setScreen((s) => ({ ...next.screen, teacher: s.teacher }));
    },
    [companyId],
  );

  const change = useCallback(
    (model: TimetableModel, tag?: string) => {
      if (!canEdit || screen.busy) return;
      dispatch({ type: 'change', model, tag, at: Date.now() });
    },
    [canEdit, screen.busy],
  );

  const goTo = useCallback((request: Omit<FocusRequest, 'n'>) => {
    focusCounter.current += 1;
    const focus = { ...request, n: focusCounter.current };
    setScreen((s) => ({
      ...s,
      step: request.step,
      notify: request.step === 'finish' ? s.notify : false,
      branch: request.branch ?? s.branch,
      teacher: request.teacher ?? s.teacher,
      focus,
    }));
  }, []);

  const savePossible = canSave({ loaded: true, canEdit, busy: screen.busy, saving: screen.saving, reloading: screen.reloading });

  /** Sends the model in hand; a conflict opens its dialog; other failures change nothing. */
  const send = useCallback(
    async (withNotify: boolean) => {
      const sent = history.model;
      patch({ saving: true });
      try {
        const answer = await api.save(numericCompany, sent, { baseRevision: screen.revision, notify: withNotify });
        dispatch({ type: 'saved', model: sent });
        setScreen((s) => ({ ...s, saving: false, notify: false, revision: answer.revision ?? s.revision }));
        notify.success(savedMessage(withNotify, answer.notified));
        await afterTimetableWrite(queryClient, numericCompany);
      } catch (error) {
        const conflict = conflictMessageOf(error);
        setScreen((s) => ({ ...s, saving: false, ...(conflict ? { conflict, conflictOpen: true } : {}) }));
        if (!conflict) reportOperationError(error, { errorMessage: TIMETABLE_SAVE_ERROR });
      }
    },
    [api, history.model, numericCompany, patch, queryClient, screen.revision],
  );

  /** `scheduleErrors`: errors of the schedule check over the model in hand (0 while it cannot run). */
  const save = useCallback(async (scheduleErrors: number) => {
    if (!savePossible) return;
    const withNotify = screen.notify && screen.step === 'finish';
    for (const step of saveSteps({ conflict: screen.conflict !== null, scheduleErrors, notify: withNotify })) {
      if (step.kind === 'conflict') return patch({ conflictOpen: true });
      if (step.kind === 'confirm-errors') {
        const yes = await confirm({ title: ERRORS_QUESTION.title, message: ERRORS_QUESTION.message(step.errors), confirmLabel: ERRORS_QUESTION.confirmLabel });
        if (!yes) return;
      }
      if (step.kind === 'confirm-notify') {
        await confirm({ ...NOTIFY_QUESTION, onConfirm: () => send(true) });
        return;
      }
      if (step.kind === 'send') await send(false);
    }
  }, [confirm, patch, savePossible, screen.conflict, screen.notify, screen.step, send]);

  /** "Son Hâli Yükle": asks (louder when dirty), reads the stored document again and opens it. */
  const reload = useCallback(async () => {
    await confirm({
      title: 'Son hâli yüklensin mi?',
      message: dirty
        ? 'Sunucudaki son kayıt yüklenecek ve bu ekranda yaptığınız kaydedilmemiş değişiklikler SİLİNECEK. Bu işlem geri alınamaz.'
        : 'Sunucudaki son kayıt yüklenecek.',
      confirmLabel: 'Son Hâli Yükle',
      tone: dirty ? 'destructive' : 'primary',
      onConfirm: async () => {
        patch({ reloading: true });
        try {
          const doc = await queryClient.fetchQuery({ ...timetableQueries(api).schedule(numericCompany), staleTime: 0 });
          load(doc);
          notify.success('Ders programının son hâli yüklendi');
        } finally {
          patch({ reloading: false });
        }
      },
    });
  }, [api, confirm, dirty, load, numericCompany, patch, queryClient]);

  /** "Geri Yükle": the chosen version becomes the stored one and is opened. */
  const restore = useCallback(
    async (id: string | number, shownDate: string) => {
      if (!savePossible) return;
      await confirm({
        title: 'Bu sürüm geri yüklensin mi?',
        message:
          `${shownDate} tarihli kayıt kurumun ders programı olur; öğrenciler ve öğretmenler o programı görür. Şu anki kayıtlı program silinmez, geçmişe eklenir (isterseniz ona da geri dönebilirsiniz).` +
          (dirty ? ' Dikkat: bu ekranda kaydetmediğiniz değişiklikler var. Geri yüklerseniz bu değişiklikler SİLİNİR ve geri getirilemez.' : ''),
        confirmLabel: dirty ? 'Değişiklikleri Sil ve Geri Yükle' : 'Geri Yükle',
        tone: dirty ? 'destructive' : 'primary',
        onConfirm: async () => {
          const doc = await api.restore(numericCompany, id);
          load(doc);
          queryClient.setQueryData(timetableQueries(api).schedule(numericCompany).queryKey, doc);
          await afterTimetableWrite(queryClient, numericCompany);
          notify.success('Seçilen sürüm geri yüklendi');
        },
      });
    },
    [api, confirm, dirty, load, numericCompany, queryClient, savePossible],
  );

  return {
    history,
    model: history.model,
    dispatch,
    screen,
    patch,
    canEdit,
    dirty,
    savePossible,
    change,
    goTo,
    save,
    reload,
    restore,
  };
}

export type Builder = ReturnType<typeof useBuilder>;

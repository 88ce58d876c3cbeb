// One generation: the checks and questions before it, the sliced run with its progress and stop, and the grids
// applied as one undo step.
import { useCallback, useEffect, useRef, useState } from 'react';
import { useConfirm } from '@/components/app/dialogs';
import { notify } from '@/lib/toast';
import { applyGrids } from '../../edits';
import { planCheck } from '../../plan-check';
import { createSolver, type TimetableSolver } from '../../solver/create-solver';
import { loadSolverEngine } from '../../solver/engine';
import type { SolverProgress, SolverResult } from '../../solver/types';
import type { Issue, TimetableModel } from '../../types';
import type { Builder } from '../use-builder';
import type { Directory } from '../use-directory';
import { driveSolver } from './driver';
import { generationScope, outcomeText, rebuildQuestion, rebuildRemoves, type Method, type Scope } from './schedule-rules';

export interface Preflight {
  readonly issues: readonly Issue[];
  readonly blocking: boolean;
  readonly go: () => void;
}

export interface Finished {
  readonly scope: Scope;
  readonly result: SolverResult;
  readonly seed: number;
}

export function useGeneration(builder: Builder, model: TimetableModel, directory: Directory) {
  const confirm = useConfirm();
  const [progress, setProgress] = useState<SolverProgress | null>(null);
  const [preflight, setPreflight] = useState<Preflight | null>(null);
  const [finished, setFinished] = useState<Finished | null>(null);
  const [engineFailed, setEngineFailed] = useState(false);
  const seed = useRef(1);
  const solver = useRef<TimetableSolver | null>(null);
  const mounted = useRef(true);
  useEffect(() => {
    mounted.current = true;
    return () => {
      mounted.current = false;
    };
  }, []);

  const run = useCallback(
    async (scope: Scope, method: Method, runSeed: number) => {
      let engine;
      try {
        engine = await loadSolverEngine();
      } catch (error) {
        setEngineFailed(true);
        notify.error(error instanceof Error ? error.message : String(error));
        return;
      }
      const started = model;
      const current = createSolver(started, directory.directory, { seed: runSeed, mode: method, sectionKeys: scope.keys }, engine);
      solver.current = current;
      builder.patch({ busy: true });
      setFinished(null);
      try {
        const result = await driveSolver(current, { alive: () => mounted.current, onProgress: setProgress });
        if (!result || !mounted.current) return;
        builder.dispatch({ type: 'change', model: applyGrids(started, result.grids), at: Date.now() });
        seed.current = runSeed;
        setFinished({ scope, result, seed: runSeed });
        const outcome = outcomeText(result.stats.unplacedHours, result.stats.cancelled);
        notify[outcome.tone](outcome.text);
      } finally {
        solver.current = null;
        if (mounted.current) {
          setProgress(null);
          builder.patch({ busy: false });
        }
      }
    },
    [builder, directory.directory, model],
  );

  /** Checks the plan of the scope, asks what must be asked, then runs. */
  const start = useCallback(
    async (chosen: readonly string[], method: Method, runSeed = seed.current) => {
      if (!builder.canEdit || builder.screen.busy) return;
      const scope = generationScope(model, chosen);
      const go = async () => {
        setPreflight(null);
        if (method === 'rebuild' && rebuildRemoves(model, scope.keys)) {
          const yes = await confirm({ title: 'Program baştan kurulsun mu?', message: rebuildQuestion(scope), confirmLabel: 'Baştan Kur', tone: 'destructive' });
          if (!yes) return;
        }
        await run(scope, method, runSeed);
      };
      const issues = planCheck(model, directory.directory, scope.keys);
      if (issues.length > 0) {
        setPreflight({ issues, blocking: issues.some((i) => i.severity === 'error'), go: () => void go() });
        return;
      }
      await go();
    },
    [builder.canEdit, builder.screen.busy, confirm, directory.directory, model, run],
  );

  return {
    /** The engine could not be loaded: generation stays off on this screen. */
    engineFailed,
    progress,
    preflight,
    closePreflight: () => setPreflight(null),
    finished,
    start,
    /** "Farklı Bir Düzen Dene": the same scope from the next seed, rebuilt. */
    retry: (chosen: readonly string[]) => void start(chosen, 'rebuild', seed.current + 1),
    stop: () => solver.current?.cancel(),
  };
}

export type Generation = ReturnType<typeof useGeneration>;

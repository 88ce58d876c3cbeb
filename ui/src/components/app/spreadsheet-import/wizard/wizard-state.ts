import type { ReadProgress } from '../core/read-protocol';
import type { ColumnState, ImportField, TableRow } from '../core/types';

export const WIZARD_STEPS = ['upload', 'header', 'match', 'validate'] as const;
export type WizardStep = (typeof WIZARD_STEPS)[number];

/** A toast the dialog should show; `id` collapses repeats of the same report. */
export interface WizardNotice {
  tone: 'error' | 'warning';
  title: string;
  description?: string;
  id?: string;
}

interface ConfirmTexts {
  title: string;
  message: string;
  confirmLabel: string;
  cancelLabel: string;
  tone: 'primary' | 'destructive';
}

/** A question waiting for the user; the dialog shows it and answers with accept or cancel. */
export type PendingConfirm =
  | (ConfirmTexts & { kind: 'close' })
  | (ConfirmTexts & { kind: 'unmatchedRequired'; listTitle: string; fields: ImportField[] })
  | (ConfirmTexts & { kind: 'invalidRows' });

export interface WizardState {
  step: WizardStep;
  file: File | null;
  /** A file is being opened or a sheet's rows are being loaded. */
  reading: boolean;
  progress: ReadProgress | null;
  sheetNames: string[];
  sheetName: string | null;
  /** The chosen sheet's rows, shown for picking the header row. */
  sheetRows: string[][];
  headerIndex: number;
  headers: string[];
  data: string[][];
  columns: ColumnState[];
  rows: TableRow[];
  selection: ReadonlySet<string>;
  errorsOnly: boolean;
  confirm: PendingConfirm | null;
  submitting: boolean;
}

export const INITIAL_WIZARD_STATE: WizardState = Object.freeze({
  step: 'upload',
  file: null,
  reading: false,
  progress: null,
  sheetNames: [],
  sheetName: null,
  sheetRows: [],
  headerIndex: 0,
  headers: [],
  data: [],
  columns: [],
  rows: [],
  selection: new Set<string>(),
  errorsOnly: false,
  confirm: null,
  submitting: false,
});

export const stepNumber = (step: WizardStep) => WIZARD_STEPS.indexOf(step) + 1;

import { isApiError } from '@/lib/api';
import { shouldReport } from '@/lib/query';
import { chooseFile } from '../core/accept';
import {
  buildColumns,
  chooseColumnField,
  chooseSelectOption,
  ignoreColumn,
  restoreColumn,
  unmatchedRequiredFields,
} from '../core/columns';
import { recordLimitError } from '../core/limits';
import { ReadFailure } from '../core/read-failure';
import { openSpreadsheet, type OpenOptions, type SpreadsheetFile } from '../core/read-session';
import { buildImportResult } from '../core/result';
import { buildRows } from '../core/rows';
import { mergeImportTexts, type ImportTexts } from '../core/texts';
import { DEFAULT_IMPORT_SETTINGS, type CellValue, type ImportField, type ImportResult, type ImportSettings } from '../core/types';
import { discardRows, editCell, hasBlockingError, validateRows } from '../core/validate';
import type { ReadSettings } from '../core/workbook';
import { INITIAL_WIZARD_STATE, WIZARD_STEPS, type WizardNotice, type WizardState, type WizardStep } from './wizard-state';

export interface ImportWizardOptions {
  fields: readonly ImportField[];
  /** Sends the result; a rejection keeps the wizard open on its last step. */
  onSubmit: (result: ImportResult, file: File) => Promise<unknown>;
  onClose: () => void;
  notify: (notice: WizardNotice) => void;
  maxRecords?: number;
  texts?: Partial<ImportTexts>;
  settings?: Partial<ImportSettings>;
  /** Opens a chosen file; the worker-backed reader unless a caller brings its own. */
  openFile?: (file: File, settings: ReadSettings, options: OpenOptions) => Promise<SpreadsheetFile>;
}

/** What a module gives the import dialog: the wizard's options, less what the dialog itself supplies. */
export interface ImportDialogProps extends Omit<ImportWizardOptions, 'notify' | 'openFile'> {
  open: boolean;
}

type Listener = () => void;

/** The import's steps as a plain state machine; the dialog renders its state and calls its actions. */
export class ImportWizard {
  private state: WizardState = INITIAL_WIZARD_STATE;
  private readonly listeners = new Set<Listener>();
  private spreadsheet: SpreadsheetFile | null = null;
  private reading: AbortController | null = null;
  readonly texts: ImportTexts;
  readonly settings: ImportSettings;

  constructor(private options: ImportWizardOptions) {
    this.texts = mergeImportTexts(options.texts);
    this.settings = { ...DEFAULT_IMPORT_SETTINGS, ...options.settings };
  }

  /** Later renders may bring new fields or handlers; texts and settings stay those of the start. */
  update(options: ImportWizardOptions) {
    this.options = options;
  }

  getState = (): WizardState => this.state;

  subscribe = (listener: Listener) => {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  };

  private set(patch: Partial<WizardState>) {
    this.state = { ...this.state, ...patch };
    for (const listener of this.listeners) listener();
  }

  private get fields() {
    return this.options.fields;
  }

  private notifyError(title: string, description?: string) {
    this.options.notify({ tone: 'error', title, description });
  }

  /** Forgets everything: the file, its reading and every step's work. */
  reset() {
    this.reading?.abort();
    this.reading = null;
    this.spreadsheet?.close();
    this.spreadsheet = null;
    this.set(INITIAL_WIZARD_STATE);
  }

  // Step 1: the file and its sheet.

  async chooseFiles(files: readonly File[]) {
    const choice = chooseFile(files, this.texts);
    if (!choice.ok) {
      this.notifyError(`${choice.name} ${this.texts.rejectedFile}`.trim(), choice.reason);
      return;
    }
    this.reading?.abort();
    this.spreadsheet?.close();
    this.spreadsheet = null;
    const reading = new AbortController();
    this.reading = reading;
    this.set({ file: choice.file, reading: true, progress: null, sheetNames: [], sheetName: null });
    const open = this.options.openFile ?? openSpreadsheet;
    try {
      const spreadsheet = await open(choice.file, this.settings, {
        signal: reading.signal,
        onProgress: (progress) => {
          if (this.reading === reading) this.set({ progress });
        },
      });
      if (this.reading !== reading) {
        spreadsheet.close();
        return;
      }
      this.reading = null;
      this.spreadsheet = spreadsheet;
      this.set({ reading: false, progress: null, sheetNames: spreadsheet.sheetNames, sheetName: spreadsheet.sheetNames[0] ?? null });
      if (spreadsheet.sheetNames.length === 1) await this.next();
    } catch (error) {
      if (this.reading !== reading) return;
      this.reading = null;
      this.set({ file: null, reading: false, progress: null });
      this.reportReadFailure(error);
    }
  }

  private reportReadFailure(error: unknown) {
    const message = error instanceof ReadFailure ? error.message : this.texts.unreadableFile;
    this.notifyError(this.texts.errorToastTitle, message);
  }

  chooseSheet(name: string) {
    if (this.state.sheetNames.includes(name)) this.set({ sheetName: name });
  }

  private async leaveUpload() {
    const { sheetName } = this.state;
    const spreadsheet = this.spreadsheet;
    if (this.state.reading) return;
    if (!spreadsheet || !sheetName) {
      this.notifyError(this.texts.noFile);
      return;
    }
    const sheet = spreadsheet.sheet(sheetName);
    const tooMany = sheet && recordLimitError(sheet, this.options.maxRecords, this.texts);
    if (tooMany) {
      this.notifyError(tooMany);
      return;
    }
    this.set({ reading: true });
    try {
      const sheetRows = await spreadsheet.rows(sheetName, (progress) => this.set({ progress }));
      if (this.spreadsheet !== spreadsheet) return;
      this.set({ reading: false, progress: null, sheetRows, headerIndex: 0, step: 'header' });
    } catch (error) {
      if (this.spreadsheet !== spreadsheet) return;
      this.set({ reading: false, progress: null });
      this.reportReadFailure(error);
    }
  }

  // Step 2: the header row.

  selectHeaderRow(index: number) {
    if (index >= 0 && index < this.state.sheetRows.length) this.set({ headerIndex: index });
  }

  private leaveHeader() {
    const { sheetRows, headerIndex } = this.state;
    const data = sheetRows.slice(headerIndex + 1);
    // Data wider than its header keeps its cells, under columns without a header.
    const width = data.reduce((widest, row) => Math.max(widest, row.length), sheetRows[headerIndex]?.length ?? 0);
    const headers = Array.from({ length: width }, (_, i) => sheetRows[headerIndex]?.[i] ?? '');
    const columns = buildColumns(headers, data, this.fields, this.settings);
    this.set({ headers, data, columns, step: 'match' });
  }

  // Step 3: columns to fields.

  chooseField(columnIndex: number, fieldKey: string | null) {
    const field = this.fields.find((candidate) => candidate.key === fieldKey);
    if (!field) {
      this.set({ columns: restoreColumn(this.state.columns, columnIndex) });
      return;
    }
    const { columns, cleared } = chooseColumnField(this.state.columns, columnIndex, field, this.state.data, this.settings);
    this.set({ columns });
    if (cleared) {
      this.options.notify({ tone: 'warning', title: this.texts.duplicateFieldTitle, description: this.texts.duplicateFieldDescription });
    }
  }

  ignoreColumn(columnIndex: number) {
    this.set({ columns: ignoreColumn(this.state.columns, columnIndex) });
  }

  restoreColumn(columnIndex: number) {
    this.set({ columns: restoreColumn(this.state.columns, columnIndex) });
  }

  chooseOption(columnIndex: number, entry: string, value: string | number | undefined) {
    this.set({ columns: chooseSelectOption(this.state.columns, columnIndex, entry, value) });
  }

  private leaveMatch(confirmed = false) {
    const missing = unmatchedRequiredFields(this.state.columns, this.fields);
    if (missing.length > 0 && !confirmed) {
      const t = this.texts;
      if (this.settings.allowInvalidSubmit) {
        this.set({
          confirm: {
            kind: 'unmatchedRequired',
            tone: 'primary',
            title: t.unmatchedRequiredTitle,
            message: t.unmatchedRequiredMessage,
            listTitle: t.unmatchedRequiredListTitle,
            fields: missing,
            confirmLabel: t.unmatchedRequiredAccept,
            cancelLabel: t.unmatchedRequiredCancel,
          },
        });
      } else {
        const list = missing.map((field) => field.label).join(', ');
        this.notifyError(t.unmatchedRequiredTitle, `${t.unmatchedRequiredMessage} ${t.unmatchedRequiredListTitle} ${list}`);
      }
      return;
    }
    const rows = validateRows(buildRows(this.state.data, this.state.columns, this.fields), this.fields);
    this.set({ rows, selection: new Set(), errorsOnly: false, step: 'validate' });
  }

  // Step 4: review, correct, finish.

  editCell(rowId: string, key: string, value: CellValue) {
    this.set({ rows: editCell(this.state.rows, this.fields, rowId, key, value) });
  }

  setSelection(ids: Iterable<string>) {
    this.set({ selection: new Set(ids) });
  }

  toggleRow(id: string) {
    const selection = new Set(this.state.selection);
    if (!selection.delete(id)) selection.add(id);
    this.set({ selection });
  }

  discardSelected() {
    this.set({ rows: discardRows(this.state.rows, this.fields, this.state.selection), selection: new Set() });
  }

  setErrorsOnly(errorsOnly: boolean) {
    this.set({ errorsOnly });
  }

  private finish(confirmed = false) {
    const t = this.texts;
    if (!confirmed && this.state.rows.some(hasBlockingError)) {
      if (this.settings.allowInvalidSubmit) {
        this.set({
          confirm: {
            kind: 'invalidRows',
            tone: 'primary',
            title: t.invalidRowsTitle,
            message: t.invalidRowsMessage,
            confirmLabel: t.invalidRowsAccept,
            cancelLabel: t.invalidRowsCancel,
          },
        });
      } else this.notifyError(t.invalidRowsTitle, t.invalidRowsBlockedMessage);
      return Promise.resolve();
    }
    return this.submit();
  }

  private async submit() {
    const { file, rows, submitting } = this.state;
    if (!file || submitting) return;
    this.set({ submitting: true });
    try {
      await this.options.onSubmit(buildImportResult(rows), file);
    } catch (error) {
      this.set({ submitting: false });
      this.reportSubmitFailure(error);
      return;
    }
    this.reset();
    this.options.onClose();
  }

  /**
   * An API failure carries the id of the general error report, so the two never show twice; one the general rule
   * keeps silent (a cancelled call, the session token's 401, whose ending shows its own message) stays silent here.
   */
  private reportSubmitFailure(error: unknown) {
    if (isApiError(error) && !shouldReport(error)) return;
    const own = error instanceof Error && error.message.trim() !== '' ? error.message : '';
    const description = own || this.texts.submitErrorMessage;
    const id = isApiError(error) ? `err:${description}` : undefined;
    this.options.notify({ tone: 'error', title: this.texts.submitErrorTitle, description, id });
  }

  // Moving between steps.

  /** "İleri" (and "Onayla" on the last step). */
  async next() {
    if (this.state.confirm) return;
    switch (this.state.step) {
      case 'upload':
        return this.leaveUpload();
      case 'header':
        return this.leaveHeader();
      case 'match':
        return this.leaveMatch();
      case 'validate':
        return this.finish();
    }
  }

  back() {
    const index = WIZARD_STEPS.indexOf(this.state.step);
    if (index > 0) this.goTo(WIZARD_STEPS[index - 1]!);
  }

  /** Earlier steps can be revisited; later ones are reached only through `next`. */
  goTo(step: WizardStep) {
    if (this.state.submitting || this.state.reading) return;
    if (WIZARD_STEPS.indexOf(step) < WIZARD_STEPS.indexOf(this.state.step)) this.set({ step, confirm: null });
  }

  // Questions.

  requestClose() {
    if (this.state.submitting) return;
    const t = this.texts;
    this.set({
      confirm: {
        kind: 'close',
        tone: 'destructive',
        title: t.closeConfirmTitle,
        message: t.closeConfirmMessage,
        confirmLabel: t.closeConfirmAccept,
        cancelLabel: t.closeConfirmCancel,
      },
    });
  }

  async acceptConfirm() {
    const confirm = this.state.confirm;
    if (!confirm) return;
    this.set({ confirm: null });
    switch (confirm.kind) {
      case 'close':
        this.reset();
        this.options.onClose();
        return;
      case 'unmatchedRequired':
        return this.leaveMatch(true);
      case 'invalidRows':
        return this.finish(true);
    }
  }

  cancelConfirm() {
    this.set({ confirm: null });
  }
}

/** The rows the review table shows: all, or only those with an error-level issue. */
export function visibleRows(state: WizardState) {
  return state.errorsOnly ? state.rows.filter(hasBlockingError) : state.rows;
}

/** What the review table says when it shows no row. */
export function emptyRowsText(state: WizardState, texts: Pick<ImportTexts, 'noRows' | 'noErroneousRows'>) {
  return state.rows.length === 0 ? texts.noRows : texts.noErroneousRows;
}


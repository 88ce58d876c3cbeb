// The designer page's state and its changes, kept pure so the page is a thin view over them.
import type { Id } from '@/lib/api';
import {
  blockFromDetection, kindChangePatch, recountPatch,
  type BlockKind, type DesignerBlock, type FormDesign, type Pair, type RegionDetection, type StoredBlock,
} from './geometry';
import { kindOf } from './kinds';

export interface Calibration { overlay: string; readings: Record<string, string> }
export interface Alignment { mode: string; markerPath: string | null; pageCropped: boolean }

export interface DesignerState {
  values: { name: string; exam_type: string };
  image: { url: string; path: string } | null;
  page: { dims: Pair; bubble: Pair } | null;
  blocks: DesignerBlock[];
  activeKey: string | null;
  savedId: Id | null;
  calibration: Calibration | null;
  status: string;
  readOnly: boolean;
  alignment: Alignment | null;
  /** Changes not yet saved: calibrating or publishing them would prove a template the service does not hold. */
  dirty: boolean;
}

export const emptyDesigner = (): DesignerState => ({
  values: { name: '', exam_type: '' },
  image: null,
  page: null,
  blocks: [],
  activeKey: null,
  savedId: null,
  calibration: null,
  status: 'draft',
  readOnly: false,
  alignment: null,
  dirty: false,
});

export interface FormDetail {
  id?: Id;
  name?: string;
  exam_type?: string | null;
  status?: string;
  calibration?: Calibration | null;
  template_json?: Record<string, unknown> | null;
}

export interface PageDetection {
  pageDimensions: Pair;
  bubbleDimensions: Pair;
  normalizedImage?: string;
  normalizedPath?: string;
  alignment?: string;
  markerPath?: string | null;
  pageCropped?: boolean;
  warnings?: string[];
}

export interface UploadResult { path?: string; uri?: string }

export const isRecord = (v: unknown): v is Record<string, unknown> => typeof v === 'object' && v !== null && !Array.isArray(v);
const num = (v: unknown, fallback = 0) => (typeof v === 'number' && Number.isFinite(v) ? v : typeof v === 'string' && v.trim() !== '' && Number.isFinite(Number(v)) ? Number(v) : fallback);
const pair = (v: unknown): Pair => (Array.isArray(v) ? [num(v[0]), num(v[1])] : [0, 0]);

function loadedBlock(raw: unknown, index: number, formId: Id): DesignerBlock {
  const b = isRecord(raw) ? raw : {};
  const kind = kindOf(b.kind);
  const block: DesignerBlock = {
    key: typeof b.key === 'string' && b.key !== '' ? b.key : `b${index}_${formId}`,
    kind,
    label: typeof b.label === 'string' ? b.label : '',
    origin: pair(b.origin),
    bubblesGap: num(b.bubblesGap),
    labelsGap: num(b.labelsGap),
    fieldCount: Math.max(1, num(b.fieldCount, 1)),
    bubbleCount: Math.max(1, num(b.bubbleCount, 1)),
    direction: b.direction === 'vertical' ? 'vertical' : 'horizontal',
  };
  if (kind === 'question') block.coefficient = b.coefficient == null ? '' : String(b.coefficient);
  return block;
}

export interface DetailFill {
  values: DesignerState['values'];
  status: string;
  calibration: Calibration | null;
  readOnly: boolean;
  page: DesignerState['page'];
  blocks: DesignerBlock[];
  image: DesignerState['image'];
  alignment: Alignment | null;
}

export function fromFormDetail(detail: FormDetail | null | undefined): DetailFill | null {
  if (!detail || detail.id == null || detail.id === '') return null;
  const template = isRecord(detail.template_json) ? detail.template_json : null;
  const design = template && isRecord(template.design) ? template.design : null;
  const page = design && Array.isArray(design.pageDimensions) ? { dims: pair(design.pageDimensions), bubble: pair(design.bubbleDimensions) } : null;
  const blocks = page && Array.isArray(design!.blocks) ? design!.blocks.map((b, i) => loadedBlock(b, i, detail.id!)) : [];
  const image = design && typeof design.normalizedImage === 'string' && design.normalizedImage !== ''
    ? { url: design.normalizedImage, path: typeof design.normalizedPath === 'string' ? design.normalizedPath : '' }
    : null;
  const alignment = design && typeof design.alignment === 'string' && design.alignment !== ''
    ? { mode: design.alignment, markerPath: typeof design.markerPath === 'string' ? design.markerPath : null, pageCropped: design.pageCropped === true }
    : null;
  return {
    values: { name: detail.name ?? '', exam_type: detail.exam_type ?? '' },
    status: detail.status || 'draft',
    calibration: isRecord(detail.calibration) ? toCalibration(detail.calibration) : null,
    readOnly: design === null && template !== null,
    page,
    blocks,
    image,
    alignment,
  };
}

export function toCalibration(body: unknown): Calibration {
  const record = isRecord(body) ? body : {};
  const readings: Record<string, string> = {};
  if (isRecord(record.readings)) for (const [field, value] of Object.entries(record.readings)) readings[field] = value == null ? '' : String(value);
  return { overlay: typeof record.overlay === 'string' ? record.overlay : '', readings };
}

export function fromPageDetection(detection: PageDetection, upload: UploadResult) {
  return {
    page: { dims: detection.pageDimensions, bubble: detection.bubbleDimensions },
    image: { url: detection.normalizedImage || upload.uri || '', path: detection.normalizedPath || upload.path || '' },
    alignment: { mode: detection.alignment ?? '', markerPath: detection.markerPath ?? null, pageCropped: detection.pageCropped ?? false },
  };
}

export function canSaveDesign(state: DesignerState): boolean {
  const lessons = state.blocks.filter((b) => b.kind === 'question');
  return !state.readOnly && state.values.name.trim() !== '' && lessons.length > 0 && lessons.every((b) => b.label.trim() !== '');
}

export function toDesignPayload(state: DesignerState): FormDesign | null {
  if (!state.page) return null;
  const blocks: StoredBlock[] = state.blocks.map(({ key: _key, confidence: _confidence, ...stored }) => stored);
  return {
    pageDimensions: state.page.dims,
    bubbleDimensions: state.page.bubble,
    blocks,
    normalizedImage: state.image?.url ?? '',
    normalizedPath: state.image?.path ?? '',
    alignment: state.alignment?.mode || 'reference',
    markerPath: state.alignment?.markerPath ?? null,
    pageCropped: state.alignment?.pageCropped ?? false,
  };
}

export type BlockEdit =
  | { kind: 'kind'; value: BlockKind }
  | { kind: 'count'; field: 'fieldCount' | 'bubbleCount'; value: string }
  | { kind: 'label'; value: string }
  | { kind: 'coefficient'; value: string };

export type DesignerAction =
  | { type: 'detail'; fill: DetailFill }
  | { type: 'values'; values: Partial<DesignerState['values']> }
  | { type: 'page'; page: ReturnType<typeof fromPageDetection> }
  | { type: 'drawn'; key: string; detection: RegionDetection }
  | { type: 'edit'; key: string; edit: BlockEdit }
  | { type: 'remove'; index: number }
  | { type: 'select'; key: string | null }
  | { type: 'saved'; id: Id; status: string }
  | { type: 'calibrated'; calibration: Calibration }
  | { type: 'published'; status: string };

function patchOf(block: DesignerBlock, edit: BlockEdit): Partial<DesignerBlock> {
  switch (edit.kind) {
    case 'kind': {
      const patch = kindChangePatch(block, edit.value);
      return edit.value === 'question' ? { coefficient: block.coefficient ?? '', ...patch } : { ...patch, coefficient: undefined };
    }
    case 'count': return recountPatch(block, edit.field, edit.value);
    case 'label': return { label: edit.value };
    case 'coefficient': return { coefficient: edit.value };
  }
}

/** What moves a bubble or renames a field makes the last calibration prove another template. */
const changesReading = (edit: BlockEdit) => edit.kind !== 'coefficient';

export function designerReducer(state: DesignerState, action: DesignerAction): DesignerState {
  switch (action.type) {
    case 'detail': {
      // Once a page is on screen, a refetch never overwrites the user's work.
      if (state.page) return state;
      const { fill } = action;
      const withPage = fill.page !== null;
      return {
        ...state,
        values: fill.values,
        status: fill.status,
        calibration: fill.calibration,
        readOnly: state.readOnly || fill.readOnly,
        page: fill.page,
        blocks: withPage ? fill.blocks : state.blocks,
        image: fill.image,
        alignment: fill.alignment,
      };
    }
    case 'values':
      return { ...state, values: { ...state.values, ...action.values }, dirty: true };
    case 'page':
      return { ...state, ...action.page, calibration: null, dirty: true };
    case 'drawn':
      return {
        ...state,
        blocks: [...state.blocks, blockFromDetection(action.key, action.detection)],
        activeKey: action.key,
        calibration: null,
        dirty: true,
      };
    case 'edit': {
      const blocks = state.blocks.map((b) => {
        if (b.key !== action.key) return b;
        const next = { ...b, ...patchOf(b, action.edit) };
        if (next.coefficient === undefined) delete next.coefficient;
        return next;
      });
      return { ...state, blocks, dirty: true, calibration: changesReading(action.edit) ? null : state.calibration };
    }
    case 'remove':
      return { ...state, blocks: state.blocks.filter((_, i) => i !== action.index), activeKey: null, calibration: null, dirty: true };
    case 'select':
      return { ...state, activeKey: action.key };
    case 'saved':
      return { ...state, savedId: action.id, status: action.status, dirty: false };
    case 'calibrated':
      return { ...state, calibration: action.calibration };
    case 'published':
      return { ...state, status: action.status };
  }
}

/** A new form needs the right to create, a saved one the right to edit; Tarvona's forms stay read-only for everyone. */
export function isLocked(readOnly: boolean, isNew: boolean, rights: { create: boolean; edit: boolean }): boolean {
  return readOnly || !(isNew ? rights.create : rights.edit);
}

/** "Kalibrasyon" proves what the service holds: only a saved, unchanged form. */
export const canCalibrate = (state: DesignerState) => !state.readOnly && state.savedId !== null && !state.dirty;
export const canPublish = (state: DesignerState) => canCalibrate(state) && state.calibration !== null;

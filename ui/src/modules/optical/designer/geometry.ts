// The form design's geometry: pure operations over page units, shared by the designer, the form list and the exam pages.

export type BlockKind = 'question' | 'identity' | 'name' | 'booklet';
export type Direction = 'horizontal' | 'vertical';
export type Pair = readonly [number, number];

export interface DesignerBlock {
  key: string;
  kind: BlockKind;
  label: string;
  origin: Pair;
  bubblesGap: number;
  labelsGap: number;
  fieldCount: number;
  bubbleCount: number;
  direction: Direction;
  /** The service's confidence in a grid detected since the page was opened; never stored. */
  confidence?: number;
  /** As typed; only on `question` blocks. */
  coefficient?: string;
}

export type StoredBlock = Omit<DesignerBlock, 'key' | 'confidence'>;

export interface FormDesign {
  pageDimensions: Pair;
  bubbleDimensions: Pair;
  blocks: StoredBlock[];
  normalizedImage: string;
  normalizedPath: string;
  alignment: string;
  markerPath: string | null;
  pageCropped: boolean;
}

export interface Rect { x: number; y: number; w: number; h: number }

export interface RegionDetection {
  origin: Pair;
  bubblesGap: number;
  labelsGap: number;
  fieldCount: number;
  bubbleCount: number;
  direction: Direction;
  confidence: number;
  warnings?: string[];
}

/** Below this the service's grid is shown as "kontrol edin". */
export const CHECK_CONFIDENCE = 0.85;
/** A drag smaller than this on either side is a click. */
export const MIN_DRAW_SIZE = 15;

const oneDecimal = (value: number) => Math.round(value * 10) / 10;

export function blockRect(block: DesignerBlock | StoredBlock, bubbleW: number, bubbleH: number): Rect {
  const vertical = block.direction === 'vertical';
  const along = block.bubblesGap * (block.bubbleCount - 1) + (vertical ? bubbleH : bubbleW);
  const across = block.labelsGap * (block.fieldCount - 1) + (vertical ? bubbleW : bubbleH);
  return vertical
    ? { x: block.origin[0], y: block.origin[1], w: across, h: along }
    : { x: block.origin[0], y: block.origin[1], w: along, h: across };
}

export interface ScreenBox { left: number; top: number; width: number }

const clamp = (value: number, max: number) => Math.min(Math.max(value, 0), max);

/** The image keeps its aspect ratio, so one scale serves both axes. */
export function toPagePoint(pointerX: number, pointerY: number, box: ScreenBox, page: Pair): Pair {
  if (!(box.width > 0)) return [0, 0];
  const scale = page[0] / box.width;
  return [clamp((pointerX - box.left) * scale, page[0]), clamp((pointerY - box.top) * scale, page[1])];
}

export function dragRect(a: Pair, b: Pair): Rect {
  return { x: Math.min(a[0], b[0]), y: Math.min(a[1], b[1]), w: Math.abs(a[0] - b[0]), h: Math.abs(a[1] - b[1]) };
}

export function isDrawable(rect: Rect | null | undefined): rect is Rect {
  return rect != null && rect.w >= MIN_DRAW_SIZE && rect.h >= MIN_DRAW_SIZE;
}

/** Percentages of the image element, so a frame follows the image at any display size. */
export function percentBox(rect: Rect, page: Pair) {
  const pct = (value: number, of: number) => `${of > 0 ? (value / of) * 100 : 0}%`;
  return { left: pct(rect.x, page[0]), top: pct(rect.y, page[1]), width: pct(rect.w, page[0]), height: pct(rect.h, page[1]) };
}

/** Last drawn first: where blocks overlap the newer one wins. */
export function hitTestBlock(point: Pair, blocks: readonly DesignerBlock[], bubble: Pair): number {
  for (let i = blocks.length - 1; i >= 0; i -= 1) {
    const r = blockRect(blocks[i]!, bubble[0], bubble[1]);
    if (point[0] >= r.x && point[0] <= r.x + r.w && point[1] >= r.y && point[1] <= r.y + r.h) return i;
  }
  return -1;
}

export function blockFromDetection(key: string, detection: RegionDetection): DesignerBlock {
  return {
    key,
    kind: 'question',
    label: '',
    origin: [detection.origin[0], detection.origin[1]],
    bubblesGap: detection.bubblesGap,
    labelsGap: detection.labelsGap,
    fieldCount: detection.fieldCount,
    bubbleCount: detection.bubbleCount,
    direction: detection.direction,
    confidence: detection.confidence,
  };
}

/** A whole number of at least 1; anything else (empty, zero, a fraction's tail, text) falls back as the field allows. */
export function countOf(entry: string | number): number {
  const value = typeof entry === 'number' ? entry : entry.trim() === '' ? NaN : Number(entry);
  return Number.isFinite(value) && value >= 1 ? Math.floor(value) : 1;
}

/** A new count keeps the block's overall span: only the pitch of that field changes. */
export function recountPatch(block: DesignerBlock, field: 'fieldCount' | 'bubbleCount', entry: string | number): Partial<DesignerBlock> {
  const next = countOf(entry);
  const old = block[field];
  if (old > 1 && next > 1) {
    const gapField = field === 'fieldCount' ? 'labelsGap' : 'bubblesGap';
    return { [field]: next, [gapField]: oneDecimal((block[gapField] * (old - 1)) / (next - 1)) };
  }
  return { [field]: next };
}

function turned(block: DesignerBlock, direction: Direction): Partial<DesignerBlock> {
  return {
    direction,
    fieldCount: block.bubbleCount,
    bubbleCount: block.fieldCount,
    bubblesGap: block.labelsGap,
    labelsGap: block.bubblesGap,
  };
}

/** Digit and letter columns stand; answers and booklets lie, but a vertical question keeps its direction. */
export function kindChangePatch(block: DesignerBlock, kind: BlockKind): Partial<DesignerBlock> {
  if ((kind === 'identity' || kind === 'name') && block.direction === 'horizontal') return { kind, ...turned(block, 'vertical') };
  if ((kind === 'question' || kind === 'booklet') && block.direction === 'vertical' && block.kind !== 'question') {
    return { kind, ...turned(block, 'horizontal') };
  }
  return { kind };
}

export function needsCheck(block: Pick<DesignerBlock, 'confidence'>): boolean {
  return block.confidence !== undefined && block.confidence < CHECK_CONFIDENCE;
}

export function designSummary(blocks: readonly Pick<DesignerBlock, 'kind' | 'fieldCount'>[]) {
  const lessons = blocks.filter((b) => b.kind === 'question');
  return { lessons: lessons.length, questions: lessons.reduce((sum, b) => sum + b.fieldCount, 0), fields: blocks.length };
}

/** Joins a service path to the OMR origin; addresses, protocol-relative and data URLs stand as they are. */
export function resolveImageUrl(pathOrAddress: string | null | undefined, origin: string): string {
  if (!pathOrAddress) return '';
  if (/^[a-z][a-z0-9+.-]*:\/\//i.test(pathOrAddress) || pathOrAddress.startsWith('//') || pathOrAddress.startsWith('data:')) return pathOrAddress;
  if (!origin) return pathOrAddress;
  return `${origin.replace(/\/+$/, '')}/${pathOrAddress.replace(/^\/+/, '')}`;
}

/** The OMR service's origin, or empty when its address does not parse. */
export function omrOrigin(omrApiUrl: string): string {
  try {
    return new URL(omrApiUrl).origin;
  } catch {
    return '';
  }
}

/** Only web addresses are handed to the system browser. */
export function isWebAddress(address: string): boolean {
  return /^https?:\/\//i.test(address);
}

import { describe, expect, it } from 'vitest';
import type { DesignerBlock, RegionDetection } from './geometry';
import {
  canCalibrate, canPublish, canSaveDesign, designerReducer, emptyDesigner, fromFormDetail, isLocked, toDesignPayload,
  type DesignerAction, type DesignerState,
} from './state';

const detection: RegionDetection = {
  origin: [100, 200], bubblesGap: 30, labelsGap: 25, fieldCount: 20, bubbleCount: 5, direction: 'horizontal', confidence: 0.9,
};
const block = (over: Partial<DesignerBlock>): DesignerBlock => ({
  key: 'k', kind: 'question', label: 'Türkçe', origin: [0, 0], bubblesGap: 30, labelsGap: 25, fieldCount: 20, bubbleCount: 5, direction: 'horizontal', ...over,
});
const withPage = (over: Partial<DesignerState> = {}): DesignerState => ({
  ...emptyDesigner(),
  values: { name: 'LGS Optiği', exam_type: 'lgs' },
  page: { dims: [1200, 1700], bubble: [20, 18] },
  image: { url: 'http://127.0.0.1:9/omr/n.png', path: 'omr/n.png' },
  ...over,
});

describe('canSaveDesign', () => {
  it.each([
    ['a named lesson and a name', withPage({ blocks: [block({})] }), true],
    ['no question block', withPage({ blocks: [block({ kind: 'identity', label: '' })] }), false],
    ['a lesson with a blank label', withPage({ blocks: [block({}), block({ key: 'x', label: '   ' })] }), false],
    ['a blank form name', withPage({ values: { name: ' ', exam_type: '' }, blocks: [block({})] }), false],
    ['a read-only form', withPage({ readOnly: true, blocks: [block({})] }), false],
  ])('%s: %s', (_, state, can) => expect(canSaveDesign(state)).toBe(can));
});

describe('toDesignPayload', () => {
  it('stores blocks without key or confidence and names a reference alignment when none is known', () => {
    const state = withPage({ blocks: [block({ confidence: 0.5, coefficient: '' })] });
    const design = toDesignPayload(state)!;
    expect(design.blocks[0]).not.toHaveProperty('key');
    expect(design.blocks[0]).not.toHaveProperty('confidence');
    expect(design).toMatchObject({ alignment: 'reference', markerPath: null, pageCropped: false, normalizedPath: 'omr/n.png' });
  });
  it('is nothing without a page', () => expect(toDesignPayload(emptyDesigner())).toBeNull());
});

describe('fromFormDetail', () => {
  it('keys loaded blocks by index and form id, and reads the alignment', () => {
    const fill = fromFormDetail({
      id: 7, name: 'Form', template_json: { design: { ...toDesignPayload(withPage({ blocks: [block({}), block({ kind: 'mystery' as never })] }))!, alignment: 'markers' } },
    })!;
    expect(fill.blocks.map((b) => [b.key, b.kind])).toEqual([['b0_7', 'question'], ['b1_7', 'question']]);
    expect(fill).toMatchObject({ status: 'draft', readOnly: false, alignment: { mode: 'markers' }, calibration: null });
  });
  it.each([
    ['a template without a design is read-only', { id: 1, template_json: { fieldBlocks: {} } }, true],
    ['no template at all is an empty draft', { id: 1 }, false],
  ])('%s', (_, detail, readOnly) => expect(fromFormDetail(detail)!.readOnly).toBe(readOnly));
  it('is nothing without an id', () => expect(fromFormDetail({ name: 'x' })).toBeNull());
});

describe('designerReducer', () => {
  const calibrated = withPage({
    blocks: [block({ key: 'a' })], savedId: 3, calibration: { overlay: 'o.png', readings: { turkce1: 'A' } },
  });
  it.each<[string, DesignerAction, boolean]>([
    ['a block drawn', { type: 'drawn', key: 'n', detection }, true],
    ['a recount', { type: 'edit', key: 'a', edit: { kind: 'count', field: 'fieldCount', value: '10' } }, true],
    ['a kind change', { type: 'edit', key: 'a', edit: { kind: 'kind', value: 'identity' } }, true],
    ['a rename', { type: 'edit', key: 'a', edit: { kind: 'label', value: 'Matematik' } }, true],
    ['a deletion', { type: 'remove', index: 0 }, true],
    ['the image replaced', { type: 'page', page: { page: { dims: [1200, 1700], bubble: [20, 18] }, image: { url: 'u', path: 'p' }, alignment: { mode: 'markers', markerPath: null, pageCropped: false } } }, true],
    ['a coefficient typed', { type: 'edit', key: 'a', edit: { kind: 'coefficient', value: '2' } }, false],
    ['the form renamed', { type: 'values', values: { name: 'Yeni ad' } }, false],
    ['a selection', { type: 'select', key: 'a' }, false],
  ])('%s clears the calibration: %s', (_, action, clears) => {
    const next = designerReducer(calibrated, action);
    expect(next.calibration === null).toBe(clears);
  });

  it('any change holds calibration and publishing until saved', () => {
    const changed = designerReducer(calibrated, { type: 'edit', key: 'a', edit: { kind: 'coefficient', value: '2' } });
    expect([canCalibrate(calibrated), canPublish(calibrated)]).toEqual([true, true]);
    expect([canCalibrate(changed), canPublish(changed)]).toEqual([false, false]);
    const saved = designerReducer(changed, { type: 'saved', id: 3, status: 'draft' });
    expect([canCalibrate(saved), canPublish(saved)]).toEqual([true, true]);
  });

  it('a detail fills an empty designer once; a refetch after the page is loaded changes nothing', () => {
    const fill = fromFormDetail({ id: 3, name: 'Form', template_json: { design: toDesignPayload(withPage({ blocks: [block({})] })) } })!;
    const opened = designerReducer(emptyDesigner(), { type: 'detail', fill });
    expect(opened.blocks).toHaveLength(1);
    const edited = designerReducer(opened, { type: 'remove', index: 0 });
    expect(designerReducer(edited, { type: 'detail', fill })).toBe(edited);
  });

  it('a drawn block is appended and selected', () => {
    const next = designerReducer(withPage({ blocks: [block({ key: 'a' })] }), { type: 'drawn', key: 'n', detection });
    expect(next.blocks.map((b) => b.key)).toEqual(['a', 'n']);
    expect(next.activeKey).toBe('n');
    expect(next.blocks[1]).toMatchObject({ kind: 'question', label: '', confidence: 0.9 });
  });
});

describe('isLocked', () => {
  it.each([
    ['a new form with the right to create', false, true, { create: true, edit: false }, false],
    ['a new form with only the right to edit', false, true, { create: false, edit: true }, true],
    ['a saved form with the right to edit', false, false, { create: false, edit: true }, false],
    ['a saved form with only the right to create', false, false, { create: true, edit: false }, true],
    ['a Tarvona form with every right', true, false, { create: true, edit: true }, true],
  ])('%s', (_, readOnly, isNew, rights, locked) => expect(isLocked(readOnly, isNew, rights)).toBe(locked));
});

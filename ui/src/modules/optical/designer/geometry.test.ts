import { describe, expect, it } from 'vitest';
import {
  blockRect, designSummary, dragRect, hitTestBlock, isDrawable, kindChangePatch, needsCheck, percentBox,
  recountPatch, resolveImageUrl, toPagePoint, type DesignerBlock,
} from './geometry';

const lesson = (over: Partial<DesignerBlock> = {}): DesignerBlock => ({
  key: 'b1', kind: 'question', label: 'Türkçe', origin: [100, 200], bubblesGap: 30, labelsGap: 25,
  fieldCount: 20, bubbleCount: 5, direction: 'horizontal', ...over,
});

describe('blockRect', () => {
  it.each([
    ['a horizontal answer block', lesson(), { x: 100, y: 200, w: 140, h: 493 }],
    ['the same grid standing', lesson({ direction: 'vertical', fieldCount: 5, bubbleCount: 20, bubblesGap: 25, labelsGap: 30 }), { x: 100, y: 200, w: 140, h: 493 }],
    ['one bubble', lesson({ fieldCount: 1, bubbleCount: 1 }), { x: 100, y: 200, w: 20, h: 18 }],
  ])('%s', (_, block, rect) => expect(blockRect(block, 20, 18)).toEqual(rect));
});

describe('recountPatch', () => {
  it.each([
    ['20 → 10 keeps the span', 'fieldCount', '10', { fieldCount: 10, labelsGap: 52.8 }],
    ['20 → 1 keeps the gap', 'fieldCount', '1', { fieldCount: 1 }],
    ['empty counts as one', 'fieldCount', '', { fieldCount: 1 }],
    ['zero counts as one', 'bubbleCount', '0', { bubbleCount: 1 }],
    ['text counts as one', 'bubbleCount', 'abc', { bubbleCount: 1 }],
    ['a fraction takes its whole part', 'bubbleCount', '4.7', { bubbleCount: 4, bubblesGap: 40 }],
    ['options 5 → 4', 'bubbleCount', '4', { bubbleCount: 4, bubblesGap: 40 }],
  ] as const)('%s', (_, field, entry, patch) => expect(recountPatch(lesson(), field, entry)).toEqual(patch));

  it('from one bubble only the count changes (there is no pitch to keep)', () => {
    expect(recountPatch(lesson({ fieldCount: 1 }), 'fieldCount', '12')).toEqual({ fieldCount: 12 });
  });
});

describe('kindChangePatch', () => {
  const standing = { direction: 'vertical', fieldCount: 5, bubbleCount: 20, bubblesGap: 25, labelsGap: 30 } as const;
  it.each([
    ['question → identity stands up and swaps', lesson(), 'identity', { kind: 'identity', ...standing }],
    ['question → name stands up and swaps', lesson(), 'name', { kind: 'name', ...standing }],
    ['identity → question lies down again', lesson({ kind: 'identity', ...standing }), 'question',
      { kind: 'question', direction: 'horizontal', fieldCount: 20, bubbleCount: 5, bubblesGap: 30, labelsGap: 25 }],
    ['a vertical question → booklet keeps its direction', lesson(standing), 'booklet', { kind: 'booklet' }],
    ['a horizontal question → booklet', lesson(), 'booklet', { kind: 'booklet' }],
    ['a vertical identity → name stays standing', lesson({ kind: 'identity', ...standing }), 'name', { kind: 'name' }],
  ] as const)('%s', (_, block, kind, patch) => expect(kindChangePatch(block, kind)).toEqual(patch));

  it('a turned block covers the same rectangle', () => {
    const block = lesson();
    expect(blockRect({ ...block, ...kindChangePatch(block, 'identity') }, 20, 18)).toEqual(blockRect(block, 20, 18));
  });
});

describe('pointer and drag', () => {
  const box = { left: 50, top: 10, width: 500 };
  it.each([
    ['inside', [300, 60], [1000, 200]],
    ['left of and above the image', [0, 0], [0, 0]],
    ['past the bottom right', [900, 2000], [2000, 2800]],
  ] as const)('toPagePoint %s', (_, [x, y], point) => expect(toPagePoint(x, y, box, [2000, 2800])).toEqual(point));

  it('a box without width yields the origin', () => expect(toPagePoint(300, 300, { left: 0, top: 0, width: 0 }, [2000, 2800])).toEqual([0, 0]));

  it('dragRect takes any two corners', () => expect(dragRect([50, 80], [10, 20])).toEqual({ x: 10, y: 20, w: 40, h: 60 }));

  it.each([
    [{ x: 0, y: 0, w: 14, h: 200 }, false],
    [{ x: 0, y: 0, w: 200, h: 14.9 }, false],
    [{ x: 0, y: 0, w: 15, h: 15 }, true],
    [null, false],
  ])('isDrawable(%o) = %s', (rect, drawable) => expect(isDrawable(rect)).toBe(drawable));

  it('percentBox places a rectangle as shares of the page', () => {
    expect(percentBox({ x: 100, y: 700, w: 500, h: 1400 }, [2000, 2800])).toEqual({ left: '5%', top: '25%', width: '25%', height: '50%' });
  });
});

describe('hitTestBlock', () => {
  const first = lesson({ key: 'a' });
  const later = lesson({ key: 'b', origin: [150, 250] });
  it.each([
    ['inside both: the later block', [160, 260], 1],
    ['inside the first only', [105, 205], 0],
    ['on the first block\'s right edge', [240, 200], 0],
    ['outside every block', [10, 10], -1],
  ] as const)('%s', (_, point, index) => expect(hitTestBlock(point, [first, later], [20, 18])).toBe(index));
});

describe('checks and summary', () => {
  it.each([[0.84, true], [0.85, false], [undefined, false]])('confidence %s needs a check: %s', (confidence, check) => {
    expect(needsCheck({ confidence })).toBe(check);
  });

  it('counts lessons, their questions and every field', () => {
    expect(designSummary([lesson(), lesson({ fieldCount: 10 }), lesson({ kind: 'identity', fieldCount: 11 })])).toEqual({ lessons: 2, questions: 30, fields: 3 });
  });
});

describe('resolveImageUrl', () => {
  it.each([
    ['/omr/a.png', 'http://127.0.0.1:9/', 'http://127.0.0.1:9/omr/a.png'],
    ['omr/a.png', 'http://127.0.0.1:9', 'http://127.0.0.1:9/omr/a.png'],
    ['/omr/a.png', 'http://127.0.0.1:9///', 'http://127.0.0.1:9/omr/a.png'],
    ['https://cdn.example.test/a.png', 'http://127.0.0.1:9', 'https://cdn.example.test/a.png'],
    ['//cdn.example.test/a.png', 'http://127.0.0.1:9', '//cdn.example.test/a.png'],
    ['data:image/png;base64,AAAA', 'http://127.0.0.1:9', 'data:image/png;base64,AAAA'],
    ['/omr/a.png', '', '/omr/a.png'],
    ['', 'http://127.0.0.1:9', ''],
  ])('%s against %s', (path, origin, url) => expect(resolveImageUrl(path, origin)).toBe(url));
});

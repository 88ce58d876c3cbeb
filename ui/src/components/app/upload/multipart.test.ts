import { describe, expect, it } from 'vitest';
import { buildMultipartBody, firstFile } from './multipart';

const parts = (form: FormData) => [...form.entries()].map(([name, value]) => [name, typeof value === 'string' ? value : `file:${value.name}`]);

describe('buildMultipartBody', () => {
  it('appends parts in entry order, files as files and everything else as text', () => {
    const photo = new File(['x'], 'foto.jpg', { type: 'image/jpeg' });
    const form = buildMultipartBody([
      ['title', 'Duyuru'],
      ['images', [photo, new File(['y'], 'b.png')]],
      ['count', 3],
      ['active', false],
      ['note', null],
      ['extra', undefined],
      ['meta', { a: 1 }],
    ]);
    expect(parts(form)).toEqual([
      ['title', 'Duyuru'],
      ['images', 'file:foto.jpg'],
      ['images', 'file:b.png'],
      ['count', '3'],
      ['active', 'false'],
      ['note', 'null'],
      ['extra', 'undefined'],
      ['meta', '[object Object]'],
    ]);
    expect(form.get('images')).toBe(photo);
  });

  it('sends a plain blob as a file part', () => {
    const value = buildMultipartBody([['stamp', new Blob(['x'], { type: 'image/png' })]]).get('stamp');
    expect(value).toBeInstanceOf(Blob);
  });

  it('appends nothing for an empty array', () => {
    expect(parts(buildMultipartBody([['a', []], ['b', 'x']]))).toEqual([['b', 'x']]);
  });

  it('leaves out null and undefined items only where skipNil is set', () => {
    const form = buildMultipartBody([
      ['a', null, { skipNil: true }],
      ['b', [1, null, undefined, 2], { skipNil: true }],
      ['c', null, { skipNil: false }],
      ['d', [null]],
    ]);
    expect(parts(form)).toEqual([['b', '1'], ['b', '2'], ['c', 'null'], ['d', 'null']]);
  });
});

describe('firstFile', () => {
  it('returns the first element or nothing', () => {
    expect(firstFile(['a', 'b'])).toBe('a');
    expect(firstFile([])).toBeUndefined();
    expect(firstFile(null)).toBeUndefined();
  });
});

import { describe, expect, it } from 'vitest';
import { IMAGE_MAX_BYTES, imageFiles, imageProblem } from './image-upload';

describe('images for the rich text', () => {
  it.each([
    ['a.png', 'image/png', 1, null],
    ['a.jpg', 'image/jpeg', IMAGE_MAX_BYTES, null],
    ['a.webp', 'image/webp', 10, null],
    ['b.png', 'image/png', IMAGE_MAX_BYTES + 1, 'b.png: görsel en fazla 5 MB olabilir.'],
    ['c.gif', 'image/gif', 10, 'c.gif: yalnız PNG, JPG ya da WebP görsel eklenebilir.'],
    ['d.svg', 'image/svg+xml', 10, 'd.svg: yalnız PNG, JPG ya da WebP görsel eklenebilir.'],
    ['e.pdf', '', 10, 'e.pdf: yalnız PNG, JPG ya da WebP görsel eklenebilir.'],
  ])('%s (%s, %i bytes)', (name, type, size, problem) => {
    expect(imageProblem({ name, type, size })).toBe(problem);
  });

  it('takes only image files from a paste or drop', () => {
    const files = [new File(['x'], 'a.png', { type: 'image/png' }), new File(['x'], 'b.pdf', { type: 'application/pdf' })];
    expect(imageFiles(files).map((file) => file.name)).toEqual(['a.png']);
    expect(imageFiles(null)).toEqual([]);
  });
});

import { describe, expect, it } from 'vitest';
import { documentBody, documentHref, documentSchema, documentValues } from './document-form';

const row = { id: 4, classes_id: 1, classes: null, classes_branch_id: 2, classes_branch: null, document: 'https://x.example/p.pdf' };

describe('document edit form', () => {
  it.each([
    ['a new file', { file: new File(['%PDF'], 'yeni.pdf'), current: row.document }, 'yeni.pdf'],
    ['the kept address', { file: null, current: row.document }, row.document],
    ['nothing once removed', { file: null, current: null }, ''],
  ])('sends %s as the document', (_, patch, expected) => {
    const body = documentBody(row, { ...documentValues(row), ...patch }, 7);
    const document = body.get('document');
    expect(document instanceof File ? document.name : document).toBe(expected);
    expect(Object.fromEntries([...body].filter(([k]) => k !== 'document'))).toEqual({ id: '4', company_id: '7', classes_id: '1', classes_branch_id: '2' });
  });

  it('names both missing choices at once', () => {
    const result = documentSchema.safeParse({ classes_id: null, classes_branch_id: null, file: null, current: null });
    expect(result.success ? [] : result.error.issues.map((i) => i.message)).toEqual(['Sınıf belirtin.', 'Şube belirtin.']);
  });

  it.each([
    ['https://x.example/p.pdf', 'https://x.example/p.pdf'],
    ['http://127.0.0.1:1/uploads/a.pdf', 'http://127.0.0.1:1/uploads/a.pdf'],
    ['javascript:alert(1)', null],
    ['file:///etc/passwd', null],
    ['/uploads/a.pdf', null],
    ['', null],
    [null, null],
  ])('opens %s outside only when http(s)', (address, expected) => {
    expect(documentHref(address)).toBe(expected);
  });
});

import { describe, expect, it } from 'vitest';
import type { Employee } from './api';
import {
  addCertificate, compactIban, employeeBody, employeeSchema, employeeValuesOf, majorBody, majorSchema, profileBody, profileSchema,
  profileValuesOf, type EmployeeFormValues, type ProfileFormValues,
} from './forms';

const valid: EmployeeFormValues = {
  image: null, name: 'Deniz', surname: 'Kaya', phone: '5321234567', email: 'deniz@example.com', identity: '01234567891',
  job_id: 1, major_id: 2, address: '', description: '',
};

const messageOf = (values: EmployeeFormValues, field: string) => {
  const result = employeeSchema.safeParse(values);
  return result.success ? undefined : result.error.issues.find((issue) => issue.path[0] === field)?.message;
};

describe('the employee form', () => {
  it.each([
    ['name', { name: ' ' }, 'Lütfen personel adını belirtin.'],
    ['name', { name: 'D' }, 'Personel adını en az 2 karakter belirtin.'],
    ['surname', { surname: '' }, 'Lütfen personel soyadını belirtin.'],
    ['surname', { surname: 'K' }, 'Personel soyadını en az 2 karakter belirtin.'],
    ['phone', { phone: '' }, 'Telefon numarasını belirtmeniz gerekmektedir.'],
    ['phone', { phone: '532 12' }, 'Lütfen geçerli bir telefon numarası belirtin.'],
    ['email', { email: '' }, 'Lütfen geçerli bir e-posta adresi belirtin'],
    ['email', { email: 'deniz@' }, 'Lütfen geçerli bir e-posta adresi belirtin.'],
    ['identity', { identity: '' }, 'Lütfen personel TC kimlik numarasını belirtin.'],
    ['identity', { identity: '1234567890' }, 'Personel TC kimlik numarasını 11 karakter belirtin.'],
    ['job_id', { job_id: null }, 'Meslek seçimi zorunludur.'],
    ['major_id', { major_id: null }, 'Branş seçimi zorunludur.'],
    ['address', { address: 'M' }, 'Adresi en az 2 karakter belirtin.'],
    ['address', { address: '' }, undefined],
  ] as const)('%s: %j', (field, change, message) => {
    expect(messageOf({ ...valid, ...change }, field)).toBe(message);
  });

  it('starts a major that needs attention empty', () => {
    expect(employeeValuesOf({ id: 1, major_id: 4, major_isactive: false }).major_id).toBeNull();
    expect(employeeValuesOf({ id: 1, major_id: 4, major_isactive: true }).major_id).toBe(4);
  });
});

describe('the employee body', () => {
  const record: Employee = { id: 9, phone: '05321234567', image: 'http://127.0.0.1/uploads/a.png' };
  const parts = (form: FormData) => [...form.entries()].map(([name, value]) => [name, value instanceof Blob ? 'file' : value]);

  it.each([
    ['create without picture', undefined, null, [['address', ''], ['description', ''], ['email', 'deniz@example.com'], ['job_id', '1'], ['major_id', '2'], ['name', 'Deniz'], ['surname', 'Kaya'], ['phone', '5321234567'], ['identity', '01234567891']]],
    ['create with picture', undefined, new File(['x'], 'a.png'), [['image', 'file'], ['address', '']]],
    ['update, phone unchanged', { record, phoneEdited: false }, null, [['id', '9'], ['company_id', '7'], ['address', '']]],
    ['update, phone edited', { record, phoneEdited: true }, null, [['id', '9'], ['company_id', '7'], ['address', '']]],
  ] as const)('%s', (_, edit, image, head) => {
    const form = employeeBody(7, { ...valid, image }, edit);
    expect(parts(form).slice(0, head.length)).toEqual(head);
    // The stored phone goes back exactly as stored unless the field was edited; a new one as its 10 digits.
    expect(form.get('phone')).toBe(edit && !edit.phoneEdited ? '05321234567' : '5321234567');
    expect(form.has('image')).toBe(image !== null);
  });
});

describe('the major form', () => {
  it.each([
    ['', 'Lütfen branş adını belirtin.'],
    ['M', 'Branş adını en az 2 karakter belirtin.'],
    ['Matematik', undefined],
  ])('%j', (name, message) => {
    const result = majorSchema.safeParse({ name, description: '' });
    expect(result.success ? undefined : result.error.issues[0]?.message).toBe(message);
  });

  it('sends the id only on update', () => {
    expect([...majorBody(7, { name: ' Fizik ', description: '' }).keys()]).toEqual(['company_id', 'name', 'description']);
    expect(majorBody(7, { name: 'Fizik', description: '' }, 3).get('id')).toBe('3');
    expect(majorBody(7, { name: ' Fizik ', description: '' }).get('name')).toBe('Fizik');
  });
});

describe('the personnel profile', () => {
  const base: ProfileFormValues = profileValuesOf({ start_date: '2024-03-15', certificates: ['A'] }, null);
  const messages = (values: ProfileFormValues, loaded: boolean) => {
    const result = profileSchema(loaded).safeParse(values);
    return result.success ? {} : Object.fromEntries(result.error.issues.map((issue) => [issue.path[0], issue.message]));
  };

  it.each([
    ['leaving before start', { end_date: '2024-03-14' }, true, { end_date: 'İşten çıkış tarihi işe giriş tarihinden önce olamaz.' }],
    ['leaving on the start day', { end_date: '2024-03-15' }, true, {}],
    ['probation before start', { probation_end_date: '2024-01-01' }, true, { probation_end_date: 'Deneme süresi sonu işe giriş tarihinden önce olamaz.' }],
    ['SGK with a dash', { sgk_number: '34-1' }, true, { sgk_number: 'SGK sicil no yalnızca rakamlardan oluşmalıdır.' }],
    ['IBAN with a wrong check digit', { iban: 'TR06 0006 1005 1978 6457 8413 28' }, true, { iban: 'Lütfen geçerli bir IBAN belirtin.' }],
    ['IBAN as typed, grouped and small', { iban: 'tr06 0006 1005 1978 6457 8413 27' }, true, {}],
    ['a bare "TR" is no IBAN', { iban: 'TR' }, true, {}],
    ['SGK and IBAN unchecked while not loaded', { sgk_number: 'x', iban: 'y' }, false, {}],
    ['graduation year of 3 digits', { graduation_year: '201' }, true, { graduation_year: 'Mezuniyet yılı 4 haneli olmalıdır.' }],
  ] as const)('%s', (_, change, loaded, expected) => {
    expect(messages({ ...base, ...change }, loaded)).toEqual(expected);
  });

  it('sends empty texts as null, and SGK and IBAN only once loaded', () => {
    const values = { ...base, school: '  ', sgk_number: '', iban: 'tr06 0006 1005 1978 6457 8413 27' };
    const without = profileBody(7, 3, values, false);
    expect(without).toMatchObject({ company_id: 7, employee_id: 3, school: null, end_date: null, contract_type: null, start_date: '2024-03-15' });
    for (const field of ['identity', 'sgk_number', 'iban']) expect(without).not.toHaveProperty(field);
    expect(profileBody(7, 3, values, true)).toMatchObject({ sgk_number: null, iban: 'TR060006100519786457841327' });
    expect(compactIban(' t r ')).toBe('');
  });

  it('fills SGK and IBAN only from a loaded sensitive profile', () => {
    expect(profileValuesOf({}, null)).toMatchObject({ sgk_number: '', iban: '' });
    expect(profileValuesOf({}, { sgk_number: '123', iban: 'TR1' })).toMatchObject({ sgk_number: '123', iban: 'TR1' });
  });

  it.each([
    [['A'], ' B ', ['A', 'B']],
    [['İzmir'], 'izmir', ['İzmir']],
    [['A'], '   ', ['A']],
  ] as const)('certificate %j + %j', (list, typed, expected) => {
    expect(addCertificate(list, typed)).toEqual(expected);
  });
});

import { describe, expect, it } from 'vitest';
import type { PermissionEntry, PermissionGroup, UserRow } from './api';
import {
  allSelected, cardPermissions, catalogueRows, EMPTY_USER, roleSchema, storedIds, toggleAll, toggleId, userFields,
  userSchema, userValues, type UserFormValues,
} from './forms';

const entry = (id: number, key: string, permission_name: string, is_view = false): PermissionEntry => ({ id, key, permission_name, is_view });

const CATALOGUE: PermissionGroup[] = [
  {
    group: 'Şubeler',
    permissions: [
      entry(1, 'ROLE_BRANCHES', 'Şubeler', true), entry(2, 'ROLE_BRANCHES_CREATE', 'Şube Ekle'),
      entry(3, 'ROLE_BRANCHES_EDIT', 'Şube Düzenle'), entry(4, 'ROLE_BRANCHES_DELETE', 'Şube Sil'),
    ],
  },
  // The edit entry comes first and is marked as a view: it fills the update slot only.
  { group: 'Sözleşme', permissions: [entry(5, 'ROLE_APPLICATIONS_AGREEMENT_EDIT', 'Sözleşme Düzenle', true), entry(6, 'ROLE_APPLICATIONS_AGREEMENT', 'Sözleşme', true)] },
  { group: 'Ayarlar', permissions: [entry(7, 'ROLE_SETTINGS_UPDATE', 'Ayarları Güncelle')] },
];

const row: UserRow = {
  id: 9, name: 'Ayşe', surname: 'Yılmaz', email: 'ayse@okul.test', authorization: { id: 3, group_name: 'Sekreter' },
  created_at: '2026-01-01 10:00:00', phone: '5321112233',
};

describe('user form', () => {
  const filled: UserFormValues = { name: 'Ali', surname: 'Kaya', email: 'ali@okul.test', authorization: '3', password: 'Güçlü.Şifre1', changepassword: 'Güçlü.Şifre1' };
  const messages = (mode: 'create' | 'update', values: Partial<UserFormValues>) => {
    const result = userSchema(mode).safeParse({ ...filled, ...values });
    return result.success ? {} : Object.fromEntries(result.error.issues.map((issue) => [issue.path.join('.'), issue.message]));
  };

  it.each([
    ['all empty, create', 'create', EMPTY_USER, {
      name: 'Adını belirtin.', surname: 'Soyadını belirtin.', email: 'Lütfen geçerli bir email belirtin', authorization: 'Lütfen yetki belirtin',
      password: 'Şifre belirtin', changepassword: 'Şifre onayı gerekli',
    }],
    ['all empty, update: the passwords may stay empty', 'update', EMPTY_USER, {
      name: 'Adını belirtin.', surname: 'Soyadını belirtin.', email: 'Lütfen geçerli bir email belirtin', authorization: 'Lütfen yetki belirtin',
    }],
    ['too short', 'create', { name: 'A', surname: 'Ka' }, { name: 'Lütfen adını en az 2 karakter belirtin', surname: 'Lütfen soyadını en az 3 karakter belirtin' }],
    ['no domain', 'update', { email: 'ali@okul' }, { email: 'Lütfen geçerli bir email belirtin' }],
    ['letters outside ASCII pass', 'update', { email: 'şükrü@öğretmen.com.tr' }, {}],
    ['weak password on update', 'update', { password: 'zayif', changepassword: 'zayif' }, { password: '8 Karakter, Bir Büyük Harf, Bir Küçük Harf, Bir Sayı ve Bir Özel Durum Karakteri İçermelidir' }],
    ['different confirmation', 'create', { changepassword: 'Başka.Şifre1' }, { changepassword: 'Şifreleriniz uyuşmuyor.' }],
    ['a new password with its confirmation empty on update', 'update', { changepassword: '' }, {}],
  ] as const)('%s', (_name, mode, values, expected) => {
    expect(messages(mode, values)).toEqual(expected);
  });

  it.each([
    ['Abcdef1.', true],
    ['Abcde1.', false],
    ['abcdef1.', false],
    ['ABCDEF1.', false],
    ['Abcdefg.', false],
    ['Abcdefg1', false],
    // A Turkish letter is outside A–Z/a–z, so it counts as the special character.
    ['Abcdef1ş', true],
  ])('strong password %s: %s', (password, strong) => {
    expect(messages('create', { password, changepassword: password }).password === undefined).toBe(strong);
  });

  it('starts an update from the row with both passwords empty', () => {
    expect(userValues(row)).toEqual({ name: 'Ayşe', surname: 'Yılmaz', email: 'ayse@okul.test', authorization: '3', password: '', changepassword: '' });
  });

  it.each([
    ['both empty, untouched: no confirmation', { password: '', changepassword: '' }, false, { password: '' }],
    ['confirmation typed then cleared: sent empty', { password: '', changepassword: '' }, true, { password: '', changepassword: '' }],
    ['a new password', { password: 'Yeni.Şifre1', changepassword: 'Yeni.Şifre1' }, true, { password: 'Yeni.Şifre1', changepassword: 'Yeni.Şifre1' }],
  ])('update body: %s', (_name, passwords, touched, expected) => {
    const fields = userFields({ ...userValues(row), ...passwords }, 'update', touched);
    expect(fields).toEqual({ name: 'Ayşe', surname: 'Yılmaz', email: 'ayse@okul.test', authorization: '3', ...expected });
  });

  it('create always sends the confirmation', () => {
    expect(userFields(filled, 'create', false)).toMatchObject({ password: 'Güçlü.Şifre1', changepassword: 'Güçlü.Şifre1' });
  });
});

describe('role form', () => {
  it.each([
    ['', [1], { group_name: 'Rol adı zorunlu' }],
    ['ab', [1], { group_name: 'Lütfen en az 3 karakter belirtin' }],
    ['x'.repeat(256), [1], { group_name: 'Lütfen en çok 255 karakter belirtin' }],
    ['Sekreter', [], { user_permissions_management_ids: 'En az 1 rol seçin.' }],
    ['x'.repeat(255), [1], {}],
  ])('"%s" with %j', (group_name, ids, expected) => {
    const result = roleSchema.safeParse({ group_name, user_permissions_management_ids: ids });
    expect(result.success ? {} : Object.fromEntries(result.error.issues.map((issue) => [issue.path.join('.'), issue.message]))).toEqual(expected);
  });

  it('keeps only numeric stored ids, each once', () => {
    expect(storedIds([3, '4', 'ROLE_X', null, 3, 2.5, ' 7 '])).toEqual([3, 4, 7]);
    expect(storedIds(undefined)).toEqual([]);
  });
});

describe('permission table', () => {
  it('fills each slot from its group and labels the row', () => {
    const rows = catalogueRows(CATALOGUE).map(({ label, slots }) => ({ label, slots: Object.fromEntries(Object.entries(slots).map(([slot, e]) => [slot, e.id])) }));
    expect(rows).toEqual([
      { label: 'Şubeler', slots: { view: 1, create: 2, update: 3, delete: 4 } },
      { label: 'Sözleşme', slots: { view: 6, update: 5 } },
      { label: 'Ayarları Güncelle', slots: { update: 7 } },
    ]);
  });

  it.each([
    ['every id selected: checked, toggles to none', [1, 2, 3, 4, 5, 6, 7], CATALOGUE, true, []],
    ['one missing: unchecked, toggles to all', [1, 2, 3, 4, 5, 6], CATALOGUE, false, [1, 2, 3, 4, 5, 6, 7]],
    ['nothing selected', [], CATALOGUE, false, [1, 2, 3, 4, 5, 6, 7]],
    ['an empty catalogue is never all selected', [], [], false, []],
  ])('"Tümünü Seç": %s', (_name, selected, catalogue, checked, toggled) => {
    expect(allSelected(selected, catalogue)).toBe(checked);
    expect(toggleAll(selected, catalogue)).toEqual(toggled);
  });

  it('toggles one id', () => {
    expect(toggleId([1, 2], 2)).toEqual([1]);
    expect(toggleId([1], 2)).toEqual([1, 2]);
  });
});

describe('role cards', () => {
  it('names the first seven keys (the key itself when the catalogue lacks it) and counts the rest', () => {
    const keys = ['ROLE_BRANCHES', 'ROLE_UNKNOWN', ...Array.from({ length: 8 }, (_, i) => `ROLE_K${i}`)];
    expect(cardPermissions({ permissions: keys }, CATALOGUE)).toEqual({
      names: ['Şubeler', 'ROLE_UNKNOWN', 'ROLE_K0', 'ROLE_K1', 'ROLE_K2', 'ROLE_K3', 'ROLE_K4'],
      more: 've 3 tane daha...',
    });
    expect(cardPermissions({ permissions: keys.slice(0, 7) }, CATALOGUE).more).toBeNull();
  });
});

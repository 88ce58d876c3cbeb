import { describe, expect, it } from 'vitest';
import { accountForQuery, type MailFolder } from './api';
import { accountFields, accountSchema, accountValues, composeSchema, isHostAddress, outgoingMail } from './forms';
import {
  activeBox, ALL, cleanRecipient, folderEntries, isCurrentBox, isRecipient, isUnfiltered, readCriteria, searchCriteria,
  sendQuestion, senderMarks, stripLineBreaks, toggleKeyword,
} from './mail';

const folder = (name: string, attribs: string[], unseen: unknown, total: unknown, path = name): MailFolder => ({
  name, path, attribs, status: { messages: { unseen, total } },
});

describe('folder entries', () => {
  it('puts the inbox first, then the first folder of each special use in order, counters above zero only', () => {
    const boxes = [
      folder('Çöp Kutusu', ['\\Trash'], 0, 4),
      folder('Gönderilmiş Öğeler', ['\\HasNoChildren', '\\Sent'], 0, 2),
      folder('Eski Gönderilen', ['\\Sent'], 0, 9),
      folder('INBOX', [], 0, 12),
      folder('Veli Yazışmaları 2025', [], 3, 3, 'Arşiv/Veli Yazışmaları 2025'),
      folder('Yıldızlı', ['\\Flagged'], 0, '7'),
      folder('Önemli', ['\\Important'], 2, 5),
    ];
    expect(folderEntries(boxes).map(({ key, label, path, count, tone }) => [key, label, path, count, tone])).toEqual([
      ['inbox', 'Gelen Kutusu', 'INBOX', null, 'success'],
      ['important', 'Önemli', 'Önemli', 2, 'warning'],
      ['starred', 'Yıldızlı', 'Yıldızlı', null, 'warning'],
      ['sent', 'Gönderilmiş Öğeler', 'Gönderilmiş Öğeler', 2, 'primary'],
      ['trash', 'Çöp Kutusu', 'Çöp Kutusu', 4, 'destructive'],
    ]);
    expect(folderEntries([])).toEqual([]);
  });

  it.each([
    [undefined, 'inbox'],
    ['Gönderilmiş Öğeler', 'Gönderilmiş Öğeler'],
    ['Arşiv/Veli Yazışmaları 2025', 'Arşiv/Veli Yazışmaları 2025'],
    ['%E0%A4%A', '%E0%A4%A'],
  ])('the route folder %s is %s', (param, box) => {
    expect(activeBox(param)).toBe(box);
  });

  it('treats INBOX in any case as the same folder', () => {
    expect(isCurrentBox('INBOX', 'inbox')).toBe(true);
    expect(isCurrentBox('Taslaklar', 'taslaklar')).toBe(false);
  });
});

describe('criteria', () => {
  it.each([
    ['Okunmayanlar on', ALL, 'UNSEEN', '["UNSEEN"]'],
    ['Okunmayanlar off again', '["UNSEEN"]', 'UNSEEN', ALL],
    ['İşaretlenmiş replaces Okunmayanlar', '["UNSEEN"]', 'FLAGGED', '["FLAGGED"]'],
    ['a toggle ends a search', '["FLAGGED",["OR",["HEADER","FROM","ali"],["HEADER","SUBJECT","ali"]]]', 'FLAGGED', ALL],
  ] as const)('%s', (_name, from, keyword, to) => {
    expect(toggleKeyword(from, keyword)).toBe(to);
  });

  it('searches under the first criterion, and reads anything broken as everything', () => {
    expect(searchCriteria('["FLAGGED"]', 'veli')).toBe('["FLAGGED",["OR",["HEADER","FROM","veli"],["HEADER","SUBJECT","veli"]]]');
    expect(searchCriteria('{bozuk', 'x')).toBe('["ALL",["OR",["HEADER","FROM","x"],["HEADER","SUBJECT","x"]]]');
    expect(readCriteria('"ALL"')).toEqual(['ALL']);
    expect([ALL, '["UNSEEN"]', '["ALL","ALL"]', 'x'].map(isUnfiltered)).toEqual([true, false, false, true]);
  });
});

describe('rows and compose', () => {
  it.each([
    ['unread', ['Flagged'], { unread: true, replied: false, flagged: true }],
    ['answered is not unread', ['Answered'], { unread: false, replied: true, flagged: false }],
    ['seen', ['Seen'], { unread: false, replied: false, flagged: false }],
    ['no flag list at all', undefined, { unread: false, replied: false, flagged: false }],
  ])('sender marks: %s', (_name, flag, marks) => {
    expect(senderMarks({ flag, from: { text: 'Ayşe Kara <ayse@veli.example>' } })).toEqual({ ...marks, initial: 'A', name: 'Ayşe Kara' });
  });

  it.each([
    [' \tali@okul.example\r\n', 'ali@okul.example', true],
    ['ali@okul.example\r\nBcc: x@y.example', 'ali@okul.exampleBcc: x@y.example', false],
    ['a@b@c.example', 'a@b@c.example', false],
    ["o'brien+veli@okul-1.example", "o'brien+veli@okul-1.example", true],
    ['ali@-okul.example', 'ali@-okul.example', false],
    ['ali@okul', 'ali@okul', true],
  ])('recipient %j', (typed, cleaned, valid) => {
    expect(cleanRecipient(typed)).toBe(cleaned);
    expect(isRecipient(cleanRecipient(typed))).toBe(valid);
  });

  it('strips line breaks from CC and the subject, and leaves an empty CC out', () => {
    expect(stripLineBreaks('a\r\nb\nc')).toBe('abc');
    expect(outgoingMail({ to: ' ali@okul.example\n', cc: 'x@y.example,\r\nz@w.example', subject: 'Toplantı\r\nBcc: x', body: 'satır\nsatır' })).toEqual({
      to: 'ali@okul.example', cc: 'x@y.example,z@w.example', subject: 'ToplantıBcc: x', body: 'satır\nsatır',
    });
    expect(outgoingMail({ to: 'a@b.example', cc: ' ', subject: 'K', body: 'M' })).not.toHaveProperty('cc');
    expect(composeSchema.safeParse({ to: 'a@b.example', cc: '', subject: '\r\n', body: ' ' }).error?.issues.map((i) => i.message)).toEqual([
      'Lütfen konu belirtin.', 'Lütfen mesaj içeriği girin.',
    ]);
  });

  it('asks about CC only when given', () => {
    const text = (cc: string) => sendQuestion('ben@okul.example', 'veli@ornek.example', cc, 'Toplantı').map((part) => (part.bold ? `*${part.text}*` : part.text)).join('');
    expect(text('')).toBe('*ben@okul.example* hesabından *veli@ornek.example* adresine *Toplantı* konulu e-posta gönderilecek.');
    expect(text('x@y.example')).toBe('*ben@okul.example* hesabından *veli@ornek.example* ve CC: *x@y.example* adresine *Toplantı* konulu e-posta gönderilecek.');
  });
});

describe('accounts', () => {
  const messages = (values: object) => {
    const result = accountSchema.safeParse({ user: 'ben@okul.example', password: 'x', host: 'imap.okul.example', port: 993, tls: true, ...values });
    return result.success ? {} : Object.fromEntries(result.error.issues.map((issue) => [issue.path.join('.'), issue.message]));
  };

  it.each([
    [{ user: '' }, { user: 'Lütfen email adresinizi belirtin.' }],
    [{ user: 'ben@okul' }, { user: 'Lütfen geçerli bir email adresi belirtin.' }],
    [{ password: '' }, { password: 'Lütfen şifrenizi belirtin.' }],
    [{ host: '' }, { host: 'Lütfen geçerli bir host adresi belirtin.' }],
    [{ host: 'imap..okul' }, { host: 'Lütfen geçerli bir host adresi belirtin.' }],
    [{ host: '10.0.0.300' }, { host: 'Lütfen geçerli bir host adresi belirtin.' }],
    [{ port: '9 93' }, {}],
    [{ port: '99a' }, { port: 'Lütfen port numarasını belirtin.' }],
  ])('%j', (values, expected) => {
    expect(messages(values)).toEqual(expected);
  });

  it.each(['imap.okul.example', '192.168.1.10', '::1', '[2001:db8::5]', 'fe80::1:2:3:4', 'localhost'])('host %s is accepted', (host) => {
    expect(isHostAddress(host)).toBe(true);
  });

  it('starts an update from the account with an empty password and TLS only when stored true; sends the port as digits', () => {
    expect(accountValues({ id: 3, user_email: 'ben@okul.example', host: 'imap.okul.example', port: 143, tls: 'true' as unknown as boolean })).toEqual({
      user: 'ben@okul.example', password: '', host: 'imap.okul.example', port: 143, tls: false,
    });
    expect(accountFields({ user: ' ben@okul.example ', password: 'p', host: 'imap.okul.example ', port: ' 9 93', tls: true })).toEqual({
      user: 'ben@okul.example', password: 'p', host: 'imap.okul.example', port: '993', tls: true,
    });
  });

  it('never puts a credential into the listed account', () => {
    expect(accountForQuery({ id: 1, user_email: 'a@b.example', host: 'h', port: 993, tls: true, password: 'p', appPassword: 'q', access_token: 't', clientSecret: 's' })).toEqual({
      id: 1, user_email: 'a@b.example', host: 'h', port: 993, tls: true,
    });
  });
});

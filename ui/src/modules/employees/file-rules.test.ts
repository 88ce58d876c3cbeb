import { describe, expect, it } from 'vitest';
import { ApiError } from '@/lib/api';
import type { Overview } from './api';
import {
  CONTRACT_TYPES, eventLines, figureCards, heroBadges, labelOf, leaveTone, maskIdentity, recentLines, sectionStateOf, tenure,
  tenureUntil, weekGrid,
} from './file-rules';

describe('section state', () => {
  it.each([
    [404, 'unavailable'],
    [501, 'unavailable'],
    [403, 'forbidden'],
    [500, 'failed'],
    [422, 'failed'],
    [undefined, 'failed'],
  ] as const)('%s → %s', (status, kind) => {
    expect(sectionStateOf(status === undefined ? new Error('ağ') : new ApiError({ status })).kind).toBe(kind);
  });

  it('says the texts of each state', () => {
    expect(sectionStateOf(new ApiError({ status: 404 }))).toMatchObject({ title: 'Bu bölüm yakında etkinleşecek' });
    expect(sectionStateOf(new ApiError({ status: 403 })).message).toBe('Bu bölümü görüntüleme yetkiniz bulunmuyor.');
    expect(sectionStateOf(new ApiError({ status: 500 })).message).toBe('Bilgiler şu anda yüklenemedi.');
  });
});

describe('tenure', () => {
  it.each([
    ['2024-03-15', '2025-03-14', '11 ay'],
    ['2024-03-15', '2025-03-15', '1 yıl'],
    ['2024-03-15', '2026-05-20', '2 yıl 2 ay'],
    ['2024-03-15', '2024-04-14', 'Yeni başladı'],
    ['2024-03-15', '2024-03-15', 'Yeni başladı'],
    ['2024-01-31', '2024-02-29', 'Yeni başladı'], // the end day of month is before the start day
    ['2024-01-31', '2024-03-31', '2 ay'],
    ['2025-06-01', '2024-06-01', 'Yeni başladı'], // never negative
    ['2024-02-30', '2025-03-01', ''],
    ['', '2025-03-01', ''],
    [null, '2025-03-01', ''],
  ])('%s to %s: %j', (start, end, expected) => {
    expect(tenure(start, end)).toBe(expected);
  });

  it('ends at the leaving date once that is past', () => {
    expect(tenureUntil('2020-01-10', '2022-01-10', '2026-01-01')).toBe('2 yıl');
    expect(tenureUntil('2020-01-10', '2027-01-10', '2026-01-10')).toBe('6 yıl');
    expect(tenureUntil('2020-01-10', null, '2026-01-10')).toBe('6 yıl');
  });
});

describe('masking', () => {
  it.each([
    ['12345678901', '123******01'],
    ['123 456 789 01', '123******01'],
    ['12345', '*****'],
    ['123456', '123*56'],
    ['', ''],
    [null, ''],
  ])('%j → %j', (value, masked) => {
    expect(maskIdentity(value)).toBe(masked);
  });
});

describe('hero badges', () => {
  const today = '2026-03-10';
  it.each([
    [{ end_date: '2026-03-09' }, ['Ayrıldı']],
    [{ end_date: '2026-03-10' }, []],
    [{ probation_end_date: '2026-03-10' }, ['Deneme Süresinde']],
    [{ probation_end_date: '2026-03-09' }, []],
    [{ end_date: '2026-03-01', probation_end_date: '2026-04-01' }, ['Ayrıldı']],
    [{ end_date: 'bozuk' }, []],
    [undefined, []],
  ] as const)('%j → %j', (dates, badges) => {
    expect(heroBadges(dates, today)).toEqual(badges);
  });
});

describe('figure cards', () => {
  const today = '2026-03-10';
  const full: Overview = {
    profile: { start_date: '2024-03-15' },
    leave: { entitlement: 14, used: 4, pending: 2, remaining: 10 },
    documents: { missing: ['identity_copy'], expired: 1, expiring: 2 },
    assets: { open: 3 },
    workload: { weekly_hours: 18, weekly_limit: 22, classes: 4 },
    payments: { period: '2026-03', paid: 52000.5 },
  };

  it('shows the teaching hours instead of the assets, each with its hint', () => {
    const cards = figureCards(full, today);
    expect(cards.map((c) => c.key)).toEqual(['hours', 'leave', 'documents', 'tenure', 'payments']);
    expect(cards.map((c) => c.hint)).toEqual([
      '4 sınıf / şube • sınır 22 saat',
      'Hak 14 gün • 4 gün kullanıldı • 2 gün onay bekliyor',
      '1 eksik • 1 süresi doldu • 2 doluyor',
      'İşe giriş 15.03.2024',
      'Mart 2026 • maaş, avans ve prim',
    ]);
    expect(cards.find((c) => c.key === 'documents')?.value).toBe('2');
    expect(cards.find((c) => c.key === 'tenure')?.value).toBe('1 yıl 11 ay');
  });

  it('without hours, limit, start date or payments', () => {
    const cards = figureCards({ workload: { weekly_hours: 0 }, assets: { open: 2 }, leave: { entitlement: null, remaining: null } }, today);
    expect(cards.map((c) => c.key)).toEqual(['leave', 'documents', 'tenure', 'assets']);
    expect(cards[0]).toMatchObject({ value: '—', hint: 'İşe giriş tarihi girilince hesaplanır', tone: 'secondary' });
    expect(cards[2]).toMatchObject({ value: '—', hint: 'İşe giriş tarihi girilmedi' });
    expect(cards[3]).toMatchObject({ value: '2', hint: 'İade edilmemiş kayıtlar' });
    expect(figureCards({ workload: { weekly_hours: 6, classes: 1 } }, today)[0]?.hint).toBe('1 sınıf / şube');
  });

  it.each([
    [null, 'secondary'],
    [-1, 'destructive'],
    [0, 'warning'],
    [3, 'warning'],
    [3.5, 'success'],
  ] as const)('leave tone of %s is %s', (remaining, tone) => {
    expect(leaveTone(remaining)).toBe(tone);
  });
});

describe('events and recent records', () => {
  it('writes each kind of event', () => {
    const lines = eventLines([
      { kind: 'leave', date: '2026-03-20', end_date: '2026-03-24', day_count: 3, leave_type: 'annual' },
      { kind: 'pending_leave', date: '2026-04-01', end_date: '2026-04-02', day_count: 2, leave_type: 'excuse' },
      { kind: 'document_expired', date: '2026-03-01', title: 'Adli Sicil Kaydı' },
      { kind: 'document_expiring', date: '2026-03-30', document_type: 'health_report' },
      { kind: 'probation_end', date: '2026-05-01' },
      { kind: 'leaving', date: '2026-06-30' },
    ]);
    expect(lines.map((l) => [l.date, l.title, l.text])).toEqual([
      ['20.03', 'Yıllık İzin', '20.03.2026 – 24.03.2026 • 3 iş günü'],
      ['01.04', 'Mazeret İzni', '01.04.2026 – 02.04.2026 • 2 iş günü • onay bekliyor'],
      ['01.03', 'Adli Sicil Kaydı', 'Geçerliliği 01.03.2026 tarihinde doldu'],
      ['30.03', 'Sağlık Raporu', 'Geçerliliği 30.03.2026 tarihinde bitiyor'],
      ['01.05', 'Deneme süresi sonu', '01.05.2026'],
      ['30.06', 'İşten çıkış tarihi', '30.06.2026'],
    ]);
    expect(eventLines(undefined)).toEqual([]);
  });

  it('writes each kind of record with its time and author', () => {
    const now = new Date('2026-03-10T12:00:00');
    const lines = recentLines([
      { kind: 'leave', at: '2026-03-10 11:00:00', by: 'Ayşe Yılmaz', leave_type: 'sick' },
      { kind: 'document', at: '2026-03-09 12:00:00', title: 'Diploma' },
      { kind: 'note', at: '2026-03-09 12:00:00', content: 'Not metni' },
      { kind: 'asset', at: '2026-03-09 12:00:00', name: 'Tablet' },
      { kind: 'review', at: '2026-03-09 12:00:00', period_label: '2025 Güz', average: 4.4 },
      { kind: 'payment', at: '2026-03-09 12:00:00', payment_kind: 'advance', amount: 5000 },
      { kind: 'card', at: '2026-03-09 08:05:00' },
      { kind: 'payment', at: '2026-03-09 12:00:00', payment_kind: 'tip', amount: 1 },
    ], now);
    expect(lines.map((l) => [l.title, l.detail])).toEqual([
      ['Rapor / Hastalık talebi', ''],
      ['Belge eklendi: Diploma', ''],
      ['Not metni', ''],
      ['Zimmet: Tablet', ''],
      ['Değerlendirme: 2025 Güz', 'Ortalama 4,4 / 5'],
      ['Avans', '5.000,00 ₺'],
      ['Kart geçişi', '08:05'],
      ['tip', '1,00 ₺'],
    ]);
    expect(lines[0]!.when).toMatch(/önce • Ayşe Yılmaz$/);
    expect(lines[1]!.when).not.toContain('•');
  });

  it('shows unknown set values as stored', () => {
    expect(labelOf(CONTRACT_TYPES, 'seasonal')).toBe('seasonal');
    expect(labelOf(CONTRACT_TYPES, 'hourly')).toBe('Ders Ücretli');
  });
});

describe('the weekly grid', () => {
  const slot = (day: number, hour_index: number) => ({ day, hour_index, subject: 'Matematik', class_name: '9', branch_name: 'A', start_time: '08:30', end_time: '09:10' });

  it.each([
    [[], 5],
    [[slot(0, 0)], 5],
    [[slot(4, 1)], 5],
    [[slot(5, 0)], 6],
    [[slot(6, 2), slot(1, 0)], 7],
  ])('days up to the last used, Friday at least (%#)', (slots, days) => {
    expect(weekGrid(slots).days).toHaveLength(days);
  });

  it('one row per hour used, cells per day, shared hours together', () => {
    const grid = weekGrid([slot(2, 3), slot(0, 0), { ...slot(0, 0), class_name: '10' }, { day: 9, hour_index: 0 }]);
    expect(grid.rows.map((r) => r.hourIndex)).toEqual([0, 3]);
    expect(grid.rows[0]!.cells[0]).toHaveLength(2);
    expect(grid.rows[0]!.cells[1]).toBeNull();
    expect(grid.rows[0]!.time).toBe('08:30 – 09:10');
  });
});

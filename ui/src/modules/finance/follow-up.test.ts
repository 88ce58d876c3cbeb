import { describe, expect, it } from 'vitest';
import {
  bulkNoticeResult, dayTone, neverPaid, parseOnlineDetails, runningNumber, splitSort, subMerchantBody, summaryFields,
} from './follow-up';

describe('overdue rows', () => {
  it.each([
    [31, 'destructive'], [30, 'warning'], [16, 'warning'], [15, 'warning-light'], [0, 'warning-light'],
  ] as const)('%i days are %s', (days, tone) => expect(dayTone(days)).toBe(tone));

  it.each([
    ['1', '0', true], ['1', '4500', false], ['2', '0', false], [undefined, '0', false], ['1', '0.0', false],
  ])('first overdue %s with %s paid: never paid %s', (no, paid, expected) =>
    expect(neverPaid({ firtinstallmentno: no, paidamount: paid })).toBe(expected));

  it('splits the sort at the colon', () => {
    expect(splitSort('day_difference:desc')).toEqual({ sort_by: 'day_difference', sort_dir: 'desc' });
    expect(splitSort('balance:asc')).toEqual({ sort_by: 'balance', sort_dir: 'asc' });
  });

  it('numbers across pages on screen, from 1 in the export of the page', () => {
    expect(runningNumber(3, 10, 0)).toBe(21);
    expect(runningNumber(1, 10, 0)).toBe(1);
  });

  it('tells the bulk result: all sent, or the failed names in order', () => {
    expect(bulkNoticeResult(3, [])).toEqual({ tone: 'success', text: '3 bildirim başarıyla gönderildi.' });
    expect(bulkNoticeResult(2, ['Ece Koç', 'Kerem Aslan'])).toEqual({
      tone: 'warning', text: '2 bildirim gönderildi, 2 bildirim gönderilemedi: Ece Koç, Kerem Aslan',
    });
  });
});

describe('debt summary', () => {
  it('falls back field by field', () => {
    expect(summaryFields({}).map((f) => f.value)).toEqual(['0,00 ₺', '₺', '-', '-', '-', '-', '-', '-']);
    const full = summaryFields({
      total_amount_paid: 5250.5, registration_fee: 45000, remaining_debt: 39749.5, payment_installment: 10,
      remaining_installments: 9, number_of_installments_paid: 1, monthly_date: '5', installment_amount: 4500,
    });
    expect(full.map((f) => f.value)).toEqual(['5.250,50 ₺', '45.000,00 ₺', '39.749,50 ₺', '10', '9', '1', 'Her Ayın 5. Günü', '4.500,00 ₺']);
    expect(summaryFields({ payment_installment: 0, number_of_installments_paid: 0 })[5]!.value).toBe('-');
  });
});

describe('online payment details', () => {
  const details = (extra: object) => JSON.stringify({
    status: 'success', binNumber: '552879', lastFourDigits: '0006', cardFamily: 'Bonus', cardType: 'CREDIT_CARD', currency: 'TRY',
    fraudStatus: 1, paymentId: '26001',
    itemTransactions: [{ price: 4500, iyziCommissionRateAmount: 112.5, merchantCommissionRate: 2.5, merchantCommissionRateAmount: 112.5, subMerchantPayoutAmount: 4275, blockageResolvedDate: '2025-11-05 00:00:00' }],
    ...extra,
  });

  it('maps the card, the fraud level and the figures', () => {
    expect(parseOnlineDetails(details({}))).toEqual({
      success: true, cardNumber: '552879 **** ** 0006', cardFamily: 'Bonus', cardType: 'Kredi Kartı', currency: 'TRY',
      fraud: 'Düşük Fraud İhtimalli İşlem', paymentId: '26001', paid: '4.500,00 TL', bankCommission: '112,50 TL',
      merchantRate: '2.5 %', merchantAmount: '112,50 TL', payout: '4.275,00 TL', blockageResolved: '2025-11-05 00:00:00',
    });
  });

  it.each([
    [{ fraudStatus: 0 }, 'fraud', 'Orta Fraud İhtimalli İşlem (Bilgilendirme bekleniyor)'],
    [{ fraudStatus: -1 }, 'fraud', 'Riskli Fraud İhtimalli İşlem'],
    [{ fraudStatus: 7 }, 'fraud', ''],
    [{ cardType: 'DEBIT_CARD' }, 'cardType', 'Banka Kartı'],
    [{ status: 'failure' }, 'success', false],
    [{ cardFamily: { html: '<b>x</b>' } }, 'cardFamily', ''],
  ] as const)('%j gives %s %j', (extra, field, value) => expect(parseOnlineDetails(details(extra))?.[field]).toBe(value));

  it.each([['not json'], ['[1,2]'], ['"text"'], ['null'], [42], [undefined]])('counts %j as no details', (raw) =>
    expect(parseOnlineDetails(raw)).toBeNull());
});

describe('sub-merchant body', () => {
  const start = {
    companyName: 'Demo Koleji', contactPhone: '5321112233', taxNumber: '1234567890',
    record: { taxOffice: 'Kadıköy', legalCompanyTitle: 'Demo A.Ş.', email: 'a@b.test', address: 'Moda Cad. No: 1', iban: 'TR32 0010 0099 9990 1234 5678 90' },
  };
  const values = { name: 'Demo Koleji', gsmNumber: '5321112233', taxOffice: 'Kadıköy', taxNumber: '1234567890', legalCompanyTitle: 'Demo A.Ş.', email: 'a@b.test', address: 'Moda Cad. No: 1', iban: start.record.iban };

  it('keeps the stored phone and IBAN (without spaces) when unchanged', () => {
    expect(subMerchantBody(1, values, start)).toMatchObject({ gsmNumber: '5321112233', iban: 'TR320010009999901234567890', taxNumber: '1234567890', company_id: 1 });
  });

  it('sends the digits and the compact IBAN of changed ones', () => {
    const changed = { ...values, gsmNumber: '(532) 999-8877', iban: 'tr33 0006 1005 1978 6457 8413 26' };
    expect(subMerchantBody(1, changed, start)).toMatchObject({ gsmNumber: '5329998877', iban: 'TR330006100519786457841326' });
  });
});

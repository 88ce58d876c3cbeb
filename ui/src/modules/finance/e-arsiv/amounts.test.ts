import { describe, expect, it } from 'vitest';
import { invoiceTotals, lineAmounts, splitGross } from './amounts';
import { draftDefaults, draftRequest } from './draft-form';

describe('submitted amounts', () => {
  it.each([
    // quantity, unit price, rate → unit sent, line amount, line VAT (kuruş)
    [3, 33.335, 20, 3334, 10002, 2000],
    [1, 0.125, 10, 13, 13, 1],
    [null, 0.125, 10, 13, 13, 1], // a missing quantity counts 1
    [1, 1.005, 0, 101, 101, 0], // 1.005 × 100 is 100.49999… as a float; its digits say half
    [2, 2.675, 20, 268, 536, 107],
    [1.5, 33.33, 10, 3333, 5000, 500], // 49.995 → 50.00
    [1, 0.05, 10, 5, 5, 1], // an exact half kuruş of VAT rounds up
    [0.333, 10, 20, 1000, 333, 67],
  ])('%s × %s at %s %%', (quantity, unitPrice, vatRate, unit, amount, vat) => {
    expect(lineAmounts({ quantity, unitPrice, vatRate })).toEqual({ unitKurus: unit, amountKurus: amount, vatKurus: vat });
  });

  it('sums rounded lines: two 0.125 lines at 10 % give 0.02 VAT; one 33.335 line gives 120.02', () => {
    const line = { quantity: 1, unitPrice: 0.125, vatRate: 10 };
    expect(invoiceTotals([line, line])).toEqual({ net: 0.26, vat: 0.02, gross: 0.28 });
    expect(invoiceTotals([{ quantity: 3, unitPrice: 33.335, vatRate: 20 }])).toEqual({ net: 100.02, vat: 20, gross: 120.02 });
  });

  it('sends the figures the screen shows, the quantity as entered', () => {
    const values = { ...draftDefaults(false, new Date(2026, 11, 21, 9, 5, 7)), lines: [{ name: 'Etüt', quantity: 3, unitType: 'C62', unitPrice: 33.335, vatRate: 20 }] };
    const body = draftRequest(values, { companyId: 1, credentials: { username: 'u', password: 'p' } });
    const shown = invoiceTotals(values.lines);
    expect(body).toMatchObject({
      time: '09:05:07',
      productsTotalPrice: shown.net,
      calculatedVAT: shown.vat,
      includedTaxesTotalPrice: shown.gross,
      paymentPrice: 120.02,
      products: [{ quantity: 3, unitPrice: 33.34, totalAmount: 100.02, vatAmount: 20, price: 100.02 }],
    });
    expect(body).not.toHaveProperty('payment_row_id');
  });
});

describe('the VAT calculator', () => {
  it.each([
    [120, 20, '100.00', '20.00'],
    [110, 10, '100.00', '10.00'],
    [100, 0, '100.00', '0.00'],
    [1000, 1, '990.10', '9.90'],
  ])('%s at %s %%', (gross, rate, net, vat) => {
    const split = splitGross(gross, rate)!;
    expect([split.net.toFixed(2), split.vat.toFixed(2)]).toEqual([net, vat]);
  });
  it('is empty until a price is typed', () => expect(splitGross(null, 20)).toBeNull());
});

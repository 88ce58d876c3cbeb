import { describe, expect, it } from 'vitest';
import { detailRows } from './detail-rows';

describe('detail rows', () => {
  const record = {
    name_lastname: 'Ali Yıldız', identity: '12345678901', phone: '5321234567', email: '', date_of_birth: '2010-05-04',
    address: 'Kadıköy', monthly_date: 5, classes: { name: '9' }, period: null, parent_name_lastname: '',
    registration_installment: { number_of_installments: 8 },
  };
  it('leaves out the marked rows when empty, keeps the others', () => {
    expect(detailRows(record)).toEqual([
      { label: 'Sınıfı', value: '9' },
      { label: 'Adı Soyadı', value: 'Ali Yıldız' },
      { label: 'T.C. Kimlik Numarası', value: '12345678901' },
      { label: 'Öğrenci İletişim Numarası', value: '(532) 123-4567' },
      { label: 'Öğrenci Email Adresi', value: '' },
      { label: 'Doğum Tarihi', value: '04.05.2010' },
      { label: 'Adres', value: 'Kadıköy' },
      { label: 'Düzenli Ödeme Günü', value: 'Her Ayın 5. Günü' },
      { label: 'Taksit Sayısı', value: '8' },
    ]);
  });
  it('the print-out skips every empty row', () => {
    expect(detailRows(record, true).map((row) => row.label)).not.toContain('Öğrenci Email Adresi');
  });
});

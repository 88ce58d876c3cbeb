import pdfMake from 'pdfmake/build/pdfmake';
import fonts from 'pdfmake/build/vfs_fonts';
import { formatMoney } from '@/lib/format';

pdfMake.addVirtualFileSystem(fonts);

/** A one-page report with Turkish text and a table, written in the page (the bundled Roboto has every glyph). */
export function samplePdf(): Promise<Blob> {
  const rows = [
    ['Nakit', formatMoney(12_450.5)],
    ['Kredi kartı', formatMoney(8_300)],
    ['Havale / EFT', formatMoney(21_975.25)],
  ];
  return pdfMake
    .createPdf({
      info: { title: 'Gün sonu raporu' },
      content: [
        { text: 'Gün Sonu Raporu — Şişli Şubesi', fontSize: 16, bold: true, margin: [0, 0, 0, 12] },
        { table: { headerRows: 1, widths: ['*', 'auto'], body: [['Ödeme türü', 'Tutar'], ...rows] } },
      ],
    })
    .getBlob();
}

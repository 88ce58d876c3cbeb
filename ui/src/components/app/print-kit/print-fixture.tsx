// Browser side of the print check: a kit document with a long table, printed through the desktop adapter.
import { flushSync } from 'react-dom';
import { createRoot } from 'react-dom/client';
import { applyDesktopPlatform } from '@/platform/desktop/apply';
import { platform } from '@/platform/platform';
import { PrintArea } from './print-area';
import { PrintField, PrintGrid, PrintHeader, PrintTable, PrintTitle, SignatureBlock, SignaturesRow } from './print-blocks';
import { usePrintArea } from './use-print-area';

const rows = Array.from({ length: 120 }, (_, i) => ({ no: i + 1, amount: `${(i + 1) * 10},00 ₺` }));
const company = { company_name: 'Işık Koleji', stamp: 'data:image/gif;base64,R0lGODlhAQABAAAAACw=' };

function Document() {
  const { ref, print } = usePrintArea({ marginMm: -5, documentTitle: 'Ödeme Planı' });
  return (
    <>
      <p id="screen-only">EKRANDAKİ SAYFA</p>
      <button id="print" onClick={print}>
        Yazdır
      </button>
      <PrintArea ref={ref} company={company}>
        <PrintHeader>Belge No: 42</PrintHeader>
        <PrintTitle>Ödeme Planı</PrintTitle>
        <PrintGrid columns={2}>
          <PrintField label="Öğrenci:">Ayşe Yılmaz</PrintField>
        </PrintGrid>
        <PrintTable
          columns={[
            { header: 'TaksitNo', cell: (row) => `T${row.no}` },
            { header: 'Tutar', cell: (row) => row.amount, align: 'right' },
          ]}
          rows={rows}
          rowKey={(row) => row.no}
        />
        <SignaturesRow>
          <SignatureBlock label="Veli İmza:" />
        </SignaturesRow>
      </PrintArea>
    </>
  );
}

applyDesktopPlatform(platform, { invoke: async () => undefined });
window.print = () => undefined;

const api = {
  render() {
    flushSync(() => createRoot(document.getElementById('view')!).render(<Document />));
  },
  areaDisplay(): string {
    return getComputedStyle(document.querySelector('.print-area')!).display;
  },
  print() {
    document.getElementById('print')!.click();
    return document.querySelectorAll('#tarvona-print-root .print-sheet').length;
  },
  finish(): number {
    window.dispatchEvent(new Event('afterprint'));
    return document.querySelectorAll('#tarvona-print-root, #tarvona-print-style').length;
  },
};

declare global {
  interface Window {
    printFixture: typeof api;
  }
}
window.printFixture = api;

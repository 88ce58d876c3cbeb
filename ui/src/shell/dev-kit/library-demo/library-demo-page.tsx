import { lazy, Suspense, useState } from 'react';
import { platform } from '@/platform/platform';

// Each library comes in its own chunk, loaded when first shown or used.
const ChartDemo = lazy(() => import('./chart-demo'));
const DndDemo = lazy(() => import('./dnd-demo'));

/** The chosen chart, drag-and-drop and PDF libraries, one small use each. */
export default function LibraryDemoPage() {
  const [status, setStatus] = useState('');
  const writePdf = async () => {
    setStatus('PDF hazırlanıyor…');
    try {
      const { samplePdf } = await import('./pdf-demo');
      await platform.saveFile({ data: await samplePdf(), filename: 'gün sonu raporu.pdf', mime: 'application/pdf' });
      setStatus('PDF kaydedildi.');
    } catch (error) {
      setStatus(`PDF yazılamadı: ${error instanceof Error ? error.message : String(error)}`);
    }
  };
  return (
    <main className="dev-kit flex flex-col gap-6 p-6">
      <h1 className="dev-kit__title">Kütüphaneler</h1>
      <Suspense fallback={<p>Yükleniyor…</p>}>
        <section>
          <h2>Grafik</h2>
          <ChartDemo />
        </section>
        <section>
          <h2>Sürükle bırak</h2>
          <DndDemo />
        </section>
      </Suspense>
      <section>
        <h2>PDF</h2>
        <button type="button" className="button button--primary" onClick={() => void writePdf()}>
          PDF oluştur
        </button>
        <p role="status">{status}</p>
      </section>
    </main>
  );
}

import { useState, type FormEvent } from 'react';
import { themeStore } from '@/config/stores';
import type { ThemeChoice } from '@/config/theme';
import { platform } from '@/platform/platform';

const SAMPLE_CSV = 'Ad;Soyad\nAyşe;Yılmaz\n';
/** Another site: the desktop hands it to the system browser and stays where it is. */
const EXTERNAL_SAMPLE = 'https://example.com/tarvona-gelistirici-kiti';

/**
 * Developer kit (builds with FEATURE_DEV_KIT): the platform's machine-facing members at the press of a button,
 * and an address bar, which the desktop window lacks. Controls sit at fixed places so scripted runs can reach them.
 */
export default function DevKitPage() {
  const [status, setStatus] = useState('');
  const [address, setAddress] = useState('');

  const save = () => {
    setStatus('Kaydediliyor…');
    platform
      .saveFile({ data: SAMPLE_CSV, filename: 'öğrenci listesi.csv', mime: 'text/csv' })
      .then(() => setStatus('Kaydetme bitti.'))
      .catch((error: unknown) => setStatus(`Kaydedilemedi: ${error instanceof Error ? error.message : String(error)}`));
  };
  const setTheme = (choice: ThemeChoice) => {
    themeStore().set(choice);
    setStatus(`Tema: ${choice}`);
  };
  const go = (event: FormEvent) => {
    event.preventDefault();
    if (address.trim()) window.location.href = address.trim();
  };

  return (
    <main className="dev-kit">
      <h1 className="dev-kit__title">Geliştirici kiti · {platform.kind}</h1>
      <button type="button" className="button button--primary dev-kit__control dev-kit__save" onClick={save}>
        Örnek dosyayı kaydet
      </button>
      <button type="button" className="button dev-kit__control dev-kit__dark" onClick={() => setTheme('dark')}>
        Koyu tema
      </button>
      <form className="dev-kit__control dev-kit__address" onSubmit={go}>
        <input aria-label="Adres" value={address} onChange={(event) => setAddress(event.target.value)} placeholder="/yol ya da #/yol" />
      </form>
      <button type="button" className="button dev-kit__control dev-kit__light" onClick={() => setTheme('light')}>
        Açık tema
      </button>
      <a className="button dev-kit__control dev-kit__external" href={EXTERNAL_SAMPLE}>
        Dış bağlantı
      </a>
      <p className="dev-kit__status" role="status">
        {status}
      </p>
    </main>
  );
}

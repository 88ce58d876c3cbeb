import { useState } from 'react';
import { refreshSessionUser } from '@/auth/refresh-session-user';
import { signOut } from '@/auth/session-end';
import { BrandLogo } from '@/components/app/themed-image';
import { StatusCard, StatusText } from './status-card';

/** Instead of the panel while the institution is under maintenance; the panel returns once the flag is gone. */
export function MaintenancePage() {
  const [busy, setBusy] = useState(false);
  const reload = () => {
    setBusy(true);
    void refreshSessionUser()
      .catch(() => {})
      .finally(() => setBusy(false));
  };
  return (
    <StatusCard
      screen
      title="Bakım Çalışması!"
      media={<BrandLogo />}
      actions={
        <>
          <button type="button" className="button button--primary" onClick={reload} disabled={busy} aria-busy={busy}>
            {busy ? 'Lütfen bekleyin...' : 'Sayfayı Yenile'}
          </button>
          <button type="button" className="button" onClick={signOut}>
            Çıkış Yap
          </button>
        </>
      }
    >
      <StatusText>Değerli Ziyaretçilerimiz, </StatusText>
      <StatusText>
        Web sitemizde güncelleme ve bakım çalışması yapılıyor. Bu süreçte kısa kesintiler olabilir. Anlayışınız için
        teşekkür ederiz.
      </StatusText>
      <StatusText>Saygılarımızla,</StatusText>
    </StatusCard>
  );
}

import { BrandLogo } from '@/components/app/themed-image';

/** The same splash as the static one in index.html, for restoring or switching a session. */
export function Splash() {
  return (
    <div className="app-splash" role="status" aria-live="polite">
      <BrandLogo />
      <div className="app-splash__bar">
        <div className="app-splash__segment" />
      </div>
      <p className="app-splash__text">Yükleniyor ...</p>
    </div>
  );
}

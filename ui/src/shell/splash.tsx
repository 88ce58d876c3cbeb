/** The same splash as the static one in index.html (same classes, styled by /splash.css), for restoring or switching a session. */
export function Splash() {
  return (
    <div className="app-splash" role="status" aria-live="polite">
      <img className="app-splash__logo app-splash__logo--light" src="/media/app/default-logo.svg" alt="Tarvona" height={44} />
      <img className="app-splash__logo app-splash__logo--dark" src="/media/app/default-logo-dark.svg" alt="Tarvona" height={44} />
      <div className="app-splash__bar">
        <div className="app-splash__segment" />
      </div>
      <p className="app-splash__text">Yükleniyor ...</p>
    </div>
  );
}

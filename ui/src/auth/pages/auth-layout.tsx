import { Link, Outlet, useLocation } from 'react-router-dom';
import styles from './auth.module.css';

const FEATURES = [
  ['Kayıt ve öğrenci', 'Ön kayıttan kesin kayda, yoklamadan ödeve bütün öğrenci süreçleri.'],
  ['Tahsilat ve finans', 'Taksit, tahsilat, kasa ve banka hareketleri tek ekranda.'],
  ['Sınav ve optik okuma', 'Deneme sonuçları, kazanım analizleri ve öğrenci raporları.'],
  ['Veli iletişimi', 'SMS, duyuru ve mobil uygulamayla velilere anında ulaşın.'],
] as const;

/** The frame of the sign-in pages: the form on one side, the product on the other. */
export function AuthLayout() {
  const wide = useLocation().pathname === '/auth/registration';
  return (
    <div className={styles.layout} data-wide={wide || undefined}>
      <main className={styles.formSide}>
        <Outlet />
      </main>
      <aside className={styles.visualSide}>
        <Link to="/auth/login" className={styles.logoLink} aria-label="Giriş sayfası">
          <img src="/media/app/logo-on-brand.svg" alt="Tarvona" height={36} />
        </Link>
        <h2>Öğrenmeye Yeniden Bakış</h2>
        <p>
          Tarvona, öğrenci-öğretmen iletişimini güçlendirerek kişiselleştirilmiş öğrenme deneyimleri ve verimli eğitim
          süreçleri sunar, modern eğitimde önemli bir rol oynar.
        </p>
        <ul className={styles.features}>
          {FEATURES.map(([title, text]) => (
            <li key={title}>
              <strong>{title}</strong>
              <span>{text}</span>
            </li>
          ))}
        </ul>
        <div className={styles.sketch} aria-hidden="true">
          <div />
          <div className={styles.sketchMain}>
            <div />
            <div />
          </div>
        </div>
      </aside>
    </div>
  );
}

/** A sign-in card: 400 px, or 760 px for the registration wizard. */
export function AuthCard({ title, description, wide, children }: { title: string; description?: string; wide?: boolean; children: React.ReactNode }) {
  return (
    <section className={styles.card} data-wide={wide || undefined} aria-labelledby="auth-card-title">
      <h1 id="auth-card-title" className={styles.heading}>
        {title}
      </h1>
      {description && <p className={styles.description}>{description}</p>}
      {children}
    </section>
  );
}

export { styles as authStyles };

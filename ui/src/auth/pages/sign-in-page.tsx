import { BrandLogo } from '@/components/app/themed-image';

/** The sign-in screen's frame; the form arrives with the session. */
export default function SignInPage() {
  return (
    <main className="auth-page">
      <section className="auth-card" aria-labelledby="sign-in-title">
        <BrandLogo />
        <h1 id="sign-in-title">TARVONA</h1>
      </section>
    </main>
  );
}

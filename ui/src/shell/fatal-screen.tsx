import { BrandLogo, ThemedImage } from '@/components/app/themed-image';

export function FatalScreen({ onRetry }: { onRetry: () => void }) {
  return (
    <div className="fatal-screen" role="alert">
      <BrandLogo />
      <ThemedImage light="/media/illustrations/20.svg" dark="/media/illustrations/20-dark.svg" alt="" />
      <h1 className="fatal-screen__title">Sistem Hatası</h1>
      <p className="fatal-screen__text">
        {'Bir şeyler yanlış gitti! '}
        <br />
        {' Lütfen daha sonra tekrar deneyin'}
      </p>
      <button type="button" className="button button--primary" onClick={onRetry}>
        Tekrar Dene
      </button>
    </div>
  );
}

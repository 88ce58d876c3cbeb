import { Link } from 'react-router-dom';
import { ThemedImage } from '@/components/app/themed-image';
import { StatusCard, StatusText } from './status-card';

const home = (
  <Link className="button button--primary" to="/dashboard">
    Anasayfa
  </Link>
);

/** /error/404, where every unknown address ends. */
export function NotFoundPage() {
  return (
    <StatusCard
      title="Sayfa Bulunamadı"
      actions={home}>
      <StatusText>
        {'Aradığınız sayfa bulunamadı! '}
        <br />
        {' Bu sayfaya yetkiniz olmadığını düşünüyorsanız lütfen sistem yöneticiniz ile iletişime geçin'}
      </StatusText>
    </StatusCard>
  );
}

/** /error/500. */
export function SystemErrorPage() {
  return (
    <StatusCard
      title="Sistem Hatası"
      actions={home}
      media={<ThemedImage light="/media/illustrations/20.svg" dark="/media/illustrations/20-dark.svg" alt="" height={160} />}
    >
      <StatusText>
        {'Bir şeyler yanlış gitti! '}
        <br />
        {' Lütfen daha sonra tekrar deneyin'}
      </StatusText>
    </StatusCard>
  );
}

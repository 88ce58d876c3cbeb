import { Link } from 'react-router-dom';
import { StatusCard, StatusText } from './status-card';

/** Shown in place of a page whose permission rule refuses the user; the address stays. */
export function NotAllowedCard() {
  return (
    <StatusCard
      title="Bu sayfaya erişim izniniz bulunmuyor"
      actions={
        <Link className="button button--primary" to="/dashboard">
          Anasayfaya Git
        </Link>
      }
    >
      <StatusText>Eğer bir yanlışlık olduğunuz düşünüyorsanız yöneticiniz ile iletişime geçin.</StatusText>
    </StatusCard>
  );
}

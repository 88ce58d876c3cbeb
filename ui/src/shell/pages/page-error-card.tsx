import { useLocation, useNavigate, useRouteError } from 'react-router-dom';
import { StatusCard } from './status-card';

/**
 * A page that failed to render or to load. "Tekrar Dene" renders the same address again; going elsewhere
 * clears the card.
 */
export function PageErrorCard() {
  const error = useRouteError();
  const location = useLocation();
  const navigate = useNavigate();
  if (error) console.error(error);
  return (
    <StatusCard
      title="Bir şeyler ters gitti."
      actions={
        <button type="button" className="button button--primary" onClick={() => void navigate(location, { replace: true })}>
          Tekrar Dene
        </button>
      }
    />
  );
}

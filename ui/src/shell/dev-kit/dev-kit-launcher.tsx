import { Link } from 'react-router-dom';

export const DEV_KIT_PATH = '/dev-kit';

/** Corner link to the developer kit, present only in builds with FEATURE_DEV_KIT. */
export function DevKitLauncher() {
  return (
    <Link className="dev-kit-launcher" to={DEV_KIT_PATH}>
      Geliştirici kiti
    </Link>
  );
}

import { Link } from 'react-router-dom';

export const DEV_KIT_PATH = '/dev/kit';

/** Corner link to the developer kit, present only in builds with FEATURE_DEV_KIT (signed out, it leads through the sign-in). */
export function DevKitLauncher() {
  return (
    <Link className="dev-kit-launcher" to={DEV_KIT_PATH}>
      Geliştirici kiti
    </Link>
  );
}

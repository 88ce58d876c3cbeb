import { useEffect } from 'react';
import { PageSpinner } from '@/lib/routing/page-spinner';
import { signOut } from '../session-end';

/** /logout: signs out once when shown. */
export default function LogoutPage() {
  useEffect(() => signOut(), []);
  return <PageSpinner fullHeight />;
}

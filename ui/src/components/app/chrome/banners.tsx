import { ShieldAlert, X } from 'lucide-react';
import { useState } from 'react';
import { Link } from 'react-router-dom';
import { useSessionUser } from '@/auth/hooks';
import { Button } from '@/components/ui/button';

/** Notices above the page; the password advice can be closed until the next reload. */
export function Banners() {
  const user = useSessionUser();
  const [closed, setClosed] = useState(false);
  if (!user?.password_update_recommended || closed) return null;
  return (
    <div role="status" className="mb-4 flex flex-wrap items-center gap-3 rounded-lg border border-warning/30 bg-warning/10 px-4 py-3 text-sm text-foreground" data-banner="password">
      <ShieldAlert aria-hidden className="size-5 shrink-0 text-warning" />
      <p className="m-0 min-w-0 flex-1">
        Hesabınızın güvenliği için şifrenizi yenilemenizi öneririz. Yeni şifrenizi Hesap Ayarları'ndaki "Şifre" bölümünden belirleyebilirsiniz.
      </p>
      <Button size="sm" asChild>
        <Link to="/account/settings">Şifremi güncelle</Link>
      </Button>
      <Button variant="ghost" size="icon-sm" aria-label="Uyarıyı kapat" onClick={() => setClosed(true)}>
        <X aria-hidden />
      </Button>
    </div>
  );
}

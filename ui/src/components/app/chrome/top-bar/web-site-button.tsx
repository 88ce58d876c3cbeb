import { ExternalLink } from 'lucide-react';
import { useSessionUser } from '@/auth/hooks';
import { Button } from '@/components/ui/button';
import { Tooltip } from '@/components/ui/tooltip';
import { platform } from '@/platform/platform';
import { normalizeWebSite } from './web-site';

/** "Web Sitesi": the institution's own site in the system browser, only for a real web address. */
export function WebSiteButton() {
  const address = normalizeWebSite(useSessionUser()?.company.web_site);
  if (!address) return null;
  return (
    <Tooltip content="Kurumunuzun websitesini görüntüleyin">
      <Button variant="outline" size="sm" onClick={() => void platform.openExternal(address)}>
        <ExternalLink aria-hidden />
        Web Sitesi
      </Button>
    </Tooltip>
  );
}

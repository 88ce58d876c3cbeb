import { Link } from 'react-router-dom';
import { cn } from '@/components/ui/cn';
import { platform } from '@/platform/platform';
import { useAppMenu } from '../menu/menu-context';
import type { MenuItem } from '../menu/types';
import { ItemExtras } from './nav-tree';

const external = (href: string) => (event: React.MouseEvent) => {
  event.preventDefault();
  platform.openExternal(href);
};

/** "<year> ©" with the product link, the maker's links, then secondary entries such as the release notes. */
export function AppFooter({ className }: { className?: string }) {
  const menu = useAppMenu();
  const product = menu.footerLinks[menu.footerLinks.length - 1];
  const others = menu.footerLinks.slice(0, -1);
  const secondary = menu.sections.flatMap((section) =>
    section.children.filter((node): node is MenuItem => node.kind === 'item' && node.secondary === true),
  );
  const link = 'rounded-sm hover:text-foreground hover:underline';
  return (
    <footer className={cn('flex flex-wrap items-center justify-between gap-x-6 gap-y-2 py-4 text-xs text-muted-foreground', className)}>
      <div>
        {new Date().getFullYear()} ©{' '}
        {product && (
          <a href={product.href} onClick={external(product.href)} className={cn(link, 'font-medium text-foreground/80')}>
            {product.title}
          </a>
        )}
      </div>
      <ul className="m-0 flex list-none flex-wrap items-center gap-4 p-0">
        {others.map((item) => (
          <li key={item.id}>
            <a href={item.href} onClick={external(item.href)} className={link}>
              {item.title}
            </a>
          </li>
        ))}
        {secondary.map((item) => (
          <li key={item.id}>
            <Link to={item.path} data-tour={item.tourId} className={cn(link, 'inline-flex items-center gap-1.5')}>
              {item.title}
              <ItemExtras item={item} />
            </Link>
          </li>
        ))}
      </ul>
    </footer>
  );
}

import { Menu, X } from 'lucide-react';
import { Dialog as DialogPrimitive } from 'radix-ui';
import { useEffect, useState } from 'react';
import { useLocation } from 'react-router-dom';
import { IconAction } from '@/components/app/chrome/top-bar/icon-action';
import { useAppMenu } from '../menu/menu-context';
import { Brand } from './brand';
import { SectionedNav } from './nav-tree';
import { QuickLinks } from './quick-links';

/** Below 64rem: the whole menu and the quick links in a drawer from the left, closed by any navigation. */
export function MenuDrawer() {
  const [open, setOpen] = useState(false);
  const { pathname } = useLocation();
  const menu = useAppMenu();
  useEffect(() => setOpen(false), [pathname]);
  return (
    <DialogPrimitive.Root open={open} onOpenChange={setOpen}>
      <DialogPrimitive.Trigger asChild>
        <IconAction aria-label="Menüyü aç">
          <Menu aria-hidden />
        </IconAction>
      </DialogPrimitive.Trigger>
      <DialogPrimitive.Portal>
        <DialogPrimitive.Overlay className="fixed inset-0 z-50 bg-overlay" />
        <DialogPrimitive.Content
          aria-describedby={undefined}
          className="fixed inset-y-0 left-0 z-50 flex w-[300px] max-w-[85vw] flex-col border-r border-border bg-background text-foreground shadow-xl outline-none"
          data-drawer=""
        >
          <div className="flex h-14 items-center justify-between border-b border-border px-4">
            <DialogPrimitive.Title className="m-0">
              <Brand />
            </DialogPrimitive.Title>
            <DialogPrimitive.Close asChild>
              <IconAction aria-label="Kapat">
                <X aria-hidden />
              </IconAction>
            </DialogPrimitive.Close>
          </div>
          <div className="flex-1 overflow-y-auto p-3">
            <SectionedNav sections={menu.sections} onNavigate={() => setOpen(false)} />
            <div className="mt-4 border-t border-border pt-3">
              <QuickLinks variant="list" onNavigate={() => setOpen(false)} />
            </div>
          </div>
        </DialogPrimitive.Content>
      </DialogPrimitive.Portal>
    </DialogPrimitive.Root>
  );
}

import { useMutation, useQuery, useQueryClient } from '@tanstack/react-query';
import { Bell, BellOff } from 'lucide-react';
import { useState, type ReactNode } from 'react';
import { HtmlContent } from '@/components/app/html-content';
import { Popover, PopoverContent, PopoverTrigger } from '@/components/ui/popover';
import { Sheet, SheetBody, SheetContent, SheetHeader, SheetTitle } from '@/components/ui/sheet';
import { Spinner } from '@/components/ui/spinner';
import { Tabs, TabsContent, TabsList, TabsTrigger } from '@/components/ui/tabs';
import { useIsWide } from '@/layouts/shared/use-media';
import { fromNow } from '@/lib/format';
import { chromeApi, chromeKeys, SILENT, type UnreadCounts } from '@/components/app/chrome/chrome-api';
import { useChromeIds, useUnreads } from '../use-chrome-data';
import { CountBadge, countLabel, IconAction } from './icon-action';

function Empty({ title, text }: { title: string; text: string }) {
  return (
    <div className="flex flex-col items-center gap-1 px-4 py-8 text-center">
      <BellOff aria-hidden className="mb-1 size-6 text-muted-foreground" />
      <div className="text-sm font-medium">{title}</div>
      <div className="text-xs text-muted-foreground">{text}</div>
    </div>
  );
}

function NotificationList() {
  const ids = useChromeIds();
  const { data, isPending } = useQuery({
    queryKey: chromeKeys.notifications(ids?.companyId ?? ''),
    queryFn: () => chromeApi.notifications(ids!.companyId),
    enabled: ids !== null,
    meta: SILENT,
  });
  if (isPending) return <div className="flex justify-center py-8"><Spinner label="Bildirimler yükleniyor" /></div>;
  if (!data?.length) return <Empty title="Genel Bildirim" text="Henüz genel bildiriminiz bulunmuyor." />;
  return (
    <ul className="m-0 flex list-none flex-col divide-y divide-border p-0">
      {data.map((notification) => (
        <li key={notification.id} className="flex flex-col gap-1 py-2.5" data-notification="">
          <div className="text-sm font-medium">{String(notification.title ?? '')}</div>
          <HtmlContent html={notification.content} className="text-xs text-muted-foreground" />
          <div className="text-[11px] text-muted-foreground/80">{fromNow(notification.created_at)}</div>
        </li>
      ))}
    </ul>
  );
}

function PanelBody() {
  return (
    <Tabs defaultValue="general">
      <TabsList className="w-full">
        <TabsTrigger value="general" className="flex-1">Genel</TabsTrigger>
        <TabsTrigger value="private" className="flex-1">Özel</TabsTrigger>
      </TabsList>
      <TabsContent value="general" className="max-h-[60vh] overflow-y-auto">
        <NotificationList />
      </TabsContent>
      <TabsContent value="private">
        <Empty title="Özel Bildirim" text="Henüz özel bildiriminiz bulunmuyor." />
      </TabsContent>
    </Tabs>
  );
}

/** The bell: a pop-over from 64rem on, a side sheet below; opening it with unread items marks them read. */
export function NotificationsBell() {
  const ids = useChromeIds();
  const wide = useIsWide();
  const client = useQueryClient();
  const [open, setOpen] = useState(false);
  const count = useUnreads().data?.notifications_unread_count ?? 0;
  const markRead = useMutation({ mutationFn: () => chromeApi.markNotificationsRead(ids!.companyId), meta: SILENT });

  const change = (next: boolean) => {
    setOpen(next);
    if (!next || !ids || count === 0) return;
    client.setQueryData<UnreadCounts>(chromeKeys.unreads(ids.companyId, ids.userId), (old) =>
      old ? { ...old, notifications_unread_count: 0 } : old,
    );
    markRead.mutate();
  };

  const trigger: ReactNode = (
    <IconAction aria-label={countLabel('Bildirimler', count)} data-tour="topbar-notifications" onClick={wide ? undefined : () => change(true)}>
      <Bell aria-hidden />
      <CountBadge count={count} />
    </IconAction>
  );

  if (!wide) {
    return (
      <>
        {trigger}
        <Sheet open={open} onOpenChange={change}>
          <SheetContent size="sm">
            <SheetHeader>
              <SheetTitle>Bildirimler</SheetTitle>
            </SheetHeader>
            <SheetBody>
              <PanelBody />
            </SheetBody>
          </SheetContent>
        </Sheet>
      </>
    );
  }
  return (
    <Popover open={open} onOpenChange={change}>
      <PopoverTrigger asChild>{trigger}</PopoverTrigger>
      <PopoverContent align="end" className="w-[360px]" aria-label="Bildirimler">
        <div className="mb-2 text-sm font-semibold">Bildirimler</div>
        <PanelBody />
      </PopoverContent>
    </Popover>
  );
}

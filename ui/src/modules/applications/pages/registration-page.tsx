import { useState } from 'react';
import { useLocation, useNavigate } from 'react-router-dom';
import { PageHeader } from '@/components/app/chrome/page-header/page-header';
import { Tabs, TabsList, TabsTrigger } from '@/components/ui/tabs';
import { REGISTRATION_TABS, type Registration, type TabKey } from '../api';
import { DefiniteRegistrationDialog } from '../components/definite-registration-dialog';
import { PreRegistrationSheet } from '../components/pre-registration-sheet';
import { RegistrationList } from '../components/registration-list';
import { useWarmPaymentLookups } from '../hooks';
import type { DialogMode } from '../forms';
import { searchForTab, tabFromSearch } from '../tabs';

/** "Kayıt Başvuruları": definite, pre and deleted registrations, the tab kept in the address. */
export default function RegistrationPage() {
  const location = useLocation();
  const navigate = useNavigate();
  const tab = tabFromSearch(location.search);
  useWarmPaymentLookups();
  const [preOpen, setPreOpen] = useState(false);
  const [dialog, setDialog] = useState<{ open: boolean; mode: DialogMode; record: Registration | null }>({ open: false, mode: 'new', record: null });

  const changeTab = (next: string) => {
    const search = searchForTab(location.search, next as TabKey);
    void navigate({ pathname: location.pathname, search: search ? `?${search}` : '' });
  };

  return (
    <>
      <PageHeader
        tabs={
          <Tabs value={tab} onValueChange={changeTab}>
            <TabsList>
              {REGISTRATION_TABS.map((t) => (
                <TabsTrigger key={t.key} value={t.key}>
                  {t.name}
                </TabsTrigger>
              ))}
            </TabsList>
          </Tabs>
        }
      />
      {/* A fresh list state per tab. */}
      <RegistrationList
        key={tab}
        tab={tab}
        onCreate={() => (tab === 'pre' ? setPreOpen(true) : setDialog({ open: true, mode: 'new', record: null }))}
        onConvert={(row) => setDialog({ open: true, mode: 'convert', record: row as Registration })}
      />
      <PreRegistrationSheet open={preOpen} onOpenChange={setPreOpen} />
      <DefiniteRegistrationDialog
        open={dialog.open}
        mode={dialog.mode}
        record={dialog.record}
        onOpenChange={(open) => setDialog((current) => ({ ...current, open }))}
      />
    </>
  );
}

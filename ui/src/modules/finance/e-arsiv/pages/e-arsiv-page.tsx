import { Eye } from 'lucide-react';
import { useEffect, useState, type ReactNode } from 'react';
import { Link } from 'react-router-dom';
import { useQueryClient } from '@tanstack/react-query';
import { useCan } from '@/auth/hooks';
import { useInstitution } from '@/auth/institution';
import { PageHeader } from '@/components/app/chrome/page-header/page-header';
import { columnsFor, DataTable, type RowAction } from '@/components/app/data-table';
import { DateInput, FilterItem, SearchInput, SelectInput } from '@/components/app/filters';
import { Button } from '@/components/ui/button';
import { Spinner } from '@/components/ui/spinner';
import { Tabs, TabsContent, TabsList, TabsTrigger } from '@/components/ui/tabs';
import { reportOperationError } from '@/lib/query';
import { ROLE } from '@/lib/permissions';
import { notify } from '@/lib/toast';
import { gibApi, gibKeys } from '../api';
import { storeCredentials, storedCredentials } from '../credentials';
import { DeleteDialog, type Deleting } from '../components/delete-dialog';
import { DraftInvoiceSheet, type DraftOpening } from '../components/draft-invoice-sheet';
import { ProfileSheet } from '../components/profile-sheet';
import { SignDialog, type Signing } from '../components/sign-dialog';
import { useDocumentActions, useInvoiceListing, usePageCredentials, useWarmGibLookups } from '../hooks';
import { defaultFilters, isDraft, isSigned, pageApprovalCode, portalFilters, searchInvoices, selectionOffered, statusFilterOf, type FilterValues } from '../rules';
import type { GibInvoice, InvoiceFilters } from '../types';

const column = columnsFor<GibInvoice>();
const STATUS_OPTIONS = [
  { value: 'all', label: 'Tümü' },
  { value: '1', label: 'İmzalı' },
  { value: '0', label: 'Taslak (İmzalanmamış)' },
];

function InfoBox({ children }: { children: ReactNode }) {
  return (
    <div className="rounded-md border border-info/40 bg-info/10 p-4 text-sm" role="note">
      <strong className="mb-1 block">G.İ.B. E-Arşiv</strong>
      {children}
    </div>
  );
}

function Disconnected() {
  return (
    <div className="flex flex-col gap-3">
      <InfoBox>Bu modül vergiye tabi olan belge oluşturur, yapılan işlemlerde Tarvona (Eğitim Kurumu Sistemleri) bir sorumluluk kabul etmemektedir.</InfoBox>
      <InfoBox>
        <p>Eğer doğrulanmış bir GİB erişim bilgilerine sahipseniz sayfayı yenileyin.</p>
        <p>
          Eğer doğrulanmış bir GİB erişim bilginiz yok ise bu modülün aktifleşmesi için{' '}
          <Link className="underline" to="/account/settings#gib">hesap ayarları</Link>{' '}
          sayfasındaki GİB bilgileri kısmında kurumunuza ait güncel ve doğru erişim bilgilerini girmeniz gerekmektedir.
        </p>
      </InfoBox>
    </div>
  );
}

interface ListingProps {
  kind: 'created' | 'received';
  /** Counts closings of the bulk signing dialog, each clearing the selection. */
  selectionResets?: number;
  username: string;
  onSign: (rows: GibInvoice[], bulk: boolean) => Promise<void>;
  sending: boolean;
  onDelete: (row: GibInvoice) => void;
}

function Listing({ kind, selectionResets = 0, username, onSign, sending, onDelete }: ListingProps) {
  const [pending, setPending] = useState<FilterValues>(() => defaultFilters());
  const [applied, setApplied] = useState<InvoiceFilters | null>(null);
  const [search, setSearch] = useState('');
  const [selected, setSelected] = useState<GibInvoice[]>([]);
  const query = useInvoiceListing(kind, username, applied);
  useEffect(() => setSelected([]), [selectionResets]);
  const documents = useDocumentActions();
  const created = kind === 'created';
  const rows = created ? searchInvoices(query.data ?? [], search) : (query.data ?? []);
  const offerSelection = created && applied !== null && selectionOffered(applied.approvalStatus, rows);

  const apply = (event: React.FormEvent) => {
    event.preventDefault();
    const next = portalFilters(pending);
    if (applied && JSON.stringify(applied) === JSON.stringify(next)) void query.refetch();
    else setApplied(next);
    setSelected([]);
  };

  const document = (action: 'url' | 'xml' | 'zip' | 'html', row: GibInvoice) => {
    const credentials = storedCredentials();
    if (!credentials) {
      notify.error('GİB erişim bilgileri alınamadı. Hesap ayarlarından GİB bilgilerinizi kontrol edin.');
      return;
    }
    documents.run(action, credentials, row.uuid, pageApprovalCode(row)).catch((error: unknown) => reportOperationError(error));
  };

  const rowActions = (row: GibInvoice): RowAction[] => {
    const loading = documents.htmlLoading === row.uuid;
    const base: RowAction[] = [
      { key: 'url', label: created ? 'URL' : 'URL İndir', onClick: () => document('url', row) },
      { key: 'xml', label: 'XML', onClick: () => document('xml', row) },
      { key: 'zip', label: 'ZIP', onClick: () => document('zip', row) },
      { key: 'html', label: 'HTML', icon: loading ? <Spinner /> : <Eye />, disabled: loading, onClick: () => document('html', row) },
    ];
    if (!created) return base;
    return [
      ...base,
      { key: 'cancel', label: 'İptal Et', tone: 'destructive', permission: ROLE.FINANCE_PAYMENT_GIB_DELETE, hidden: !isSigned(row), onClick: () => onDelete(row) },
      { key: 'delete', label: 'Taslağı Sil', tone: 'destructive', permission: ROLE.FINANCE_PAYMENT_GIB_DELETE, hidden: !isDraft(row), onClick: () => onDelete(row) },
      { key: 'sign', label: 'İmzala', permission: ROLE.FINANCE_PAYMENT_GIB_EDIT, hidden: !isDraft(row), disabled: sending, onClick: () => void onSign([row], false) },
    ];
  };

  const columns = [
    column.text('documentNumber', 'Doküman No.'),
    column.text('taxOrIdentityNumber', 'Vergi No.'),
    created ? column.text('titleOrFullName', 'Kurum/Şahıs') : column.text('buyerTitleOrFullName', 'Kurum'),
    column.text('documentDate', 'Tarihi'),
    column.text('documentType', 'Tipi'),
    column.text('approvalStatus', 'Durumu'),
    column.actions(),
  ];

  return (
    <div className="flex flex-col gap-4">
      <form role="search" className="flex flex-col gap-3" onSubmit={apply} aria-label={created ? 'Oluşturulan fatura filtreleri' : 'Kurum adına düzenlenen fatura filtreleri'}>
        <div className="grid grid-cols-1 gap-3 sm:grid-cols-2 md:grid-cols-4">
          <FilterItem label="Başlangıç Tarihi:">
            <DateInput value={pending.startDate} onChange={(startDate: string) => setPending((p) => ({ ...p, startDate }))} />
          </FilterItem>
          <FilterItem label="Bitiş Tarihi:">
            <DateInput value={pending.endDate} onChange={(endDate: string) => setPending((p) => ({ ...p, endDate }))} />
          </FilterItem>
          {created && (
            <FilterItem label="Kurum/Şahıs Ara:">
              <SearchInput value={search} onChange={setSearch} placeholder="Kurum veya şahıs adı..." />
            </FilterItem>
          )}
          <FilterItem label="Fatura Durumu:">
            <SelectInput options={STATUS_OPTIONS} value={pending.approvalStatus} onChange={(value) => setPending((p) => ({ ...p, approvalStatus: statusFilterOf(value) }))} />
          </FilterItem>
        </div>
        <div className="flex justify-end gap-2">
          <Button type="submit">Filtrele</Button>
        </div>
      </form>
      <DataTable
        columns={columns}
        data={rows}
        isLoading={query.isLoading}
        isFetching={query.isFetching}
        error={query.error}
        onRetry={() => void query.refetch()}
        noun="fatura"
        pageSizes={false}
        getRowId={(row) => row.uuid}
        rowActions={rowActions}
        empty={{ message: applied === null ? 'Faturaları görmek için filtreleyin.' : undefined }}
        selection={
          offerSelection
            ? {
                rows: selected,
                onChange: setSelected,
                noun: 'fatura',
                isRowSelectable: isDraft,
                actions: (chosen) => (
                  <SignSelected rows={chosen} sending={sending} onSign={(list) => onSign(list, true).then(() => undefined)} />
                ),
              }
            : undefined
        }
      />
    </div>
  );
}

function SignSelected({ rows, sending, onSign }: { rows: GibInvoice[]; sending: boolean; onSign: (rows: GibInvoice[]) => Promise<void> }) {
  const allowed = useCan(ROLE.FINANCE_PAYMENT_GIB_EDIT);
  if (!allowed) return null;
  return (
    <Button
      size="sm"
      busy={sending}
      onClick={() => {
        if (rows.length === 0) notify.error('Lütfen en az bir fatura seçin.');
        else void onSign(rows);
      }}
    >
      {`Seçilenleri İmzala (${rows.length})`}
    </Button>
  );
}

/** "E-Arşiv": the company's invoices at the revenue administration's portal. */
export default function EArsivPage() {
  const { companyId } = useInstitution();
  const client = useQueryClient();
  const credentials = usePageCredentials();
  const [loggedOut, setLoggedOut] = useState(false);
  const connected = !loggedOut && (credentials.isFetched || storedCredentials() !== null);
  const username = credentials.data?.username ?? null;
  const hasCredentials = connected && username !== null;
  useWarmGibLookups(hasCredentials);
  const [tab, setTab] = useState('created');
  const [signing, setSigning] = useState<Signing | null>(null);
  const [clearSelection, setClearSelection] = useState(0);
  const [sending, setSending] = useState(false);
  const [deleting, setDeleting] = useState<Deleting | null>(null);
  const [profileOpening, setProfileOpening] = useState<number | null>(null);
  const [profileCount, setProfileCount] = useState(0);
  const [draft, setDraft] = useState<DraftOpening | null>(null);

  const withCredentials = (run: (c: NonNullable<ReturnType<typeof storedCredentials>>) => void) => {
    const stored = storedCredentials();
    if (!stored) notify.error('GİB erişim bilgileri alınamadı. Hesap ayarlarından GİB bilgilerinizi kontrol edin.');
    else run(stored);
  };

  const sign = async (rows: GibInvoice[], bulk: boolean) => {
    const stored = storedCredentials();
    if (!stored) {
      notify.error('GİB erişim bilgileri alınamadı. Hesap ayarlarından GİB bilgilerinizi kontrol edin.');
      return;
    }
    setSending(true);
    try {
      const operationId = await gibApi.sendCode(companyId, stored);
      notify.success('İmzalama için sms gönderildi.');
      setSigning({ rows, bulk, operationId, credentials: stored });
    } catch (error) {
      reportOperationError(error);
    } finally {
      setSending(false);
    }
  };

  // Ends the portal session here: the stored credentials go, and the page stays disconnected until opened again.
  const logout = async () => {
    try {
      await gibApi.logout(companyId);
    } catch (error) {
      reportOperationError(error);
    } finally {
      storeCredentials(null);
      client.removeQueries({ queryKey: gibKeys.auth(companyId) });
      setLoggedOut(true);
    }
  };

  const canCreate = useCan(ROLE.FINANCE_PAYMENT_GIB_CREATE);
  const canEdit = useCan(ROLE.FINANCE_PAYMENT_GIB_EDIT);
  const actions = hasCredentials && (
    <div className="flex flex-wrap gap-2">
      {canEdit && (
        <Button variant="outline" onClick={() => { setProfileCount((n) => n + 1); setProfileOpening(profileCount + 1); }}>Kurum Bilgileri</Button>
      )}
      {canCreate && <Button onClick={() => withCredentials((c) => setDraft({ now: new Date(), credentials: c }))}>Fatura Oluştur</Button>}
      <Button variant="destructive" onClick={() => void logout()}>Güvenli Çıkış</Button>
    </div>
  );

  return (
    <>
      <PageHeader actions={actions} />
      {credentials.isLoading && !loggedOut ? (
        <Spinner label="Yükleniyor..." />
      ) : !hasCredentials ? (
        <Disconnected />
      ) : (
        <Tabs value={tab} onValueChange={setTab}>
          <TabsList>
            <TabsTrigger value="created">Oluşturulan Faturalar</TabsTrigger>
            <TabsTrigger value="received">Kurum Adına Düzenlenen Faturalar</TabsTrigger>
          </TabsList>
          <TabsContent value="created">
            <Listing selectionResets={clearSelection} kind="created" username={username!} onSign={sign} sending={sending} onDelete={(row) => withCredentials((c) => setDeleting({ row, credentials: c }))} />
          </TabsContent>
          <TabsContent value="received">
            <Listing kind="received" username={username!} onSign={sign} sending={sending} onDelete={() => undefined} />
          </TabsContent>
        </Tabs>
      )}
      <SignDialog
        signing={signing}
        onClose={() => {
          if (signing?.bulk) setClearSelection((n) => n + 1);
          setSigning(null);
        }}
      />
      <DeleteDialog deleting={deleting} onClose={() => setDeleting(null)} />
      {hasCredentials && <ProfileSheet opening={profileOpening} username={username!} onClose={() => setProfileOpening(null)} />}
      <DraftInvoiceSheet opening={draft} onClose={() => setDraft(null)} />
    </>
  );
}

import { Settings } from 'lucide-react';
import { useState } from 'react';
import { useLocation, useParams } from 'react-router-dom';
import { PageHeader } from '@/components/app/chrome/page-header/page-header';
import { columnsFor, DataTable } from '@/components/app/data-table';
import { DateInput, FilterItem } from '@/components/app/filters';
import { Button } from '@/components/ui/button';
import { Card, CardContent } from '@/components/ui/card';
import { DropdownMenu, DropdownMenuContent, DropdownMenuItem, DropdownMenuLabel, DropdownMenuTrigger } from '@/components/ui/dropdown-menu';
import { useInstitution } from '@/auth/institution';
import type { Id } from '@/lib/api';
import { formatDateTime, todayApiDate } from '@/lib/format';
import { reportError } from '@/lib/query';
import { notify } from '@/lib/toast';
import { platform } from '@/platform/platform';
import { devicesApi, type HistoryParams, type PersonTab, type TapRecord } from '../api';
import { IdentifyDialog } from '../components/identify-dialog';
import { UpdateDialog, useMaintenance } from '../components/maintenance';
import { PersonSelect } from '../components/person-select';
import { PersonTabs } from '../components/person-tabs';
import { reportCheck, reportFileName } from '../report';
import { useHistory } from '../hooks';

const column = columnsFor<TapRecord>();
const nameOf = (row: TapRecord) => (row.employee ? `${row.employee.name ?? ''} ${row.employee.surname ?? ''}`.trim() : (row.registration?.name_lastname ?? ''));
const columns = [
  column.custom('name', 'Adı Soyadı', (row) => nameOf(row) || '-', { size: 220 }),
  column.custom('unique_key', 'Kart Seri Numarası', (row) => row.card_info?.unique_key ?? '-', { size: 170 }),
  column.custom('purpose', 'Kart Tipi', (row) => row.card_info?.purpose_of_usage ?? '-', { size: 150 }),
  column.custom('created_at', 'Kart Okutma Tarihi', (row) => formatDateTime(row.created_at) || '-', { size: 180 }),
];

const START: HistoryParams = { page: 1, limit: 10, person: '', start_date: '', end_date: '' };

/** "Cihaz Detayı": a reader's taps by students and staff, its report, and its settings. */
export default function DeviceDetailPage() {
  const { id = '', chip_id = '' } = useParams();
  const title = (useLocation().state as { title?: string } | null)?.title;
  const device = { id: id as Id, chipId: chip_id };
  const { companyId } = useInstitution();
  const [tab, setTab] = useState<PersonTab>('students');
  const [params, setParams] = useState<HistoryParams>(START);
  const [identifying, setIdentifying] = useState(false);
  const [downloading, setDownloading] = useState(false);
  const query = useHistory(device, tab, params);
  const maintenance = useMaintenance(device.id);
  const counts = query.data ? { [tab]: query.data.page.count, [tab === 'students' ? 'employees' : 'students']: query.data.other.count } : undefined;
  const set = (patch: Partial<HistoryParams>) => setParams((p) => ({ ...p, page: 1, ...patch }));
  const list = {
    page: params.page,
    limit: params.limit,
    setPage: (page: number) => setParams((p) => ({ ...p, page })),
    setLimit: (limit: number) => setParams((p) => ({ ...p, page: 1, limit })),
  };

  const download = async () => {
    const problem = reportCheck(params.start_date, params.end_date);
    if (problem) {
      notify.error(problem);
      return;
    }
    setDownloading(true);
    try {
      const data = await devicesApi.report(companyId, {
        chip_id: device.chipId, start_date: params.start_date, end_date: params.end_date, ...(params.person !== '' ? { person_id: params.person } : {}),
      });
      await platform.saveFile({ data: new Uint8Array(data), filename: reportFileName(todayApiDate()), mime: 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet' });
      notify.success('Rapor başarıyla indirildi!');
    } catch (error) {
      reportError(error);
    } finally {
      setDownloading(false);
    }
  };

  return (
    <>
      <PageHeader
        title={title || undefined}
        back="/device-operations/my-devices"
        actions={
          <>
            <Button variant="outline" busy={downloading} onClick={() => void download()}>
              {downloading ? 'İndiriliyor...' : 'Excel Raporu'}
            </Button>
            <DropdownMenu modal={false}>
              <DropdownMenuTrigger asChild>
                <Button variant="outline">
                  <Settings aria-hidden />
                  Ayarlar
                </Button>
              </DropdownMenuTrigger>
              <DropdownMenuContent>
                <DropdownMenuLabel>Cihaz Ayarları</DropdownMenuLabel>
                <DropdownMenuItem onSelect={() => setIdentifying(true)}>Kart Tanımla</DropdownMenuItem>
                <DropdownMenuItem onSelect={maintenance.startUpdate}>Yazılım Güncelle</DropdownMenuItem>
                <DropdownMenuItem onSelect={maintenance.restart}>Yeniden Başlat</DropdownMenuItem>
                <DropdownMenuItem onSelect={maintenance.reset}>İnternet Ayarlarını Sıfırla</DropdownMenuItem>
              </DropdownMenuContent>
            </DropdownMenu>
          </>
        }
      />
      <div className="flex flex-col gap-4">
        <PersonTabs
          value={tab}
          onChange={(next) => {
            setTab(next);
            set({ person: '' });
          }}
          labels={{ students: 'Öğrenci Kart Geçmişi', employees: 'Personel Kart Geçmişi' }}
          counts={counts}
        />
        <Card>
          <CardContent className="grid grid-cols-1 gap-3 pt-4 sm:grid-cols-2 md:grid-cols-4">
            <FilterItem label={tab === 'students' ? 'Öğrenci Seçin' : 'Personel Seçin'}>
              <PersonSelect key={tab} tab={tab} label={tab === 'students' ? 'Öğrenci Seçin' : 'Personel Seçin'} value={params.person === '' ? null : params.person} onChange={(p) => set({ person: p?.id ?? '' })} />
            </FilterItem>
            <FilterItem label="Başlangıç">
              <DateInput aria-label="Başlangıç" value={params.start_date} onChange={(v) => set({ start_date: v })} />
            </FilterItem>
            <FilterItem label="Bitiş">
              <DateInput aria-label="Bitiş" value={params.end_date} onChange={(v) => set({ end_date: v })} />
            </FilterItem>
          </CardContent>
        </Card>
        <DataTable
          data={query.data?.page}
          isLoading={query.isLoading}
          isFetching={query.isFetching}
          error={query.error}
          onRetry={() => void query.refetch()}
          columns={columns}
          list={list}
          noun="kayıt"
          getRowId={(row, index) => String(row.id ?? index)}
        />
      </div>
      <IdentifyDialog open={identifying} onClose={() => setIdentifying(false)} productId={device.id} onArmed={() => undefined} />
      <UpdateDialog state={maintenance.update} onClose={maintenance.closeUpdate} />
    </>
  );
}

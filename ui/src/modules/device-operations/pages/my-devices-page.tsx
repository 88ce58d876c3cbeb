import { useNavigate } from 'react-router-dom';
import { PageHeader } from '@/components/app/chrome/page-header/page-header';
import { columnsFor, DataTable, queryProps, type RowAction } from '@/components/app/data-table';
import { Button } from '@/components/ui/button';
import { useCan } from '@/auth/hooks';
import { formatDateTime } from '@/lib/format';
import { useListParams } from '@/lib/list';
import { ROLE } from '@/lib/permissions';
import type { Device } from '../api';
import { useDevices } from '../hooks';

const column = columnsFor<Device>();
const columns = [
  column.custom('product_id', 'Ürün Numarası', (row) => String(row.product?.id ?? row.product_id), { size: 130 }),
  column.custom('purpose_of_usage', 'Ürün Adı', (row) => row.product?.purpose_of_usage ?? '-', { size: 200 }),
  column.custom('unique_key', 'Seri Numarası', (row) => row.product?.unique_key ?? '-', { size: 150 }),
  column.text('local_ip', 'İP Adresi', { size: 140, empty: '-' }),
  column.text('mdns_name', 'MDNS Adı', { size: 220, empty: '-' }),
  column.custom('created_at', 'Oluşturulma Tarihi', (row) => formatDateTime(row.product?.created_at) || '-', { size: 170 }),
  column.actions(),
];

/** "Cihazlarım": the company's card readers. */
export default function MyDevicesPage() {
  const list = useListParams({ defaults: { page: 1, limit: 10 } });
  const query = useDevices(list.applied as { page: number; limit: number } | undefined);
  const navigate = useNavigate();
  const mayCards = useCan(ROLE.DEVICES_DEFINED_CARDS);
  const rowActions = (row: Device): RowAction[] => [
    {
      key: 'detail',
      label: 'Detaylar',
      permission: ROLE.DEVICES_EDIT,
      onClick: () =>
        void navigate(`/device-operations/my-devices/${encodeURIComponent(String(row.product_id))}/${encodeURIComponent(row.product?.unique_key ?? '')}`, {
          state: { title: row.product?.purpose_of_usage ?? row.product?.name },
        }),
    },
  ];
  return (
    <>
      <PageHeader actions={mayCards && <Button onClick={() => void navigate('/device-operations/cards')}>Tanımlı Kartlar</Button>} />
      <DataTable
        {...queryProps(query)}
        columns={columns}
        list={list}
        noun="cihaz"
        getRowId={(row) => String(row.product_id)}
        rowActions={rowActions}
      />
    </>
  );
}

import { useState } from 'react';
import { useNavigate, useParams } from 'react-router-dom';
import { PageHeader } from '@/components/app/chrome/page-header/page-header';
import { HtmlContent } from '@/components/app/html-content';
import { Button } from '@/components/ui/button';
import { Card, CardContent, CardHeader, CardTitle } from '@/components/ui/card';
import { Skeleton } from '@/components/ui/skeleton';
import { useCan } from '@/auth/hooks';
import { formatDateTime } from '@/lib/format';
import { ROLE } from '@/lib/permissions';
import { DocumentButtons, openDocument } from '@/components/app/documents';
import { MetaLine } from '../components/meta-line';
import { Rate } from '../components/rate';
import { SideSheet } from '../components/side-sheet';
import { deadlineDisplay, gradingRoute } from '../forms';
import { useHomeworkDetail } from '../hooks';

function Figure({ label, children }: { label: string; children: React.ReactNode }) {
  return (
    <Card>
      <CardContent className="flex flex-col gap-1 py-4">
        <span className="text-sm text-muted-foreground">{label}</span>
        <span className="text-lg font-semibold">{children}</span>
      </CardContent>
    </Card>
  );
}

/** One homework: its state, figures, description, hand-ins and documents. */
export default function DetailPage() {
  const { id } = useParams();
  const navigate = useNavigate();
  const detail = useHomeworkDetail(id);
  const mayGrade = useCan(ROLE.HOMEWORKS_EVALUATION_EDIT);
  const [sheet, setSheet] = useState<'handins' | 'documents' | null>(null);
  const info = detail.data?.homework_info;
  const handins = detail.data?.evaluation_info ?? [];

  if (detail.isLoading) return <Skeleton className="h-48 w-full" />;
  if (!info) {
    return (
      <>
        <PageHeader />
        <p className="text-muted-foreground">Herhangi bir sonuç bulunamadı.</p>
      </>
    );
  }
  const deadline = deadlineDisplay(info.homework_time);
  const documents = info.documents ?? [];
  return (
    <>
      <PageHeader
        titleNode={
          <span className="flex flex-wrap items-baseline gap-2">
            {`${info.id} nolu ödev`}
            <span className={info.is_evaluated ? 'text-sm text-success' : 'text-sm text-destructive'}>
              {info.is_evaluated ? 'Değerlendirildi.' : 'Değerlendirme Tamamlanmadı.'}
            </span>
          </span>
        }
        description={<MetaLine homework={info} />}
        actions={!info.is_evaluated && mayGrade && <Button onClick={() => void navigate(gradingRoute(info))}>Değerlendir</Button>}
      />
      <div className="grid grid-cols-2 gap-4 md:grid-cols-4">
        <Figure label="Başlama Tarihi">{formatDateTime(info.created_at)}</Figure>
        <Figure label="Sona Erme Tarihi">{formatDateTime(info.homework_time)}</Figure>
        <Figure label={deadline.label}>
          <span className={deadline.danger ? 'text-destructive' : undefined}>{deadline.text}</span>
        </Figure>
        <Figure label="Katılım Yüzde">
          <Rate value={info.join_percentage} format={(t) => `${t}%`} />
        </Figure>
      </div>
      <Card className="mt-4">
        <CardHeader>
          <CardTitle>Ödev Detayları</CardTitle>
        </CardHeader>
        <CardContent className="flex flex-col gap-4">
          <HtmlContent html={info.homework_details ?? ''} />
          <div className="flex flex-wrap gap-2">
            <Button variant="outline" onClick={() => setSheet('handins')}>{`Gönderilen Ödevler (${handins.length})`}</Button>
            <Button variant="outline" onClick={() => setSheet('documents')}>Dokümanlar</Button>
          </div>
        </CardContent>
      </Card>
      <SideSheet title="Gönderilen Ödevler" open={sheet === 'handins'} onClose={() => setSheet(null)}>
        {handins.length === 0 ? (
          <p className="text-muted-foreground">Herhangi bir sonuç bulunamadı.</p>
        ) : (
          <table className="w-full text-sm" data-handins="">
            <thead>
              <tr className="text-left">
                <th>Öğrenci ID</th>
                <th>Öğrenci Adı ve Soyadı</th>
                <th>Gönderim Tarihi</th>
                <th>Doküman</th>
              </tr>
            </thead>
            <tbody>
              {handins.map((h) => (
                <tr key={String(h.id)}>
                  <td>{h.user_info?.unique_id ?? String(h.id)}</td>
                  <td>{h.user_info?.name_lastname ?? ''}</td>
                  <td>{formatDateTime(h.updated_at)}</td>
                  <td className="flex flex-wrap gap-2">
                    {(h.documents ?? []).map((address, i) => (
                      <button key={address} type="button" className="cursor-pointer text-primary underline" onClick={() => openDocument(address)}>
                        {`Doküman - ${i + 1}`}
                      </button>
                    ))}
                  </td>
                </tr>
              ))}
            </tbody>
          </table>
        )}
      </SideSheet>
      <SideSheet title="Ödev Dokümanları" open={sheet === 'documents'} onClose={() => setSheet(null)}>
        {documents.length === 0 ? (
          <p className="text-muted-foreground">Herhangi bir sonuç bulunamadı.</p>
        ) : (
          <DocumentButtons documents={documents} label={(n) => `Doküman - ${n}`} />
        )}
      </SideSheet>
    </>
  );
}

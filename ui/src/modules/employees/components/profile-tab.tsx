import type { UseQueryResult } from '@tanstack/react-query';
import { useQueryClient } from '@tanstack/react-query';
import { Eye, EyeOff, Pencil } from 'lucide-react';
import { useState } from 'react';
import { Badge } from '@/components/ui/badge';
import { Button } from '@/components/ui/button';
import { Card, CardContent, CardHeader, CardTitle } from '@/components/ui/card';
import { Skeleton } from '@/components/ui/skeleton';
import { useInstitution } from '@/auth/institution';
import type { Id } from '@/lib/api';
import { formatDate, formatIban, formatNumber, formatPhone } from '@/lib/format';
import { employeeKeys, type Profile } from '../api';
import { CONTRACT_TYPES, EDUCATION_LEVELS, labelOf, tenureUntil } from '../file-rules';
import { useSensitiveProfile } from '../hooks';
import { InfoLine } from './info-line';
import { ProfileFormSheet } from './profile-form-sheet';
import { SectionStateCard } from './section-state';

function Section({ title, description, action, children }: { title: string; description?: string; action?: React.ReactNode; children: React.ReactNode }) {
  return (
    <Card>
      <CardHeader className="flex flex-row items-start justify-between gap-3">
        <div>
          <CardTitle>{title}</CardTitle>
          {description && <p className="text-sm text-muted-foreground">{description}</p>}
        </div>
        {action}
      </CardHeader>
      <CardContent>
        <dl className="m-0 grid gap-3 sm:grid-cols-2">{children}</dl>
      </CardContent>
    </Card>
  );
}

/** "Özlük Bilgileri": the whole identity, SGK number and IBAN are read only on "Göster" and dropped on "Gizle". */
export function ProfileTab({ employeeId, profile, today, mayEdit }: { employeeId: Id; profile: UseQueryResult<Profile>; today: string; mayEdit: boolean }) {
  const { companyId } = useInstitution();
  const client = useQueryClient();
  const [shown, setShown] = useState(false);
  const [editing, setEditing] = useState(false);
  const sensitive = useSensitiveProfile(employeeId, mayEdit && shown);
  const hide = () => {
    setShown(false);
    client.removeQueries({ queryKey: employeeKeys.hr(companyId, employeeId, 'sensitive') });
  };
  if (profile.isLoading) return <Skeleton className="h-64" />;
  if (!profile.data) return <SectionStateCard title="Özlük Bilgileri" error={profile.error} onRetry={() => void profile.refetch()} />;
  const p = profile.data;
  const full = shown ? sensitive.data : undefined;
  const toggle = mayEdit && (
    <Button size="sm" variant="outline" onClick={() => (shown ? hide() : setShown(true))} disabled={shown && sensitive.isFetching}>
      {shown ? <EyeOff aria-hidden /> : <Eye aria-hidden />}
      {shown ? 'Gizle' : 'Göster'}
    </Button>
  );
  return (
    <div className="flex flex-col gap-5">
      {mayEdit && (
        <div className="flex justify-end">
          <Button variant="outline" onClick={() => setEditing(true)}>
            <Pencil aria-hidden />
            Düzenle
          </Button>
        </div>
      )}
      <div className="grid items-start gap-5 lg:grid-cols-2">
        <Section title="Çalışma Bilgileri">
          <InfoLine label="Sözleşme">{labelOf(CONTRACT_TYPES, p.contract_type)}</InfoLine>
          <InfoLine label="İşe Giriş">{formatDate(p.start_date)}</InfoLine>
          <InfoLine label="Kıdem">{tenureUntil(p.start_date, p.end_date, today)}</InfoLine>
          <InfoLine label="Deneme Süresi Sonu">{formatDate(p.probation_end_date)}</InfoLine>
          <InfoLine label="İşten Çıkış">{formatDate(p.end_date)}</InfoLine>
          <InfoLine label="Yıllık İzin Hakkı">
            {p.annual_leave_days != null ? `${formatNumber(p.annual_leave_days, { maxDecimals: 1 })} gün` : 'Kıdeme göre (yasal alt sınır)'}
          </InfoLine>
        </Section>
        <Section title="Kimlik ve Ödeme Bilgileri" description="Hassas bilgiler maskeli gösterilir" action={toggle}>
          <InfoLine label="TC Kimlik No">{full ? full.identity : p.identity_masked}</InfoLine>
          <InfoLine label="SGK Sicil No">{full ? full.sgk_number : p.sgk_number_masked}</InfoLine>
          <InfoLine label="IBAN">{full ? formatIban(full.iban) : p.iban_masked}</InfoLine>
        </Section>
        <Section title="Acil Durum Kişisi">
          <InfoLine label="Adı Soyadı">{p.emergency_contact_name}</InfoLine>
          <InfoLine label="Telefon No">{formatPhone(p.emergency_contact_phone)}</InfoLine>
          <InfoLine label="Yakınlık">{p.emergency_contact_relation}</InfoLine>
        </Section>
        <Section title="Eğitim ve Sertifikalar">
          <InfoLine label="Eğitim Düzeyi">{labelOf(EDUCATION_LEVELS, p.education_level)}</InfoLine>
          <InfoLine label="Mezuniyet Yılı">{p.graduation_year}</InfoLine>
          <InfoLine label="Okul">{p.school}</InfoLine>
          <InfoLine label="Bölüm">{p.department}</InfoLine>
          <InfoLine label="Sertifikalar">
            {(p.certificates ?? []).length > 0 && (
              <span className="flex flex-wrap gap-1">
                {(p.certificates ?? []).map((c) => (
                  <Badge key={c}>{c}</Badge>
                ))}
              </span>
            )}
          </InfoLine>
        </Section>
      </div>
      {mayEdit && <ProfileFormSheet open={editing} onOpenChange={setEditing} employeeId={employeeId} profile={p} sensitive={full ?? null} />}
    </div>
  );
}

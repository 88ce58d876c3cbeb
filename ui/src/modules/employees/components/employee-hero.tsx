import { Mail, Pencil, Phone } from 'lucide-react';
import { Badge } from '@/components/ui/badge';
import { Button } from '@/components/ui/button';
import { Card, CardContent } from '@/components/ui/card';
import { formatDate, formatPhone } from '@/lib/format';
import type { Employee, Profile } from '../api';
import { CONTRACT_TYPES, heroBadges, labelOf, tenureUntil } from '../file-rules';
import { AttentionDot } from './attention-dot';
import { Avatar } from './avatar';
import { fullName } from './delete-employee';

export function EmployeeHero({ employee, profile, today, onEdit }: { employee: Employee; profile: Profile | undefined; today: string; onEdit?: () => void }) {
  const badges = heroBadges(profile, today);
  const role = [employee.job_name, employee.major_name].filter(Boolean).join(' - ');
  const since = tenureUntil(profile?.start_date, profile?.end_date, today);
  return (
    <Card>
      <CardContent className="flex flex-wrap items-start gap-5 pt-6" data-hero>
        <Avatar src={employee.image} name={fullName(employee)} size={88} />
        <div className="flex min-w-0 flex-1 flex-col gap-2">
          <h2 className="text-xl font-semibold">{fullName(employee)}</h2>
          <div className="flex flex-wrap gap-2">
            {role && <Badge tone="primary">{role}</Badge>}
            {profile?.contract_type && <Badge tone="info">{labelOf(CONTRACT_TYPES, profile.contract_type)}</Badge>}
            {badges.map((badge) => (
              <Badge key={badge} tone={badge === 'Ayrıldı' ? 'destructive' : 'warning'}>
                {badge}
              </Badge>
            ))}
          </div>
          <div className="flex flex-wrap gap-x-5 gap-y-1 text-sm text-muted-foreground">
            <span>{employee.unique_id}</span>
            {employee.phone != null && employee.phone !== '' && (
              <span className="flex items-center gap-1">
                <Phone className="size-4" aria-hidden />
                {formatPhone(employee.phone)}
              </span>
            )}
            {employee.email && (
              <span className="flex items-center gap-1">
                <Mail className="size-4" aria-hidden />
                {employee.email}
              </span>
            )}
            {profile?.start_date && <span>{`İşe giriş ${formatDate(profile.start_date)}${since ? ` • ${since}` : ''}`}</span>}
          </div>
        </div>
        {onEdit && (
          <Button variant="outline" onClick={onEdit}>
            <Pencil aria-hidden />
            Düzenle
            {employee.major_isactive === false && <AttentionDot />}
          </Button>
        )}
      </CardContent>
    </Card>
  );
}

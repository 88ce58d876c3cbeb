import { useState } from 'react';
import { useParams } from 'react-router-dom';
import { PageHeader } from '@/components/app/chrome/page-header/page-header';
import { Skeleton } from '@/components/ui/skeleton';
import { Tabs, TabsContent, TabsList, TabsTrigger } from '@/components/ui/tabs';
import { useCan } from '@/auth/hooks';
import { todayApiDate } from '@/lib/format';
import { ROLE } from '@/lib/permissions';
import { employeesApi, type Overview, type Profile, type Workload } from '../api';
import { EmployeeEditSheet } from '../components/employee-edit-sheet';
import { EmployeeHero } from '../components/employee-hero';
import { fullName } from '../components/delete-employee';
import { OverviewTab } from '../components/overview-tab';
import { ProfileTab } from '../components/profile-tab';
import { WorkloadTab } from '../components/workload-tab';
import { useEmployee, useHrRead } from '../hooks';

const BACK = '/employees/lists';
const TRAIL = [{ title: 'Detay' }];

export default function EmployeeDetailPage() {
  const param = useParams().id ?? '';
  const employee = useEmployee(param);
  const mayEdit = useCan(ROLE.EMPLOYEES_EDIT);
  const found = !!employee.data;
  // The record's own id, as the service sends it, from here on.
  const id = employee.data?.id ?? param;
  const overview = useHrRead<Overview>(id, 'overview', employeesApi.overview, found);
  const profile = useHrRead<Profile>(id, 'profile', employeesApi.profile, found);
  const workload = useHrRead<Workload>(id, 'workload', employeesApi.workload, found);
  const [tab, setTab] = useState('overview');
  const [editing, setEditing] = useState(false);
  const today = todayApiDate();

  if (employee.isLoading) {
    return (
      <>
        <PageHeader trail={TRAIL} back={BACK} loading />
        <Skeleton className="h-40" />
      </>
    );
  }
  const row = employee.data;
  if (!row) {
    return (
      <>
        <PageHeader trail={TRAIL} back={BACK} />
        <p className="py-16 text-center text-muted-foreground">Herhangi bir sonuç bulunamadı.</p>
      </>
    );
  }
  const teaches = (workload.data?.weekly_hours ?? 0) > 0;
  return (
    <>
      <PageHeader title={fullName(row)} trail={TRAIL} back={BACK} />
      <div className="flex flex-col gap-5">
        <EmployeeHero employee={row} profile={profile.data} today={today} onEdit={mayEdit ? () => setEditing(true) : undefined} />
        <Tabs value={tab} onValueChange={setTab}>
          <TabsList className="flex-wrap">
            <TabsTrigger value="overview">Genel Bakış</TabsTrigger>
            <TabsTrigger value="profile">Özlük Bilgileri</TabsTrigger>
            {teaches && <TabsTrigger value="workload">Ders Yükü</TabsTrigger>}
          </TabsList>
          <TabsContent value="overview">
            <OverviewTab employee={row} overview={overview} today={today} />
          </TabsContent>
          <TabsContent value="profile">
            <ProfileTab employeeId={id} profile={profile} today={today} mayEdit={mayEdit} />
          </TabsContent>
          {teaches && (
            <TabsContent value="workload">
              <WorkloadTab workload={workload} />
            </TabsContent>
          )}
        </Tabs>
      </div>
      {editing && <EmployeeEditSheet employeeId={id} onClose={() => setEditing(false)} />}
    </>
  );
}

import { useQuery } from '@tanstack/react-query';
import { PageHeader } from '@/components/app/chrome/page-header/page-header';
import { Button } from '@/components/ui/button';
import { Spinner } from '@/components/ui/spinner';
import { useCan } from '@/auth/hooks';
import { useInstitution } from '@/auth/institution';
import { ROLE } from '@/lib/permissions';
import { TIMETABLE_LOAD_ERROR, timetableQueries } from '../api';
import { scheduleCheck } from '../schedule-check';
import { BuilderHeader } from '../builder/builder-header';
import { ConflictBanner, ConflictDialog } from '../builder/conflict';
import { FinishStep } from '../builder/finish-step';
import { LeaveGuard } from '../builder/leave-guard';
import { loadNoteLines } from '../builder/status';
import { SettingsStep } from '../builder/settings-step';
import { PlanStep } from '../builder/plan-step';
import { TeachersStep } from '../builder/teachers-step';
import { ScheduleStep } from '../builder/schedule/schedule-step';
import { StepTabs } from '../builder/step-tabs';
import { stepBadges } from '../builder/steps';
import { useBuilder } from '../builder/use-builder';
import { useDirectory } from '../builder/use-directory';

/** "Ders Programı Oluştur": nothing is edited before the stored document has loaded. */
export default function TimetableBuilderPage() {
  const { companyId } = useInstitution();
  const schedule = useQuery({ ...timetableQueries().schedule(Number(companyId)), meta: { errorMessage: TIMETABLE_LOAD_ERROR }, staleTime: 0 });
  if (schedule.isPending) {
    return (
      <>
        <PageHeader description="Kurumun haftalık ders programını adım adım oluşturun" />
        <div className="flex justify-center p-10">
          <Spinner className="size-6" label="Ders programı yükleniyor" />
        </div>
      </>
    );
  }
  if (schedule.isError) {
    return (
      <>
        <PageHeader description="Kurumun haftalık ders programını adım adım oluşturun" />
        <div role="alert" className="mx-auto flex max-w-xl flex-col items-center gap-3 rounded-md border p-8 text-center">
          <strong>Ders programı yüklenemedi</strong>
          <p className="text-sm text-muted-foreground">
            Kayıtlı program alınamadığı için düzenleme açılmadı (mevcut programın üzerine yanlışlıkla yazılmasın diye).
          </p>
          <Button onClick={() => void schedule.refetch()}>Tekrar Dene</Button>
        </div>
      </>
    );
  }
  return <TimetableBuilder key={String(companyId)} doc={schedule.data} />;
}

function TimetableBuilder({ doc }: { doc: unknown }) {
  const { companyId } = useInstitution();
  const mayEdit = useCan({ anyOf: [ROLE.LESSONS_TIMETABLE_CREATE, ROLE.LESSONS_TIMETABLE_EDIT] });
  const builder = useBuilder(doc, { companyId, mayEdit });
  const directory = useDirectory(builder.model, companyId);
  const { screen, patch, model, dirty } = builder;
  // The question before saving counts the errors of the model in hand, not of the deferred copy.
  const save = () => {
    const issues = directory.employeesReady ? scheduleCheck(model, directory.directory) : [];
    void builder.save(issues.filter((i) => i.severity === 'error').length);
  };

  const badges = stepBadges({
    model,
    workDaysPending: screen.workDaysDerived && !screen.daysConfirmed,
    planIssues: directory.checks.plan,
    scheduleIssues: directory.checks.schedule,
    branchesWithoutPlan: directory.stats.branchesWithoutPlan,
    overloadedTeachers: directory.stats.overloadedTeachers,
    unplacedHours: directory.stats.unplacedHours,
    dirty,
  });
  const notes = screen.notesDismissed ? [] : loadNoteLines(screen.notes);

  return (
    <>
      <BuilderHeader builder={builder} onSave={save} />
      <LeaveGuard dirty={dirty} busy={screen.busy} />
      <div className="flex flex-col gap-4">
        <ConflictBanner builder={builder} />
        {!builder.canEdit && (
          <p role="note" className="rounded-md border bg-muted p-3 text-sm">
            Ders programını yalnız görüntüleyebilirsiniz. Kaydetmek, eski bir sürümü geri yüklemek ya da programı otomatik oluşturmak için ders programı
            oluşturma veya düzenleme yetkisi gerekir.
          </p>
        )}
        {notes.length > 0 && (
          <div role="status" className="flex flex-col gap-2 rounded-md border border-sky-300 bg-sky-50 p-3 text-sm text-sky-950">
            <strong>Eski kayıt yeni düzene taşındı</strong>
            {notes.map((line, i) => (
              <p key={i}>{line}</p>
            ))}
            <div>
              <Button size="sm" variant="outline" onClick={() => patch({ notesDismissed: true })}>
                Anladım
              </Button>
            </div>
          </div>
        )}
        {directory.employeesFailed && (
          <p role="alert" className="rounded-md border border-amber-400 bg-amber-50 p-3 text-sm text-amber-950">
            Öğretmen listesi yüklenemedi. Program görüntülenir ve kaydedilebilir; ancak öğretmen seçimi, denetim ve otomatik oluşturma çalışmaz.
          </p>
        )}
        <StepTabs step={screen.step} badges={badges} busy={screen.busy} onStep={(step) => builder.goTo({ step })}>
          {(step) => {
            switch (step) {
              case 'settings':
                return <SettingsStep builder={builder} model={model} directory={directory} />;
              case 'plan':
                return <PlanStep builder={builder} model={model} directory={directory} />;
              case 'teachers':
                return <TeachersStep builder={builder} model={model} directory={directory} />;
              case 'schedule':
                return <ScheduleStep builder={builder} model={model} directory={directory} />;
              case 'finish':
                return <FinishStep builder={builder} directory={directory} model={model} companyId={Number(companyId)} onSave={save} />;
            }
          }}
        </StepTabs>
      </div>
      <ConflictDialog builder={builder} />
    </>
  );
}

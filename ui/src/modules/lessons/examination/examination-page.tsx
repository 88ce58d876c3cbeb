import { Tabs, TabsContent, TabsList, TabsTrigger } from '@/components/ui/tabs';
import { PageHeader } from '@/components/app/chrome/page-header/page-header';
import { AbsencesTab } from './components/absences-tab';
import { PastTab } from './components/past-tab';
import { RollCallTab } from './components/roll-call-tab';

/** "Yoklama" with its three tabs; a tab that is left unmounts, so changing tab clears every list's body. */
export default function ExaminationPage() {
  return (
    <>
      <PageHeader />
      <Tabs defaultValue="roll-call">
        <TabsList>
          <TabsTrigger value="roll-call">Yoklama</TabsTrigger>
          <TabsTrigger value="past">Geçmiş Yoklamalar</TabsTrigger>
          <TabsTrigger value="absences">Devamsızlıklar</TabsTrigger>
        </TabsList>
        <TabsContent value="roll-call">
          <RollCallTab />
        </TabsContent>
        <TabsContent value="past">
          <PastTab />
        </TabsContent>
        <TabsContent value="absences">
          <AbsencesTab />
        </TabsContent>
      </Tabs>
    </>
  );
}

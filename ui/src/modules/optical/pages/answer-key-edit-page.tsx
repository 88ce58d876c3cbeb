import { useMemo, useState } from 'react';
import { useParams } from 'react-router-dom';
import { PageHeader } from '@/components/app/chrome/page-header/page-header';
import { useConfirm } from '@/components/app/dialogs';
import { SelectInput } from '@/components/app/filters';
import { Button } from '@/components/ui/button';
import { Card, CardContent, CardHeader, CardTitle } from '@/components/ui/card';
import { Label } from '@/components/ui/label';
import { Skeleton } from '@/components/ui/skeleton';
import { editBooklets, editLessons, editQuestions, firstBooklet } from '../answer-key-edit';
import { QuestionRow } from '../components/question-row';
import { useAchievements, useExamKey, useUpdateExamKey } from '../hooks';
import { achievementLabel, achievementsOf, chooseAchievement, upperTr, type AnswerKey } from '../scoring';

const OPTIONS = ['A', 'B', 'C', 'D', 'E'];

/** Edits that follow the loaded key: a newly loaded key replaces them. */
function useEdits(loaded: AnswerKey | undefined) {
  const [state, setState] = useState<{ source: AnswerKey | undefined; edits: AnswerKey }>({ source: loaded, edits: loaded ?? [] });
  if (state.source !== loaded) {
    const next = { source: loaded, edits: loaded ?? [] };
    setState(next);
    return [next.edits, (edits: AnswerKey) => setState({ source: loaded, edits })] as const;
  }
  return [state.edits, (edits: AnswerKey) => setState({ source: loaded, edits })] as const;
}

/** "Cevap Anahtarları ve Kazanımlar": the achievements of an exam's answer key, lesson by lesson. */
export default function AnswerKeyEditPage() {
  const { id } = useParams();
  const examId = id && /^\d+$/.test(id) ? Number(id) : null;
  const examKey = useExamKey(examId);
  const achievements = useAchievements();
  const update = useUpdateExamKey(examId ?? 0);
  const confirm = useConfirm();
  const [edits, setEdits] = useEdits(examKey.data);
  const booklets = useMemo(() => editBooklets(edits), [edits]);
  const lessons = useMemo(() => editLessons(edits), [edits]);
  const [bookletChoice, setBooklet] = useState<string | null>(null);
  const [lessonChoice, setLesson] = useState<string | null>(null);
  const booklet = bookletChoice !== null && booklets.includes(bookletChoice) ? bookletChoice : firstBooklet(booklets);
  const lesson = lessonChoice !== null && lessons.includes(lessonChoice) ? lessonChoice : (lessons[0] ?? null);
  const questions = lesson === null ? [] : editQuestions(edits, booklet, lesson);
  const lessonAchievements = useMemo(() => {
    const matches = lesson === null ? [] : achievementsOf(achievements.data ?? [], lesson);
    return matches.map((a) => ({ value: a.id, label: achievementLabel(a) }));
  }, [lesson, achievements.data]);

  const save = () =>
    confirm({
      title: 'Cevap Anahtarları ve Kazanımlar',
      message: (
        <>
          <p className="m-0">Cevap anahtarı ve kazanımlar güncellenecek.</p>
          <p className="m-0 mt-2">Aynı sınav kodundaki bütün sınavların sonuçları yeniden hesaplanır ve velilere yansır. Devam etmek istiyor musunuz?</p>
        </>
      ),
      confirmLabel: 'Kaydet',
      tone: 'primary',
      onConfirm: () => update.mutateAsync(edits),
      successMessage: 'Cevap anahtarı ve kazanımlar başarıyla güncellendi',
    });

  return (
    <>
      <PageHeader actions={examId !== null && <Button onClick={() => void save()} disabled={!examKey.data}>Kaydet</Button>} />
      <Card>
        <CardHeader>
          <CardTitle>Derslerin Cevap Anahtarı ve Kazanımlarını Düzenleyin</CardTitle>
          <p className="m-0 text-sm text-muted-foreground">Her ders için cevap anahtarı ve kazanımları görüntüleyip düzenleyebilirsiniz</p>
        </CardHeader>
        <CardContent className="flex flex-col gap-4">
          {examId === null ? (
            <p role="alert" className="m-0 text-sm text-destructive">Bir sorun oluştu. Sınav bilgisine ulaşılamadı.</p>
          ) : examKey.isLoading ? (
            <div className="flex flex-col gap-3" role="status" aria-label="Yükleniyor...">
              <Skeleton className="h-9 w-full" />
              <Skeleton className="h-64 w-full" />
            </div>
          ) : (
            <>
              <div className="grid gap-4 md:grid-cols-2">
                <div className="flex flex-col gap-2">
                  <Label htmlFor="edit-booklet">Kitapçık Türü</Label>
                  <SelectInput id="edit-booklet" value={booklet} options={booklets.map((b) => ({ value: b, label: b }))} onChange={(v) => setBooklet(v == null ? null : String(v))} />
                </div>
                <div className="flex flex-col gap-2">
                  <Label htmlFor="edit-lesson">Ders Seçin</Label>
                  <SelectInput id="edit-lesson" value={lesson} options={lessons.map((l) => ({ value: l, label: upperTr(l) }))} onChange={(v) => setLesson(v == null ? null : String(v))} />
                </div>
              </div>
              {questions.length === 0 ? (
                <p className="m-0 text-sm text-muted-foreground">Bu kitapçıkta bu derse ait soru bulunmuyor.</p>
              ) : (
                <ol className="m-0 list-none p-0" aria-label="Sorular">
                  {questions.map((q, i) => (
                    <QuestionRow
                      key={q.key}
                      number={i + 1}
                      options={OPTIONS}
                      answer={q.answer === '' ? undefined : q.answer}
                      achievements={lessonAchievements}
                      gains={q.gains}
                      onAchievement={(gains) => setEdits(chooseAchievement(edits, booklet, q.key, gains))}
                    />
                  ))}
                </ol>
              )}
            </>
          )}
        </CardContent>
      </Card>
    </>
  );
}

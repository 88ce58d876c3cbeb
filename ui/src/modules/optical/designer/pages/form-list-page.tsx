import { useNavigate } from 'react-router-dom';
import { useCan } from '@/auth/hooks';
import { PageHeader } from '@/components/app/chrome/page-header/page-header';
import { useConfirm } from '@/components/app/dialogs';
import { Button } from '@/components/ui/button';
import { Card, CardContent } from '@/components/ui/card';
import { Skeleton } from '@/components/ui/skeleton';
import { ROLE } from '@/lib/permissions';
import { designerErrorText, type FormListItem } from '../api';
import { FormCard } from '../components/form-card';
import { useArchiveForm, useFormList, useImageUrl } from '../hooks';

const DESIGNER = '/general-exam/optical/form/designer/';

/** "Form Yönetimi": the institution's forms as cards, each opened in the designer. */
export default function FormListPage() {
  const forms = useFormList();
  const navigate = useNavigate();
  const confirm = useConfirm();
  const archive = useArchiveForm();
  const imageUrl = useImageUrl();
  const canCreate = useCan(ROLE.OPTICAL_CREATE);
  const canEdit = useCan(ROLE.OPTICAL_EDIT);
  const canArchive = useCan(ROLE.OPTICAL_DELETE);
  const create = canCreate && <Button onClick={() => navigate(`${DESIGNER}new`)}>Yeni Optik Form Tanımla</Button>;

  const askArchive = (form: FormListItem) =>
    confirm({
      title: 'Formu Arşivle',
      message: (
        <>
          <p className="m-0"><strong>{form.name || 'İsimsiz form'}</strong> formu listeden kaldırılacak ve yeni sınavlarda seçilemeyecek.</p>
          <p className="m-0 mt-2">Bu formla okunmuş geçmiş sınavlar etkilenmez; sonuçları ve netleri olduğu gibi kalır.</p>
        </>
      ),
      confirmLabel: 'Arşivle',
      busyLabel: 'Arşivleniyor...',
      onConfirm: async () => {
        try {
          await archive.mutateAsync(form.id);
        } catch (error) {
          throw new Error(designerErrorText(error), { cause: error });
        }
      },
      successMessage: 'Form arşivlendi.',
    });

  const list = forms.data ?? [];
  return (
    <>
      <PageHeader description="Kurumunuzun optik formlarını tanımlayın ve sınav okumada kullanın." actions={list.length > 0 && create} />
      {forms.isLoading ? (
        <div className="grid gap-4 md:grid-cols-2 xl:grid-cols-3" role="status" aria-label="Yükleniyor...">
          {[0, 1, 2].map((i) => <Skeleton key={i} className="h-72 w-full" />)}
        </div>
      ) : list.length === 0 ? (
        <Card>
          <CardContent className="flex flex-col items-center gap-2 py-12 text-center">
            <h2 className="m-0 text-lg font-semibold">Henüz tanımlı optik formunuz yok</h2>
            <p className="m-0 text-sm text-muted-foreground">Kullandığınız optik formun boş bir taramasını yükleyip alanlarını işaretleyerek</p>
            <p className="m-0 text-sm text-muted-foreground">birkaç dakikada kendi şablonunuzu oluşturabilirsiniz.</p>
            {canCreate && <Button className="mt-3" onClick={() => navigate(`${DESIGNER}new`)}>İlk Formumu Tanımla</Button>}
          </CardContent>
        </Card>
      ) : (
        <div className="grid gap-4 md:grid-cols-2 xl:grid-cols-3">
          {list.map((form) => (
            <FormCard
              key={form.id}
              form={form}
              imageUrl={imageUrl(form.form_image)}
              canEdit={canEdit}
              canArchive={canArchive}
              onOpen={() => navigate(`${DESIGNER}${form.id}`)}
              onArchive={() => void askArchive(form)}
            />
          ))}
        </div>
      )}
    </>
  );
}

import { useEffect, useReducer, useRef, useState, type ChangeEvent } from 'react';
import { useNavigate, useParams } from 'react-router-dom';
import { useCan } from '@/auth/hooks';
import { PageHeader } from '@/components/app/chrome/page-header/page-header';
import { Button } from '@/components/ui/button';
import { Card, CardContent } from '@/components/ui/card';
import { Skeleton } from '@/components/ui/skeleton';
import { Tooltip } from '@/components/ui/tooltip';
import { ROLE } from '@/lib/permissions';
import { notify } from '@/lib/toast';
import { platform } from '@/platform/platform';
import { designerErrorText } from '../api';
import { BlockCard } from '../components/block-card';
import { CalibrationCard } from '../components/calibration-card';
import { DesignerCanvas } from '../components/designer-canvas';
import { FormPanel } from '../components/form-panel';
import { isWebAddress, type Rect } from '../geometry';
import { useDesignerCalls, useDropDetailsOnLeave, useFormDetail, useImageUrl } from '../hooks';
import {
  canCalibrate, canPublish, canSaveDesign, designerReducer, emptyDesigner, fromFormDetail, fromPageDetection, isLocked, toDesignPayload,
} from '../state';

const IMAGE_TYPES = 'image/png,image/jpeg,image/jpg';
type Busy = 'sheet' | 'sample' | 'region' | 'save' | 'publish' | null;

/** Picks one file and clears itself, so the same file can be chosen again. */
function useFilePick(onFile: (file: File) => void) {
  const ref = useRef<HTMLInputElement>(null);
  const input = (
    <input ref={ref} type="file" accept={IMAGE_TYPES} className="hidden" aria-hidden tabIndex={-1}
      onChange={(e: ChangeEvent<HTMLInputElement>) => {
        const file = e.target.files?.[0];
        e.target.value = '';
        if (file) onFile(file);
      }} />
  );
  return [input, () => ref.current?.click()] as const;
}

/** "Optik Form Tasarımcısı": a scanned blank sheet, the blocks drawn over it, calibration and publishing. */
export default function DesignerPage() {
  const { id } = useParams();
  const routeId = id && /^\d+$/.test(id) ? Number(id) : null;
  const navigate = useNavigate();
  const detail = useFormDetail(routeId);
  const [state, dispatch] = useReducer(designerReducer, routeId, (savedId) => ({ ...emptyDesigner(), savedId }));
  const [busy, setBusy] = useState<Busy>(null);
  const drawn = useRef(0);
  const calls = useDesignerCalls();
  const imageUrl = useImageUrl();
  const rights = { create: useCan(ROLE.OPTICAL_CREATE), edit: useCan(ROLE.OPTICAL_EDIT) };
  const locked = isLocked(state.readOnly, routeId === null, rights);
  const canWrite = !isLocked(false, routeId === null, rights);
  useDropDetailsOnLeave([routeId, state.savedId]);

  useEffect(() => {
    const fill = fromFormDetail(detail.data);
    if (fill) dispatch({ type: 'detail', fill });
  }, [detail.data]);
  useEffect(() => {
    if (detail.error) notify.error(designerErrorText(detail.error));
  }, [detail.error]);

  const run = async (what: Busy, work: () => Promise<void>) => {
    setBusy(what);
    try {
      await work();
    } catch (error) {
      notify.error(designerErrorText(error));
    } finally {
      setBusy(null);
    }
  };

  const loadSheet = (file: File) => run('sheet', async () => {
    const uploaded = await calls.upload.mutateAsync(file);
    if (!uploaded.path) return;
    const detection = await calls.detectPage.mutateAsync(uploaded.path);
    dispatch({ type: 'page', page: fromPageDetection(detection, uploaded) });
    if (detection.warnings?.[0]) notify.warning(detection.warnings[0]);
  });

  const draw = (region: Rect) => {
    const path = state.image?.path;
    if (!path) return;
    void run('region', async () => {
      const detection = await calls.detectRegion.mutateAsync({ path, region });
      drawn.current += 1;
      dispatch({ type: 'drawn', key: `b${Date.now()}_${drawn.current}`, detection });
      if (detection.warnings?.[0]) notify.warning(detection.warnings[0]);
    });
  };

  const save = () => run('save', async () => {
    const design = toDesignPayload(state);
    if (!design) return;
    const saved = await calls.save.mutateAsync({
      formId: state.savedId, name: state.values.name.trim(), examType: state.values.exam_type, formImage: state.image?.path ?? '', design,
    });
    dispatch({ type: 'saved', id: saved.id, status: saved.status });
    notify.success('Form taslağı kaydedildi.');
    if (routeId === null) navigate(`/general-exam/optical/form/designer/${saved.id}`, { replace: true });
  });

  const calibrate = (file: File) => {
    const formId = state.savedId;
    if (formId === null) {
      notify.error('Kalibrasyon için önce formu kaydedin.');
      return;
    }
    void run('sample', async () => {
      const uploaded = await calls.upload.mutateAsync(file);
      if (!uploaded.path) return;
      dispatch({ type: 'calibrated', calibration: await calls.calibrate.mutateAsync({ formId, sample: uploaded.path }) });
      notify.success('Kalibrasyon tamamlandı. Okunan değerleri kontrol edin.');
    });
  };

  const publish = () => {
    const formId = state.savedId;
    if (formId === null) return;
    void run('publish', async () => {
      dispatch({ type: 'published', status: (await calls.publish.mutateAsync(formId)).status });
      notify.success('Form yayınlandı. Artık sınav okumada kullanabilirsiniz.');
    });
  };

  const [sheetInput, pickSheet] = useFilePick((file) => void loadSheet(file));
  const [sampleInput, pickSample] = useFilePick(calibrate);
  const overlayUrl = imageUrl(state.calibration?.overlay);
  const publishable = !locked && canPublish(state);
  const publishTip = state.calibration === null ? 'Önce kalibrasyon yapın' : state.dirty ? 'Önce değişiklikleri kaydedin' : 'Formu sınavlarda kullanıma aç';

  const actions = !locked && (
    <div className="flex gap-2">
      {state.image && <Button variant="outline" busy={busy === 'sheet'} onClick={pickSheet}>{busy === 'sheet' ? 'Yükleniyor...' : 'Görseli Yenile'}</Button>}
      <Button variant="outline" busy={busy === 'save'} disabled={!canSaveDesign(state) || state.page === null} onClick={() => void save()}>
        {busy === 'save' ? 'Kaydediliyor...' : 'Taslağı Kaydet'}
      </Button>
      <Tooltip content={publishTip}>
        <span>
          <Button busy={busy === 'publish'} disabled={!publishable} onClick={publish}>{busy === 'publish' ? 'Yayınlanıyor...' : 'Yayınla'}</Button>
        </span>
      </Tooltip>
    </div>
  );

  return (
    <>
      <PageHeader back="/general-exam/optical/form/list" actions={actions} />
      {sheetInput}
      {sampleInput}
      <Card className="md:hidden" role="alert">
        <CardContent className="pt-4">
          <p className="m-0 font-medium">Optik form tasarımcısı geniş ekran gerektirir</p>
          <p className="m-0 mt-1 text-sm text-muted-foreground">Form alanlarını işaretleyebilmek için tasarımcıyı tablet ya da bilgisayarın geniş ekranında açın.</p>
        </CardContent>
      </Card>
      <div className="hidden flex-col gap-4 md:flex">
        {state.readOnly ? (
          <p className="m-0 rounded-md bg-info/10 p-3 text-sm text-info" role="note">
            Bu form Tarvona tarafından tanımlanmış ve görsel tasarımcıda düzenlenemez. Sınavlarda kullanmaya devam edebilirsiniz; değişiklik gerekiyorsa yeni bir form tanımlayın.
          </p>
        ) : !canWrite && (
          <p className="m-0 rounded-md bg-muted p-3 text-sm" role="note">Bu formu değiştirme yetkiniz bulunmuyor; form yalnızca görüntülenebilir.</p>
        )}
        {routeId !== null && detail.isLoading ? (
          <Skeleton className="h-[480px] w-full" />
        ) : (
          <div className="grid items-start gap-4 lg:grid-cols-[minmax(0,1fr)_360px]">
            <Card>
              <CardContent className="pt-4">
                {state.image && state.page ? (
                  <DesignerCanvas
                    imageUrl={imageUrl(state.image.url)}
                    page={state.page}
                    blocks={state.blocks}
                    activeKey={state.activeKey}
                    readOnly={locked}
                    detecting={busy === 'region'}
                    onDraw={draw}
                    onSelect={(key) => dispatch({ type: 'select', key })}
                  />
                ) : (
                  <div className="flex flex-col items-center gap-3 py-16 text-center">
                    <p className="m-0 text-sm text-muted-foreground">Kullandığınız optik formun boş bir taramasını (PNG veya JPEG) yükleyin; sayfa düzeltilir ve kabarcık boyutu bulunur.</p>
                    {!locked && <Button busy={busy === 'sheet'} onClick={pickSheet}>{busy === 'sheet' ? 'Hazırlanıyor...' : 'Form Görseli Seç'}</Button>}
                  </div>
                )}
              </CardContent>
            </Card>
            <div className="flex flex-col gap-3">
              <FormPanel values={state.values} loadedExamType={detail.data?.exam_type ?? ''} alignment={state.alignment} blocks={state.blocks} readOnly={locked}
                onChange={(values) => dispatch({ type: 'values', values })} />
              {state.blocks.map((block, index) => (
                <BlockCard
                  key={block.key}
                  block={block}
                  open={block.key === state.activeKey}
                  readOnly={locked}
                  onToggle={() => dispatch({ type: 'select', key: block.key === state.activeKey ? null : block.key })}
                  onEdit={(edit) => dispatch({ type: 'edit', key: block.key, edit })}
                  onDelete={() => dispatch({ type: 'remove', index })}
                />
              ))}
              {state.savedId !== null ? (
                <>
                  <CalibrationCard
                    calibration={state.calibration}
                    overlayUrl={overlayUrl}
                    disabled={locked || !canCalibrate(state)}
                    running={busy === 'sample'}
                    onPick={pickSample}
                    onOpenOverlay={() => isWebAddress(overlayUrl) && platform.openExternal(overlayUrl)}
                  />
                  {state.dirty && !locked && <p className="m-0 text-xs text-warning">Değişiklikleri kaydettikten sonra kalibrasyon yapabilir ve yayınlayabilirsiniz.</p>}
                </>
              ) : state.blocks.length > 0 && (
                <p className="m-0 rounded-md bg-warning/10 p-3 text-sm text-warning" role="note">Kalibrasyon yapabilmek için önce Taslağı Kaydet deyin.</p>
              )}
            </div>
          </div>
        )}
      </div>
    </>
  );
}

import { Plus, X } from 'lucide-react';
import { useEffect, useMemo, useReducer, useRef, useState } from 'react';
import { useController, useFormContext } from 'react-hook-form';
import { useInstitution } from '@/auth/institution';
import { useSessionUser } from '@/auth/hooks';
import { runtimeConfig } from '@/config/env';
import { cn } from '@/components/ui/cn';
import { omrOrigin, resolveImageUrl } from '../../designer/geometry';
import { examsApi } from '../api';
import { useOmrSocket } from '../omr-socket';
import { channelSheets, PAIRING_START, pairingReducer, uploadPercent } from '../pairing';
import { pairingPayload, qrText } from '../qr';
import type { ReadingValues, UploadedSheet } from '../reading';
import { QrCode } from './qr-code';

const ACCEPT = 'image/png, image/jpeg, image/jpg';

function Progress({ percent }: { percent: number | null }) {
  return (
    <div className="flex items-center gap-3" role="status">
      <div
        role="progressbar"
        aria-label="Yükleme"
        aria-valuemin={0}
        aria-valuemax={100}
        aria-valuenow={percent ?? undefined}
        className="h-2 w-48 overflow-hidden rounded bg-muted"
      >
        <div className={cn('h-full bg-primary', percent === null && 'w-1/3 animate-pulse')} style={percent === null ? undefined : { width: `${percent}%` }} />
      </div>
      {percent !== null && <span className="text-sm tabular-nums">{percent}%</span>}
    </div>
  );
}

function Instructions() {
  return (
    <div className="flex flex-col gap-2 text-sm">
      <h3 className="m-0 text-base font-semibold">Tarvona Optik Okuyucu Mobil Uygulaması İle Optik Okuma</h3>
      <p className="m-0">
        Tarvona Optik Okuyucu, mobil uygulamamızı kullanarak kolayca optik okutma işlemi yapabilirsiniz. Optik okuyucu, dokümanlardaki metinleri veya QR kodları tarayarak hızlı ve güvenilir bir şekilde bilgiye erişmenizi sağlar.
      </p>
      <p className="m-0 font-medium">Nasıl Kullanılır ?</p>
      <ol className="m-0 flex flex-col gap-1 pl-5">
        <li><strong>Uygulamayı İndirin:</strong> Tarvona Optik Okuyucu uygulamasını App Store veya Google Play Store&apos;dan indirin ve kurun.</li>
        <li>Ana ekranda &quot;QR Tarama Yap&quot; butonu ile QR kodunu okutun.</li>
        <li><strong>Dokümanı Tarayın:</strong> Kamerayı dokümanın üzerine tutarak optiklerinizi eş zamanlı olarak taratın.</li>
        <li><strong>Sonuçları Görüntüleyin:</strong> Taranan optikleri anında görüntüleyin ve isterseniz kaydedin veya paylaşın.</li>
      </ol>
    </div>
  );
}

export interface ScanStepProps {
  active: boolean;
  /** Made once per wizard opening. */
  uniqueKey: string;
}

/** "Optik Tarama": sheets from the paired mobile scanner or from files. */
export function ScanStep({ active, uniqueKey }: ScanStepProps) {
  const { companyId } = useInstitution();
  const user = useSessionUser();
  const { watch } = useFormContext<ReadingValues>();
  const type = watch('exam_type');
  const { field, fieldState } = useController<ReadingValues, 'opticalForms'>({ name: 'opticalForms' });
  const sheets = field.value;
  const sheetsRef = useRef(sheets);
  sheetsRef.current = sheets;
  const append = (more: UploadedSheet[]) => {
    if (more.length === 0) return;
    sheetsRef.current = [...sheetsRef.current, ...more];
    field.onChange(sheetsRef.current);
  };

  // The connection opens the first time the step is shown for scans, and holds while the type stays.
  const [opened, setOpened] = useState(false);
  useEffect(() => {
    if (active && type === 'optical') setOpened(true);
    if (type !== 'optical') setOpened(false);
  }, [active, type]);
  const socket = useOmrSocket(opened);

  const reduce = useMemo(() => pairingReducer(uniqueKey), [uniqueKey]);
  const [pairing, dispatch] = useReducer(reduce, PAIRING_START);
  const pairingRef = useRef(pairing);
  pairingRef.current = pairing;

  useEffect(() => {
    if (!socket) {
      dispatch({ type: 'closed', hasSheets: sheetsRef.current.length > 0 });
      return;
    }
    const onConnectApp = (id: unknown) => typeof id === 'string' && dispatch({ type: 'connected', socketId: id });
    const onConnect = () => {
      if (socket.id) dispatch({ type: 'connected', socketId: socket.id });
      socket.emit('socket_info', { name: user?.name, surname: user?.surname, company_id: user?.company_id });
    };
    const onScanned = (body: unknown) =>
      dispatch({ type: 'scanned', uniqueKey: typeof body === 'object' && body !== null ? (body as { uniqueKey?: unknown }).uniqueKey : undefined });
    // Read from the reducer's latest state: a sheet sent before our code was scanned is dropped.
    const onImages = (body: unknown) => append(channelSheets(pairingRef.current, body));
    const onLoading = (body: unknown) => {
      const b = typeof body === 'object' && body !== null ? (body as { loading?: unknown; percent?: unknown }) : {};
      dispatch({ type: 'loading', loading: b.loading, percent: b.percent });
    };
    socket.on('connect_app', onConnectApp);
    socket.on('connect', onConnect);
    socket.on('listenWebQrCode', onScanned);
    socket.on('webDocumentScannerImages', onImages);
    socket.on('loadingWeb', onLoading);
    if (socket.connected) onConnect();
    return () => {
      socket.off('connect_app', onConnectApp);
      socket.off('connect', onConnect);
      socket.off('listenWebQrCode', onScanned);
      socket.off('webDocumentScannerImages', onImages);
      socket.off('loadingWeb', onLoading);
    };
    // `append` and `user` are read through refs and the session; re-subscribing on them would drop events.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [socket]);

  const [upload, setUpload] = useState<{ percent: number | null } | null>(null);
  const [dragging, setDragging] = useState(false);
  const [enlarged, setEnlarged] = useState<string | null>(null);
  const inputRef = useRef<HTMLInputElement>(null);
  const origin = omrOrigin(runtimeConfig().omrApiUrl);

  const sendFiles = async (files: File[]) => {
    const images = files.filter((f) => ACCEPT.includes(f.type) && f.type !== '');
    if (images.length === 0 || upload) return;
    setUpload({ percent: 0 });
    dispatch({ type: 'show', view: 'sheets' });
    try {
      append(await examsApi.upload(companyId, images, (loaded, total) => setUpload({ percent: uploadPercent(loaded, total) })));
    } catch {
      // The request's error is already shown; the sheets so far stay.
      if (sheetsRef.current.length === 0) dispatch({ type: 'show', view: 'instructions' });
    } finally {
      setUpload(null);
    }
  };

  const remove = (index: number) => {
    const next = sheets.filter((_, i) => i !== index);
    sheetsRef.current = next;
    field.onChange(next);
    if (next.length === 0) dispatch({ type: 'show', view: 'instructions' });
  };

  const payload = user && pairing.socketId ? qrText(pairingPayload(user, uniqueKey, pairing.socketId)) : null;

  return (
    <div className="flex flex-col gap-5">
      {pairing.view === 'instructions' ? (
        <div className="grid gap-6 md:grid-cols-[1fr_auto]">
          <Instructions />
          {payload && <QrCode text={payload} label="Mobil uygulama eşleştirme kodu" />}
        </div>
      ) : (
        <div className="flex flex-col gap-3">
          {(pairing.progress || upload) && <Progress percent={upload ? upload.percent : (pairing.progress?.percent ?? null)} />}
          <ul className="m-0 grid list-none grid-cols-2 gap-3 p-0 sm:grid-cols-4 lg:grid-cols-6" aria-label="Optikler">
            {sheets.map((sheet, i) => (
              <li key={`${sheet.path}-${i}`} className="relative overflow-hidden rounded border">
                <button type="button" className="block w-full cursor-zoom-in" onClick={() => setEnlarged(resolveImageUrl(sheet.uri || sheet.path, origin))}>
                  <img src={resolveImageUrl(sheet.uri || sheet.path, origin)} alt={`Optik ${i + 1}`} className="aspect-[1/1.41] w-full object-cover" />
                </button>
                <button
                  type="button"
                  aria-label={`Optiği kaldır: ${i + 1}`}
                  className="absolute top-1 right-1 cursor-pointer rounded-full bg-background/90 p-1"
                  onClick={() => remove(i)}
                >
                  <X className="size-4" aria-hidden />
                </button>
              </li>
            ))}
            <li>
              <button type="button" className="flex aspect-[1/1.41] w-full cursor-pointer flex-col items-center justify-center gap-1 rounded border border-dashed text-sm" onClick={() => dispatch({ type: 'show', view: 'instructions' })}>
                <Plus aria-hidden />
                Optik Ekle
              </button>
            </li>
          </ul>
          {sheets.length === 0 && !upload && (
            <div className="text-sm">
              <p className="m-0 font-medium">Optik Tarayın</p>
              <p className="m-0 text-muted-foreground">Kamerayı dokümanın üzerine tutarak optiklerinizi eş zamanlı olarak taratın.</p>
            </div>
          )}
        </div>
      )}
      {pairing.view === 'instructions' && (
        <div className="flex flex-col gap-2">
          <p className="m-0 text-center text-sm text-muted-foreground">veya</p>
          <p className="m-0 text-sm">Veya taranmış optik formlarınızı yükleyebilirsiniz.</p>
          <p className="m-0 text-sm text-muted-foreground">(Formlarınız tek tek ve tüm köşelerinden doğru bir şekilde kırpılmış olmalıdır.)</p>
          <label
            className={cn('flex cursor-pointer flex-col items-center gap-2 rounded-md border-2 border-dashed p-6 text-sm', dragging && 'border-primary bg-primary/5', upload && 'cursor-wait opacity-60')}
            onDragOver={(e) => { e.preventDefault(); setDragging(true); }}
            onDragLeave={() => setDragging(false)}
            onDrop={(e) => { e.preventDefault(); setDragging(false); void sendFiles([...e.dataTransfer.files]); }}
          >
            Optik görsellerini buraya bırakın ya da seçin (PNG, JPEG)
            <input
              ref={inputRef}
              type="file"
              multiple
              accept={ACCEPT}
              disabled={upload !== null}
              aria-label="Taranmış optikler"
              className="sr-only"
              onChange={(e) => { void sendFiles([...(e.currentTarget.files ?? [])]); e.currentTarget.value = ''; }}
            />
          </label>
        </div>
      )}
      {fieldState.error?.message && <p role="alert" className="m-0 text-sm text-destructive">{fieldState.error.message}</p>}
      {enlarged && (
        <div role="dialog" aria-label="Optik" className="fixed inset-0 z-50 flex items-center justify-center bg-black/70 p-6" onClick={() => setEnlarged(null)}>
          <img src={enlarged} alt="Optik" className="max-h-full max-w-full bg-white" />
        </div>
      )}
    </div>
  );
}

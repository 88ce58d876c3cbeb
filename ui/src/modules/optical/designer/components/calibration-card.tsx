import { Button } from '@/components/ui/button';
import { Card, CardContent, CardHeader, CardTitle } from '@/components/ui/card';
import type { Calibration } from '../state';

export interface CalibrationCardProps {
  calibration: Calibration | null;
  overlayUrl: string;
  disabled: boolean;
  running: boolean;
  onPick: () => void;
  onOpenOverlay: () => void;
}

/** Proves the saved template on a filled sample: what the service read, beside the marks on the sheet. */
export function CalibrationCard({ calibration, overlayUrl, disabled, running, onPick, onOpenOverlay }: CalibrationCardProps) {
  const readings = calibration ? Object.entries(calibration.readings) : [];
  return (
    <Card data-testid="calibration-card">
      <CardHeader>
        <CardTitle>Kalibrasyon</CardTitle>
        <p className="m-0 text-sm text-muted-foreground">Doldurulmuş bir örnek formla doğrulayın</p>
      </CardHeader>
      <CardContent className="flex flex-col gap-3">
        <Button variant="outline" busy={running} disabled={disabled} onClick={onPick}>{running ? 'Okunuyor...' : 'Dolu Örnek Form Yükle'}</Button>
        {calibration && (
          <>
            {overlayUrl && (
              <button type="button" className="cursor-zoom-in" onClick={onOpenOverlay} aria-label="Okunan formu aç">
                <img src={overlayUrl} alt="Okunan örnek form" className="w-full rounded-md border border-border" />
              </button>
            )}
            <p className="m-0 text-xs text-muted-foreground">Sistemin okuduğu değerler aşağıda. Formdaki işaretlerle birebir aynıysa yayınlayabilirsiniz.</p>
            <dl className="m-0 max-h-[260px] overflow-y-auto text-xs" aria-label="Okunan değerler">
              {readings.map(([field, value]) => (
                <div key={field} className="flex justify-between border-b border-border py-1" data-field={field}>
                  <dt>{field}</dt>
                  <dd className="m-0 font-medium">{value === '' ? 'boş' : value}</dd>
                </div>
              ))}
            </dl>
          </>
        )}
      </CardContent>
    </Card>
  );
}

import { useState } from 'react';
import { MoneyInput, SelectInput } from '@/components/app/filters';
import { Button } from '@/components/ui/button';
import { Dialog, DialogBody, DialogContent, DialogFooter, DialogHeader, DialogTitle } from '@/components/ui/dialog';
import { Label } from '@/components/ui/label';
import { formatMoney } from '@/lib/format';
import { splitGross, VAT_RATES } from '../amounts';

const RATE_OPTIONS = VAT_RATES.map((rate) => ({ value: rate, label: String(rate) }));
const shown = (value: number | undefined) => (value === undefined ? '' : formatMoney(value, { symbol: 'TL' }));

/** "KDV Hesaplama": the net price and the VAT inside a gross price. */
export function VatCalculator({ open, onClose }: { open: boolean; onClose: () => void }) {
  const [gross, setGross] = useState<number | null>(null);
  const [rate, setRate] = useState<number>(20);
  const split = splitGross(gross, rate);
  return (
    <Dialog open={open} onOpenChange={(next) => !next && onClose()}>
      <DialogContent size="md" aria-describedby={undefined}>
        <DialogHeader>
          <DialogTitle>KDV Hesaplama</DialogTitle>
        </DialogHeader>
        <DialogBody className="grid gap-4 sm:grid-cols-2">
          <div className="flex flex-col gap-1.5">
            <Label htmlFor="vat-gross">KDV Dahil Fiyat</Label>
            <MoneyInput id="vat-gross" allowNegative={false} value={gross} onChange={setGross} />
          </div>
          <div className="flex flex-col gap-1.5">
            <Label htmlFor="vat-rate">KDV Oranı (%)</Label>
            <SelectInput id="vat-rate" options={RATE_OPTIONS} value={rate} onChange={(next) => setRate(Number(next ?? 20))} />
          </div>
          <div className="flex flex-col gap-1.5">
            <Label htmlFor="vat-net">KDV Hariç Fiyat</Label>
            <input id="vat-net" readOnly className="h-9 rounded-md border bg-muted px-3 text-sm" value={shown(split?.net)} />
          </div>
          <div className="flex flex-col gap-1.5">
            <Label htmlFor="vat-amount">KDV Tutarı</Label>
            <input id="vat-amount" readOnly className="h-9 rounded-md border bg-muted px-3 text-sm" value={shown(split?.vat)} />
          </div>
        </DialogBody>
        <DialogFooter>
          <Button variant="outline" onClick={onClose}>Kapat</Button>
        </DialogFooter>
      </DialogContent>
    </Dialog>
  );
}

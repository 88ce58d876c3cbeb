import { Badge } from '@/components/ui/badge';
import { Card, CardContent, CardHeader, CardTitle } from '@/components/ui/card';
import { formatMoney } from '@/lib/format';
import { LEDGERS, balanceTone, type OverviewCard } from '../ledgers';

/** "Genel Bakış": one card per ledger with its income, expense and balance. */
export function Overview({ cards }: { cards: OverviewCard[] }) {
  return (
    <div className="grid gap-4 md:grid-cols-2">
      {cards.map(({ ledger, income, expense, balance }) => (
        <Card key={ledger} data-overview={ledger}>
          <CardHeader>
            <CardTitle>{LEDGERS[ledger].card.title}</CardTitle>
            <p className="m-0 text-sm text-muted-foreground">{LEDGERS[ledger].card.description}</p>
          </CardHeader>
          <CardContent className="flex flex-col gap-2 text-sm">
            <div className="flex justify-between">
              <span>Gelir</span>
              <span className="tabular-nums">{formatMoney(income)}</span>
            </div>
            <div className="flex justify-between">
              <span>Gider</span>
              <span className="tabular-nums">{formatMoney(expense)}</span>
            </div>
            <Badge tone={balanceTone(balance)} className="self-start">
              Bakiye : {formatMoney(balance)}
            </Badge>
          </CardContent>
        </Card>
      ))}
    </div>
  );
}

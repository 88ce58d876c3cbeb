import { Bar, BarChart, CartesianGrid, ResponsiveContainer, Tooltip, XAxis, YAxis } from 'recharts';
import { formatMoney } from '@/lib/format';

const COLLECTIONS = [
  { month: 'Eylül', amount: 184_250 },
  { month: 'Ekim', amount: 162_900.5 },
  { month: 'Kasım', amount: 171_430 },
  { month: 'Aralık', amount: 149_875.25 },
];

/** Monthly collections as bars: SVG, so it prints as sharp as the page around it. */
export default function ChartDemo() {
  return (
    <div className="h-56 w-full max-w-xl" data-demo="chart">
      <ResponsiveContainer>
        <BarChart data={COLLECTIONS} margin={{ left: 24 }}>
          <CartesianGrid strokeDasharray="3 3" vertical={false} />
          <XAxis dataKey="month" />
          <YAxis tickFormatter={(value: number) => formatMoney(value)} width={96} />
          <Tooltip formatter={(value) => formatMoney(Number(value))} />
          <Bar dataKey="amount" name="Tahsilat" fill="var(--color-primary, #2563eb)" isAnimationActive={false} />
        </BarChart>
      </ResponsiveContainer>
    </div>
  );
}

import { StatusCard, StatusText } from './status-card';

/** A route whose page has not arrived in this panel yet. */
export function PlaceholderCard({ title }: { title?: string }) {
  return (
    <StatusCard title="Bu sayfa taşınıyor">
      {title && <StatusText>{title}</StatusText>}
      <StatusText>Bu ekran yeni panele taşınıyor; kısa süre içinde burada olacak.</StatusText>
    </StatusCard>
  );
}

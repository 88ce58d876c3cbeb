import type { ReactNode } from 'react';

/** A sentence whose `**parts**` are shown bold; anything else is passed through as it is. */
export function RichMessage({ message }: { message: ReactNode }) {
  if (typeof message !== 'string') return <>{message}</>;
  const parts = message.split(/\*\*(.+?)\*\*/g);
  return <>{parts.map((part, index) => (index % 2 === 1 ? <strong key={index}>{part}</strong> : part))}</>;
}

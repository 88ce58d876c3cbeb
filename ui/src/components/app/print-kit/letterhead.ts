/** The institution as printed on its documents. */
export interface Letterhead {
  name: string;
  logo?: string;
  stamp?: string;
}

const addressOf = (value: unknown): string | undefined =>
  typeof value === 'string' && value.trim() !== '' ? value : undefined;

/** Letterhead of the signed-in user's company; none without a company. */
export function letterheadOf(company: unknown): Letterhead | null {
  if (typeof company !== 'object' || company === null) return null;
  const record = company as Record<string, unknown>;
  const letterhead: Letterhead = { name: typeof record.company_name === 'string' ? record.company_name : '' };
  const logo = addressOf(record.company_logo);
  const stamp = addressOf(record.stamp);
  if (logo) letterhead.logo = logo;
  if (stamp) letterhead.stamp = stamp;
  return letterhead;
}

import type { RegistrationField, Step } from './schema';

/** Which field (and step) a refusal of the service is about; the first matching pattern wins. */
const PATTERNS: readonly [pattern: string, field: RegistrationField, step: Step][] = [
  ['doğrulama kod', 'phone_code', 4],
  ['zaten mevcut', 'email', 1],
  ['email', 'email', 1],
  ['telefon', 'contact_phone', 1],
  ['web site', 'web_site', 2],
  ['vergi', 'tax_number', 2],
  ['firma adı', 'company_name', 2],
  ['davet kodu', 'invitation_code', 3],
  ['şifre', 'password', 3],
];

export interface RefusalTarget {
  field: RegistrationField;
  step: Step;
  /** The e-mail address is already registered. */
  existingAccount: boolean;
}

const fold = (text: string) => text.toLocaleLowerCase('tr-TR');

export function refusalTarget(message: string): RefusalTarget | null {
  const folded = fold(message);
  const match = PATTERNS.find(([pattern]) => folded.includes(fold(pattern)));
  if (!match) return null;
  return { field: match[1], step: match[2], existingAccount: match[0] === 'zaten mevcut' };
}

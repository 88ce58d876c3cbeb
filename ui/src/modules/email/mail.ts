// The inbox's rules: the folder entries, the active folder, the search criteria, the row marks, the recipient check
// and the texts of the send confirmation.
import type { MailFolder, MailRow } from './api';

// --- folders -----------------------------------------------------------------

export type FolderTone = 'success' | 'warning' | 'primary' | 'destructive';

export interface FolderEntry {
  key: string;
  label: string;
  path: string;
  /** Shown only when above zero. */
  count: number | null;
  tone: FolderTone;
}

const SPECIAL: readonly { key: string; flag: string; counter: 'unseen' | 'total'; tone: FolderTone }[] = [
  { key: 'important', flag: '\\Important', counter: 'unseen', tone: 'warning' },
  { key: 'starred', flag: '\\Flagged', counter: 'total', tone: 'warning' },
  { key: 'drafts', flag: '\\Drafts', counter: 'total', tone: 'warning' },
  { key: 'sent', flag: '\\Sent', counter: 'total', tone: 'primary' },
  { key: 'spam', flag: '\\Junk', counter: 'total', tone: 'destructive' },
  { key: 'trash', flag: '\\Trash', counter: 'total', tone: 'destructive' },
];

const counter = (folder: MailFolder, kind: 'unseen' | 'total'): number | null => {
  const value = folder.status?.messages?.[kind];
  return typeof value === 'number' && value > 0 ? value : null;
};

/** "Gelen Kutusu", then the first folder of each special use, in a fixed order. */
export function folderEntries(boxes: readonly MailFolder[]): FolderEntry[] {
  const entries: FolderEntry[] = [];
  const inbox = boxes.find((box) => box.name === 'INBOX');
  if (inbox) entries.push({ key: 'inbox', label: 'Gelen Kutusu', path: inbox.path, count: counter(inbox, 'unseen'), tone: 'success' });
  for (const special of SPECIAL) {
    const folder = boxes.find((box) => Array.isArray(box.attribs) && box.attribs.includes(special.flag));
    if (folder) entries.push({ key: special.key, label: folder.name, path: folder.path, count: counter(folder, special.counter), tone: special.tone });
  }
  return entries;
}

/** The route's folder, whatever encoding the address gave it; a failure keeps it as it is. */
export function activeBox(param: string | undefined): string {
  const box = param ?? 'inbox';
  try {
    return decodeURIComponent(encodeURIComponent(box));
  } catch {
    return box;
  }
}

export const isCurrentBox = (path: string, active: string): boolean =>
  path === active || (path.toUpperCase() === 'INBOX' && active.toUpperCase() === 'INBOX');

export const boxAddress = (path: string) => `/email/${encodeURIComponent(path)}`;

// --- criteria ----------------------------------------------------------------

export const ALL = '["ALL"]';
export type Criterion = unknown;

/** The criteria as an array; anything unreadable counts as everything. */
export function readCriteria(text: string): Criterion[] {
  try {
    const parsed: unknown = JSON.parse(text);
    return Array.isArray(parsed) ? parsed : ['ALL'];
  } catch {
    return ['ALL'];
  }
}

export const isUnfiltered = (text: string) => {
  const criteria = readCriteria(text);
  return criteria.length === 1 && criteria[0] === 'ALL';
};

export const hasKeyword = (text: string, keyword: 'FLAGGED' | 'UNSEEN') => readCriteria(text).includes(keyword);

/** "İşaretlenmiş" and "Okunmayanlar": on alone, or back to everything. */
export const toggleKeyword = (text: string, keyword: 'FLAGGED' | 'UNSEEN'): string => (hasKeyword(text, keyword) ? ALL : JSON.stringify([keyword]));

/** "Mail ara...": the first criterion kept, then sender or subject containing the text. */
export function searchCriteria(text: string, typed: string): string {
  const first = readCriteria(text)[0] ?? 'ALL';
  return JSON.stringify([first, ['OR', ['HEADER', 'FROM', typed], ['HEADER', 'SUBJECT', typed]]]);
}

// --- rows --------------------------------------------------------------------

const flagsOf = (row: Pick<MailRow, 'flag'>): string[] | null => (Array.isArray(row.flag) ? (row.flag as string[]) : null);

export function senderMarks(row: Pick<MailRow, 'flag' | 'from'>) {
  const flags = flagsOf(row);
  const text = row.from?.text ?? '';
  const cut = text.indexOf('<');
  return {
    unread: flags !== null && !flags.includes('Seen') && !flags.includes('Answered'),
    replied: flags?.includes('Answered') ?? false,
    flagged: flags?.includes('Flagged') ?? false,
    initial: text.charAt(0),
    name: (cut === -1 ? text : text.slice(0, cut)).trim(),
  };
}

// --- compose -----------------------------------------------------------------

/** Header fields lose their line breaks: a CR or LF could begin another header. */
export const stripLineBreaks = (text: string) => text.replace(/[\r\n]/g, '');

export const cleanRecipient = (text: string) => stripLineBreaks(text).replace(/^[ \t\f\r\n]+|[ \t\f\r\n]+$/g, '');

const LABEL = '[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?';
const RECIPIENT = new RegExp(`^[A-Za-z0-9.!#$%&'*+/=?^_\`{|}~-]+@${LABEL}(?:\\.${LABEL})*$`);

export const isRecipient = (text: string) => RECIPIENT.test(text);

/** The send question's parts, the bold ones marked. */
export function sendQuestion(from: string, to: string, cc: string, subject: string): { text: string; bold: boolean }[] {
  return [
    { text: from, bold: true },
    { text: ' hesabından ', bold: false },
    { text: to, bold: true },
    ...(cc ? [{ text: ' ve CC: ', bold: false }, { text: cc, bold: true }] : []),
    { text: ' adresine ', bold: false },
    { text: subject, bold: true },
    { text: ' konulu e-posta gönderilecek.', bold: false },
  ];
}

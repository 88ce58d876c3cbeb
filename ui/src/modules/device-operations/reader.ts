// Talking to a card reader on the school's network: its address from the name the service gives, its commands,
// its card-reading page, and the failure that means the reader cannot be reached.
import { DEFAULT_ERROR_MESSAGE, isApiError, plainHttpClient, toApiError, type Id } from '@/lib/api';

export const READER_OFFLINE = 'Cihazınız internete bağlı değil veya cihazınız ile aynı internete bağlı değilsiniz!';
export const READER_OFFLINE_MS = 7_000;
export const INVALID_READER_NAME = 'Cihazın ağ adı geçersiz.';

// A bare host name: labels of letters, digits and "-", joined by "."; no scheme, port, path or user part.
const LABEL = /^[a-z0-9](?:[a-z0-9-]{0,61}[a-z0-9])?$/i;

export function isReaderHostName(name: unknown): name is string {
  if (typeof name !== 'string' || name.length === 0 || name.length > 253) return false;
  const labels = (name.endsWith('.') ? name.slice(0, -1) : name).split('.');
  return labels.every((label) => LABEL.test(label));
}

export class ReaderNameError extends Error {
  constructor() {
    super(INVALID_READER_NAME);
    this.name = 'ReaderNameError';
  }
}

/** The reader's plain-HTTP address for a path; a name the service sent that is no bare host is refused. */
export function readerAddress(mdnsName: unknown, path: string): URL {
  if (!isReaderHostName(mdnsName)) throw new ReaderNameError();
  const url = new URL('http://reader.invalid/');
  url.hostname = mdnsName;
  url.pathname = path;
  return url;
}

export interface ReaderPerson {
  registrationId?: Id;
  employeeId?: Id;
  name: string;
}

/** The reader's own card-reading page with the person; a value that does not apply is the text "undefined". */
export function readerPageAddress(mdnsName: unknown, person: ReaderPerson): string {
  const url = readerAddress(mdnsName, '/');
  url.searchParams.set('id', person.registrationId === undefined ? 'undefined' : String(person.registrationId));
  url.searchParams.set('employee_id', person.employeeId === undefined ? 'undefined' : String(person.employeeId));
  url.searchParams.set('name_lastname', person.name);
  // URLSearchParams writes spaces as "+"; the reader reads percent-encoding.
  return url.href.replace(/\+/g, '%20');
}

export type ReaderCommand = 'update' | 'restart' | 'reset-internet';

export interface ReaderReply {
  status?: string;
  message?: string;
  [field: string]: unknown;
}

const COMMAND_HEADERS = {
  'Content-Type': 'application/json',
  'Access-Control-Allow-Origin': '*',
  'Access-Control-Allow-Methods': 'GET,PUT,POST,DELETE,PATCH,OPTIONS',
};

/** POSTs `{}` to the reader; a reply that is not an object counts as empty. */
export async function sendReaderCommand(mdnsName: unknown, command: ReaderCommand): Promise<ReaderReply> {
  const url = readerAddress(mdnsName, `/rfid/device/${command}`);
  try {
    const { data } = await plainHttpClient.post<unknown>(url.href, '{}', { headers: COMMAND_HEADERS, transformRequest: [(body: unknown) => body] });
    return typeof data === 'object' && data !== null && !Array.isArray(data) ? (data as ReaderReply) : {};
  } catch (error) {
    throw await toApiError(error);
  }
}

/** A request that never got an answer: the reader (or the service) is not reachable from here. */
export const isConnectionFailure = (error: unknown) =>
  isApiError(error) && error.status === undefined && (error.isNetwork || error.message === DEFAULT_ERROR_MESSAGE);

import { DEFAULT_IMPORT_TEXTS } from './texts';

/** Why a file could not be read, in the words the user is shown. */
export class ReadFailure extends Error {
  constructor(
    readonly kind: 'protected' | 'unreadable',
    message: string,
  ) {
    super(message);
    this.name = 'ReadFailure';
  }
}

export const PROTECTED_FILE_MESSAGE = DEFAULT_IMPORT_TEXTS.protectedFile;
export const UNREADABLE_FILE_MESSAGE = DEFAULT_IMPORT_TEXTS.unreadableFile;

/** The parser names encrypted packages either by their password or by their encryption. */
export function readFailureOf(error: unknown): ReadFailure {
  if (error instanceof ReadFailure) return error;
  const message = error instanceof Error ? error.message : String(error);
  return /password|encrypt/i.test(message)
    ? new ReadFailure('protected', PROTECTED_FILE_MESSAGE)
    : new ReadFailure('unreadable', UNREADABLE_FILE_MESSAGE);
}

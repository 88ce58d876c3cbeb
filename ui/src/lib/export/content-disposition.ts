// eslint-disable-next-line no-control-regex -- matching control characters is the point
const CONTROL = /[\u0000-\u001f\u007f]/g;

function lastPathPart(name: string): string {
  const parts = name.split(/[\\/]/);
  return parts[parts.length - 1] ?? '';
}

function percentDecoded(text: string): string | null {
  try {
    return decodeURIComponent(text);
  } catch {
    return null;
  }
}

/** A quoted value without its quotes and backslash escapes, or a token up to the next ";". */
function parameter(header: string, name: string): string | null {
  const pattern = new RegExp(`(?:^|;)\\s*${name}\\s*=\\s*(?:"((?:[^"\\\\]|\\\\.)*)"|([^;]*))`, 'i');
  const m = pattern.exec(header);
  if (!m) return null;
  return m[1] !== undefined ? m[1].replace(/\\(.)/g, '$1') : (m[2] ?? '').trim();
}

/** `filename*=UTF-8''…` (charset and language dropped, percent-decoded) wins over `filename`. */
function rawFileName(header: string): string | null {
  const extended = parameter(header, 'filename\\*');
  if (extended !== null) {
    const value = extended.replace(/^[^']*'[^']*'/, '');
    const decoded = percentDecoded(value);
    if (decoded) return decoded;
  }
  return parameter(header, 'filename');
}

/**
 * The file name a `Content-Disposition` header offers, reduced to a bare name: no quotes, no folders, no
 * control characters. null when it names none.
 */
export function fileNameFromContentDisposition(header: string | null | undefined): string | null {
  if (!header) return null;
  const raw = rawFileName(header);
  if (raw === null) return null;
  const name = lastPathPart(raw.replace(/^["']+|["']+$/g, '')).replace(CONTROL, '').trim();
  return name === '' || name === '.' || name === '..' ? null : name;
}

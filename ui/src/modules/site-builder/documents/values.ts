// The value kinds site documents are made of, with the messages the editors show.
import { isValidPagePath } from './addresses';
import { charCount, MESSAGES, type Checked } from './text';
import { checkInt, choice, flag, kind, object, text } from './schema';
import { cleanRichText } from './rich-text';

export const KIND_MESSAGES = {
  blockId: 'Geçersiz blok kimliği',
  anchor: 'Geçersiz çapa adı',
  colour: 'Renk #RRGGBB biçiminde olmalı',
  pagePath: 'Geçersiz sayfa yolu',
  link: 'Geçersiz bağlantı adresi',
  imageUrl: 'Görsel adresi https ile başlamalı',
} as const;

const BLOCK_ID = /^[A-Za-z][A-Za-z0-9]{0,39}-[A-Za-z0-9_-]{4,64}$/;
const ANCHOR = /^[a-z][a-z0-9-]{0,47}$/;
const COLOUR = /^#[0-9a-fA-F]{6}$/;
// White space, angle brackets, quotes, backquote, backslash and controls never belong in a stored address.
// eslint-disable-next-line no-control-regex -- controls are refused in links
const UNSAFE_IN_LINK = /[\s<>"'`\\\u0000-\u001f\u007f]/;
const MAX_LINK = 2048;

const pattern = (rule: RegExp, message: string) =>
  kind((input): Checked<string> =>
    typeof input === 'string' && rule.test(input) ? { value: input } : { error: message },
  );

export const blockId = pattern(BLOCK_ID, KIND_MESSAGES.blockId);
export const anchor = pattern(ANCHOR, KIND_MESSAGES.anchor);
export const colour = kind((input): Checked<string> =>
  typeof input === 'string' && COLOUR.test(input) ? { value: input.toLowerCase() } : { error: KIND_MESSAGES.colour },
);
export const pagePath = kind((input): Checked<string> =>
  typeof input === 'string' && isValidPagePath(input) ? { value: input } : { error: KIND_MESSAGES.pagePath },
);

const isLocalPath = (link: string) => link.startsWith('/') && !link.startsWith('//');

/** http(s) with a host and no user name or password in it. */
function isWebAddress(link: string, schemes: readonly string[]): boolean {
  const lower = link.toLowerCase();
  const scheme = schemes.find((s) => lower.startsWith(`${s}://`));
  if (!scheme) return false;
  const rest = link.slice(scheme.length + 3);
  const end = rest.search(/[/?#]/);
  const authority = end === -1 ? rest : rest.slice(0, end);
  return authority !== '' && !authority.includes('@');
}

function isMailto(link: string): boolean {
  if (!link.toLowerCase().startsWith('mailto:')) return false;
  const address = link.slice(7);
  const at = address.indexOf('@');
  if (at <= 0 || address.indexOf('@', at + 1) !== -1) return false;
  const domain = address.slice(at + 1);
  return domain.includes('.');
}

const TEL = /^tel:\+?[0-9]{7,15}$/i;

/** Trimmed link text when it is a safe link of the allowed forms, else null. */
export function checkLinkText(value: string, image = false): string | null {
  const link = value.trim();
  if (link === '' || charCount(link) > MAX_LINK || UNSAFE_IN_LINK.test(link)) return null;
  if (isLocalPath(link)) return link;
  if (image) return isWebAddress(link, ['https']) ? link : null;
  if (link.startsWith('#')) return ANCHOR.test(link.slice(1)) ? link : null;
  return isMailto(link) || TEL.test(link) || isWebAddress(link, ['http', 'https']) ? link : null;
}

const linkKind = (image: boolean, message: string) =>
  kind((input): Checked<string> => {
    const link = typeof input === 'string' ? checkLinkText(input, image) : null;
    return link === null ? { error: message } : { value: link };
  });

export const link = linkKind(false, KIND_MESSAGES.link);
export const imageUrl = linkKind(true, KIND_MESSAGES.imageUrl);

const dimension = kind((input): Checked<number | undefined> =>
  input == null ? { value: undefined } : checkInt(input, 1, 10000),
);

export const image = object({ url: imageUrl, alt: text(200), width: dimension, height: dimension }).transform(
  ({ width, height, ...rest }) => ({
    ...rest,
    ...(width === undefined ? {} : { width }),
    ...(height === undefined ? {} : { height }),
  }),
);

export const button = object({
  label: text(40, 1),
  href: link,
  variant: choice(['primary', 'secondary', 'ghost'], 'primary'),
  newTab: flag(false),
});

export const MAX_RICH_TEXT = 60000;

/** HTML cleaned on parse; over-long input is refused whole rather than cut. */
export const richText = kind((input): Checked<string> => {
  if (input === undefined) return { value: '' };
  if (typeof input !== 'string') return { error: MESSAGES.notText };
  const tooLong = { error: MESSAGES.tooLong(MAX_RICH_TEXT) };
  if (charCount(input) > MAX_RICH_TEXT) return tooLong;
  const cleaned = cleanRichText(input);
  // Cleaning can lengthen markup (b → strong): the stored value keeps within the limit too.
  return charCount(cleaned) > MAX_RICH_TEXT ? tooLong : { value: cleaned };
});

export const headingGroup = {
  eyebrow: text(60),
  title: text(120),
  subtitle: text(300),
  align: choice(['left', 'center'], 'center'),
};

// The service's address rule, which its side checks again in the same form.
// Letters are ASCII letters and the non-ASCII characters of the basic plane.
const U = '\\u00A0-\\uD7FF\\uF900-\\uFDCF\\uFDF0-\\uFFEF';
const ALNUM = `a-z0-9${U}`;
const ATEXT = `[${ALNUM}!#$%&'*+\\-/=?^_\`{|}~]+`;
const LOCAL = `(?:${ATEXT}(?:\\.${ATEXT})*|"(?:[^"\\\\\\r\\n]|\\\\.)*")`;
const LABEL = `[${ALNUM}](?:[${ALNUM}\\-_~]*[${ALNUM}])?`;
const EMAIL = new RegExp(`^${LOCAL}@(?:${LABEL}\\.)+[a-z${U}]+$`, 'i');

/** A dotted or quoted local part, and at least two domain labels, the last of letters only. */
export const isEmailAddress = (value: string): boolean => EMAIL.test(value);

import { CFB } from '@e965/xlsx';

type ZipEntry = { content: Uint8Array | number[] };

/** Rewrites parts of an XLSX package, the way a hand-crafted file would differ from a saved one. */
export function rewriteParts(xlsx: Uint8Array, parts: Record<string, (xml: string) => string>): Uint8Array {
  const zip = CFB.read(xlsx, { type: 'array' });
  for (const [path, rewrite] of Object.entries(parts)) {
    const entry = CFB.find(zip, `/${path}`) as ZipEntry | null;
    if (!entry) throw new Error(`no part ${path}`);
    entry.content = new TextEncoder().encode(rewrite(new TextDecoder().decode(new Uint8Array(entry.content))));
  }
  return new Uint8Array(CFB.write(zip, { fileType: 'zip', type: 'array' }) as ArrayLike<number>);
}

/** A compound document holding an encrypted package, as a password-protected XLSX is saved. */
export function encryptedPackageBytes(): Uint8Array {
  const container = CFB.utils.cfb_new();
  CFB.utils.cfb_add(container, 'EncryptionInfo', new Uint8Array([4, 0, 4, 0, 0x40, 0, 0, 0]));
  CFB.utils.cfb_add(container, 'EncryptedPackage', new Uint8Array(64));
  return new Uint8Array(CFB.write(container, { type: 'array' }) as ArrayLike<number>);
}


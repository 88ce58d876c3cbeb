import { readFileSync } from 'node:fs';
import { describe, expect, it } from 'vitest';
import { ROLE } from './keys';

// The sandbox checks these keys server-side; its catalogue is the one list both sides must agree on.
const catalogue = readFileSync(new URL('../../../../sandbox/src/permission_keys.cc', import.meta.url), 'utf8');

function sandboxKeys(source: string): string[] {
  const list = /AllPermissionKeys\(\)\s*\{[^{]*\{([^}]*)\}/.exec(source)?.[1] ?? '';
  return [...list.matchAll(/"([^"]+)"/g)].map((match) => match[1]!);
}

describe('ROLE', () => {
  it('holds exactly the permission keys the sandbox knows', () => {
    const keys = sandboxKeys(catalogue);
    expect(keys.length).toBeGreaterThan(0);
    expect(Object.values(ROLE).sort()).toEqual([...keys].sort());
  });

  it('names each key after its value', () => {
    for (const [name, key] of Object.entries(ROLE)) expect(key).toBe(`ROLE_${name}`);
  });
});

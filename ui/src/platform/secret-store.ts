/**
 * Per-tab secrets (the e-archive portal credentials). Held in memory only: they are gone on reload and never
 * reach the web view's storage, where anything on disk could read them in the clear.
 */
export interface SecretStore {
  get(name: string): string | null;
  set(name: string, value: string | null | undefined): void;
  clear(): void;
}

export function createSecretStore(): SecretStore {
  const values = new Map<string, string>();
  return {
    get: (name) => values.get(name) ?? null,
    set(name, value) {
      if (value) values.set(name, value);
      else values.delete(name);
    },
    clear: () => values.clear(),
  };
}

import { describe, expect, it } from 'vitest';
import { changedProfile, PROFILE_FIELDS } from './profile-sheet';

describe('the portal profile sheet', () => {
  it('replaces only the fields the user changed, keeping what the form does not show', () => {
    const loaded = { title: 'Bilge A.Ş.', city: 'İstanbul', street: null, extra: 'kalır' };
    const typed = Object.fromEntries(PROFILE_FIELDS.map(([name]) => [name, ''])) as Record<string, string>;
    Object.assign(typed, { title: 'Bilge A.Ş.', city: 'Ankara' });
    expect(changedProfile(loaded, typed)).toEqual({ title: 'Bilge A.Ş.', city: 'Ankara', street: null, extra: 'kalır' });
    expect(PROFILE_FIELDS).toHaveLength(21);
  });
});

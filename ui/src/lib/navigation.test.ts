import { describe, expect, it, vi } from 'vitest';
import { attachNavigator, currentLocation, navigateTo } from './navigation';

describe('navigation bridge', () => {
  it('remembers the last request until the router mounts, then goes straight through', () => {
    navigateTo('/a');
    navigateTo('/auth/login', { replace: true, state: { from: '/x' } });
    expect(currentLocation()).toBeNull();
    const navigate = vi.fn();
    const detach = attachNavigator({ navigate, location: () => ({ pathname: '/auth/login', search: '', hash: '' }) });
    expect(navigate.mock.calls).toEqual([['/auth/login', { replace: true, state: { from: '/x' } }]]);
    navigateTo('/b');
    expect(navigate).toHaveBeenLastCalledWith('/b', undefined);
    expect(currentLocation()).toEqual({ pathname: '/auth/login', search: '', hash: '' });
    detach();
    expect(currentLocation()).toBeNull();
  });
});

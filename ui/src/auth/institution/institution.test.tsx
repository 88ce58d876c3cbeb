// @vitest-environment jsdom
import { act, cleanup, renderHook } from '@testing-library/react';
import type { ReactNode } from 'react';
import { MemoryRouter } from 'react-router-dom';
import { afterEach, describe, expect, it } from 'vitest';
import { sessionStore } from '@/auth/session-store';
import { MenuProvider } from '@/layouts/menu/menu-context';
import { useInstitution } from './institution-context';
import { useBranchSwitcher } from '@/layouts/menu/use-branch-switcher';

const tokens = { access: { token: 't', expires: '' }, refresh: { token: 'r', expires: '' } };
const user = (fields: Record<string, unknown> = {}) => ({
  id: 7,
  company_id: 1,
  company: { id: 1, company_name: 'Kadıköy' },
  authorization_keys: ['ROLE_BRANCHES'],
  ...fields,
});

// Unmount first: behind the sign-in guard these hooks never see a signed-out store.
afterEach(() => {
  cleanup();
  sessionStore.clear();
});

describe('useInstitution', () => {
  it('keeps its object while the ids stay and replaces it when the company changes', () => {
    act(() => sessionStore.signIn({ tokens, user: user() }));
    const { result } = renderHook(() => useInstitution());
    const first = result.current;
    expect(first).toEqual({ companyId: 1, userId: 7 });

    act(() => sessionStore.setUser(user({ name: 'Ayşe' })));
    expect(result.current).toBe(first);

    act(() => sessionStore.setUser(user({ company_id: 2, company: { id: 2 } })));
    expect(result.current).toEqual({ companyId: 2, userId: 7 });
  });

  it('reads the active company record when asked to', () => {
    act(() => sessionStore.signIn({ tokens, user: user({ company_id: '1', company: { id: 1 } }) }));
    expect(renderHook(() => useInstitution()).result.current.companyId).toBe('1');
    expect(renderHook(() => useInstitution('company')).result.current.companyId).toBe(1);
  });
});

const inLayout = ({ children }: { children: ReactNode }) => (
  <MemoryRouter>
    <MenuProvider>{children}</MenuProvider>
  </MemoryRouter>
);

describe('useBranchSwitcher', () => {
  it('offers the branches of a user holding ROLE_BRANCHES, empty entries left out', () => {
    const branches = [{ id: 1, company_name: 'Kadıköy' }, null, {}, { id: '2', company_name: 'Çankaya' }];
    act(() => sessionStore.signIn({ tokens, user: user({ branches }) }));
    const { result } = renderHook(() => useBranchSwitcher(), { wrapper: inLayout });
    expect(result.current).toMatchObject({
      isAllowed: true,
      title: 'Şubeler',
      companyName: 'Kadıköy',
      activeId: 1,
      isSwitching: false,
      branches: [branches[0], branches[3]],
    });
    act(() => sessionStore.setPhase('switching'));
    expect(result.current.isSwitching).toBe(true);
  });

  it('is not allowed without ROLE_BRANCHES, and has no name or branches when the record lacks them', () => {
    act(() => sessionStore.signIn({ tokens, user: user({ authorization_keys: [], company: { id: 1 } }) }));
    const { result } = renderHook(() => useBranchSwitcher(), { wrapper: inLayout });
    expect(result.current).toMatchObject({ isAllowed: false, companyName: '', branches: [] });
  });
});

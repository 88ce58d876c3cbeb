import { useCallback, useMemo } from 'react';
import { useSession } from '@/auth/hooks';
import { useAppMenu } from './menu-context';
import type { EntityId } from '@/auth/session-record';
import { branchesOf, type BranchCompany } from '@/auth/institution/branches-of';
import { switchBranch } from '@/auth/institution/switch-branch';

export interface BranchSwitcherState {
  /** The user's filtered menu still offers "Şubeler" (the user holds `ROLE_BRANCHES`). */
  isAllowed: boolean;
  /** That entry's title. */
  title: string;
  /** The active company's name; empty when missing. */
  companyName: string;
  branches: BranchCompany[];
  activeId: EntityId | null;
  /** A switch is running; the branch entries are disabled meanwhile. */
  isSwitching: boolean;
  select: (branch: BranchCompany) => void;
}

const DEFAULT_TITLE = 'Şubeler';

/** What the user menu and the layouts' header switcher render. Only inside the app layout (it reads the menu). */
export function useBranchSwitcher(): BranchSwitcherState {
  const { user, phase } = useSession();
  const entry = useAppMenu().userEntries.find((candidate) => candidate.kind === 'branches');
  const branches = useMemo(() => branchesOf(user), [user]);
  const select = useCallback((branch: BranchCompany) => {
    switchBranch(branch).catch((error: unknown) => console.error(error));
  }, []);
  const companyName = user?.company.company_name;
  return {
    isAllowed: entry !== undefined,
    title: entry?.title ?? DEFAULT_TITLE,
    companyName: typeof companyName === 'string' ? companyName : '',
    branches,
    activeId: user?.company.id ?? null,
    isSwitching: phase === 'switching',
    select,
  };
}

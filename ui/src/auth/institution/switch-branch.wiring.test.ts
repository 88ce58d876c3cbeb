// @vitest-environment jsdom
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { sessionStore } from '@/auth/session-store';
import { connectSession } from '@/lib/api';
import { attachNavigator, type NavigateOptions } from '@/lib/navigation';
import { queryClient } from '@/lib/query-client';
import { platform } from '@/platform/platform';
import { switchBranch } from './switch-branch';
import { startTestService, testTokens as tokens } from './test-service';

// The service side of a switch: the new session's answer, then the re-read of its user.
const cankaya = { id: 2, company_name: 'Çankaya' };
const switched = { id: 7, company_id: 2, company: cankaya, authorization_keys: ['ROLE_DASHBOARD'] };
let service: Awaited<ReturnType<typeof startTestService>>;

beforeAll(async () => {
  service = await startTestService((request) => ({
    body: request.path.endsWith('/auth/change/branch') ? { tokens: tokens('yeni'), user: switched } : { ...switched, name: 'Ayşe' },
  }));
});
afterAll(() => service.stop());

describe('switchBranch in the app', () => {
  it('posts with the old token, empties the query cache and the secrets, re-reads the user and replaces the page with the dashboard', async () => {
    const disconnect = connectSession({ getAccessToken: () => sessionStore.get().tokens?.access.token ?? null, endSession: () => {} });
    const navigations: [string, NavigateOptions | undefined][] = [];
    const detach = attachNavigator({ navigate: (path, options) => navigations.push([path, options]), location: () => ({ pathname: '/periods', search: '', hash: '' }) });
    sessionStore.signIn({ tokens: tokens('eski'), user: { id: 7, company_id: 1, company: { id: 1 }, branches: [cankaya] } });
    queryClient.setQueryData(['periods', 'list', 1, {}], [{ id: 1 }]);
    platform.secretStore.set('earsiv', 'gizli');

    await switchBranch(cankaya);

    expect(service.seen.map(({ method, path, authorization }) => [method, path, authorization])).toEqual([
      ['POST', '/v1/auth/change/branch', 'Bearer eski'],
      ['GET', '/v1/company/list', 'Bearer yeni'],
    ]);
    expect(JSON.parse(service.seen[0]!.body)).toMatchObject({ id: 7, company_id: 2, company: cankaya });
    expect(queryClient.getQueryCache().getAll()).toHaveLength(0);
    expect(platform.secretStore.get('earsiv')).toBeNull();
    expect(sessionStore.get()).toMatchObject({ phase: 'ready', tokens: tokens('yeni'), user: { company_id: 2, name: 'Ayşe' } });
    expect(navigations).toEqual([['/dashboard', { replace: true }]]);
    detach();
    disconnect();
  });
});

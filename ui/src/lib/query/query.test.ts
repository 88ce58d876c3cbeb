import { afterEach, describe, expect, it, vi } from 'vitest';
import { CancelledError, QueryClient } from '@tanstack/react-query';
import { toast, type ToastT } from 'sonner';
import { ApiError, DEFAULT_ERROR_MESSAGE } from '@/lib/api';
import { createQueryClient } from './client';
import { compactParams, listKey, lookupKey } from './domains';
import { reportError, reportOperationError, shouldReport } from './error-report';
import { applyChange, defineChanges } from './change-effects';
import { changeEffectsOn } from './testing';

const toasts = () => toast.getToasts().filter((t): t is ToastT => !('dismiss' in t));
afterEach(() => {
  toast.dismiss();
});

const bearer = { headers: { Authorization: 'Bearer abc' } } as never;
const network = () => new ApiError({ isNetwork: true });

describe('which failures are reported', () => {
  it.each([
    ['a server refusal', new ApiError({ status: 422, message: 'Geçersiz' }), {}, true],
    ['anything else thrown', new Error('boom'), {}, true],
    ['a silenced failure', new ApiError({ status: 500 }), { silent: true }, false],
    ['a cancelled request', new ApiError({ isCanceled: true }), {}, false],
    ["the cache's own cancellation", new CancelledError(), {}, false],
    ['a 401 of the session token', new ApiError({ status: 401, config: bearer }), {}, false],
    ['a 401 of a sign-in call', new ApiError({ status: 401, config: { headers: { Authorization: 'Bearer abc' }, skipAuth: true } as never }), {}, true],
    ['a 401 of a request without a token', new ApiError({ status: 401, config: {} }), {}, true],
    ['a status listed silent', new ApiError({ status: 403 }), { silentStatus: [403] }, false],
    ['a status not listed', new ApiError({ status: 404 }), { silentStatus: [403] }, true],
    ['a network failure', network(), { silentStatus: [403] }, true],
  ])('%s: %s', (_name, error, options, expected) => {
    expect(shouldReport(error, options as never)).toBe(expected);
  });

  it('shows one toast per text, with the replacing text and duration', () => {
    expect(reportError(new ApiError({ status: 422, message: 'Geçersiz' }))).toBe('err:Geçersiz');
    reportError(new ApiError({ status: 409, message: 'Geçersiz' }));
    reportError(new ApiError({ status: 500 }), { errorMessage: 'Liste okunamadı', errorDuration: () => 8000 });
    reportError(new Error('iç ayrıntı'), { errorDuration: 1000 });
    expect(toasts().map((t) => [t.id, t.duration])).toEqual([
      ['err:Geçersiz', 3000],
      ['err:Liste okunamadı', 8000],
      [`err:${DEFAULT_ERROR_MESSAGE}`, 1000],
    ]);
    expect(reportError(new ApiError({ isCanceled: true }))).toBeUndefined();
  });
});

describe('the query client', () => {
  it('retries a read once only after a network failure, then reports it once', async () => {
    const client = createQueryClient();
    const read = vi.fn().mockRejectedValue(network());
    await client.fetchQuery({ queryKey: ['payments', 'list', 1, {}], queryFn: read, retryDelay: 0 }).catch(() => {});
    expect(read).toHaveBeenCalledTimes(2);
    expect(toasts().map((t) => t.id)).toEqual([`err:${DEFAULT_ERROR_MESSAGE}`]);

    const refused = vi.fn().mockRejectedValue(new ApiError({ status: 500, message: 'Sunucu hatası' }));
    await client.fetchQuery({ queryKey: ['payments', 'list', 1, { page: 2 }], queryFn: refused, retryDelay: 0 }).catch(() => {});
    expect(refused).toHaveBeenCalledTimes(1);
  });

  it('never repeats a change, reports it unless silenced, and marks the named prefixes stale on success', async () => {
    const client = createQueryClient();
    const write = vi.fn().mockRejectedValue(network());
    const failing = client.getMutationCache().build(client, { mutationFn: write });
    await failing.execute(undefined).catch(() => {});
    expect(write).toHaveBeenCalledTimes(1);
    expect(toasts()).toHaveLength(1);

    const silenced = client.getMutationCache().build(client, {
      mutationFn: () => Promise.reject(new ApiError({ status: 400, message: 'x' })),
      meta: { silent: true },
    });
    await silenced.execute(undefined).catch(() => {});
    expect(toasts()).toHaveLength(1);

    client.setQueryData(listKey('payments', 1, { page: 1 }), []);
    client.setQueryData(listKey('cashes', 1, {}), []);
    client.setQueryData(listKey('roles', 1, {}), []);
    const collect = client.getMutationCache().build(client, {
      mutationFn: () => Promise.resolve('ok'),
      meta: defineChanges({ collect: { refetch: [['payments'], ['cashes', 'list']] } }).meta('collect', 1),
    });
    await collect.execute(undefined);
    const stale = (key: readonly unknown[]) => client.getQueryState(key)?.isInvalidated;
    expect([stale(listKey('payments', 1, { page: 1 })), stale(listKey('cashes', 1, {})), stale(listKey('roles', 1, {}))])
      .toEqual([true, true, false]);
  });

  it('has the fixed defaults', () => {
    const { queries, mutations } = createQueryClient().getDefaultOptions();
    expect(queries).toMatchObject({ staleTime: 0, gcTime: 300_000, refetchOnWindowFocus: false, refetchOnReconnect: true, networkMode: 'always' });
    expect(mutations).toMatchObject({ networkMode: 'always', retry: false });
  });
});

describe('keys and invalidation by prefix', () => {
  it('builds keys domain, kind, company, parameters', () => {
    expect(listKey('payments', 7, { page: 1 })).toEqual(['payments', 'list', 7, { page: 1 }]);
    expect(lookupKey('classes', 7)).toEqual(['classes', 'lookup', 7]);
    expect(lookupKey('periods', 7, { user_id: 3 })).toEqual(['periods', 'lookup', 7, { user_id: 3 }]);
    expect(compactParams({ a: 1, b: null, c: undefined, d: '' })).toEqual({ a: 1, d: '' });
  });

  it('marks only keys under the prefix stale', async () => {
    const client = new QueryClient();
    const keys = [listKey('roles', 1, {}), lookupKey('roles', 1), listKey('payments', 1, {})] as const;
    for (const key of keys) client.setQueryData(key, []);
    await applyChange(client, { refetch: [['roles', 'list']] });
    expect(keys.map((key) => client.getQueryState(key)?.isInvalidated)).toEqual([true, false, false]);
    await applyChange(client, { stale: [['roles'], ['payments']] });
    expect(keys.map((key) => client.getQueryState(key)?.isInvalidated)).toEqual([true, true, true]);
  });
});

describe('change tables', () => {
  const changes = defineChanges({
    save: (companyId) => ({ refetch: [['roles', 'list', companyId]], stale: [['roles']] }),
    archive: { stale: [['payments']] },
  });
  const keys = { list: listKey('roles', 1, {}), otherList: listKey('roles', 2, {}), lookup: lookupKey('roles', 1), payments: listKey('payments', 1, {}) };

  it.each([
    ['save', { refetched: ['list'], staleOnly: ['lookup', 'otherList'] }],
    ['archive', { refetched: [], staleOnly: ['payments'] }],
  ] as const)('applies the change the variables pick (%s) through the mutation cache', async (which, expected) => {
    const meta = changes.meta((variables: { which: 'save' | 'archive' }) => variables.which, 1);
    expect(await changeEffectsOn(keys, { meta, variables: { which } })).toEqual(expected);
  });
});

describe('failures of dialog operations', () => {
  it('reports what no query or change decided on, and leaves their decisions alone', async () => {
    const client = createQueryClient();
    const silenced = new ApiError({ status: 409, message: 'Çakışma' });
    const change = client.getMutationCache().build(client, { mutationFn: () => Promise.reject(silenced), meta: { silent: true } });
    await change.execute(undefined).catch(() => {});
    expect(reportOperationError(silenced)).toBeUndefined();

    const reported = new ApiError({ status: 422, message: 'Eksik alan' });
    reportError(reported);
    expect(reportOperationError(reported)).toBeUndefined();

    expect(reportOperationError(new ApiError({ status: 500, message: 'Sunucu' }))).toBe('err:Sunucu');
    expect(reportOperationError(new ApiError({ isCanceled: true }))).toBeUndefined();
    const log = vi.spyOn(console, 'error').mockImplementation(() => {});
    expect(reportOperationError(new Error('Dosya okunamadı'))).toBe('err:Dosya okunamadı');
    expect(log).toHaveBeenCalledTimes(1);
    expect(toasts().map((t) => t.id)).toEqual(['err:Eksik alan', 'err:Sunucu', 'err:Dosya okunamadı']);
    log.mockRestore();
  });
});

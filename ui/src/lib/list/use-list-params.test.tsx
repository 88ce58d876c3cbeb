// @vitest-environment jsdom
import { act, render, renderHook } from '@testing-library/react';
import type { ReactNode } from 'react';
import { createMemoryRouter, MemoryRouter, RouterProvider, useLocation, useNavigate } from 'react-router-dom';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { type ListParams, useListParams, type UseListParamsOptions } from './use-list-params';

type Filters = { page: number; limit: number; sortBy: string; status: string; search: string };
const defaults: Filters = { page: 1, limit: 10, sortBy: '', status: '', search: '' };

function setup(options: Partial<UseListParamsOptions<Filters>> = {}, entry = '/list') {
  const wrapper = ({ children }: { children: ReactNode }) => <MemoryRouter initialEntries={[entry]}>{children}</MemoryRouter>;
  return renderHook(
    () => ({ list: useListParams({ defaults, ...options }), location: useLocation(), navigate: useNavigate() }),
    { wrapper },
  );
}

afterEach(() => {
  vi.useRealTimers();
});

describe('useListParams', () => {
  it('keeps the applied filter when the page changes, and applies the pending one with a new page size', () => {
    const { result } = setup();
    act(() => result.current.list.patch({ status: 'active' }));
    act(() => result.current.list.apply());
    act(() => result.current.list.set('status', 'passive'));
    expect(result.current.list.isDirty).toBe(true);

    act(() => result.current.list.setPage(3));
    expect(result.current.list.applied).toMatchObject({ page: 3, status: 'active' });
    expect(result.current.list.page).toBe(3);

    act(() => result.current.list.setLimit(50));
    expect(result.current.list.applied).toMatchObject({ page: 1, limit: 50, status: 'passive' });
    expect(result.current.list.isDirty).toBe(false);
  });

  it('keeps the applied object when nothing changed, so the caller reads again instead', () => {
    const { result } = setup();
    const before = result.current.list.applied;
    let changed = true;
    act(() => {
      changed = result.current.list.apply();
    });
    expect(changed).toBe(false);
    expect(result.current.list.applied).toBe(before);
    act(() => result.current.list.set('status', ''));
    expect(result.current.list.applied).toBe(before);
  });

  it('applies a debounced key once, 400 ms after the last change, from page 1', () => {
    vi.useFakeTimers();
    const { result } = setup({ debounceKeys: ['search'] });
    act(() => result.current.list.setPage(4));
    for (const text of ['A', 'Al', 'Ali']) {
      act(() => result.current.list.set('search', text));
      act(() => vi.advanceTimersByTime(399));
    }
    expect(result.current.list.applied).toMatchObject({ page: 4, search: '' });
    act(() => vi.advanceTimersByTime(1));
    expect(result.current.list.applied).toMatchObject({ page: 1, search: 'Ali' });
  });

  it('applies every non-debounced key at once in auto mode', () => {
    const { result } = setup({ apply: 'auto' });
    act(() => result.current.list.set('status', 'active'));
    expect(result.current.list.applied?.status).toBe('active');
  });

  it('applies nothing before the first explicit apply when asked', () => {
    const { result } = setup({ initialApply: false });
    expect([result.current.list.applied, result.current.list.isDirty]).toEqual([undefined, true]);
    act(() => result.current.list.setPage(2));
    expect(result.current.list.applied).toBeUndefined();
    act(() => result.current.list.apply());
    expect(result.current.list.applied).toMatchObject({ page: 1 });
  });

  it('resets both copies, and ignores paging setters for keys it does not have', () => {
    const { result } = renderHook(() => useListParams({ defaults: { status: 'a' }, resetValues: { status: '' } }), {
      wrapper: ({ children }) => <MemoryRouter>{children}</MemoryRouter>,
    });
    act(() => result.current.setPage(5));
    expect(result.current.pending).toEqual({ status: 'a' });
    expect([result.current.page, result.current.limit, result.current.sortBy]).toEqual([1, 10, '']);
    act(() => result.current.reset());
    expect([result.current.pending, result.current.applied]).toEqual([{ status: '' }, { status: '' }]);
  });

  it('reads the sort order as asc, desc or empty', () => {
    const { result } = setup();
    act(() => result.current.list.setSortBy('desc'));
    expect([result.current.list.sortBy, result.current.list.applied?.sortBy]).toEqual(['desc', 'desc']);
    act(() => result.current.list.set('sortBy', 'sideways'));
    expect(result.current.list.sortBy).toBe('');
  });
});

describe('useListParams with the address', () => {
  it('starts from the address, writes applied changes to it, and follows back and forward', async () => {
    const { result } = setup({ urlSync: ['page', 'status'], urlMode: 'push' }, '/list?page=3&status=active&tab=x');
    expect(result.current.list.applied).toMatchObject({ page: 3, status: 'active' });

    await act(async () => result.current.list.setPage(4));
    expect(result.current.location.search).toBe('?page=4&status=active&tab=x');
    await act(async () => result.current.list.set('status', ''));
    await act(async () => result.current.list.apply());
    expect(result.current.location.search).toBe('?tab=x');

    await act(async () => result.current.navigate(-1));
    expect(result.current.location.search).toBe('?page=4&status=active&tab=x');
    expect(result.current.list.applied).toMatchObject({ page: 4, status: 'active' });
    expect(result.current.list.pending).toMatchObject({ page: 4, status: 'active' });

    await act(async () => result.current.navigate(1));
    expect(result.current.list.applied).toMatchObject({ page: 1, status: '' });
    await act(async () => result.current.navigate(-1));
    // The first write replaced the entry it started from; reading the address back never writes it again.
    expect(result.current.list.applied).toMatchObject({ page: 4, status: 'active' });
    expect(result.current.location.search).toBe('?page=4&status=active&tab=x');
  });

  it('replaces the entry by default, and a link with none of the keys restores the defaults', async () => {
    const { result } = setup({ urlSync: true });
    await act(async () => result.current.list.setPage(2));
    await act(async () => result.current.list.setPage(3));
    expect(result.current.location.search).toBe('?page=3');
    await act(async () => result.current.navigate('/list?limit=20'));
    expect(result.current.list.applied).toMatchObject({ page: 1, limit: 20 });
  });

  it('follows a back pressed right after a write, before React rendered the written address', async () => {
    let list: ListParams<Filters> | undefined;
    function Probe() {
      list = useListParams({ defaults, urlSync: ['page'], urlMode: 'push' });
      return null;
    }
    const router = createMemoryRouter([{ path: '/list', element: <Probe /> }], { initialEntries: ['/list?page=3'] });
    render(<RouterProvider router={router} />);
    const step = (change: () => unknown) => act(async () => void (await change()));
    await step(() => list!.setPage(4));
    await step(() => list!.setPage(5));
    // Page 4 is last rendered as a history step, exactly as it will be rendered again after the back below.
    await step(() => router.navigate(-1));
    expect(list!.applied?.page).toBe(4);

    // The back lands in the same task as the write of page 5, before React renders that write.
    const stop = router.subscribe((state) => {
      if (state.location.search !== '?page=5') return;
      stop();
      void router.navigate(-1);
    });
    await step(() => list!.setPage(5));
    expect(router.state.location.search).toBe('?page=4');
    expect([list!.applied?.page, list!.pending.page]).toEqual([4, 4]);
    // Reading the address back wrote nothing: page 5 is still the entry forward.
    await step(() => router.navigate(1));
    expect(list!.applied?.page).toBe(5);
  });
});

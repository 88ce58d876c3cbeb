// @vitest-environment jsdom
import { act, renderHook } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { CLOCK_MS, useClock, useKeyedBody } from './hooks';

describe('roll-call hooks', () => {
  beforeEach(() => vi.useFakeTimers({ now: new Date(2026, 11, 21, 8, 39, 30) }));
  afterEach(() => vi.useRealTimers());

  it('reads the clock again every 60 seconds, not in between', () => {
    const { result, unmount } = renderHook(() => useClock());
    const first = result.current;
    act(() => void vi.advanceTimersByTime(CLOCK_MS - 1));
    expect(result.current).toBe(first);
    act(() => void vi.advanceTimersByTime(1));
    expect(result.current.getHours() * 60 + result.current.getMinutes()).toBe(8 * 60 + 40);
    unmount();
    expect(vi.getTimerCount()).toBe(0);
  });

  it('a body is keyed by its run: loading the same body again is a new run, clearing drops it', () => {
    const { result } = renderHook(() => useKeyedBody<{ day: string }>());
    expect(result.current.keyed).toBeUndefined();
    act(() => result.current.load({ day: 'a' }));
    act(() => result.current.load({ day: 'a' }));
    expect(result.current.keyed).toEqual({ body: { day: 'a' }, run: 2 });
    act(() => result.current.reload());
    expect(result.current.keyed?.run).toBe(3);
    act(() => result.current.clear());
    expect(result.current.keyed).toBeUndefined();
  });
});

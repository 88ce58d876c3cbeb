// @vitest-environment jsdom
import { act, renderHook } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { useCountdown } from './hooks';

describe('the identification countdown', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it('counts 10 down to 0 once a second and then calls back once', () => {
    const done = vi.fn();
    const { result } = renderHook(() => useCountdown(true, 10, done));
    expect(result.current).toBe(10);
    act(() => void vi.advanceTimersByTime(999));
    expect(result.current).toBe(10);
    act(() => void vi.advanceTimersByTime(1));
    expect(result.current).toBe(9);
    act(() => void vi.advanceTimersByTime(8000));
    expect([result.current, done.mock.calls.length]).toEqual([1, 0]);
    act(() => void vi.advanceTimersByTime(1000));
    expect([result.current, done.mock.calls.length]).toEqual([0, 1]);
    act(() => void vi.advanceTimersByTime(5000));
    expect(done).toHaveBeenCalledTimes(1);
    expect(vi.getTimerCount()).toBe(0);
  });

  it('calls the latest callback, and a new one does not restart the count', () => {
    const first = vi.fn();
    const latest = vi.fn();
    const { result, rerender } = renderHook(({ done }) => useCountdown(true, 3, done), { initialProps: { done: first } });
    act(() => void vi.advanceTimersByTime(2000));
    rerender({ done: latest });
    expect(result.current).toBe(1);
    act(() => void vi.advanceTimersByTime(1000));
    expect([first.mock.calls.length, latest.mock.calls.length]).toEqual([0, 1]);
  });

  it('does not run while stopped', () => {
    const done = vi.fn();
    renderHook(() => useCountdown(false, 10, done));
    act(() => void vi.advanceTimersByTime(20_000));
    expect(done).not.toHaveBeenCalled();
  });
});

import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createNavigationProgress } from './progress';

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe('navigation progress', () => {
  it('shows nothing for a page that renders within 120 ms', () => {
    const progress = createNavigationProgress();
    progress.navigated('k1');
    vi.advanceTimersByTime(100);
    progress.rendered('k1');
    vi.advanceTimersByTime(500);
    expect(progress.phase()).toBe('idle');
  });

  it('shows nothing when the page rendered before the navigation was seen', () => {
    const progress = createNavigationProgress();
    progress.rendered('k1');
    progress.navigated('k1');
    vi.advanceTimersByTime(500);
    expect(progress.phase()).toBe('idle');
  });

  it('starts after 120 ms of a page still loading and completes when it renders', () => {
    const progress = createNavigationProgress();
    progress.navigated('k1');
    vi.advanceTimersByTime(119);
    expect(progress.phase()).toBe('idle');
    vi.advanceTimersByTime(1);
    expect(progress.phase()).toBe('running');
    progress.rendered('k1');
    expect(progress.phase()).toBe('done');
    vi.advanceTimersByTime(300);
    expect(progress.phase()).toBe('idle');
  });

  it('follows the latest navigation: an older page rendering does not complete it', () => {
    const progress = createNavigationProgress();
    progress.navigated('k1');
    progress.navigated('k2');
    vi.advanceTimersByTime(150);
    progress.rendered('k1');
    expect(progress.phase()).toBe('running');
    progress.rendered('k2');
    expect(progress.phase()).toBe('done');
  });

  it('is not left running by a redirect: the target renders before its navigation is seen', () => {
    const progress = createNavigationProgress();
    progress.navigated('redirecting');
    progress.rendered('target');
    progress.navigated('target');
    vi.advanceTimersByTime(500);
    expect(progress.phase()).toBe('idle');
  });
});

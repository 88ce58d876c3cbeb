import { availableParallelism, loadavg } from 'node:os';

/**
 * How many test files run at once: the cores the machine has free, at least one, at most all but one (the
 * default). Several suites on one shared machine then queue instead of starving each other into timeouts.
 */
export function testWorkers(): number {
  const cores = availableParallelism();
  return Math.max(1, Math.min(cores - 1, Math.floor(cores - (loadavg()[0] ?? 0))));
}

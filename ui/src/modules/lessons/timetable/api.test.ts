import { QueryClient } from '@tanstack/react-query';
import { describe, expect, it } from 'vitest';
import { afterTimetableWrite, timetableKeys, timetableQueries, type TimetableApi } from './api';

describe('timetable query keys', () => {
  it('keys start with the domain, then the kind, then the company', () => {
    expect([timetableKeys.schedule(7), timetableKeys.history(7), timetableKeys.view(7), timetableKeys.people(7)]).toEqual([
      ['timetable', 'schedule', 7], ['timetable', 'history', 7], ['timetable', 'view', 7], ['timetable', 'people', 7],
    ]);
  });

  it('a write marks every view stale without reading it and reads the history again', async () => {
    let loads = 0;
    let histories = 0;
    const api = {
      load: async () => (loads++, { settings: {} }),
      history: async () => (histories++, []),
    } as unknown as TimetableApi;
    const client = new QueryClient();
    const queries = timetableQueries(api);
    await client.fetchQuery(queries.view(1));
    await client.fetchQuery(queries.view(2));
    await client.fetchQuery(queries.history(1));
    expect([loads, histories]).toEqual([2, 1]);

    await afterTimetableWrite(client, 1);
    expect(loads).toBe(2);
    expect(client.getQueryState(timetableKeys.view(1))?.isInvalidated).toBe(true);
    expect(client.getQueryState(timetableKeys.view(2))?.isInvalidated).toBe(true);
    expect(client.getQueryState(timetableKeys.history(1))?.isInvalidated).toBe(true);
  });
});

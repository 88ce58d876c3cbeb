import { QueryClient } from '@tanstack/react-query';
import { describe, expect, it } from 'vitest';
import { afterTimetableWrite, createTimetableApi, timetableKeys, timetableQueries, type TimetableApi } from './api';
import { emptyModel } from './storage';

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

describe('the save request', () => {
  function recording(answer: unknown) {
    const posts: { url: string; body: Record<string, unknown> }[] = [];
    const client = {
      post: async (url: string, body: Record<string, unknown>) => (posts.push({ url, body }), { data: answer }),
      get: async () => ({ data: null }),
    };
    return { posts, api: createTimetableApi(client as never) };
  }

  it('names the base revision and asks for notifications only when given', async () => {
    const plain = recording({ revision: '' });
    expect(await plain.api.save(3, emptyModel())).toEqual({ revision: null, notified: null });
    expect(Object.keys(plain.posts[0]!.body)).toEqual(['company_id', 'settings', 'timetables', 'teacher_settings']);
    const full = recording({ revision: '12', notified: 4 });
    expect(await full.api.save(3, emptyModel(), { baseRevision: '11', notify: true })).toEqual({ revision: '12', notified: 4 });
    expect(full.posts[0]).toMatchObject({ url: '/timetable/create-new', body: { company_id: 3, base_revision: '11', notify_changes: true } });
    expect((await recording({ revision: 'x', notified: -1 }).api.save(3, emptyModel())).notified).toBeNull();
  });
});

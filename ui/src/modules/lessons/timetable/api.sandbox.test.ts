import axios from 'axios';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { sandboxAvailable, startSandbox, type Sandbox } from '../../../../tests/browser/harness/sandbox';
import { createTimetableApi, type TimetableApi } from './api';
import { updatePlanItem } from './edits';
import { placeLesson } from './placement';
import { loadTimetable, revisionOf } from './storage';
import { directory, lesson, makeModel } from './test-fixtures';

// Runs when the sandbox binary has been built (sandbox/build.sh).
describe.skipIf(!sandboxAvailable())('timetable requests against the sandbox', () => {
  let sandbox: Sandbox | undefined;
  let api: TimetableApi;

  beforeAll(async () => {
    sandbox = await startSandbox();
    const login = await axios.post(`${sandbox.apiUrl}/auth/login`, { email: 'yonetici@demo.tarvona.test', password: 'Demo.Yonetici1' });
    const client = axios.create({ baseURL: sandbox.apiUrl, headers: { Authorization: `Bearer ${login.data.tokens.access.token}` } });
    api = createTimetableApi(client);
  }, 30_000);
  afterAll(() => sandbox?.stop());

  it('saves, reloads, refuses a stale revision, lists the history and restores a version', async () => {
    // The demo's saved timetable is the first version.
    expect(loadTimetable(await api.load(1)).empty).toBe(false);
    const base = makeModel({ rooms: [{ id: 'r1', name: 'Fen Laboratuvarı' }], sections: [{ key: '5-1', plan: [{ subject: 'Fizik', teacherId: '1', roomId: 'r1' }] }] });
    const model = placeLesson(base, directory, { sectionKey: '5-1', day: 1, period: 2 }, lesson('Fizik', '1')).model;

    const first = await api.save(1, model);
    expect(first).toEqual({ revision: expect.any(String), notified: null });
    const doc = await api.load(1);
    expect(revisionOf(doc)).toBe(first.revision);
    expect(loadTimetable(doc)).toMatchObject({ model, notes: [], empty: false });

    const edited = updatePlanItem(model, '5-1', 'p1', { subject: 'FİZİK' });
    const second = await api.save(1, edited, { baseRevision: first.revision, notify: true });
    expect(second.notified).toEqual(expect.any(Number));
    await expect(api.save(1, model, { baseRevision: first.revision })).rejects.toMatchObject({ response: { status: 409 } });

    const history = await api.history(1);
    expect(history).toHaveLength(2);
    const restored = await api.restore(1, history![0]!.id);
    expect(loadTimetable(restored).model).toEqual(model);
    expect(revisionOf(await api.load(1))).toBe(revisionOf(restored));
    expect((await api.history(1))!.length).toBe(3);

    const people = await api.people(1);
    expect(people.teachers.length).toBeGreaterThan(0);
    expect(people.me).toBeNull();
  });
});

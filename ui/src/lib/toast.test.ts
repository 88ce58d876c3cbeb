import { afterEach, describe, expect, it } from 'vitest';
import { toast, type ToastT } from 'sonner';
import { DEFAULT_ERROR_MESSAGE } from './api/api-error';
import { notify, TOAST_DURATION_MS } from './toast';

const live = () => toast.getToasts().filter((t): t is ToastT => !('dismiss' in t && t.dismiss));

afterEach(() => {
  notify.dismiss();
});

describe('notify', () => {
  it('shows each tone with the default duration and passes id and description', () => {
    notify.success('Kaydedildi', { description: 'Öğrenci eklendi' });
    notify.info('Bilgi', { id: 'x', duration: 5000 });
    const [success, info] = live();
    expect(success).toMatchObject({ type: 'success', title: 'Kaydedildi', duration: TOAST_DURATION_MS, description: 'Öğrenci eklendi' });
    expect(info).toMatchObject({ type: 'info', title: 'Bilgi', id: 'x', duration: 5000 });
  });

  it('shows nothing for an empty text, except an error, which falls back to the default text', () => {
    expect(notify.success('')).toBeUndefined();
    expect(notify.warning('   ')).toBeUndefined();
    expect(notify.info(null)).toBeUndefined();
    expect(live()).toHaveLength(0);
    expect(notify.error('')).toBe(`err:${DEFAULT_ERROR_MESSAGE}`);
    expect(live()[0]).toMatchObject({ type: 'error', title: DEFAULT_ERROR_MESSAGE });
  });

  it('gives error toasts the id err:<text>, so one text shows once', () => {
    notify.error('Kayıt bulunamadı');
    notify.error('Kayıt bulunamadı');
    notify.error('Başka', { id: 'own' });
    expect(live().map((t) => t.id)).toEqual(['err:Kayıt bulunamadı', 'own']);
  });
});

// What a save asks before it is sent, and what it says after.
import { isApiError } from '@/lib/api';

export type SaveStep =
  | { readonly kind: 'conflict' }
  | { readonly kind: 'confirm-errors'; readonly errors: number }
  | { readonly kind: 'confirm-notify' }
  | { readonly kind: 'send' };

export interface SaveState {
  /** A colleague saved since this editor loaded: saving is closed until a reload. */
  readonly conflict: boolean;
  readonly scheduleErrors: number;
  readonly notify: boolean;
}

/** The questions in order, then the request; during a conflict only the conflict dialog. */
export function saveSteps({ conflict, scheduleErrors, notify }: SaveState): SaveStep[] {
  if (conflict) return [{ kind: 'conflict' }];
  const steps: SaveStep[] = [];
  if (scheduleErrors > 0) steps.push({ kind: 'confirm-errors', errors: scheduleErrors });
  if (notify) steps.push({ kind: 'confirm-notify' });
  steps.push({ kind: 'send' });
  return steps;
}

export interface SavePossible {
  readonly loaded: boolean;
  readonly canEdit: boolean;
  readonly busy: boolean;
  readonly saving: boolean;
  readonly reloading: boolean;
}

export const canSave = (s: SavePossible): boolean => s.loaded && s.canEdit && !s.busy && !s.saving && !s.reloading;

export const ERRORS_QUESTION = {
  title: 'Hatalarla kaydedilsin mi?',
  message: (errors: number) =>
    `Programda ${errors} hata var (ör. öğretmen çakışması). Yine de kaydedebilirsiniz; öğrenciler ve öğretmenler programı bu hâliyle görür.`,
  confirmLabel: 'Yine de Kaydet',
};

export const NOTIFY_QUESTION = {
  title: 'Bildirim gönderilsin mi?',
  message:
    'Ders programı kaydedilecek ve programı değişen şubelerin öğrenci ve velilerinin telefonlarına “Ders programı güncellendi” bildirimi gönderilecek. Gönderilen bildirim geri alınamaz.',
  confirmLabel: 'Kaydet ve Bildirim Gönder',
};

/** The success text: plain, or by how many accounts were notified (null: the service cannot tell). */
export function savedMessage(notify: boolean, notified: number | null): string {
  if (!notify) return 'Ders programı kaydedildi';
  if (notified === null) return 'Ders programı kaydedildi. Bildirim gönderilemedi: sunucu bu özelliği henüz desteklemiyor.';
  if (notified === 0) return 'Ders programı kaydedildi. Bildirim gönderilmedi: programı değişen şube ya da bildirim alabilecek hesap yok.';
  return `Ders programı kaydedildi. ${notified} hesaba bildirim gönderildi.`;
}

export const CONFLICT_FALLBACK = 'Ders programı siz düzenlerken başka biri tarafından kaydedildi.';

/** A 409 is a conflict (with the service's message); anything else is not. */
export function conflictMessageOf(error: unknown): string | null {
  if (!isApiError(error) || error.status !== 409) return null;
  return error.message.trim() || CONFLICT_FALLBACK;
}

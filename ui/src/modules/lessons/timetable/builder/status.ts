// The finish step's check lines.
import type { Issue } from '../types';

/** "Plan denetimi: 2 hata, 1 uyarı." / "…: 1 uyarı." / "…: Sorun yok." */
export function checkLine(label: string, issues: readonly Issue[]): string {
  const errors = issues.filter((i) => i.severity === 'error').length;
  const warnings = issues.length - errors;
  const parts = [errors > 0 && `${errors} hata`, warnings > 0 && `${warnings} uyarı`].filter(Boolean);
  return `${label}: ${parts.length > 0 ? parts.join(', ') : 'Sorun yok'}.`;
}

/** The notes box of an opened document: derived plans counted once, then the other notes; none for derived days. */
export function loadNoteLines(notes: readonly { code: string; message: string }[]): string[] {
  const derived = notes.filter((n) => n.code === 'plan-derived').length;
  const lines = derived > 0 ? [`${derived} şubenin ders planı mevcut programdan türetildi. Ders Planı adımında gözden geçirin.`] : [];
  return [...lines, ...notes.filter((n) => n.code !== 'plan-derived' && n.code !== 'work-days-derived').map((n) => n.message)];
}

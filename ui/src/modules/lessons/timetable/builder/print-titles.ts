// Print job titles (also the suggested PDF names) and page counts.
export type PrintKind = 'branch' | 'teacher' | 'room';

/** Path separators and characters file systems refuse become "-", so a name stays one file name. */
export function cleanFileName(name: string): string {
  const visible = [...name].map((c) => (c.charCodeAt(0) < 0x20 ? '-' : c)).join('');
  return visible
    .replace(/[/\\:*?"<>|]+/g, '-')
    .replace(/-{2,}/g, '-')
    .replace(/\s+/g, ' ')
    .trim();
}

const PREFIX: Record<PrintKind, string> = { branch: 'Ders_Programı_', teacher: 'Ders_Programı_', room: 'Derslik_Programı_' };
const ALL: Record<PrintKind, string> = { branch: 'Bütün_Şubeler', teacher: 'Bütün_Öğretmenler', room: 'Bütün_Derslikler' };

/** "Ders_Programı_<branch>" and the like for one page; "…_Bütün_Şubeler" and the like for all. */
export function printTitle(kind: PrintKind, name: string | null): string {
  return PREFIX[kind] + (name === null ? ALL[kind] : cleanFileName(name));
}

export const ALL_LABEL: Record<PrintKind, (pages: number) => string> = {
  branch: (n) => `Bütün Şubeleri Yazdır (${n} sayfa)`,
  teacher: (n) => `Bütün Öğretmenleri Yazdır (${n} sayfa)`,
  room: (n) => `Bütün Derslikleri Yazdır (${n} sayfa)`,
};

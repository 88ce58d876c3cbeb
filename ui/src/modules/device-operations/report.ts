// The tap report's checks and file name.
export function reportCheck(start: string, end: string): string | null {
  if (!start || !end) return 'Lütfen başlangıç ve bitiş tarihlerini seçin';
  if (start > end) return 'Başlangıç tarihi bitiş tarihinden sonra olamaz';
  return null;
}

export const reportFileName = (today: string) => `device-detailed-report-${today}.xlsx`;

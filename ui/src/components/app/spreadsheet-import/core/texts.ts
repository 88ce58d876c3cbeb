/** The wizard's texts; a module may override any of them key by key. `{max}`, `{name}`, `{header}`, `{n}` are filled in. */
export const DEFAULT_IMPORT_TEXTS = {
  uploadTitle: 'Öğrenci Verilerini Yükle',
  expectedDataTitle: 'Beklenen veriler:',
  expectedDataNote: '(Sonraki adımlarda sütunları yeniden adlandırabilir veya kaldırabilirsiniz)',
  tooManyRecords: "Çok fazla kayıt var. {max}'a kadar izin veriliyor",
  dropZoneHint: 'İzin verilen dosya tipleri: .xlsx, .xls or .csv',
  rejectedFile: 'Yükleme reddedildi',
  fileButton: 'Dosya Seç',
  parsing: 'İşleniyor...',
  sheetChoiceTitle: 'Kullanılacak sheet seçin',
  next: 'İleri',
  back: 'Geri',
  headerStepTitle: 'Başlık satırını seçin',
  matchStepTitle: 'Sütunları Eşleştir',
  yourTable: 'Tablonuz',
  result: 'Sonuç',
  fieldSelectPlaceholder: 'Sütun seç...',
  ignoredColumn: 'Sütun yoksayıldı',
  optionSelectPlaceholder: 'Seç...',
  matched: 'Eşleşenler',
  unmatched: 'Eşleşmeyenler',
  duplicateFieldTitle: 'Başka bir sütunun seçimi kaldırıldı',
  duplicateFieldDescription: 'Sütunlar kopyalanamaz',
  validateStepTitle: 'Verileri doğrula',
  finish: 'Onayla',
  noRows: 'Veri bulunamadı',
  noErroneousRows: 'Hata içeren veri yok',
  discardSelected: 'Seçili satırları sil',
  errorsOnlySwitch: 'Yalnızca hatalı satırları göster',
  closeConfirmTitle: 'İçe Aktarma Akışını Kapat',
  closeConfirmMessage: 'Emin misin? Mevcut bilgileriniz kaydedilmeyecektir.',
  closeConfirmAccept: 'Akışı Kapat',
  closeConfirmCancel: 'İptal',
  invalidRowsTitle: 'Hatalar algılandı',
  invalidRowsMessage: 'Hala hata içeren bazı satırlar var. Hatalı satırlar gönderilirken dikkate alınmayacaktır.',
  invalidRowsBlockedMessage: 'Hala hata içeren bazı satırlar var.',
  invalidRowsAccept: 'Gönder',
  invalidRowsCancel: 'İptal',
  submitErrorTitle: 'Hata',
  submitErrorMessage: 'Veri gönderilirken bir hata oluştu',
  unmatchedRequiredTitle: 'Tüm sütunlar eşleşmedi',
  unmatchedRequiredMessage: 'Eşleştirilmeyen veya göz ardı edilen gerekli sütunlar var. Devam etmek istiyor musun?',
  unmatchedRequiredListTitle: 'Sütunlar eşleşmiyor:',
  unmatchedRequiredAccept: 'Devam Et',
  unmatchedRequiredCancel: 'İptal',
  errorToastTitle: 'Hata',
  noFile: 'Lütfen bir dosya seçin.',
  unreadableFile: 'Dosya okunamadı. Dosyanın bozuk olmadığından emin olun.',
  protectedFile: 'Parola korumalı dosyalar okunamaz.',
  rejectedFileType: 'Dosya tipi .xlsx, .xls veya .csv olmalı',
  rejectedFileCount: 'Tek bir dosya seçilebilir',
  ignoreColumn: 'Sütunu yoksay: {header}',
  restoreColumn: 'Sütunu geri al: {header}',
  headerRowLabel: 'Satır {n}',
  stepsTitle: 'Adımlar',
  stepLine: 'Adım {n} / {total}: {title}',
  typeText: 'Text',
  typeOptions: 'Options',
  typeBoolean: 'Boolean',
};

export type ImportTexts = typeof DEFAULT_IMPORT_TEXTS;
export type ImportTextKey = keyof ImportTexts;

export function mergeImportTexts(overrides?: Partial<ImportTexts>): ImportTexts {
  const merged = { ...DEFAULT_IMPORT_TEXTS };
  if (!overrides) return merged;
  for (const key of Object.keys(DEFAULT_IMPORT_TEXTS) as ImportTextKey[]) {
    const text = overrides[key];
    if (typeof text === 'string') merged[key] = text;
  }
  return merged;
}

/** Fills `{name}` placeholders; unknown placeholders stay as written. */
export function fillText(template: string, values: Readonly<Record<string, string | number>>): string {
  return template.replace(/\{(\w+)\}/g, (whole, name: string) =>
    Object.hasOwn(values, name) ? String(values[name]) : whole,
  );
}

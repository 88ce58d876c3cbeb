import { AxiosHeaders } from 'axios';
import { describe, expect, it, vi } from 'vitest';
import { ApiError } from '@/lib/api';
import type { SpreadsheetFile } from '../core/read-session';
import { studentFields } from '../core/testing/fields';
import { fileOf, windows1254, workbookBytes, type FixtureCell } from '../core/testing/fixtures';
import type { ImportResult } from '../core/types';
import { emptyRowsText, ImportWizard, visibleRows, type ImportWizardOptions } from './import-wizard';
import type { WizardNotice } from './wizard-state';

function setup(overrides: Partial<ImportWizardOptions> = {}) {
  const notices: WizardNotice[] = [];
  const submitted: Array<[ImportResult, File]> = [];
  const onClose = vi.fn();
  const wizard = new ImportWizard({
    fields: studentFields,
    maxRecords: 2000,
    notify: (notice) => notices.push(notice),
    onSubmit: async (result, file) => {
      submitted.push([result, file]);
    },
    onClose,
    ...overrides,
  });
  return { wizard, notices, submitted, onClose, state: () => wizard.getState() };
}

const csvFile = (text: string) => fileOf(windows1254(text), 'ogrenciler.csv');
const xlsxFile = (sheets: Record<string, FixtureCell[][]>) => fileOf(workbookBytes(sheets), 'ogrenciler.xlsx');

const STUDENTS = 'Kayıt listesi;;\nTC Kimlik No;Adı Soyadı;Sınıfı;Bildirim İzinleri\n111;Şule Işık;8;yes\n111;Ömer;9;no\n222;;10;true\n';

describe('the import wizard', () => {
  it('walks a CSV file through all four steps, fixes a cell and submits', async () => {
    const { wizard, notices, submitted, onClose, state } = setup();
    const file = csvFile(STUDENTS);
    await wizard.chooseFiles([file]);
    // One sheet: the wizard goes on by itself, the first row preselected as header.
    expect(state()).toMatchObject({ step: 'header', headerIndex: 0, reading: false });
    expect(state().sheetRows[1]).toEqual(['TC Kimlik No', 'Adı Soyadı', 'Sınıfı', 'Bildirim İzinleri']);
    wizard.selectHeaderRow(1);
    await wizard.next();
    expect(state().step).toBe('match');
    expect(state().columns.map((column) => column.type)).toEqual(['matched', 'matched', 'matchedSelect', 'matchedCheckbox']);
    wizard.chooseOption(2, '10', 19);
    expect(state().columns[2]!.type).toBe('matchedSelectOptions');

    await wizard.next();
    expect(state().step).toBe('validate');
    const [first, second, third] = state().rows;
    expect({ ...first!.values }).toEqual({ identity: '111', name_lastname: 'Şule Işık', class: 18, notification_permission: true });
    expect(first!.errors?.identity?.message).toBe('T.C kimlik numaraları benzersiz olmalı');
    expect(third!.errors?.name_lastname?.message).toBe('Adı soyadı bilgisi zorunlu');

    wizard.setErrorsOnly(true);
    expect(visibleRows(state())).toHaveLength(3);
    wizard.editCell(second!.id, 'identity', '333');
    wizard.editCell(third!.id, 'name_lastname', 'Can Öz');
    expect(visibleRows(state())).toEqual([]);
    expect(emptyRowsText(state(), wizard.texts)).toBe('Hata içeren veri yok');

    await wizard.next();
    expect(state().confirm).toBeNull();
    expect(submitted).toHaveLength(1);
    const [result, sentFile] = submitted[0]!;
    expect(sentFile).toBe(file);
    expect(result.invalidData).toEqual([]);
    expect(result.validData.map((row) => row.identity)).toEqual(['111', '333', '222']);
    expect(onClose).toHaveBeenCalledOnce();
    expect(state().step).toBe('upload');
    expect(notices).toEqual([]);
  });

  it('lets the user pick the sheet of a workbook and checks its size', async () => {
    const many = [['TC Kimlik No'], ...Array.from({ length: 2001 }, (_, i) => [i])];
    const { wizard, notices, state } = setup();
    await wizard.chooseFiles([xlsxFile({ Büyük: many, Küçük: [['Adı Soyadı'], ['Ali']] })]);
    expect(state()).toMatchObject({ step: 'upload', sheetNames: ['Büyük', 'Küçük'], sheetName: 'Büyük' });
    await wizard.next();
    expect(notices).toEqual([{ tone: 'error', title: "Çok fazla kayıt var. 2000'a kadar izin veriliyor" }]);
    expect(state().step).toBe('upload');
    wizard.chooseSheet('Küçük');
    await wizard.next();
    expect(state()).toMatchObject({ step: 'header', sheetRows: [['Adı Soyadı'], ['Ali']] });
  });

  it('refuses to go on without a file and reports refused or unreadable files', async () => {
    const { wizard, notices, state } = setup();
    await wizard.next();
    await wizard.chooseFiles([new File(['x'], 'rapor.pdf')]);
    await wizard.chooseFiles([fileOf(new Uint8Array([0x50, 0x4b, 0x03, 0x04, 0]), 'bozuk.xlsx')]);
    expect(notices).toEqual([
      { tone: 'error', title: 'Lütfen bir dosya seçin.' },
      { tone: 'error', title: 'rapor.pdf Yükleme reddedildi', description: 'Dosya tipi .xlsx, .xls veya .csv olmalı' },
      { tone: 'error', title: 'Hata', description: 'Dosya okunamadı. Dosyanın bozuk olmadığından emin olun.' },
    ]);
    expect(state()).toMatchObject({ file: null, reading: false, step: 'upload' });
  });

  it('keeps only the newest of two files chosen while the first is still read', async () => {
    const opened: Array<(file: SpreadsheetFile) => void> = [];
    const closed: string[] = [];
    const fake = (name: string): SpreadsheetFile => ({
      sheetNames: [name, 'ikinci'],
      sheet: () => ({ name, usedRowSpan: 1 }),
      rows: async () => [[name]],
      close: () => closed.push(name),
    });
    const { wizard, state } = setup({ openFile: () => new Promise((resolve) => opened.push(resolve)) });
    const first = wizard.chooseFiles([new File(['a'], 'a.csv')]);
    const second = wizard.chooseFiles([new File(['b'], 'b.csv')]);
    opened[1]!(fake('yeni'));
    await second;
    opened[0]!(fake('eski'));
    await first;
    expect(state()).toMatchObject({ sheetNames: ['yeni', 'ikinci'], reading: false });
    expect(state().file!.name).toBe('b.csv');
    expect(closed).toEqual(['eski']);
  });

  it('asks before going on without required columns, or blocks when invalid data is not allowed', async () => {
    const file = csvFile('Adı Soyadı;Not\nAli;x\n');
    const asking = setup();
    await asking.wizard.chooseFiles([file]);
    await asking.wizard.next();
    await asking.wizard.next();
    const confirm = asking.state().confirm;
    expect(confirm).toMatchObject({ kind: 'unmatchedRequired', tone: 'primary', title: 'Tüm sütunlar eşleşmedi', listTitle: 'Sütunlar eşleşmiyor:', confirmLabel: 'Devam Et' });
    expect(confirm?.kind === 'unmatchedRequired' && confirm.fields.map((field) => field.label)).toEqual(['TC Kimlik No', 'Sınıfı']);
    asking.wizard.cancelConfirm();
    expect(asking.state()).toMatchObject({ step: 'match', confirm: null });
    await asking.wizard.next();
    await asking.wizard.acceptConfirm();
    expect(asking.state().step).toBe('validate');

    const strict = setup({ settings: { allowInvalidSubmit: false } });
    await strict.wizard.chooseFiles([file]);
    await strict.wizard.next();
    await strict.wizard.next();
    expect(strict.state()).toMatchObject({ step: 'match', confirm: null });
    expect(strict.notices).toEqual([
      {
        tone: 'error',
        title: 'Tüm sütunlar eşleşmedi',
        description: 'Eşleştirilmeyen veya göz ardı edilen gerekli sütunlar var. Devam etmek istiyor musun? Sütunlar eşleşmiyor: TC Kimlik No, Sınıfı',
      },
    ]);
  });

  it('sends invalid rows apart after "Gönder", and blocks them when not allowed', async () => {
    const asking = setup();
    await asking.wizard.chooseFiles([csvFile(STUDENTS)]);
    asking.wizard.selectHeaderRow(1);
    await asking.wizard.next();
    await asking.wizard.next();
    await asking.wizard.next();
    expect(asking.state().confirm).toMatchObject({ kind: 'invalidRows', title: 'Hatalar algılandı', confirmLabel: 'Gönder' });
    await asking.wizard.acceptConfirm();
    const [result] = asking.submitted[0]!;
    expect(result.validData).toEqual([]);
    expect(result.invalidData).toHaveLength(3);
    expect(result.all.map((row) => Object.keys(row.__errors ?? {}))).toEqual([['identity'], ['identity'], ['name_lastname', 'class']]);

    const strict = setup({ settings: { allowInvalidSubmit: false } });
    await strict.wizard.chooseFiles([csvFile(STUDENTS)]);
    strict.wizard.selectHeaderRow(1);
    await strict.wizard.next();
    await strict.wizard.next();
    await strict.wizard.next();
    expect(strict.submitted).toEqual([]);
    expect(strict.notices).toEqual([{ tone: 'error', title: 'Hatalar algılandı', description: 'Hala hata içeren bazı satırlar var.' }]);
  });

  it.each([
    ['a plain failure with its message', new Error('Sunucu meşgul'), { description: 'Sunucu meşgul' }],
    ['a failure without a message', new Error(''), { description: 'Veri gönderilirken bir hata oluştu' }],
    ['an API failure, under the id of the general report', new ApiError({ message: 'Yetkiniz yok', status: 403 }), { description: 'Yetkiniz yok', id: 'err:Yetkiniz yok' }],
  ])('stays open with every edit after %s', async (_, error, expected) => {
    const { wizard, notices, onClose, state } = setup({ onSubmit: () => Promise.reject(error) });
    await wizard.chooseFiles([csvFile('TC Kimlik No;Adı Soyadı;Sınıfı\n1;Ali;8\n')]);
    await wizard.next();
    await wizard.next();
    wizard.editCell(state().rows[0]!.id, 'name_lastname', 'Ali Veli');
    await wizard.next();
    expect(notices).toEqual([{ tone: 'error', title: 'Hata', ...expected }]);
    expect(onClose).not.toHaveBeenCalled();
    expect(state()).toMatchObject({ step: 'validate', submitting: false });
    expect(state().rows[0]!.values.name_lastname).toBe('Ali Veli');
  });

  it.each([
    ['a cancelled call', new ApiError({ isCanceled: true })],
    ['the session token refused', new ApiError({ status: 401, message: 'Oturum sona erdi', config: { headers: new AxiosHeaders({ Authorization: 'Bearer t' }) } })],
  ])('shows no toast of its own for %s and stays open', async (_, error) => {
    const { wizard, notices, onClose, state } = setup({ onSubmit: () => Promise.reject(error) });
    await wizard.chooseFiles([csvFile('TC Kimlik No;Adı Soyadı;Sınıfı\n1;Ali;8\n')]);
    await wizard.next();
    await wizard.next();
    await wizard.next();
    expect(notices).toEqual([]);
    expect(onClose).not.toHaveBeenCalled();
    expect(state()).toMatchObject({ step: 'validate', submitting: false });
  });

  it('closes only after the close question is accepted', async () => {
    const { wizard, onClose, state } = setup();
    await wizard.chooseFiles([csvFile(STUDENTS)]);
    wizard.requestClose();
    expect(state().confirm).toMatchObject({ kind: 'close', tone: 'destructive', title: 'İçe Aktarma Akışını Kapat', confirmLabel: 'Akışı Kapat', cancelLabel: 'İptal' });
    wizard.cancelConfirm();
    expect(onClose).not.toHaveBeenCalled();
    wizard.requestClose();
    await wizard.acceptConfirm();
    expect(onClose).toHaveBeenCalledOnce();
    expect(state()).toMatchObject({ step: 'upload', file: null, sheetRows: [] });
  });

  it('recomputes what a step produces when it is left again', async () => {
    const { wizard, notices, state } = setup();
    await wizard.chooseFiles([csvFile(STUDENTS)]);
    wizard.selectHeaderRow(1);
    await wizard.next();
    wizard.chooseField(3, 'name_lastname');
    expect(notices).toEqual([{ tone: 'warning', title: 'Başka bir sütunun seçimi kaldırıldı', description: 'Sütunlar kopyalanamaz' }]);
    expect(state().columns[1]!.type).toBe('empty');
    await wizard.next();
    await wizard.acceptConfirm();
    wizard.toggleRow(state().rows[0]!.id);
    wizard.setErrorsOnly(true);

    wizard.goTo('match');
    wizard.goTo('validate');
    expect(state().step).toBe('match');
    wizard.ignoreColumn(3);
    wizard.restoreColumn(3);
    wizard.chooseField(1, 'name_lastname');
    await wizard.next();
    expect(state()).toMatchObject({ step: 'validate', errorsOnly: false, selection: new Set() });
    expect(state().rows[0]!.values.name_lastname).toBe('Şule Işık');

    wizard.back();
    wizard.back();
    expect(state().step).toBe('header');
    wizard.back();
    await wizard.next();
    expect(state()).toMatchObject({ step: 'header', headerIndex: 0 });
  });

  it('discards the selected rows and validates the rest again', async () => {
    const { wizard, state } = setup();
    await wizard.chooseFiles([csvFile(STUDENTS)]);
    wizard.selectHeaderRow(1);
    await wizard.next();
    await wizard.next();
    wizard.setSelection([state().rows[0]!.id, state().rows[2]!.id]);
    wizard.discardSelected();
    expect(state().rows).toHaveLength(1);
    expect(state().rows[0]!.errors).toBeNull();
    expect(state().selection.size).toBe(0);
    wizard.setSelection(state().rows.map((row) => row.id));
    wizard.discardSelected();
    expect(emptyRowsText(state(), wizard.texts)).toBe('Veri bulunamadı');
  });
});

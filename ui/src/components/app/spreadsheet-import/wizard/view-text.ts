import { fillText, type ImportTexts } from '../core/texts';
import type { ColumnState, ImportField } from '../core/types';
import { stepNumber, WIZARD_STEPS, type WizardStep } from './wizard-state';

/** Spreadsheet column letters: A … Z, AA, AB, … */
export function columnLetters(index: number): string {
  let letters = '';
  for (let n = index + 1; n > 0; n = Math.floor((n - 1) / 26)) letters = String.fromCharCode(65 + ((n - 1) % 26)) + letters;
  return letters;
}

/** What the expected-data table shows under a field: its example, else the kind of value it takes. */
export function exampleText(field: ImportField, texts: ImportTexts): string {
  if (field.example !== undefined) return field.example;
  switch (field.fieldType.type) {
    case 'checkbox':
      return texts.typeBoolean;
    case 'select':
      return texts.typeOptions;
    case 'input':
      return texts.typeText;
  }
}

export function stepTitle(step: WizardStep, texts: ImportTexts): string {
  const titles: Record<WizardStep, string> = {
    upload: texts.uploadTitle,
    header: texts.headerStepTitle,
    match: texts.matchStepTitle,
    validate: texts.validateStepTitle,
  };
  return titles[step];
}

/** The step line of narrow screens: "Adım 2 / 4: Başlık satırını seçin". */
export function stepLine(step: WizardStep, texts: ImportTexts): string {
  return fillText(texts.stepLine, { n: stepNumber(step), total: WIZARD_STEPS.length, title: stepTitle(step, texts) });
}

/** A column shows the success mark once nothing about it is left open. */
export function isColumnSettled(column: ColumnState): boolean {
  return column.type === 'matched' || column.type === 'matchedCheckbox' || column.type === 'matchedSelectOptions';
}

/** The line over a select column's options: "Eşleşenler Sınıfı (2 Eşleşmeyenler)". */
export function optionSummary(column: ColumnState, field: ImportField, texts: ImportTexts): string | null {
  if (!('matchedOptions' in column)) return null;
  const open = column.matchedOptions.filter((option) => option.value === undefined).length;
  return `${texts.matched} ${field.label} (${open} ${texts.unmatched})`;
}

export function columnButtonText(column: ColumnState, texts: ImportTexts): string {
  return fillText(column.type === 'ignored' ? texts.restoreColumn : texts.ignoreColumn, { header: column.header });
}

export function headerRowLabel(index: number, texts: ImportTexts): string {
  return fillText(texts.headerRowLabel, { n: index + 1 });
}

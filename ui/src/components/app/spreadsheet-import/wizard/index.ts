export { emptyRowsText, ImportWizard, visibleRows, type ImportDialogProps, type ImportWizardOptions } from './import-wizard';
export { useImportWizard } from './use-import-wizard';
export * from './view-text';
export * from './wizard-state';

export { exportXlsx, loadSpreadsheetWriter } from './export-xlsx';
export { downloadFile } from './download-file';
export { fileNameFromContentDisposition } from './content-disposition';
export { cleanSheetName, exportFileName, timestampedName, uniqueSheetNames } from './names';
export {
  NO_SHEETS_MESSAGE, WRITER_LOAD_MESSAGE, XLSX_BLANK_ROW, XLSX_MIME,
  type ExportXlsxInput, type XlsxBandCell, type XlsxColumn, type XlsxSheetSpec,
} from './xlsx-sheet';

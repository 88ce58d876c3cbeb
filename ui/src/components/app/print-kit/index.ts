export { letterheadOf, type Letterhead } from './letterhead';
export { useLetterhead } from './letterhead-context';
export { printPageStyle, type PageStyleOptions } from './page-style';
export { PrintArea, type PrintAreaProps } from './print-area';
export {
  COMPANY_SIGNATURE_LABEL,
  PrintField,
  PrintGrid,
  PrintHeader,
  PrintTable,
  PrintTitle,
  SignatureBlock,
  SignaturesRow,
  type PrintColumn,
  type PrintGridProps,
  type PrintHeaderProps,
  type PrintTableProps,
  type SignaturesRowProps,
} from './print-blocks';
export { usePrintArea, type PrintAreaOptions } from './use-print-area';

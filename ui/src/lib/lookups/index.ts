export { LOOKUP_STALE_MS, LOOKUPS, lookupQuery, useLookup, type Lookup, type LookupName, type UseLookupOptions } from './lookups';
export {
  bankLabel, cashLabel, employeeLabel, installmentLabel, nameLabel, studentLabel, toOptions, valueById,
  valueByUniqueId, type LookupOption,
} from './options';
export {
  BANK_OR_CASH_LABELS, bankOrCashOf, branchClearsOnClassChange, branchesOfClass, classBranchLabel, findById,
  type BankOrCash,
} from './dependent';
export { LOOKUP_SELECTS, type LookupSelectName, type LookupSelectSpec } from './selects';

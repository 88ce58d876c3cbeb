export { LookupSelect, type LookupSelectProps } from './lookup-select';
export { ClassBranchSelect, type ClassBranchSelectProps } from './class-branch-select';
export { LookupField, type LookupFieldProps } from './lookup-field';
export { BankOrCashField, type BankOrCashFieldProps } from './bank-or-cash-field';
export { ClassAndBranchFields, StudentsField, studentOptions, type ClassAndBranchFieldsProps, type StudentPair } from './placement-fields';

export { institutionOf, useInstitution, type CompanyReading, type InstitutionContext } from './institution-context';
export { branchesOf, sameId, type BranchCompany } from './branches-of';
export { createBranchSwitcher, DASHBOARD_PATH, switchBranch, type BranchSwitchDeps } from './switch-branch';

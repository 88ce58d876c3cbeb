export { StepWizard, type StepWizardProps, type WizardStep } from './step-wizard';
export { schemaIssues, stepPosition, visibleSteps, type SchemaIssue, type WizardStepRule } from './steps';

import { useEffect, useState, useSyncExternalStore } from 'react';
import { ImportWizard, type ImportWizardOptions } from './import-wizard';

/**
 * The import wizard of one dialog: its state for rendering and the machine for the actions. The machine lives as
 * long as the component; each render hands it the latest fields and handlers.
 */
export function useImportWizard(options: ImportWizardOptions) {
  const [wizard] = useState(() => new ImportWizard(options));
  wizard.update(options);
  const state = useSyncExternalStore(wizard.subscribe, wizard.getState, wizard.getState);
  useEffect(() => () => wizard.reset(), [wizard]);
  return { state, wizard };
}

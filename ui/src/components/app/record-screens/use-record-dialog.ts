import { useState } from 'react';

/** Which record the create-or-edit dialog holds: none for a new one. */
export function useRecordDialog<T>() {
  const [state, setState] = useState<{ open: boolean; record: T | null }>({ open: false, record: null });
  return {
    ...state,
    openNew: () => setState({ open: true, record: null }),
    openEdit: (record: T) => setState({ open: true, record }),
    // The record stays while the dialog fades out, so its title does not flip to the create texts.
    onOpenChange: (open: boolean) => setState((current) => ({ ...current, open })),
  };
}

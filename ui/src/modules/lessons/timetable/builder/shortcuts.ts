// Undo and redo from the keyboard: Ctrl or Cmd with Z undoes, with Shift+Z or Y redoes.
export interface KeyPress {
  readonly key: string;
  readonly ctrlKey: boolean;
  readonly metaKey: boolean;
  readonly shiftKey: boolean;
  readonly altKey: boolean;
}

export interface ShortcutContext {
  /** The solver runs. */
  readonly busy: boolean;
  /** The focus is in a field that keeps its own undo. */
  readonly inField: boolean;
}

export function historyShortcut(press: KeyPress, context: ShortcutContext): 'undo' | 'redo' | null {
  if (!(press.ctrlKey || press.metaKey) || press.altKey || context.busy || context.inField) return null;
  const key = press.key.toLowerCase();
  if (key === 'z') return press.shiftKey ? 'redo' : 'undo';
  if (key === 'y' && !press.shiftKey) return 'redo';
  return null;
}

/** Inputs, text areas, selects and editable content keep the keys for themselves. */
export function isEditableTarget(target: EventTarget | null): boolean {
  if (!(target instanceof HTMLElement)) return false;
  if (target.isContentEditable) return true;
  const tag = target.tagName;
  if (tag === 'TEXTAREA' || tag === 'SELECT') return true;
  if (tag !== 'INPUT') return false;
  const type = (target as HTMLInputElement).type;
  return !['checkbox', 'radio', 'button', 'submit', 'reset', 'range', 'color', 'file'].includes(type);
}

// Issue lists: errors first, then warnings, each in the order found.
import type { Issue, SectionSlot, Severity } from './types';

export class IssueList {
  private readonly list: Issue[] = [];

  add(code: string, severity: Severity, message: string, fields: Omit<Issue, 'code' | 'severity' | 'message' | 'cells'> & { cells?: readonly SectionSlot[] } = {}): void {
    const { cells = [], ...rest } = fields;
    this.list.push({ code, severity, message, cells, ...definedOnly(rest) });
  }

  done(): Issue[] {
    return [...this.list.filter((i) => i.severity === 'error'), ...this.list.filter((i) => i.severity === 'warning')];
  }
}

function definedOnly<T extends object>(o: T): Partial<T> {
  return Object.fromEntries(Object.entries(o).filter(([, v]) => v !== undefined && v !== null)) as Partial<T>;
}

import { useMemo, type ReactNode, type Ref } from 'react';
import { useSessionUser } from '@/auth/hooks';
import { letterheadOf } from './letterhead';
import { LetterheadContext } from './letterhead-context';
import './print-kit.css';

export interface PrintAreaProps {
  /** The reference from `usePrintArea`; it is attached to the sheet, which is what gets printed. */
  ref?: Ref<HTMLDivElement>;
  /** Show the sheet on screen too (it then scrolls sideways); hidden sheets still print. */
  visible?: boolean;
  /** Source of the logo, name and stamp; the signed-in user's company unless given. */
  company?: unknown;
  className?: string;
  children?: ReactNode;
}

export function PrintArea({ ref, visible = false, company, className, children }: PrintAreaProps) {
  const sessionCompany = useSessionUser()?.company;
  const source = company ?? sessionCompany;
  const letterhead = useMemo(() => letterheadOf(source), [source]);
  return (
    <LetterheadContext value={letterhead}>
      <div className="print-area" data-visible={visible ? '' : undefined}>
        <div ref={ref} className={className ? `print-sheet ${className}` : 'print-sheet'}>
          {children}
        </div>
      </div>
    </LetterheadContext>
  );
}

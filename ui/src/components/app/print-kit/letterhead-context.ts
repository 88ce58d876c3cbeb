import { createContext, useContext } from 'react';
import type { Letterhead } from './letterhead';

export const LetterheadContext = createContext<Letterhead | null>(null);

/** The letterhead of the enclosing print area, or null when the institution is unknown. */
export const useLetterhead = (): Letterhead | null => useContext(LetterheadContext);

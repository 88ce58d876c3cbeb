import { importBoundaries } from './import-boundaries.js';
import { kebabFileNames } from './kebab-file-names.js';

export const tarvona = {
  meta: { name: 'tarvona' },
  rules: { 'import-boundaries': importBoundaries, 'kebab-file-names': kebabFileNames },
};

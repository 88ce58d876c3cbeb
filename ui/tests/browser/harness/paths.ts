import { fileURLToPath } from 'node:url';

export const uiDir = fileURLToPath(new URL('../../../', import.meta.url));
export const repoDir = fileURLToPath(new URL('../../../../', import.meta.url));
/** Where test builds and scratch data go (ignored by git). */
export const testBuildDir = `${repoDir}build/ui/tests`;

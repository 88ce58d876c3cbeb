import { createQueryClient } from './query/client';

export { createQueryClient };

/** The one query cache of the UI; emptied at sign-out, at session end and at a branch switch. */
export const queryClient = createQueryClient();

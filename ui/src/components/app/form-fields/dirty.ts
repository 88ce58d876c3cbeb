/** The names of the fields react-hook-form marks dirty, for bodies that replace only what the user changed. */
export const dirtyNames = (dirtyFields: object): Set<string> =>
  new Set(Object.entries(dirtyFields).filter(([, flag]) => Boolean(flag)).map(([name]) => name));

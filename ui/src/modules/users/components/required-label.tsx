/** A field label marked as required. */
export const Required = ({ children }: { children: string }) => (
  <>
    {children}
    <span aria-hidden className="text-destructive">
      {' *'}
    </span>
  </>
);

/** Fills `:name` placeholders of a path with percent-encoded values; a missing value fails before any request. */
export function apiPath(template: string, values: Readonly<Record<string, unknown>>): string {
  return template.replace(/:([A-Za-z_][A-Za-z0-9_]*)/g, (_, name: string) => {
    const value = Object.prototype.hasOwnProperty.call(values, name) ? values[name] : undefined;
    const usable = (typeof value === 'string' && value !== '') || (typeof value === 'number' && Number.isFinite(value));
    if (!usable) throw new Error(`apiPath: '${template}' yolu için ':${name}' parametresi eksik ya da geçersiz.`);
    return encodeURIComponent(String(value));
  });
}

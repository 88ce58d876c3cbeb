// The icons a feature item can show, with the names the editor lists.
export const SITE_ICONS = [
  ['academic-cap', 'Mezuniyet kepi'], ['book-open', 'Açık kitap'], ['users', 'Kişiler'], ['trophy', 'Kupa'],
  ['clock', 'Saat'], ['calendar', 'Takvim'], ['chart-bar', 'Grafik'], ['light-bulb', 'Ampul'],
  ['shield-check', 'Kalkan'], ['heart', 'Kalp'], ['star', 'Yıldız'], ['map-pin', 'Konum'], ['phone', 'Telefon'],
  ['envelope', 'Zarf'], ['computer', 'Bilgisayar'], ['beaker', 'Deney şişesi'], ['musical-note', 'Nota'],
  ['paint-brush', 'Fırça'], ['globe', 'Dünya'], ['puzzle', 'Yapboz'], ['bus', 'Servis'], ['cake', 'Pasta'],
  ['sparkles', 'Işıltı'], ['check-circle', 'Onay'],
] as const;

export type SiteIcon = (typeof SITE_ICONS)[number][0];
export const ICON_NAMES = SITE_ICONS.map(([name]) => name) as [SiteIcon, ...SiteIcon[]];
export const ICON_LABELS: Record<SiteIcon, string> = Object.fromEntries(SITE_ICONS) as Record<SiteIcon, string>;

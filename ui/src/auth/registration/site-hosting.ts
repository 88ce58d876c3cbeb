/** Where an institution's own domain must point for its Tarvona web site (the hosting's published values). */
export const SITE_HOSTING = {
  /** Target of the A record for `@`. */
  address: '203.0.113.10',
  /** Target of the CNAME record for `www`. */
  host: 'sites.tarvona.com.tr',
} as const;

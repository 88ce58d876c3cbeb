// The context blocks are drawn with. The panel draws in editor mode, with sample data in place of the
// institution's announcements, staff and branches.

export type SiteMode = 'preview' | 'editor' | 'live';

export interface SiteNavigation {
  items: unknown[];
}

export interface SiteRuntime {
  mode: SiteMode;
  company: { name: string; logo: string | null };
  contact: { address: string[] | null; phones: string[] | null; emails: string[] | null };
  navigation: SiteNavigation;
  announcements: {
    items: { id: number; type_id: number; title: string; excerpt: string; image: string | null }[];
    types: { id: number; name: string }[];
  };
  team: { items: { id: number; name: string; image: string | null; bio: string }[] };
  formOptions: { branches: { id: number; name: string }[]; classes: Record<number, { id: number; name: string }[]> };
  assetBaseUrl?: string;
}

const PLACEHOLDER = '/templates/shared/placeholder.svg';
const PERSON = '/templates/shared/placeholder-person.svg';

/** The editor-mode context; the logo is used only when it is an https address. */
export function buildSiteRuntime(companyName: string, companyLogo: string | null | undefined, navigation: SiteNavigation): SiteRuntime {
  const logo = typeof companyLogo === 'string' && companyLogo.startsWith('https://') ? companyLogo : null;
  return {
    mode: 'editor',
    company: { name: companyName, logo },
    contact: {
      address: ['Örnek Mahallesi Eğitim Caddesi No: 1, Kadıköy / İstanbul'],
      phones: ['(216) 000-0000'],
      emails: ['bilgi@ornek.k12.tr'],
    },
    navigation,
    announcements: {
      items: [
        { id: 1, type_id: 1, title: 'Yeni dönem kayıtlarımız başladı', excerpt: 'Kayıt ve ayrıntılı bilgi için bizi arayın.', image: PLACEHOLDER },
        { id: 2, type_id: 2, title: 'Bahar şenliği', excerpt: 'Öğrencilerimiz ve velilerimizle bahar şenliğinde buluşuyoruz.', image: PLACEHOLDER },
        { id: 3, type_id: 1, title: 'Veli toplantısı', excerpt: 'Dönem değerlendirme toplantımız cumartesi günü yapılacaktır.', image: null },
      ],
      types: [
        { id: 1, name: 'Genel' },
        { id: 2, name: 'Etkinlik' },
      ],
    },
    team: {
      items: [
        { id: 1, name: 'Ayşe Demir', image: PERSON, bio: 'Kurucu, eğitim koordinatörü.' },
        { id: 2, name: 'Mehmet Kaya', image: PERSON, bio: 'Matematik öğretmeni.' },
        { id: 3, name: 'Elif Yıldız', image: null, bio: 'Rehber öğretmen.' },
      ],
    },
    formOptions: {
      branches: [
        { id: 1, name: 'Merkez Şube' },
        { id: 2, name: 'Örnek Şube' },
      ],
      classes: {
        1: [
          { id: 11, name: '9. Sınıf' },
          { id: 12, name: '10. Sınıf' },
        ],
        2: [{ id: 21, name: '11. Sınıf' }],
      },
    },
  };
}

import { ROLE } from '@/lib/permissions';
import type { AppMenu, FooterLink, MenuGroup, MenuItem, MenuSection, SidebarNode, UserEntry } from './types';

const item = (id: string, title: string, path: string, extra: Partial<MenuItem> = {}): MenuItem => ({
  kind: 'item',
  id,
  title,
  path,
  ...extra,
});

const group = (id: string, title: string, children: SidebarNode[], extra: Partial<Omit<MenuGroup, 'kind' | 'children'>> = {}): SidebarNode => ({
  kind: 'group',
  id,
  title,
  children,
  ...extra,
});

const DESIGN_KEYS = { anyOf: [ROLE.SITE_OPERATIONS_DESIGN, ROLE.SITE_OPERATIONS_PUBLISH] } as const;

const MAIN: SidebarNode[] = [
  item('dashboard', 'Anasayfa', '/dashboard', { icon: 'dashboard', permission: ROLE.DASHBOARD }),
  group(
    'applications',
    'Öğrenci İşlemleri',
    [
      group(
        'applications-registration',
        'Kayıt İşlemleri',
        [
          item('applications-registration-list', 'Başvurular', '/applications/registration'),
          item('applications-agreement', 'Sözleşme', '/applications/agreement', { permission: ROLE.APPLICATIONS_AGREEMENT }),
          item('crm', 'Ön Kayıt Takibi', '/crm', { badge: 'Yeni' }),
        ],
        { icon: 'user-plus' },
      ),
      group(
        'applications-exam',
        'Sınav İşlemleri',
        [
          item('applications-exam-records', 'Sınav Kayıtları', '/applications/exam/records', { badge: 'Yeni' }),
          item('applications-exam-list', 'Başvurular', '/applications/exam/list'),
          item('applications-exam-sessions', 'Oturumlar', '/applications/exam/sessions', { permission: ROLE.APPLICATIONS_EXAM_SESSIONS }),
        ],
        { icon: 'clipboard-list', permission: ROLE.APPLICATIONS_EXAM },
      ),
      item('applications-other', 'Diğer Başvurular', '/applications/other/list', { permission: ROLE.APPLICATIONS_EXAM }),
    ],
    { icon: 'graduation-cap', permission: ROLE.APPLICATIONS, tourId: 'nav-applications' },
  ),
  group(
    'employees',
    'Personel İşlemleri',
    [
      item('employees-lists', 'Personel Yönetimi', '/employees/lists', { permission: ROLE.EMPLOYEES }),
      item('employees-majors', 'Branş Yönetimi', '/employees/majors', { permission: ROLE.MAJORS }),
    ],
    { icon: 'users', permission: ROLE.EMPLOYEES, tourId: 'nav-employees' },
  ),
  group(
    'lessons',
    'Dersler',
    [
      item('lessons-management', 'Ders Yönetimi', '/lessons/management', { permission: ROLE.LESSONS_MANAGEMENT }),
      item('lessons-classes', 'Sınıflar', '/lessons/classes', { permission: ROLE.LESSONS_CLASSES }),
      item('lessons-branch', 'Şubeler', '/lessons/branch', { permission: ROLE.LESSONS_BRANCH }),
      item('lessons-timetable', 'Ders Programı', '/lessons/timetable', { permission: ROLE.LESSONS_TIMETABLE }),
      item('lessons-examination', 'Yoklama', '/lessons/examination', { permission: ROLE.LESSONS_EXAMINATION }),
    ],
    { icon: 'open-book', permission: ROLE.LESSONS, tourId: 'nav-lessons' },
  ),
  group(
    'general-exam',
    'Sınavlar',
    [
      group(
        'optical',
        'Deneme Sınavı',
        [
          item('optical-forms', 'Form Yönetimi', '/general-exam/optical/form/list', {
            permission: ROLE.OPTICAL_FORMS,
            match: ['/general-exam/optical/form/designer'],
          }),
          item('optical-exams', 'Sınavlar', '/general-exam/optical/exams', {
            permission: ROLE.OPTICAL_EXAMS,
            match: [
              '/general-exam/optical/exam-procedures',
              '/general-exam/optical/exam-details',
              '/general-exam/optical/exam-detail',
              '/general-exam/optical/answer-key-and-achievement-edit',
            ],
          }),
          item('optical-exams-report', 'Sınav Raporu', '/general-exam/optical/exams/report', { permission: ROLE.OPTICAL_EXAMS }),
          item('optical-essays', 'Denemeler', '/general-exam/optical/essays', { permission: ROLE.OPTICAL_EXAMS }),
        ],
        { icon: 'scan-line', permission: ROLE.OPTICAL },
      ),
      group('exams', 'Sınav İşlemleri', [item('exams-list', 'Sınavlar', '/general-exam/exams/list', { permission: ROLE.EXAMS })], {
        icon: 'file-text',
        permission: ROLE.EXAMS,
      }),
    ],
    { icon: 'clipboard-check', permission: ROLE.EXAMS_GENERAL },
  ),
  group(
    'homework',
    'Ödev İşlemleri',
    [
      item('homework-lists', 'Ödevler', '/homework/lists', { permission: ROLE.HOMEWORKS, match: ['/homework/detail'] }),
      item('homework-evaluation', 'Değerlendirme', '/homework/evaluation', {
        permission: ROLE.HOMEWORKS_EVALUATION,
        match: ['/homework/evaluate'],
      }),
    ],
    { icon: 'notebook', permission: ROLE.HOMEWORK_PROCEDURES, tourId: 'nav-homework' },
  ),
  group(
    'finance',
    'Finans',
    [
      group(
        'finance-income',
        'Gelir/Gider İşlemleri',
        [
          item('finance-income-list', 'Gelir/Gider Bilgileri', '/finance/income/list'),
          item('finance-income-types', 'Gelir/Gider Tipleri', '/finance/income/types', { permission: ROLE.FINANCE_INCOME_EXPENSES_TYPE }),
        ],
        { icon: 'two-way-arrows', permission: ROLE.FINANCE_INCOME_EXPENSES },
      ),
      item('finance-current-accounts', 'Cari Hesap Yönetimi', '/finance/current-accounts', { permission: ROLE.CURRENT_ACCOUNTS }),
      item('finance-cashes', 'Kasalar', '/finance/cashes', { permission: ROLE.FINANCE_CASH }),
      item('finance-banks', 'Bankalar', '/finance/banks', { permission: ROLE.FINANCE_BANK }),
      item('finance-transfer', 'Virman İşlemleri', '/finance/transfer', { permission: ROLE.BALANCE_TRANSFER }),
      item('finance-payments', 'Ödemeler', '/finance/operations/lists', {
        permission: ROLE.FINANCE_PAYMENT,
        match: ['/finance/operations/create', '/finance/operations/online-details', '/finance/operations/completed-payments'],
      }),
      item('finance-e-arsiv', 'G.İ.B e-arşiv', '/finance/operations/e-arsiv', { permission: ROLE.FINANCE_PAYMENT_GIB }),
      item('finance-debt-inquiry', 'Ödeme Hareketleri', '/finance/operations/debt-inquiry', {
        permission: ROLE.FINANCE_PAYMENT_INQUIRE_ABOUT_DEBT,
      }),
      item('finance-end-of-day-report', 'Gün Sonu Raporu', '/finance/operations/end-of-day-report', {
        permission: ROLE.FINANCE_PAYMENT_END_OF_DAY_REPORT,
      }),
    ],
    { icon: 'wallet', permission: ROLE.FINANCE, tourId: 'nav-finance' },
  ),
  group(
    'bulk-transactions',
    'Toplu İşlemler',
    [
      item('bulk-sms', 'Sms İşlemleri', '/bulk-transactions/sms', { match: ['/bulk-transactions/sms-reports'] }),
      item('bulk-registration', 'Öğrenci İşlemleri', '/bulk-transactions/registration'),
      item('bulk-payments', 'Ödeme İşlemleri', '/bulk-transactions/payments'),
    ],
    { icon: 'layers', permission: ROLE.BULK_TRANSACTION_REGISTRATION, tourId: 'nav-bulk-transactions' },
  ),
  group(
    'device-operations',
    'Cihaz İşlemleri',
    [item('my-devices', 'Cihazlarım', '/device-operations/my-devices', { match: ['/device-operations/cards'] })],
    { icon: 'chip', permission: ROLE.DEVICES, tourId: 'nav-device-operations' },
  ),
  group(
    'stock',
    'Stok Yönetimi',
    [
      item('stock-items', 'Ürünler', '/stock/items', { permission: ROLE.STOCK_ITEMS }),
      item('stock-categories', 'Kategoriler', '/stock/categories', { permission: ROLE.STOCK_CATEGORIES }),
      item('stock-movements', 'Stok Hareketleri', '/stock/movements', { permission: ROLE.STOCK_MOVEMENTS }),
    ],
    { icon: 'package', permission: ROLE.STOCK },
  ),
  group(
    'reports',
    'Raporlama',
    [
      item('reports-user', 'Kullanıcı Raporu', '/reports/user', { permission: ROLE.REPORTS_USER_REPORT }),
      item('reports-registration', 'Başvuru Raporu', '/reports/registration', { permission: ROLE.REPORTS_APPLICATION_REPORT }),
      item('reports-payment-statements', 'Finans Raporu', '/reports/payment_statements', { permission: ROLE.REPORTS_FINANCE_REPORT }),
      item('reports-stock', 'Stok Raporu', '/reports/stock', { permission: ROLE.REPORTS_STOCK_REPORT }),
      item('reports-employee', 'Personel Raporu', '/reports/employee', { permission: ROLE.REPORTS_EMPLOYEE_REPORT }),
      item('reports-lesson', 'Ders Raporu', '/reports/lesson', { permission: ROLE.REPORTS_LESSON_REPORT }),
      item('reports-attendance', 'Yoklama Raporu', '/reports/attendance', { permission: ROLE.REPORTS_ATTENDANCE_REPORT }),
      item('reports-exam', 'Sınav Raporu', '/reports/exam', { permission: ROLE.REPORTS_EXAM_REPORT }),
      item('reports-homework', 'Ödev Raporu', '/reports/homework', { permission: ROLE.REPORTS_HOMEWORK_REPORT }),
      item('reports-risk', 'Öğrenci Risk Raporu', '/reports/risk', { badge: 'Yeni', permission: ROLE.REPORTS_RISK_REPORT }),
    ],
    { icon: 'bar-chart', permission: ROLE.REPORTS, tourId: 'nav-reports' },
  ),
  group(
    'site-operations',
    'Site İşlemleri',
    [
      item('site-hub', 'Web Sitesi', '/site-operations'),
      group(
        'site-design-legacy',
        'Tasarım',
        [
          item('site-pages', 'Sayfalar', '/site-operations/pages', { permission: ROLE.SITE_OPERATIONS_PAGES }),
          item('site-menus', 'Menüler', '/site-operations/menus', { permission: ROLE.SITE_OPERATIONS_MENUS }),
          item('site-slide', 'Slayt', '/site-operations/slide', { permission: ROLE.SITE_OPERATIONS_SLIDE }),
          item('site-popup', 'Pop-up', '/site-operations/popup', { permission: ROLE.SITE_OPERATIONS_POPUP }),
          item('site-design-start', 'Yeni Site Tasarımı', '/site-operations/design', { permission: DESIGN_KEYS, site: ['legacy'] }),
        ],
        { icon: 'palette', site: ['legacy', 'transition'], titleBySite: { transition: 'Yayındaki site (eski)' } },
      ),
      group(
        'site-design',
        'Tasarım',
        [
          item('site-design-pages', 'Sayfalar ve Tasarım', '/site-operations/design'),
          item('site-design-settings', 'Tema ve Site Ayarları', '/site-operations/design/settings'),
          item('site-design-templates', 'Şablonlar', '/site-operations/design/templates', { permission: ROLE.SITE_OPERATIONS_DESIGN }),
        ],
        { icon: 'palette', permission: DESIGN_KEYS, site: ['v2', 'transition'], titleBySite: { transition: 'Yeni site (hazırlık)' } },
      ),
      group(
        'site-content',
        'İçerik',
        [
          item('site-announcement-list', 'Duyurular', '/site-operations/announcement/list', { permission: ROLE.SITE_OPERATIONS_ANNOUNCEMENTS }),
          item('site-announcement-types', 'Duyuru Tipleri', '/site-operations/announcement/types', {
            permission: { allOf: [ROLE.SITE_OPERATIONS_ANNOUNCEMENTS, ROLE.SITE_OPERATIONS_ANNOUNCEMENTS_TYPE] },
          }),
          item('site-founders', 'Kadro / Kurucular', '/site-operations/founders', { permission: ROLE.SITE_OPERATIONS_FOUNDERS }),
          item('site-contact-info', 'İletişim Bilgileri', '/site-operations/contact/info', {
            permission: { allOf: [ROLE.SITE_OPERATIONS_COMMUNICATION_OPERATIONS, ROLE.SITE_OPERATIONS_COMMUNICATION_OPERATIONS_SETTINGS] },
          }),
          item('site-aboutus', 'Hakkımızda', '/site-operations/aboutus', {
            permission: ROLE.SITE_OPERATIONS_ABOUT,
            site: ['legacy', 'transition'],
          }),
        ],
        { icon: 'megaphone' },
      ),
      group(
        'site-inbox',
        'Gelen Kutusu',
        [
          item('site-contact-list', 'İletişim Talepleri', '/site-operations/contact/list', {
            permission: {
              allOf: [ROLE.SITE_OPERATIONS_COMMUNICATION_OPERATIONS, ROLE.SITE_OPERATIONS_COMMUNICATION_OPERATIONS_CONTACT_REQUESTS],
            },
          }),
          item('site-job', 'İş Başvuruları', '/site-operations/job', {
            permission: ROLE.SITE_OPERATIONS_JOB_APPLICATIONS,
            site: ['legacy', 'transition'],
          }),
          item('site-pre-registrations', 'Ön Kayıt Başvuruları', '/applications/registration', { permission: ROLE.APPLICATIONS }),
        ],
        { icon: 'inbox' },
      ),
    ],
    { icon: 'globe', permission: ROLE.SITE_OPERATIONS, tourId: 'nav-site-operations' },
  ),
];

export const HELP_VIDEOS_PATH = '/help/videos';

const SECTIONS: MenuSection[] = [
  { id: 'main', children: MAIN },
  {
    id: 'support',
    heading: 'Destek',
    children: [
      item('tickets', 'Destek Talepleri', '/tickets', { icon: 'life-buoy', permission: ROLE.SUPPORT_REQUESTS, tourId: 'nav-tickets' }),
      item('help-videos', 'Yardım Videoları', HELP_VIDEOS_PATH, { icon: 'play' }),
    ],
  },
  {
    id: 'live',
    heading: 'Canlı',
    children: [
      group(
        'meetings',
        'Toplantılar',
        [
          item('parent-meeting', 'Veli Toplantısı', '/meetings/parent-meeting', {
            permission: ROLE.REPORTS_USER_REPORT,
            match: ['/meetings/live'],
          }),
        ],
        { icon: 'video', permission: ROLE.SUPPORT_REQUESTS },
      ),
    ],
  },
  {
    id: 'footer',
    children: [
      item('release-notes', 'Sürüm Notları', '/release-notes', {
        icon: 'scroll',
        tourId: 'nav-release-notes',
        suffix: 'release-version',
        secondary: true,
      }),
    ],
  },
];

const QUICK_LINKS: MenuItem[] = [
  item('quick-dashboard', 'Anasayfa', '/dashboard', { icon: 'dashboard', permission: ROLE.DASHBOARD }),
  item('quick-users', 'Kullanıcılar', '/users', { icon: 'user-cog', permission: ROLE.USERS, tourId: 'quick-users' }),
  item('quick-notes', 'Notlarım', '/todos', { icon: 'sticky-note', tourId: 'quick-notes' }),
  item('quick-periods', 'Dönemler', '/periods', { icon: 'calendar-range', permission: ROLE.PERIODS, tourId: 'quick-periods' }),
  item('quick-email', 'E-Posta', '/email', { icon: 'mail', tourId: 'quick-email' }),
  item('quick-products', 'Ürünler', '/products', {
    icon: 'shopping-bag',
    permission: ROLE.PRODUCTS,
    tourId: 'quick-products',
    indicator: 'success-pulse',
  }),
];

/** The maker's public addresses the menu links to. */
export interface MakerLinks {
  site: string;
  about: string;
  contact: string;
  supportChat: string;
}

/** Derived from the public site address of the build, the only maker address it carries. */
export const makerLinksOf = (publicSiteUrl: string): MakerLinks => ({
  site: publicSiteUrl,
  about: `${publicSiteUrl}/hakkimizda`,
  contact: `${publicSiteUrl}/iletisim`,
  supportChat: `${publicSiteUrl}/whatsapp-destek`,
});

const userEntries = (links: MakerLinks): UserEntry[] => [
  { kind: 'link', id: 'account-settings', title: 'Hesap Ayarları', path: '/account/settings', permission: ROLE.ACCOUNT_SETTINGS, indicator: 'workplace-inquiry' },
  { kind: 'branches', id: 'branches', title: 'Şubeler', permission: ROLE.BRANCHES },
  { kind: 'link', id: 'commission', title: 'Komisyon Bilgileri', path: '/commission', permission: ROLE.COMMISSION },
  { kind: 'external', id: 'whatsapp-support', title: 'WhatsApp Destek', href: links.supportChat },
  { kind: 'theme', id: 'theme', title: 'Tema' },
  { kind: 'appearance', id: 'appearance', title: 'Görünüm' },
  { kind: 'logout', id: 'logout', title: 'Çıkış' },
];

const footerLinks = (links: MakerLinks): FooterLink[] => [
  { id: 'about', title: 'Hakkımızda', href: links.about },
  { id: 'contact', title: 'İletişim', href: links.contact },
  { id: 'support', title: 'Destek', href: links.supportChat },
  { id: 'product', title: 'Tarvona', href: links.site },
];

/** The unfiltered menu of the panel. */
export const menuTree = (links: MakerLinks): AppMenu => ({
  sections: SECTIONS,
  quickLinks: QUICK_LINKS,
  userEntries: userEntries(links),
  footerLinks: footerLinks(links),
});

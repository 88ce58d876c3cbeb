// One entry per block kind: its label, props schema and defaults. The drawing and the editor add their parts
// to each entry's slots, so a kind is described in one place.
import type { z } from 'zod';
import { ICON_NAMES } from './icons';
import { MESSAGES, checkText, type Checked } from './text';
import { choice, defaulted, flag, int, kind, list, numberChoice, object, orNull, required, text } from './schema';
import { anchor, blockId, button, headingGroup, image, link, richText } from './values';

const VIDEO_ID_MISMATCH = 'Video kimliği sağlayıcıyla uyuşmuyor';
const YOUTUBE_ID = /^[A-Za-z0-9_-]{11}$/;
const VIMEO_ID = /^[0-9]{6,12}$/;

const positiveIdOrNull = kind((input): Checked<number | null> =>
  input == null || (Number.isSafeInteger(input) && (input as number) > 0)
    ? { value: (input as number | null | undefined) ?? null }
    : { error: MESSAGES.positiveInt },
);

const formFields = {
  ...headingGroup,
  submitLabel: text(40, 1, 'Gönder'),
  successMessage: text(200, 1),
  consentText: richText,
  consentRequired: flag(true),
};

export const SECTION_SHAPE = {
  id: blockId,
  anchor: orNull(anchor),
  background: choice(['default', 'surface', 'surfaceAlt', 'primary', 'secondary', 'image'], 'default'),
  backgroundImage: orNull(image),
  overlay: int(0, 80, 50),
  paddingY: choice(['none', 'sm', 'md', 'lg'], 'md'),
  width: choice(['narrow', 'default', 'wide', 'full'], 'default'),
  visibility: choice(['all', 'desktop', 'mobile'], 'all'),
};

const CONTENT_SHAPES = {
  Hero: {
    id: blockId,
    variant: choice(['centered', 'split', 'cover', 'editorial', 'stacked'], 'centered'),
    align: choice(['auto', 'left', 'center'], 'auto'),
    eyebrow: text(60),
    title: text(120, 1),
    subtitle: text(300),
    image: orNull(image),
    overlay: int(0, 80, 40),
    minHeight: choice(['auto', 'md', 'lg', 'screen'], 'md'),
    primaryCta: orNull(button),
    secondaryCta: orNull(button),
    highlights: list(object({ value: text(16, 1), label: text(60, 1) }), 0, 4),
  },
  FeatureGrid: {
    id: blockId,
    ...headingGroup,
    columns: numberChoice([2, 3, 4], 3),
    cardStyle: choice(['plain', 'card', 'bordered', 'line', 'soft'], 'card'),
    layout: choice(['grid', 'list', 'split'], 'grid'),
    marker: choice(['icon', 'number', 'none'], 'icon'),
    items: list(
      object({ icon: choice(ICON_NAMES, 'star'), meta: text(40), title: text(80, 1), text: text(300), href: orNull(link) }),
      1,
      12,
    ),
  },
  MediaText: {
    id: blockId,
    eyebrow: text(60),
    title: text(120),
    body: richText,
    image: required(image),
    imageSide: choice(['left', 'right'], 'right'),
    imageRatio: choice(['4:3', '1:1', '16:9', '3:2', '3:4'], '4:3'),
    mediaWidth: choice(['half', 'wide', 'narrow'], 'half'),
    caption: text(140),
    cta: orNull(button),
  },
  Stats: {
    id: blockId,
    ...headingGroup,
    style: choice(['plain', 'card', 'inline', 'bar'], 'plain'),
    note: text(160),
    items: list(object({ value: text(12, 1), suffix: text(6), label: text(60, 1) }), 2, 6),
  },
  Faq: {
    id: blockId,
    ...headingGroup,
    layout: choice(['stacked', 'split'], 'stacked'),
    openFirst: flag(true),
    jsonLd: flag(true),
    items: list(object({ question: text(200, 1), answer: richText }), 1, 30),
  },
  Gallery: {
    id: blockId,
    ...headingGroup,
    layout: choice(['grid', 'masonry', 'carousel', 'mosaic'], 'grid'),
    columns: numberChoice([2, 3, 4], 3),
    lightbox: flag(true),
    images: list(object({ image: required(image), caption: text(140) }), 1, 40),
  },
  RichText: { id: blockId, body: richText, width: choice(['prose', 'wide'], 'prose') },
  CtaBand: {
    id: blockId,
    title: text(120, 1),
    text: text(300),
    tone: choice(['primary', 'secondary', 'surface'], 'primary'),
    primaryCta: required(button),
    secondaryCta: orNull(button),
  },
  VideoEmbed: {
    id: blockId,
    ...headingGroup,
    provider: choice(['youtube', 'vimeo']),
    videoId: text(20),
    a11yTitle: text(120, 1),
    ratio: choice(['16:9', '4:3'], '16:9'),
    poster: orNull(image),
    caption: text(200),
  },
  Announcements: {
    id: blockId,
    ...headingGroup,
    layout: choice(['list', 'cards'], 'cards'),
    limit: int(1, 12, 6),
    typeId: positiveIdOrNull,
    showTypeTabs: flag(false),
    showImage: flag(true),
    excerptLength: int(0, 300, 140),
  },
  Team: {
    id: blockId,
    ...headingGroup,
    source: choice(['founders', 'manual'], 'founders'),
    layout: choice(['grid', 'list'], 'grid'),
    columns: numberChoice([2, 3, 4], 3),
    members: list(object({ name: text(80, 1), role: text(80), bio: text(400), image: orNull(image) }), 0, 24),
  },
  ContactMap: {
    id: blockId,
    ...headingGroup,
    showAddress: flag(true),
    showPhones: flag(true),
    showEmails: flag(true),
    map: defaulted(object({ enabled: flag(true), query: text(200), zoom: int(10, 18, 15) })),
  },
  PreRegistrationForm: { id: blockId, ...formFields, branchSelect: choice(['auto', 'hidden'], 'auto') },
  ContactForm: { id: blockId, ...formFields },
  Slider: {
    id: blockId,
    slides: list(object({ image: required(image), title: text(120), text: text(300), cta: orNull(button) }), 2, 6),
    autoplay: flag(true),
    interval: int(3, 10, 6),
    height: choice(['md', 'lg'], 'md'),
    overlay: int(0, 80, 40),
    align: choice(['left', 'center'], 'left'),
  },
};

export type ContentBlockType = keyof typeof CONTENT_SHAPES;

const SOCIAL_NETWORKS = ['instagram', 'facebook', 'x', 'youtube', 'linkedin', 'tiktok', 'whatsapp'] as const;
export const FLOATING_MESSAGES = {
  whatsapp: 'WhatsApp numarası ülke koduyla, yalnız rakam olmalı (ör. 905001112233)',
  phone: 'Telefon yalnız rakam (isteğe bağlı baştaki +) olmalı',
} as const;

const digitsField = (rule: RegExp, message: string) =>
  kind((input): Checked<string> => {
    const checked = checkText(input, 0, 24);
    if ('error' in checked) return checked;
    return checked.value === '' || rule.test(checked.value) ? checked : { error: message };
  });

const HEADER_SHAPE = {
  id: blockId,
  layout: choice(['classic', 'centered', 'split'], 'classic'),
  sticky: flag(true),
  transparentOnHero: flag(false),
  logoHeight: int(24, 96, 48),
  showPhone: flag(false),
  cta: orNull(button),
  announcementBar: orNull(object({ text: text(140, 1), href: orNull(link) })),
};

const FOOTER_SHAPE = {
  id: blockId,
  layout: choice(['columns', 'compact'], 'columns'),
  tone: choice(['dark', 'light', 'primary'], 'dark'),
  showLogo: flag(true),
  about: text(300),
  showNavigation: flag(true),
  showContact: flag(true),
  social: list(object({ network: choice(SOCIAL_NETWORKS), url: link }), 0, 8),
  copyright: text(120),
  legalLinks: list(object({ label: text(40, 1), href: link }), 0, 6),
  floatingContact: orNull(
    object({
      whatsapp: digitsField(/^[1-9][0-9]{9,14}$/, FLOATING_MESSAGES.whatsapp),
      phone: digitsField(/^\+?[0-9]{7,15}$/, FLOATING_MESSAGES.phone),
    }),
  ),
};

const LABELS: Record<ContentBlockType | 'Section' | 'SiteHeader' | 'SiteFooter', string> = {
  Section: 'Bölüm',
  Hero: 'Karşılama',
  FeatureGrid: 'Özellik Izgarası',
  MediaText: 'Görsel + Metin',
  Stats: 'Sayılarla',
  Faq: 'Sık Sorulan Sorular',
  Gallery: 'Galeri',
  RichText: 'Zengin Metin',
  CtaBand: 'Çağrı Bandı',
  VideoEmbed: 'Video',
  Announcements: 'Duyurular',
  Team: 'Kadro',
  ContactMap: 'İletişim ve Harita',
  PreRegistrationForm: 'Ön Kayıt Formu',
  ContactForm: 'İletişim Formu',
  Slider: 'Kaydırıcı',
  SiteHeader: 'Üst Bilgi',
  SiteFooter: 'Alt Bilgi',
};

/** What the drawing and the editor attach to a kind. */
export interface BlockSlots {
  draw?: unknown;
  fields?: unknown;
  create?: () => Record<string, unknown>;
}

export interface BlockKind {
  type: string;
  label: string;
  schema: z.ZodType<Record<string, unknown>>;
  /** Every field that has a schema default, with it. */
  defaults: Record<string, unknown>;
  slots: BlockSlots;
}

function defaultsOf(shape: Record<string, z.ZodType>): Record<string, unknown> {
  const defaults: Record<string, unknown> = {};
  for (const [key, field] of Object.entries(shape)) {
    const parsed = field.safeParse(undefined);
    if (parsed.success && parsed.data !== undefined) defaults[key] = parsed.data;
  }
  return defaults;
}

function blockKind(type: keyof typeof LABELS, schema: z.ZodType, shape: Record<string, z.ZodType>): BlockKind {
  return {
    type,
    label: LABELS[type],
    schema: schema as z.ZodType<Record<string, unknown>>,
    defaults: defaultsOf(shape),
    slots: {},
  };
}

function videoMatches(props: { provider: string; videoId: string }): boolean {
  return (props.provider === 'youtube' ? YOUTUBE_ID : VIMEO_ID).test(props.videoId);
}

function contentSchema(type: ContentBlockType) {
  const schema = object(CONTENT_SHAPES[type]);
  if (type !== 'VideoEmbed') return schema;
  return schema.transform((props, ctx) => {
    const video = props as unknown as { provider: string; videoId: string };
    if (!videoMatches(video)) {
      ctx.addIssue({ code: 'custom', message: VIDEO_ID_MISMATCH, path: ['videoId'], input: video.videoId });
      return props;
    }
    return props;
  });
}

export const CONTENT_BLOCK_TYPES = Object.keys(CONTENT_SHAPES) as ContentBlockType[];

export const CONTENT_BLOCKS: Record<ContentBlockType, BlockKind> = Object.fromEntries(
  CONTENT_BLOCK_TYPES.map((type) => [type, blockKind(type, contentSchema(type), CONTENT_SHAPES[type])]),
) as Record<ContentBlockType, BlockKind>;

export const SECTION_BLOCK = blockKind('Section', object(SECTION_SHAPE), SECTION_SHAPE);
export const HEADER_BLOCK = blockKind('SiteHeader', object(HEADER_SHAPE), HEADER_SHAPE);
export const FOOTER_BLOCK = blockKind('SiteFooter', object(FOOTER_SHAPE), FOOTER_SHAPE);

/** Every kind, in the editor's order: the section, the fifteen content blocks, the header and the footer. */
export const BLOCK_REGISTRY: readonly BlockKind[] = [
  SECTION_BLOCK,
  ...CONTENT_BLOCK_TYPES.map((type) => CONTENT_BLOCKS[type]),
  HEADER_BLOCK,
  FOOTER_BLOCK,
];

export const isContentBlockType = (type: unknown): type is ContentBlockType =>
  typeof type === 'string' && Object.hasOwn(CONTENT_SHAPES, type);

export { LABELS as BLOCK_LABELS };

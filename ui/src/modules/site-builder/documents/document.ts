// Page documents: the sections and blocks a page is made of, validated strictly (saving, publishing) or
// leniently (opening, drawing: the valid parts stay).
import type { z } from 'zod';
import { isRecord } from '@/lib/api';
import { CONTENT_BLOCKS, SECTION_BLOCK, isContentBlockType } from './blocks';

export const MAX_SECTIONS = 40;
export const MAX_BLOCKS_PER_SECTION = 12;

export type IssueCode =
  | 'INVALID_DOCUMENT'
  | 'UNSUPPORTED_SCHEMA_VERSION'
  | 'ZONES_NOT_SUPPORTED'
  | 'TOO_MANY_SECTIONS'
  | 'ROOT_MUST_BE_SECTION'
  | 'INVALID_PROP'
  | 'DUPLICATE_ID'
  | 'TOO_MANY_BLOCKS'
  | 'UNKNOWN_BLOCK_TYPE';

export interface SiteDocumentIssue {
  path: string;
  code: IssueCode;
  message: string;
}

export type Props = Record<string, unknown>;
export interface SiteBlock {
  type: string;
  props: Props;
}
export interface SiteDocument {
  schemaVersion: 1;
  data: { root: { props: Props }; content: SiteBlock[] };
}

export type ValidationMode = 'strict' | 'lenient';

export interface ValidationResult<T> {
  ok: boolean;
  /** The normalised value; null when validation failed. */
  document: T | null;
  issues: SiteDocumentIssue[];
}

const joinPath = (...parts: (string | number)[]) => parts.filter((part) => part !== '').join('.');

/** Field problems of a props object, as issues under `prefix`. */
export function propIssues(
  schema: z.ZodType,
  value: unknown,
  prefix: string,
): { data: Props; issues: SiteDocumentIssue[] } {
  const parsed = schema.safeParse(value);
  if (parsed.success) return { data: parsed.data as Props, issues: [] };
  return {
    data: {},
    issues: parsed.error.issues.map((issue) => ({
      path: joinPath(prefix, ...issue.path.map(String)),
      code: 'INVALID_PROP',
      message: issue.message,
    })),
  };
}

/** Messages quote a plain value as JSON writes it and name anything else by its kind. */
function shown(value: unknown): string {
  if (value === undefined) return 'yok';
  if (Array.isArray(value)) return 'dizi';
  if (typeof value === 'object' && value !== null) return 'nesne';
  return JSON.stringify(value);
}

function fail(path: string, code: IssueCode, message: string): ValidationResult<SiteDocument> {
  return { ok: false, document: null, issues: [{ path, code, message }] };
}

function checkShape(document: unknown): ValidationResult<SiteDocument> | unknown[] {
  if (!isRecord(document)) return fail('', 'INVALID_DOCUMENT', 'Belge bir nesne olmalı');
  if (document.schemaVersion !== 1) {
    return fail('schemaVersion', 'UNSUPPORTED_SCHEMA_VERSION', `Desteklenmeyen şema sürümü: ${shown(document.schemaVersion)}`);
  }
  const { data } = document;
  if (!isRecord(data) || !Array.isArray(data.content)) {
    return fail('data.content', 'INVALID_DOCUMENT', 'Belge içeriği dizi olmalı');
  }
  if (isRecord(data.zones) && Object.keys(data.zones).length > 0) {
    return fail('data.zones', 'ZONES_NOT_SUPPORTED', 'zones kullanılmaz; iç içe içerik slot alanında durur');
  }
  if (data.content.length > MAX_SECTIONS) return fail('data.content', 'TOO_MANY_SECTIONS', `En fazla ${MAX_SECTIONS} bölüm`);
  return data.content;
}

const duplicate = (path: string, id: unknown): SiteDocumentIssue => ({
  path,
  code: 'DUPLICATE_ID',
  message: `Yinelenen blok kimliği: ${String(id)}`,
});

function checkBlock(entry: unknown, path: string, seen: Set<string>, issues: SiteDocumentIssue[]): SiteBlock | null {
  const type = isRecord(entry) ? entry.type : undefined;
  if (!isContentBlockType(type)) {
    const named = typeof type === 'string' ? type : 'bilinmiyor';
    issues.push({ path, code: 'UNKNOWN_BLOCK_TYPE', message: `Bilinmeyen ya da burada kullanılamayan blok türü: ${named}` });
    return null;
  }
  const { data, issues: found } = propIssues(CONTENT_BLOCKS[type].schema, (entry as Props).props, joinPath(path, 'props'));
  if (found.length > 0) {
    issues.push(...found);
    return null;
  }
  const id = data.id as string;
  if (seen.has(id)) {
    issues.push(duplicate(joinPath(path, 'props', 'id'), id));
    return null;
  }
  seen.add(id);
  return { type, props: data };
}

function checkSection(entry: unknown, path: string, seen: Set<string>, issues: SiteDocumentIssue[]): SiteBlock | null {
  if (!isRecord(entry) || entry.type !== 'Section' || !isRecord(entry.props)) {
    issues.push({ path, code: 'ROOT_MUST_BE_SECTION', message: 'Kök düzeyde yalnızca Section durabilir' });
    return null;
  }
  const propsPath = joinPath(path, 'props');
  const { content = [], ...sectionProps } = entry.props;
  const { data, issues: found } = propIssues(SECTION_BLOCK.schema, sectionProps, propsPath);
  if (!Array.isArray(content)) found.push({ path: joinPath(propsPath, 'content'), code: 'INVALID_PROP', message: 'Liste olmalı' });
  if (found.length > 0) {
    issues.push(...found);
    return null;
  }
  const id = data.id as string;
  if (seen.has(id)) {
    issues.push(duplicate(joinPath(propsPath, 'id'), id));
    return null;
  }
  const blocks = content as unknown[];
  if (blocks.length > MAX_BLOCKS_PER_SECTION) {
    issues.push({ path: joinPath(propsPath, 'content'), code: 'TOO_MANY_BLOCKS', message: `Bir bölümde en fazla ${MAX_BLOCKS_PER_SECTION} blok` });
    return null;
  }
  seen.add(id);
  const kept = blocks
    .map((block, index) => checkBlock(block, joinPath(propsPath, 'content', index), seen, issues))
    .filter((block): block is SiteBlock => block !== null);
  return { type: 'Section', props: { ...data, content: kept } };
}

/** Checks a page document; lenient keeps the valid sections and blocks, strict fails on any issue. */
export function validateSiteDocument(document: unknown, mode: ValidationMode): ValidationResult<SiteDocument> {
  const content = checkShape(document);
  if (!Array.isArray(content)) return content as ValidationResult<SiteDocument>;
  const issues: SiteDocumentIssue[] = [];
  const seen = new Set<string>();
  const sections = content
    .map((entry, index) => checkSection(entry, joinPath('data', 'content', index), seen, issues))
    .filter((section): section is SiteBlock => section !== null);
  if (mode === 'strict' && issues.length > 0) return { ok: false, document: null, issues };
  return { ok: true, document: { schemaVersion: 1, data: { root: { props: {} }, content: sections } }, issues };
}

import type { ReactNode } from 'react';
import { Badge } from '@/components/ui/badge';
import { formatDate, formatDateTime, formatMoney, formatNumber, formatPhone, toNumber } from '@/lib/format';
import { COLUMN_KIND_WIDTHS, type ColumnKind } from '@/lib/list/column-width';
import { badgeToneOf } from './badge-tone';
import type { BadgeValue, Column, ColumnOptions } from './types';

const read = (row: unknown, key: string): unknown =>
  key.split('.').reduce<unknown>((value, part) => (value == null ? undefined : (value as Record<string, unknown>)[part]), row);

const blank = (value: unknown) => value === null || value === undefined || value === '';

function column<Row>(
  kind: ColumnKind,
  key: string,
  title: string,
  options: ColumnOptions,
  cell: (row: Row, index: number) => ReactNode,
  defaultAlign: Column<Row>['align'] = 'start',
): Column<Row> {
  return {
    id: key,
    title,
    kind,
    align: options.align ?? defaultAlign,
    size: options.size ?? COLUMN_KIND_WIDTHS[kind].size,
    minSize: options.minSize,
    sortable: options.sortable ?? false,
    className: options.className,
    cell,
    sortValue: (row) => read(row, key),
  };
}

/** A formatted cell of a field; an empty result shows the column's empty text. */
function formatted<Row>(kind: ColumnKind, format: (value: unknown) => string, align?: Column<Row>['align'], tabular = false) {
  return (key: string, title: string, options: ColumnOptions = {}): Column<Row> =>
    column<Row>(
      kind,
      key,
      title,
      options,
      (row) => {
        const text = format(read(row, key));
        if (text === '') return options.empty ?? '';
        return tabular ? <span className="tabular-nums">{text}</span> : text;
      },
      align,
    );
}

/** An e-mail address may break after its at sign, nothing else mid-word. */
function TextCell({ text }: { text: string }) {
  const at = text.indexOf('@');
  if (at < 0 || /\s/.test(text)) return <>{text}</>;
  return (
    <>
      {text.slice(0, at + 1)}
      <wbr />
      {text.slice(at + 1)}
    </>
  );
}

/**
 * Column builders of the nine kinds (the date kind in two patterns). Each takes the field key, the header title and options
 * (`align`, `size`, `minSize`, `sortable`, `empty`, `className`).
 */
export function columnsFor<Row>() {
  return {
    text: (key: string, title: string, options: ColumnOptions = {}) =>
      column<Row>('text', key, title, options, (row) => {
        const value = read(row, key);
        return blank(value) ? (options.empty ?? '') : <TextCell text={String(value)} />;
      }),
    number: formatted<Row>('number', (value) => formatNumber(value), 'end', true),
    money: formatted<Row>('money', (value) => formatMoney(value), 'end', true),
    date: formatted<Row>('date', (value) => formatDate(value, 'date')),
    /** A date kind column in the long pattern ("01 Mart 2024"). */
    dateLong: formatted<Row>('date', (value) => formatDate(value, 'dateLong')),
    dateTime: formatted<Row>('dateTime', (value) => formatDateTime(value)),
    phone: formatted<Row>('phone', (value) => formatPhone(value), 'start', true),
    badge: (key: string, title: string, badgeOf: (row: Row) => BadgeValue | null | undefined, options: ColumnOptions = {}) =>
      column<Row>('badge', key, title, options, (row) => {
        const badge = badgeOf(row);
        return badge ? <Badge tone={badgeToneOf(badge.tone)}>{badge.label}</Badge> : (options.empty ?? '');
      }),
    custom: (key: string, title: string, render: (row: Row, index: number) => ReactNode, options: ColumnOptions = {}) =>
      column<Row>('custom', key, title, options, render),
    actions: (title = 'İşlemler', options: Omit<ColumnOptions, 'align'> = {}) =>
      column<Row>('actions', 'actions', title, { ...options, align: 'end' }, () => null, 'end'),
  };
}

/** Active flag: "Aktif" in success tone, "Pasif" in destructive tone. */
export const activeBadge = (active: unknown): BadgeValue =>
  active === true || active === 1 || active === '1' || active === 'true'
    ? { label: 'Aktif', tone: 'success' }
    : { label: 'Pasif', tone: 'destructive' };

/** Signed money: positive success, negative destructive, zero primary. */
export function signedMoneyBadge(value: unknown): BadgeValue | null {
  const amount = toNumber(value);
  if (amount === null) return null;
  return { label: formatMoney(amount), tone: amount > 0 ? 'success' : amount < 0 ? 'destructive' : 'primary' };
}

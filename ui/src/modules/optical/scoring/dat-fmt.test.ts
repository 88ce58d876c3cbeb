import { describe, expect, it } from 'vitest';
import { answerKeyFromDat, lessonColumns } from './dat-fmt';

describe('lesson columns of a DAT file', () => {
  const first = {
    'öğrenci no': '1021', 'adı soyadı': 'ALİ VELİ', 'kitapçık türü': 'A',
    'TÜRKÇE': 'ABCDE', 'Fen': 'ABC', 'Din Kültürü ve Ahlak': 'AB', 'Matmatik': 'ABCD', 'Matem': 'A', 'Mate': 'A',
  };
  const fmt = { fmt: Object.fromEntries(Object.keys(first).map((_, i) => [String(i + 1), { values: i === 3 ? 'ABCDE' : 'ABCD' }])) };
  const columns = lessonColumns([first, { TÜRKÇE: 'A' }], fmt);

  it.each([
    ['a word of the lesson name', 'TÜRKÇE', 'Türkçe', 'turkce', 'turkce1..5'],
    ['a short word', 'Fen', 'Fen Bilimleri', 'fenbilimleri', 'fenbilimleri1..3'],
    ['a longer column', 'Din Kültürü ve Ahlak', 'Din Kültürü', 'dinkulturu', 'dinkulturu1..2'],
    ['a misspelling keeps its own name', 'Matmatik', 'Matematik', 'Matmatik', 'matmatik1..4'],
    ['distance 4 still matches', 'Matem', 'Matematik', 'Matem', 'matem1..1'],
  ])('%s', (_, column, lesson, key, label) => {
    expect(columns.find((c) => c.column === column)).toMatchObject({ lesson, key, block: { type: 'question_area', fieldLabels: [label] } });
  });

  it('drops columns no lesson is near, and takes option letters by column position', () => {
    expect(columns.map((c) => c.column)).toEqual(['TÜRKÇE', 'Fen', 'Din Kültürü ve Ahlak', 'Matmatik', 'Matem']);
    expect(columns[0]!.block.bubbleValues).toEqual(['A', 'B', 'C', 'D', 'E']);
    expect(columns[1]!.block.bubbleValues).toEqual(['A', 'B', 'C', 'D']);
    expect(lessonColumns([], fmt)).toEqual([]);
    expect(lessonColumns([{ türkçe: 'AB' }], null)[0]!.block.bubbleValues).toEqual([]);
  });
});

describe('the answer key in a DAT file', () => {
  const keyRow = { 'adı soyadı': '', 'kitapçık türü': 'a', türkçe: 'AB CD', matematik: 'DC' };
  const rows = (...extra: object[]) => answerKeyFromDat([keyRow, ...extra]);
  const keys = (list: ReturnType<typeof answerKeyFromDat>) => list.map((r) => [r.booklet, ...Object.entries(r.answer_key_and_achievements).flat()].join(' '));

  it('makes one row per character that is not a space, with the booklet as offered', () => {
    expect(keys(rows())).toEqual([
      'A turkce1 A gains 0', 'A turkce2 B gains 0', 'A turkce4 C gains 0', 'A turkce5 D gains 0',
      'A matematik1 D gains 0', 'A matematik2 C gains 0',
    ]);
  });

  it.each([
    ['a named row', { 'adı soyadı': 'ALİ', 'kitapçık türü': 'B', türkçe: 'AAAA' }],
    ['a first name alone', { adı: 'ALİ', 'kitapçık türü': 'B', türkçe: 'AAAA' }],
    ['an unknown booklet', { 'kitapçık türü': 'G', türkçe: 'AAAA' }],
    ['no lesson value without spaces', { 'kitapçık türü': 'B', türkçe: 'A A', matematik: '' }],
  ])('skips %s', (_, row) => {
    expect(rows(row)).toHaveLength(6);
  });

  it.each([
    ['"kitapçık" when there is no "kitapçık türü", "tek kitapçık" in any case', { kitapçık: 'tek kitapçık', türkçe: 'E' }, ['Tek Kitapçık turkce1 E gains 0']],
    ['the last lesson the column contains', { 'kitapçık türü': 'B', türkçe: 'A', 'Türkçe Matematik': 'C' }, ['B turkce1 A gains 0', 'B matematik1 C gains 0']],
    ['a lesson containing the column', { 'kitapçık türü': 'B', türkçe: 'A', 'fen': 'C' }, ['B turkce1 A gains 0', 'B fenbilimleri1 C gains 0']],
    ['the nearest lesson within 2', { 'kitapçık türü': 'B', türkçe: 'A', 'Din Kultr': 'C' }, ['B turkce1 A gains 0', 'B dinkulturu1 C gains 0']],
    ['not at distance 3', { 'kitapçık türü': 'B', türkçe: 'A', 'Din Kltr': 'C' }, ['B turkce1 A gains 0']],
  ])('uses %s', (_, row, expected) => {
    expect(keys(answerKeyFromDat([row]))).toEqual(expected);
  });

  it('yields nothing from student rows alone or from something else', () => {
    expect(answerKeyFromDat([{ 'adı soyadı': 'ALİ', 'kitapçık türü': 'A', türkçe: 'AB' }])).toEqual([]);
    expect(answerKeyFromDat('x')).toEqual([]);
  });
});

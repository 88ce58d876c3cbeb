import { describe, expect, it } from 'vitest';
import { parseCsv } from './csv';

describe('parseCsv', () => {
  it.each([
    ['comma', 'a,b\n1,2\n', [['a', 'b'], ['1', '2']]],
    ['semicolon as Turkish Excel saves it', 'Ad;Tutar\nAli;1.234,50\r\n', [['Ad', 'Tutar'], ['Ali', '1.234,50']]],
    ['tab', 'a\tb\r\n1\t2', [['a', 'b'], ['1', '2']]],
    ['a declared separator', 'sep=;\na,b;c\n', [['a,b', 'c']]],
    ['quoted separators, quotes and line breaks', 'a,b\n"x,y","say ""hi""\nthere"\n', [['a', 'b'], ['x,y', 'say "hi"\nthere']]],
    ['a separator counted only outside quotes', '"a;b;c",d\n', [['a;b;c', 'd']]],
    ['values kept as written', 'tc,tel,tarih\n01234567890,0532,05.03.2024\n', [['tc', 'tel', 'tarih'], ['01234567890', '0532', '05.03.2024']]],
    ['a trailing empty cell', 'a,\n', [['a', '']]],
    ['a bare carriage return', 'a\rb', [['a'], ['b']]],
    ['text that looks like markup or another format', '<b>Ad</b>,TABLE\nID,x\n', [['<b>Ad</b>', 'TABLE'], ['ID', 'x']]],
    ['an unclosed quote running to the end', '"abc\ndef', [['abc\ndef']]],
  ])('reads %s', (_, text, rows) => {
    expect(parseCsv(text)).toEqual(rows);
  });
});

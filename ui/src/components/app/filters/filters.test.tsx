// @vitest-environment jsdom
import { render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { beforeAll, describe, expect, it, vi } from 'vitest';
import { DateInput, TimeInput } from './date-input';
import { monthRange, rangeLabel } from './date-range-picker';
import { FilterBar, FilterItem } from './filter-bar';
import { MultiSelect } from './multi-select';
import { MoneyInput } from './number-inputs';
import type { OptionValue } from './options';
import { SearchInput } from './search-input';
import { SearchableSelect } from './searchable-select';
import { foldTurkish, matchesQuery } from './turkish-search';
import { stubPopupLayout } from './testing';

// Pop-ups and typing are slow in jsdom on a busy machine: no typing delay.
const user = userEvent.setup({ delay: null });

beforeAll(stubPopupLayout);

describe('Turkish search', () => {
  it.each([
    ['IŞIK', 'isik'],
    ['İstanbul Çağlayan', 'istanbul caglayan'],
    ['Öğrenci Ünlü', 'ogrenci unlu'],
  ])('folds %s to %s', (text, folded) => expect(foldTurkish(text)).toBe(folded));

  it('needs every word of the query in the label or the keywords', () => {
    expect(matchesQuery('ışık 9', '9-A Şubesi', ['Işık Koleji'])).toBe(true);
    expect(matchesQuery('isik z', '9-A Şubesi', ['Işık Koleji'])).toBe(false);
    expect(matchesQuery('  ', 'herhangi')).toBe(true);
  });
});

const many = Array.from({ length: 1000 }, (_, i) => ({ value: i + 1, label: i === 700 ? 'IŞIK Yılmaz' : `Öğrenci ${i + 1}` }));

function Single({ onChange }: { onChange: (v: OptionValue | null) => void }) {
  const [value, setValue] = useState<OptionValue | null>(null);
  return (
    <SearchableSelect
      aria-label="Öğrenci"
      value={value}
      options={[...many, { value: '', label: 'boş' }]}
      placeholder="Öğrenci seçin"
      emptyText="Kişi bulunamadı"
      onChange={(v) => (setValue(v), onChange(v))}
    />
  );
}

describe('SearchableSelect', () => {
  it('renders only the options in view, finds by Turkish folding and clears', async () => {
    const onChange = vi.fn();
    render(<Single onChange={onChange} />);
    await user.click(screen.getByRole('button', { name: 'Öğrenci' }));
    const list = screen.getByRole('listbox', { name: 'Seçenekler' });
    expect(within(list).getAllByRole('option').length).toBeLessThan(30);
    await user.type(screen.getByRole('combobox'), 'isik');
    expect(within(screen.getByRole('listbox')).getAllByRole('option').map((o) => o.textContent)).toEqual(['IŞIK Yılmaz']);
    await user.keyboard('{Enter}');
    expect(onChange).toHaveBeenLastCalledWith(701);
    expect(screen.getByRole('button', { name: 'Öğrenci' })).toHaveTextContent('IŞIK Yılmaz');
    await user.click(screen.getByRole('button', { name: 'Öğrenci' }));
    await user.type(screen.getByRole('combobox'), 'zzz');
    expect(screen.getByText('Kişi bulunamadı')).toBeInTheDocument();
    await user.click(screen.getByRole('button', { name: 'Seçimi temizle' }));
    expect(onChange).toHaveBeenLastCalledWith(null);
    expect(screen.getByRole('button', { name: 'Öğrenci' })).toHaveTextContent('Öğrenci seçin');
  });

  it('puts a no-choice option first when asked, which clears', async () => {
    const onChange = vi.fn();
    render(<SearchableSelect aria-label="Sınıf" value={2} options={many.slice(0, 3)} noneLabel="-" placeholder="Sınıf seçin" onChange={onChange} />);
    await user.click(screen.getByRole('button', { name: 'Sınıf' }));
    expect(screen.getAllByRole('option').map((o) => o.textContent)).toEqual(['-', 'Öğrenci 1', 'Öğrenci 2', 'Öğrenci 3']);
    await user.click(screen.getByRole('option', { name: '-' }));
    expect(onChange).toHaveBeenLastCalledWith(null, null);
  });
});

describe('MultiSelect', () => {
  it('names one choice and counts several', async () => {
    function Multi() {
      const [values, setValues] = useState<OptionValue[]>([]);
      return <MultiSelect aria-label="Sınıflar" value={values} onChange={setValues} options={many.slice(0, 5)} />;
    }
    render(<Multi />);
    const trigger = screen.getByRole('button', { name: 'Sınıflar' });
    await user.click(trigger);
    await user.click(screen.getByRole('option', { name: 'Öğrenci 2' }));
    expect(trigger).toHaveTextContent('Öğrenci 2');
    await user.click(screen.getByRole('option', { name: 'Öğrenci 4' }));
    expect(trigger).toHaveTextContent('2 seçili');
    expect(screen.getByRole('option', { name: 'Öğrenci 4' })).toHaveAttribute('aria-selected', 'true');
  });
});

describe('typed inputs', () => {
  it('refuses impossible digits of a day and emits the day once it is real', async () => {
    const onChange = vi.fn();
    render(<DateInput aria-label="Tarih" value="" onChange={onChange} />);
    const input = screen.getByRole('textbox', { name: 'Tarih' });
    expect(input).toHaveAttribute('placeholder', 'gg.aa.yyyy');
    await user.type(input, '4');
    expect(input).toHaveValue('');
    await user.type(input, '3120');
    expect(input).toHaveValue('31.0');
    await user.type(input, '22024');
    expect(input).toHaveValue('31.02.202');
    expect(onChange).not.toHaveBeenCalled();
    await user.clear(input);
    await user.type(input, '31122024');
    expect(input).toHaveValue('31.12.2024');
    expect(onChange).toHaveBeenLastCalledWith('2024-12-31');
  });

  it('refuses an hour above 23 and a first minute digit above 5', async () => {
    const onChange = vi.fn();
    render(<TimeInput aria-label="Saat" value="" onChange={onChange} />);
    const input = screen.getByRole('textbox', { name: 'Saat' });
    await user.type(input, '2');
    await user.type(input, '4');
    expect(input).toHaveValue('2');
    await user.type(input, '3');
    await user.type(input, '6');
    await user.type(input, '59');
    expect(input).toHaveValue('23:59');
    expect(onChange).toHaveBeenLastCalledWith('23:59');
  });

  it('reads money typed the Turkish way and tidies it when left', async () => {
    const onChange = vi.fn();
    render(<MoneyInput aria-label="Tutar" value={null} onChange={onChange} />);
    const input = screen.getByRole('textbox', { name: 'Tutar' });
    await user.type(input, '1234,5');
    expect(onChange).toHaveBeenLastCalledWith(1234.5);
    await user.type(input, '67');
    expect(input).toHaveValue('1234,56');
    expect(onChange).toHaveBeenLastCalledWith(1234.56);
    await user.tab();
    expect(input).toHaveValue('1.234,56');
  });

  it('replaces a prefilled figure with what is typed after a click', async () => {
    const onChange = vi.fn();
    render(<MoneyInput aria-label="Tutar" value={0} onChange={onChange} />);
    const input = screen.getByRole('textbox', { name: 'Tutar' });
    expect(input).toHaveValue('0,00');
    await user.click(input);
    await user.keyboard('45000');
    expect(onChange).toHaveBeenLastCalledWith(45000);
  });
});

describe('date range', () => {
  it('labels the range and knows this month and the last', () => {
    expect(rangeLabel({ start: '2024-03-01', end: '2024-03-31' })).toBe('01.03.2024 - 31.03.2024');
    expect(rangeLabel({ start: '2024-03-01', end: '' })).toBe('01.03.2024 - …');
    expect(rangeLabel({ start: '', end: '' })).toBe('');
    const now = new Date(2024, 2, 15, 12);
    expect(monthRange(0, now)).toEqual({ start: '2024-03-01', end: '2024-03-31' });
    expect(monthRange(1, now)).toEqual({ start: '2024-02-01', end: '2024-02-29' });
  });
});

describe('FilterBar', () => {
  it('applies on submit (Enter in the search too) and reads again when nothing changed', async () => {
    const applies = [true, false];
    const list = { apply: vi.fn(() => applies.shift()!), reset: vi.fn() };
    const onRefetch = vi.fn();
    function Bar() {
      const [q, setQ] = useState('');
      return (
        <FilterBar list={list} onRefetch={onRefetch} reset>
          <FilterItem label="Ara">
            <SearchInput value={q} onChange={setQ} />
          </FilterItem>
        </FilterBar>
      );
    }
    render(<Bar />);
    await user.type(screen.getByRole('searchbox', { name: 'Ara' }), 'ali{Enter}');
    expect(list.apply).toHaveBeenCalledOnce();
    expect(onRefetch).not.toHaveBeenCalled();
    await user.click(screen.getByRole('button', { name: 'Filtrele' }));
    expect(onRefetch).toHaveBeenCalledOnce();
    await user.click(screen.getByRole('button', { name: 'Aramayı temizle' }));
    expect(screen.getByRole('searchbox')).toHaveValue('');
    await user.click(screen.getByRole('button', { name: 'Temizle' }));
    expect(list.reset).toHaveBeenCalledOnce();
  });
});

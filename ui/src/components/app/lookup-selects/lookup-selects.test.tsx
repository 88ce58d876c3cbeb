// @vitest-environment jsdom
import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { act, cleanup, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState, type ReactNode } from 'react';
import { FormProvider, useForm } from 'react-hook-form';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { sessionStore } from '@/auth/session-store';
import type { OptionValue } from '@/components/app/filters/options';
import { LOOKUPS, lookupQuery } from '@/lib/lookups';
import { BankOrCashField } from './bank-or-cash-field';
import { ClassBranchSelect } from './class-branch-select';
import { stubPopupLayout } from '@/components/app/filters/testing';

// Pop-ups and typing are slow in jsdom on a busy machine: no typing delay.
const user = userEvent.setup({ delay: null });

const COMPANY = 7;
let client: QueryClient;

beforeAll(stubPopupLayout);

beforeEach(() => {
  sessionStore.signIn({
    tokens: { access: { token: 't', expires: '' }, refresh: { token: 'r', expires: '' } },
    user: { id: 1, company_id: COMPANY, company: { id: COMPANY } },
  });
  // The lookups answered already: fresh in the cache, so nothing is requested.
  client = new QueryClient();
  const seed = (name: keyof typeof LOOKUPS, rows: unknown[]) => client.setQueryData(lookupQuery(LOOKUPS[name] as never, COMPANY).queryKey, rows);
  seed('classes', [{ id: 1, name: '9. Sınıf' }, { id: 2, name: '10. Sınıf' }]);
  seed('classesBranch', [{ id: 11, classes_id: 1, name: 'A' }, { id: 12, classes_id: 1, name: 'B' }, { id: 21, classes_id: 2, name: 'C' }]);
  seed('paymentMethods', [{ id: 1, name: 'Nakit', is_cash: true }, { id: 2, name: 'Havale', is_bank: true }, { id: 3, name: 'Çek' }]);
  seed('banks', [{ unique_id: 'B1', account_name: 'Ana Hesap' }]);
  seed('cashes', [{ unique_id: 'K1', name: 'Merkez Kasa' }]);
});

afterEach(() => {
  cleanup();
  sessionStore.clear();
});

const wrap = (node: ReactNode) => render(<QueryClientProvider client={client}>{node}</QueryClientProvider>);

describe('ClassBranchSelect', () => {
  it("offers the chosen class's branches with the class name and clears a branch of another class", async () => {
    let setClass!: (id: OptionValue) => void;
    let branch: OptionValue | null = 11;
    function Pair() {
      const [classId, set] = useState<OptionValue>(1);
      const [value, setValue] = useState<OptionValue | null>(11);
      setClass = set;
      branch = value;
      return <ClassBranchSelect aria-label="Şube" classId={classId} value={value} onChange={setValue} withClassName />;
    }
    wrap(<Pair />);
    expect(screen.getByRole('button', { name: 'Şube' })).toHaveTextContent('9. Sınıf - A');
    await user.click(screen.getByRole('button', { name: 'Şube' }));
    expect(screen.getAllByRole('option').map((o) => o.textContent)).toEqual(['9. Sınıf - A', '9. Sınıf - B']);
    await user.keyboard('{Escape}');
    act(() => setClass(2));
    expect(branch).toBeNull();
    expect(screen.getByRole('button', { name: 'Şube' })).toHaveTextContent('Şube seçin');
  });

  it('keeps a stored branch while the branches are still on their way', async () => {
    const key = lookupQuery(LOOKUPS.classesBranch as never, COMPANY).queryKey;
    client.removeQueries({ queryKey: key });
    // A request in flight that answers only when the test says so.
    let answer!: (rows: unknown[]) => void;
    void client.prefetchQuery({ queryKey: key, queryFn: () => new Promise<unknown[]>((resolve) => (answer = resolve)) });
    const onChange = vi.fn();
    wrap(<ClassBranchSelect aria-label="Şube" classId={2} value={21} onChange={onChange} />);
    await act(async () => answer([{ id: 21, classes_id: 2, name: 'C' }]));
    expect(await screen.findByRole('button', { name: 'Şube' })).toHaveTextContent('C');
    expect(onChange).not.toHaveBeenCalled();
  });
});

describe('BankOrCashField', () => {
  it('shows the bank select for a bank method, the cash select for a cash one and nothing otherwise', () => {
    let setMethod!: (id: number) => void;
    function Form() {
      const form = useForm({ defaultValues: { payment_method_id: 2, bank_id: null, cash_id: null } });
      setMethod = (id) => form.setValue('payment_method_id', id);
      return (
        <FormProvider {...form}>
          <BankOrCashField methodName="payment_method_id" bankName="bank_id" cashName="cash_id" />
        </FormProvider>
      );
    }
    wrap(<Form />);
    expect(screen.getByText('Banka')).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Banka' })).toBeInTheDocument();
    act(() => setMethod(1));
    expect(screen.getByText('Kasa')).toBeInTheDocument();
    expect(screen.queryByText('Banka')).toBeNull();
    act(() => setMethod(3));
    expect(screen.queryByText('Kasa')).toBeNull();
  });
});

// @vitest-environment jsdom
import { zodResolver } from '@hookform/resolvers/zod';
import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { cleanup, render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { FormProvider, useForm } from 'react-hook-form';
import { afterEach, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { sessionStore } from '@/auth/session-store';
import { stubPopupLayout } from '@/components/app/filters/testing';
import { opticalKeys, type DatFmtResult } from '../api';
import { answerKeyStepSchema, type AnswerKeyStepValues } from '../forms';
import { answerKeyFromDat, type AnswerKey } from '../scoring';
import { AnswerKeyStep } from './answer-key-step';

const user = userEvent.setup({ delay: null });
const COMPANY = 3;
const FORM = 9;
let client: QueryClient;

const row = (booklet: string, key: string, option: string, gains = 0) => ({ booklet, answer_key_and_achievements: { [key]: option, gains } });

beforeAll(stubPopupLayout);

beforeEach(() => {
  sessionStore.signIn({
    tokens: { access: { token: 't', expires: '' }, refresh: { token: 'r', expires: '' } },
    user: { id: 1, company_id: COMPANY, company: { id: COMPANY } },
  });
  // Everything the step reads has answered already, so nothing is requested.
  client = new QueryClient();
  client.setQueryData(opticalKeys.gains(COMPANY), [
    { id: 4, lesson: 'Türkçe.8', gain_code: 'T.1', gain_description: 'Sözcükte anlam', code: 'K1', name: null },
    { id: 5, lesson: 'Din Kültürü ve Ahlak Bilgisi.8', gain_code: 'D.1', gain_description: 'Kader', code: '', name: null },
  ]);
  client.setQueryData(opticalKeys.definedKeys(COMPANY), [
    { id: 1, name: 'Kasım Anahtarı', answer_key: [row('A', 'turkce1', 'C', 4), row('B', 'turkce1', 'D')] },
  ]);
  client.setQueryData(opticalKeys.template(COMPANY, FORM), {
    examType: 'lgs',
    fieldBlocks: {
      turkce_block1: { type: 'question_area', fieldLabels: ['turkce1..3'], bubbleValues: ['A', 'B', 'C', 'D'] },
      din_block2: { type: 'question_area', fieldLabels: ['dinkulturu1..2'], bubbleValues: ['A', 'B', 'C', 'D'] },
      geo_block3: { type: 'question_area', fieldLabels: ['geometri1..2'], bubbleValues: ['A', 'B'] },
      kitapcik_block4: { type: 'booklet', fieldLabels: ['kitapcik1'] },
    },
  });
});

afterEach(() => {
  cleanup();
  sessionStore.clear();
});

let current: AnswerKey = [];
/** The step inside the wizard's form, with its "Devam et". */
function Step({ start = [] as AnswerKey, datFmt = null as DatFmtResult | null, penalty = '4' }) {
  const form = useForm<AnswerKeyStepValues>({
    resolver: zodResolver(answerKeyStepSchema),
    defaultValues: { answer_key_and_achievements: start, correct_delete_count: penalty },
  });
  current = form.watch('answer_key_and_achievements');
  return (
    <FormProvider {...form}>
      <form onSubmit={form.handleSubmit(() => {})}>
        <AnswerKeyStep type={datFmt ? 'dat-fmt' : 'optical'} formId={FORM} datFmt={datFmt} />
        <button type="submit">Devam et</button>
      </form>
    </FormProvider>
  );
}
const show = (node: React.ReactNode) => render(<QueryClientProvider client={client}>{node}</QueryClientProvider>);

const question = (n: number) => within(screen.getByRole('listitem', { name: `${n}. soru` }));
const pick = async (trigger: HTMLElement, option: string) => {
  await user.click(trigger);
  await user.click(screen.getByRole('option', { name: option }));
};

describe('AnswerKeyStep', () => {
  it('replaces the whole key with a defined one, and "-" empties it', async () => {
    show(<Step start={[row('C', 'matematik1', 'A')]} />);
    await pick(screen.getByRole('button', { name: 'Tanımlı cevap anahtarı' }), 'Kasım Anahtarı');
    expect(current).toEqual([row('A', 'turkce1', 'C', 4), row('B', 'turkce1', 'D')]);
    await pick(screen.getByRole('button', { name: 'Tanımlı cevap anahtarı' }), '-');
    expect(current).toEqual([]);
    await user.click(screen.getByRole('button', { name: 'Devam et' }));
    expect(await screen.findByText('Lütfen cevap anahtarını doldurun.')).toBeInTheDocument();
  });

  it('starts on "Tek Kitapçık" with penalty 4, and lists the question blocks in capitals with one row per question', async () => {
    show(<Step />);
    expect(screen.getByLabelText('Kaç yanlış 1 doğruyu götürür?')).toHaveTextContent('4');
    expect(screen.getByLabelText('Kitapçık Türü')).toHaveTextContent('Tek Kitapçık');
    const blocks = within(screen.getByRole('group', { name: 'Ders blokları' })).getAllByRole('button');
    expect(blocks.map((b) => b.textContent)).toEqual(['TURKCE_BLOCK1', 'DİN_BLOCK2', 'GEO_BLOCK3']);
    await user.click(blocks[0]!);
    expect(screen.getAllByRole('listitem').map((li) => li.getAttribute('aria-label'))).toEqual(['1. soru', '2. soru', '3. soru']);
    // A lesson without achievements has no selector.
    await user.click(blocks[2]!);
    expect(screen.queryByRole('button', { name: '1. soru kazanımı' })).toBeNull();
  });

  it('enables the achievement only once answered, and pressing the answer again clears both', async () => {
    show(<Step />);
    await user.click(screen.getByRole('button', { name: 'TURKCE_BLOCK1' }));
    expect(question(2).getByRole('button', { name: '2. soru kazanımı' })).toBeDisabled();
    await user.click(question(2).getByRole('button', { name: 'B' }));
    expect(current).toEqual([row('Tek Kitapçık', 'turkce2', 'B')]);
    await pick(question(2).getByRole('button', { name: '2. soru kazanımı' }), 'T.1 - Sözcükte anlamK1');
    expect(current).toEqual([row('Tek Kitapçık', 'turkce2', 'B', 4)]);
    await user.click(question(2).getByRole('button', { name: 'C' }));
    expect(current).toEqual([row('Tek Kitapçık', 'turkce2', 'C', 4)]);
    await user.click(question(2).getByRole('button', { name: 'C' }));
    expect(current).toEqual([]);
    expect(question(2).getByRole('button', { name: '2. soru kazanımı' })).toBeDisabled();
  });

  it('offers the religion lesson its achievements', async () => {
    show(<Step />);
    await user.click(screen.getByRole('button', { name: 'DİN_BLOCK2' }));
    await user.click(question(1).getByRole('button', { name: 'A' }));
    await user.click(question(1).getByRole('button', { name: '1. soru kazanımı' }));
    expect(screen.getAllByRole('option').map((o) => o.textContent)).toEqual(['-', 'D.1 - Kader']);
  });

  it('shows the lesson columns of a DAT/FMT exam, and checks its filled key like any other', async () => {
    const datFmt = {
      datResult: [{ 'adı soyadı': '', 'kitapçık türü': 'A', türkçe: 'AB' }, { 'adı soyadı': 'ALİ', 'kitapçık türü': 'A', türkçe: 'A ' }],
      fmtResult: { fmt: { 3: { values: 'ABCD' } } },
    };
    show(<Step datFmt={datFmt} start={answerKeyFromDat(datFmt.datResult)} />);
    await user.click(screen.getByRole('button', { name: 'Türkçe' }));
    // The booklet being edited is "Tek Kitapçık"; the filled key is booklet A's.
    expect(question(2).getByRole('button', { name: 'B' })).toHaveAttribute('aria-pressed', 'false');
    expect(current).toEqual([row('A', 'turkce1', 'A'), row('A', 'turkce2', 'B')]);
    await user.click(screen.getByRole('button', { name: 'Devam et' }));
    expect(screen.queryByRole('alert')).toBeNull();
    cleanup();
    // Files without key rows fill nothing, and the step says so.
    show(<Step datFmt={{ ...datFmt, datResult: datFmt.datResult.slice(1) }} start={answerKeyFromDat(datFmt.datResult.slice(1))} />);
    await user.click(screen.getByRole('button', { name: 'Devam et' }));
    expect(await screen.findByText('Lütfen cevap anahtarını doldurun.')).toBeInTheDocument();
  });

  it.each([
    ['nothing entered', [], '4', ['Lütfen cevap anahtarını doldurun.']],
    ['a row without booklet', [row(' ', 'turkce1', 'A')], '4', ['Kitapçık türü boş olamaz.']],
    ['no penalty chosen', [row('A', 'turkce1', 'A')], '', ['Lütfen bu alanı doldurun.']],
    ['a cleared penalty', [row('A', 'turkce1', 'A')], null, ['Lütfen bu alanı doldurun.']],
    ['a complete key with no penalty', [row('A', 'turkce1', 'A')], '0', []],
  ])('checks %s', (_, key, penalty, messages) => {
    const parsed = answerKeyStepSchema.safeParse({ answer_key_and_achievements: key, correct_delete_count: penalty });
    expect(parsed.error?.issues.map((i) => i.message) ?? []).toEqual(messages);
  });
});

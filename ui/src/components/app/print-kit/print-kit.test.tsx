// @vitest-environment jsdom
import { render, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { sessionStore } from '@/auth/session-store';
import { platform } from '@/platform/platform';
import { PrintArea } from './print-area';
import { PrintField, PrintGrid, PrintHeader, PrintTable, PrintTitle, SignatureBlock, SignaturesRow } from './print-blocks';
import { usePrintArea } from './use-print-area';

const company = { company_name: 'Işık Koleji', company_logo: '/logo.png', stamp: '/kase.png' };

afterEach(() => {
  vi.restoreAllMocks();
  sessionStore.clear();
});

describe('PrintHeader', () => {
  it('shows logo and name on the left and its content then the stamp on the right', () => {
    render(
      <PrintArea company={company}>
        <PrintHeader stamp>Belge No: 7</PrintHeader>
      </PrintArea>,
    );
    const header = screen.getByRole('banner');
    expect(within(header).getByAltText('Logo')).toHaveAttribute('src', '/logo.png');
    expect(within(header).getByRole('heading', { name: 'Işık Koleji' })).toBeInTheDocument();
    const aside = within(header).getByText('Belge No: 7');
    expect(aside.lastElementChild).toBe(within(header).getByAltText('Kaşe'));
  });

  it.each([
    ['a company without a logo prints only its name', { company_name: 'Işık' }, {}, ['heading']],
    ['a blank logo counts as none', { company_name: 'Işık', company_logo: ' ' }, {}, ['heading']],
    ['the logo can be left out', company, { logo: false }, ['heading']],
    ['the stamp is shown only when asked', company, {}, ['Logo', 'heading']],
    ['an empty name gives no heading', { company_name: '', company_logo: '/l.png' }, {}, ['Logo']],
    ['no company, no letterhead', null, { stamp: true }, []],
  ])('%s', (_name, companyRecord, props, expected) => {
    const { container } = render(
      <PrintArea company={companyRecord}>
        <PrintHeader {...props} />
      </PrintArea>,
    );
    const shown = [...container.querySelectorAll('header img, header h2')].map((el) =>
      el.tagName === 'IMG' ? el.getAttribute('alt') : 'heading',
    );
    expect(shown).toEqual(expected);
  });
});

describe('PrintArea', () => {
  it("takes the letterhead from the signed-in user's company unless one is given", () => {
    sessionStore.signIn({
      tokens: { access: { token: 't', expires: '' }, refresh: { token: 'r', expires: '' } },
      user: { id: 1, company_id: 3, company: { id: 3, company_name: 'Bilge Koleji' } },
    });
    const { unmount } = render(
      <PrintArea>
        <PrintHeader />
      </PrintArea>,
    );
    expect(screen.getByRole('heading', { name: 'Bilge Koleji' })).toBeInTheDocument();
    unmount();
    render(
      <PrintArea company={company}>
        <PrintHeader />
      </PrintArea>,
    );
    expect(screen.getByRole('heading', { name: 'Işık Koleji' })).toBeInTheDocument();
  });
});

describe('document blocks', () => {
  it('lays out title, grid and fields', () => {
    render(
      <PrintArea>
        <PrintTitle>Kayıt Formu</PrintTitle>
        <PrintGrid columns={4}>
          <PrintField label="Öğrenci:">Ayşe Yılmaz</PrintField>
        </PrintGrid>
        <PrintGrid>
          <PrintField label="Sınıf:">5-A</PrintField>
        </PrintGrid>
      </PrintArea>,
    );
    expect(screen.getByRole('heading', { level: 1, name: 'Kayıt Formu' })).toHaveClass('print-title');
    const [four, three] = document.querySelectorAll('.print-grid');
    expect(four).toHaveAttribute('data-columns', '4');
    expect(three).toHaveAttribute('data-columns', '3');
    expect(screen.getByText('Öğrenci:').parentElement).toHaveTextContent(/^Öğrenci: Ayşe Yılmaz$/);
  });

  it('puts the header row in a table head so that it repeats on every page', () => {
    const rows = [
      { no: 1, amount: '1.000,00 ₺' },
      { no: 2, amount: '500,00 ₺' },
    ];
    render(
      <PrintTable
        columns={[
          { header: 'Taksit', cell: (row) => row.no },
          { header: 'Tutar', cell: (row) => row.amount, align: 'right' },
        ]}
        rows={rows}
        rowKey={(row) => row.no}
        footer={
          <tr>
            <td>Toplam</td>
            <td>1.500,00 ₺</td>
          </tr>
        }
      />,
    );
    const table = screen.getByRole('table');
    expect([...table.querySelectorAll('thead th')].map((th) => th.textContent)).toEqual(['Taksit', 'Tutar']);
    expect([...table.querySelectorAll('tbody tr')].map((tr) => tr.textContent)).toEqual(['11.000,00 ₺', '2500,00 ₺']);
    expect(table.querySelector('tbody td:last-child')).toHaveStyle({ textAlign: 'right' });
    expect(table.querySelector('tfoot')).toHaveTextContent('Toplam');
  });

  it.each([
    ['adds the institution block with its stamp', {}, ['Veli İmza:', 'Firma Kaşe ve İmza:'], 1],
    ['uses the given company label', { companyLabel: 'Kurum Onayı:' }, ['Veli İmza:', 'Kurum Onayı:'], 1],
    ['leaves the institution block out when asked', { stamp: false }, ['Veli İmza:'], 0],
  ])('signatures row %s', (_name, props, labels, stamps) => {
    const { container } = render(
      <PrintArea company={company}>
        <SignaturesRow {...props}>
          <SignatureBlock label="Veli İmza:" />
        </SignaturesRow>
      </PrintArea>,
    );
    expect([...container.querySelectorAll('.print-signature-label')].map((el) => el.textContent)).toEqual(labels);
    expect(screen.queryAllByAltText('Kaşe')).toHaveLength(stamps);
  });

  it('keeps the institution block without a stamp image when there is no stamp', () => {
    render(
      <PrintArea company={{ company_name: 'Işık' }}>
        <SignaturesRow />
      </PrintArea>,
    );
    expect(screen.getByText('Firma Kaşe ve İmza:')).toBeInTheDocument();
    expect(screen.queryByAltText('Kaşe')).toBeNull();
  });
});

describe('usePrintArea', () => {
  function Receipt({ visible }: { visible?: boolean }) {
    const { ref, print } = usePrintArea({ marginMm: -5, landscape: true, documentTitle: 'Makbuz' });
    return (
      <>
        <button onClick={print}>Yazdır</button>
        <PrintArea ref={ref} visible={visible}>
          <PrintTitle>Makbuz</PrintTitle>
        </PrintArea>
      </>
    );
  }

  it('hands the sheet, the title and the page style to the platform printer', () => {
    const printNow = vi.fn();
    const usePrint = vi.spyOn(platform, 'usePrint').mockReturnValue(printNow);
    render(<Receipt />);
    screen.getByRole('button', { name: 'Yazdır' }).click();
    expect(printNow).toHaveBeenCalledTimes(1);
    const options = usePrint.mock.calls.at(-1)![0];
    expect(options.documentTitle).toBe('Makbuz');
    expect(options.pageStyle).toContain('@page { size: A4 landscape; margin: 0mm; }');
    expect(options.contentRef.current).toHaveClass('print-sheet');
    expect(options.contentRef.current).toHaveTextContent('Makbuz');
  });

  it('marks only visible areas for the screen', () => {
    vi.spyOn(platform, 'usePrint').mockReturnValue(vi.fn());
    const { container, rerender } = render(<Receipt />);
    expect(container.querySelector('.print-area')).not.toHaveAttribute('data-visible');
    rerender(<Receipt visible />);
    expect(container.querySelector('.print-area')).toHaveAttribute('data-visible');
  });
});

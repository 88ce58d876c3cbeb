// @vitest-environment jsdom
import { cleanup, render } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { SittingCell } from './sitting-cell';

afterEach(cleanup);

describe('the sitting cell', () => {
  it.each([
    [{ name: 'Bursluluk', exam_at: '2026-03-07', exam_hour: '10:00:00' }, { name: '8. Sınıf' }, ['Bursluluk', 'Tarih: 07.03.2026', 'Saat: 10:00', 'Sınıf: 8. Sınıf']],
    [null, { name: '8. Sınıf' }, ['-', 'Sınıf: 8. Sınıf']],
    [null, null, ['-', 'Sınıf: ']],
  ])('%o', (sitting, klass, lines) => {
    const { container } = render(<SittingCell row={{ id: 1, exam_session_detail: sitting, exam_class_detail: klass }} />);
    expect([...container.querySelectorAll('span')].map((span) => span.textContent)).toEqual(lines);
  });
});

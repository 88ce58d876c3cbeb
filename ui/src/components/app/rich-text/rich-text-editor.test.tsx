// @vitest-environment jsdom
import { act, render, screen } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { RichTextEditor } from './rich-text-editor';

describe('RichTextEditor', () => {
  it('shows the given HTML, drops what its schema does not know, and yields HTML as the user edits', async () => {
    const onChange = vi.fn();
    const { rerender } = render(
      <RichTextEditor aria-label="Sözleşme" value={'<h2>Başlık</h2><p style="text-align: center">Orta <img src="x" onerror="alert(1)"></p><script>alert(2)</script>'} onChange={onChange} />,
    );
    const box = screen.getByRole('textbox', { name: 'Sözleşme' });
    expect(box.querySelector('h2')?.textContent).toBe('Başlık');
    expect(box.innerHTML).not.toContain('onerror');
    expect(box.innerHTML).not.toContain('script');
    expect(box.querySelector('p')?.getAttribute('style')).toContain('text-align: center');

    // A new value from outside replaces the document; whatever is reported is the cleaned HTML.
    rerender(<RichTextEditor aria-label="Sözleşme" value="<p>Yeni metin</p>" onChange={onChange} />);
    expect(box.textContent).toBe('Yeni metin');
    onChange.mockClear();
    await act(async () => screen.getByRole('button', { name: 'Başlık' }).click());
    expect(onChange).toHaveBeenLastCalledWith('<h2>Yeni metin</h2>');
    expect(onChange.mock.calls.flat().join()).not.toMatch(/onerror|script/);
  });

  it('has no toolbar and no editing when read-only', () => {
    render(<RichTextEditor aria-label="Metin" value="<p>a</p>" editable={false} />);
    expect(screen.queryByRole('toolbar')).toBeNull();
    expect(screen.getByRole('textbox', { name: 'Metin' }).getAttribute('contenteditable')).toBe('false');
  });
});

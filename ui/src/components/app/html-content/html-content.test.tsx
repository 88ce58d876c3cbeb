// @vitest-environment jsdom
import { act, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';

async function freshView() {
  vi.resetModules();
  return import('./html-content');
}

/** Renders and waits until the sanitiser has loaded and the view has settled. */
async function renderView(HtmlContent: Awaited<ReturnType<typeof freshView>>['HtmlContent'], props: Parameters<typeof HtmlContent>[0]) {
  const { loadSanitizer } = await import('./sanitizer');
  const view = render(<HtmlContent {...props} />);
  await act(async () => {
    await loadSanitizer();
  });
  return view;
}

afterEach(() => {
  vi.doUnmock('dompurify');
  vi.restoreAllMocks();
});

describe('HtmlContent', () => {
  it('shows the sanitised fragment in one marked block', async () => {
    const { HtmlContent } = await freshView();
    const { container } = await renderView(HtmlContent, { html: '<p>x</p><script>alert(1)</script>', className: 'duyuru' });
    const block = await screen.findByText('x');
    const slot = container.querySelector('[data-slot="html-content"]');
    expect(slot).toBe(block.parentElement);
    expect(slot).toHaveClass('html-content', 'duyuru');
    expect(container.querySelector('script')).toBeNull();
    expect(container.children).toHaveLength(1);
  });

  it('renders escaped markup as markup by default and as literal text when asked not to unescape', async () => {
    const { HtmlContent } = await freshView();
    const { container, rerender } = await renderView(HtmlContent, { html: '&lt;b&gt;bold&lt;/b&gt;' });
    expect((await screen.findByText('bold')).tagName).toBe('B');
    rerender(<HtmlContent html={"&lt;b&gt;bold&lt;/b&gt;"} unescape={false} />);
    expect(container.querySelector('b')).toBeNull();
    expect(container.textContent).toBe('<b>bold</b>');
  });

  it.each([
    ['an empty text', ''],
    ['a missing fragment', undefined],
    ['a non-string', { html: '<p>x</p>' }],
    ['a fragment that sanitises to nothing', '<script>alert(1)</script>'],
  ])('renders no element for %s', async (_name, html) => {
    const { HtmlContent } = await freshView();
    const { container } = await renderView(HtmlContent, { html });
    expect(container.innerHTML).toBe('');
  });

  it('shows inert plain text when the sanitiser cannot be trusted', async () => {
    vi.doMock('dompurify', () => ({
      default: () => ({ isSupported: true, sanitize: (s: string) => s, addHook: vi.fn() }),
    }));
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    const { HtmlContent } = await freshView();
    const { container, rerender } = await renderView(HtmlContent, { html: '<p>a</p><p>b</p>' });
    const slot = await screen.findByText('a b');
    expect(slot).toHaveAttribute('data-slot', 'html-content');
    expect(slot.children).toHaveLength(0);
    rerender(<HtmlContent html={"<img src=x onerror=alert(1)>&amp;lt;"} />);
    expect(container.querySelector('img')).toBeNull();
    expect(container.textContent).toBe('&lt;');
  });
});

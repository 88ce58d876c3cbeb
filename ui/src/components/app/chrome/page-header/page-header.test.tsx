// @vitest-environment jsdom
import { render, screen, waitFor } from '@testing-library/react';
import { MemoryRouter } from 'react-router-dom';
import { describe, expect, it, vi } from 'vitest';
import { useAppMenu } from '@/layouts/menu/menu-context';
import { CurrentRouteContext } from '@/lib/routing/current-route';
import { headingStore } from '../chrome-store';
import { PageHeader, type PageHeaderProps } from './page-header';

function renderAt(path: string, props: PageHeaderProps, routeTitle?: string) {
  return render(
    <MemoryRouter initialEntries={[path]}>
      <CurrentRouteContext.Provider value={{ path, title: routeTitle, chrome: 'default' }}>
        <PageHeader {...props} />
      </CurrentRouteContext.Provider>
    </MemoryRouter>,
  );
}

describe('PageHeader', () => {
  it('names the document after the page and publishes title and crumbs', async () => {
    renderAt('/x', { title: ' Kasalar ', trail: [{ title: 'Kasa Detayı' }] }, 'Rota');
    expect(screen.getByRole('heading', { level: 1 })).toHaveTextContent('Kasalar');
    await waitFor(() => expect(document.title).toBe('Kasalar | Tarvona'));
    expect(headingStore.get()).toEqual({ title: 'Kasalar', crumbs: [{ title: 'Kasa Detayı' }] });
  });

  it('falls back to the route title, and to the product name with a warning when there is none', async () => {
    renderAt('/y', {}, 'Bankalar');
    await waitFor(() => expect(document.title).toBe('Bankalar | Tarvona'));
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    renderAt('/z', {});
    await waitFor(() => expect(document.title).toBe('Tarvona | Eğitim Sistemi'));
    expect(warn).toHaveBeenCalled();
    warn.mockRestore();
  });

  it('offers "Nasıl kullanılır?" before the actions when a help video fits the path', async () => {
    renderAt('/finance/operations/create', { title: 'Ödeme Oluştur', actions: <button type="button">Kaydet</button> });
    const help = await screen.findByRole('button', { name: 'Nasıl kullanılır?' });
    const save = screen.getByRole('button', { name: 'Kaydet' });
    expect(help.compareDocumentPosition(save) & Node.DOCUMENT_POSITION_FOLLOWING).toBeTruthy();
  });

  it('links "Geri" to the given path', () => {
    renderAt('/a', { title: 'A', back: '/finance/banks' });
    expect(screen.getByRole('link', { name: 'Geri' })).toHaveAttribute('href', '/finance/banks');
  });
});

describe('useAppMenu', () => {
  it('fails outside the layout with its message', () => {
    const Probe = () => <>{useAppMenu().sections.length}</>;
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    expect(() => render(<Probe />)).toThrow('useAppMenu: MenuProvider yok; yalnızca AppLayout altında kullanılır.');
    error.mockRestore();
  });
});

// @vitest-environment jsdom
import { fireEvent, render, screen } from '@testing-library/react';
import { MemoryRouter } from 'react-router-dom';
import { describe, expect, it } from 'vitest';
import HelpVideosPage from './help-videos-page';

const renderAt = (path: string) =>
  render(
    <MemoryRouter initialEntries={[path]}>
      <HelpVideosPage />
    </MemoryRouter>,
  );

describe('help-video library', () => {
  it('lists the ready videos by category, leaving drafts out', async () => {
    renderAt('/help/videos');
    expect(await screen.findByRole('region', { name: 'Finans' })).toHaveTextContent('Ödeme planı oluşturma ve tahsilat');
    expect(screen.getByRole('button', { name: /Ders programı oluşturma/ })).toHaveTextContent('1:02:05');
    expect(screen.queryByText('Web sitesini düzenleme')).toBeNull();
  });

  it('opens the video named in the address, with Turkish captions', async () => {
    renderAt('/help/videos?video=kasa-ve-banka-hesaplari');
    const dialog = await screen.findByRole('dialog', { name: 'Kasa ve banka hesapları' });
    const track = dialog.querySelector('track')!;
    expect(track.getAttribute('srclang')).toBe('tr');
    expect(track.getAttribute('src')).toMatch(/\/kasa-ve-banka-hesaplari\/kasa-ve-banka-hesaplari\.vtt$/);
  });

  it('says in Turkish when the video cannot be reached, and tries again on request', async () => {
    renderAt('/help/videos?video=kasa-ve-banka-hesaplari');
    const dialog = await screen.findByRole('dialog', { name: 'Kasa ve banka hesapları' });
    fireEvent.error(dialog.querySelector('video')!);
    expect(await screen.findByRole('alert')).toHaveTextContent('Video şu anda açılamıyor.');
    fireEvent.click(screen.getByRole('button', { name: 'Yeniden Dene' }));
    expect(screen.queryByRole('alert')).toBeNull();
    expect(dialog.querySelector('video')).not.toBeNull();
  });
});

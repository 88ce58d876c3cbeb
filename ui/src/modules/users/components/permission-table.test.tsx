// @vitest-environment jsdom
import { fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { describe, expect, it } from 'vitest';
import type { PermissionGroup } from '../api';
import { PermissionTable } from './permission-table';

const CATALOGUE: PermissionGroup[] = [
  { group: 'Şubeler', permissions: [{ id: 1, key: 'ROLE_BRANCHES', permission_name: 'Şubeler', is_view: true }, { id: 2, key: 'ROLE_BRANCHES_DELETE', permission_name: 'Şube Sil', is_view: false }] },
  { group: 'Ayarlar', permissions: [{ id: 7, key: 'ROLE_SETTINGS_UPDATE', permission_name: 'Ayarları Güncelle', is_view: false }] },
];

function Harness({ catalogue, start }: { catalogue: PermissionGroup[]; start: number[] }) {
  const [ids, setIds] = useState(start);
  return (
    <>
      <PermissionTable catalogue={catalogue} selected={ids} onChange={setIds} />
      <output>{ids.join(',')}</output>
    </>
  );
}

const chosen = () => screen.getByRole('status').textContent;
const box = (name: string) => screen.getByRole('checkbox', { name });

describe('PermissionTable', () => {
  it('shows only the slots a group has, toggles one id per check, and Tümünü Seç between all and none', () => {
    render(<Harness catalogue={CATALOGUE} start={[1]} />);
    expect(screen.getAllByRole('checkbox').map((b) => b.getAttribute('aria-label') ?? b.parentElement?.textContent)).toEqual([
      'Tümünü Seç', 'Şubeler: Görüntüleme', 'Şubeler: Silme', 'Ayarları Güncelle: Güncelleme',
    ]);
    fireEvent.click(box('Ayarları Güncelle: Güncelleme'));
    expect(chosen()).toBe('1,7');
    expect(box('Tümünü Seç').getAttribute('data-state')).toBe('unchecked');
    fireEvent.click(box('Tümünü Seç'));
    expect(chosen()).toBe('1,2,7');
    expect(box('Tümünü Seç').getAttribute('data-state')).toBe('checked');
    fireEvent.click(box('Tümünü Seç'));
    expect(chosen()).toBe('');
  });

  it('leaves only "Yönetici Erişimi", with nothing to choose, when the catalogue could not be read', () => {
    render(<Harness catalogue={[]} start={[]} />);
    expect(screen.getAllByRole('row')).toHaveLength(2);
    expect(box('Tümünü Seç')).toHaveProperty('disabled', true);
  });
});

// @vitest-environment jsdom
import { act, renderHook } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { studentFields } from '../core/testing/fields';
import { fileOf, windows1254 } from '../core/testing/fixtures';
import { useImportWizard } from './use-import-wizard';

describe('useImportWizard', () => {
  it('renders the machine’s state as it changes and keeps one machine across renders', async () => {
    const options = { fields: studentFields, notify: vi.fn(), onClose: vi.fn(), onSubmit: vi.fn(async () => undefined) };
    const { result, rerender, unmount } = renderHook((props) => useImportWizard(props), { initialProps: options });
    const machine = result.current.wizard;
    expect(result.current.state.step).toBe('upload');

    await act(() => result.current.wizard.chooseFiles([fileOf(windows1254('Adı Soyadı\nŞule\n'), 'a.csv')]));
    expect(result.current.state).toMatchObject({ step: 'header', sheetRows: [['Adı Soyadı'], ['Şule']] });

    const onClose = vi.fn();
    rerender({ ...options, onClose });
    expect(result.current.wizard).toBe(machine);
    act(() => result.current.wizard.requestClose());
    expect(result.current.state.confirm?.kind).toBe('close');
    await act(() => result.current.wizard.acceptConfirm());
    expect(onClose).toHaveBeenCalledOnce();
    expect(options.onClose).not.toHaveBeenCalled();
    unmount();
  });
});

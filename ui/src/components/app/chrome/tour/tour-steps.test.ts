// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';
import { placeSteps, progressText } from './tour-steps';

describe('tour steps', () => {
  it('keeps the fixed order and the first visible match of each target, skipping hidden and excluded targets', () => {
    document.body.innerHTML = `
      <a data-tour="nav-finance" data-shown="1" id="finance"></a>
      <a data-tour="quick-email" id="email-hidden"></a>
      <a data-tour="quick-email" data-shown="1" id="email"></a>
      <div data-tour-off><a data-tour="topbar-user" data-shown="1" id="user-off"></a></div>
      <a data-tour="topbar-user" data-shown="1" id="user"></a>
      <a data-tour="topbar-theme" id="theme-hidden"></a>`;
    const steps = placeSteps(document, (element) => element.hasAttribute('data-shown'));
    expect(steps.map((step) => [step.target, step.element.id])).toEqual([
      ['topbar-user', 'user'],
      ['quick-email', 'email'],
      ['nav-finance', 'finance'],
    ]);
  });

  it('gives nothing when every target is hidden', () => {
    document.body.innerHTML = '<a data-tour="topbar-user"></a>';
    expect(placeSteps(document, () => false)).toEqual([]);
  });

  it('writes the progress', () => expect(progressText(2, 7)).toBe('2 / 7'));
});

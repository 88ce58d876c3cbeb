import { progressText, type PlacedStep } from './tour-steps';

/** How a tour ended: by its last step, by "Geç", or by the close button / Escape. */
export type TourEnd = 'finished' | 'skipped' | 'closed';

export interface Highlighter {
  /** Removes everything without reporting an end (the chrome went away). */
  destroy(): void;
}

const PADDING = 4;
const RADIUS = 6;

const BUTTON =
  'inline-flex h-8 cursor-pointer items-center rounded-md px-3 text-[13px] font-medium outline-none focus-visible:ring-2 focus-visible:ring-ring';

function element<K extends keyof HTMLElementTagNameMap>(tag: K, className: string, text?: string): HTMLElementTagNameMap[K] {
  const node = document.createElement(tag);
  node.className = className;
  if (text !== undefined) node.textContent = text;
  return node;
}

function button(text: string, className: string, onClick: () => void): HTMLButtonElement {
  const node = element('button', `${BUTTON} ${className}`, text);
  node.type = 'button';
  node.addEventListener('click', onClick);
  return node;
}

/**
 * A small guided-tour highlighter: a dimmed page with a cut-out around the step's element (drawn as one huge
 * shadow of a transparent frame), and a pop-over beside it. A click on the dimmed area moves on; arrow keys,
 * Enter and Escape work.
 */
export function runTour(steps: readonly PlacedStep[], onEnd: (end: TourEnd) => void): Highlighter {
  let index = 0;
  let ended = false;
  const blocker = element('div', 'fixed inset-0 z-[9998] cursor-pointer');
  blocker.setAttribute('data-tour-overlay', '');
  const frame = element('div', 'pointer-events-none fixed z-[9998] transition-all duration-200');
  frame.style.borderRadius = `${RADIUS}px`;
  frame.style.boxShadow = '0 0 0 9999px rgb(0 0 0 / 0.55)';
  const popover = element('div', 'tarvona-tour fixed z-[9999] outline-none w-[320px] max-w-[calc(100vw-16px)] rounded-lg border border-border bg-popover p-4 text-popover-foreground shadow-xl');
  popover.setAttribute('role', 'dialog');
  popover.setAttribute('aria-modal', 'true');
  popover.setAttribute('aria-label', 'Tanıtım turu');
  popover.tabIndex = -1;

  const teardown = () => {
    window.removeEventListener('keydown', onKey, true);
    window.removeEventListener('resize', place);
    window.removeEventListener('scroll', place, true);
    blocker.remove();
    frame.remove();
    popover.remove();
  };
  const end = (how: TourEnd) => {
    if (ended) return;
    ended = true;
    teardown();
    onEnd(how);
  };
  const go = (next: number) => {
    if (next >= steps.length) return end('finished');
    index = Math.max(0, next);
    render();
  };

  function place() {
    const step = steps[index]!;
    const box = step.element.getBoundingClientRect();
    Object.assign(frame.style, {
      top: `${box.top - PADDING}px`,
      left: `${box.left - PADDING}px`,
      width: `${box.width + 2 * PADDING}px`,
      height: `${box.height + 2 * PADDING}px`,
    });
    const gap = 12;
    const width = popover.offsetWidth;
    const height = popover.offsetHeight;
    let top = box.bottom + PADDING + gap;
    let left = box.left;
    if (top + height > window.innerHeight - 8) top = box.top - PADDING - gap - height;
    if (top < 8) {
      // Beside the element when neither below nor above has room (sidebar entries, say).
      top = Math.min(Math.max(8, box.top), window.innerHeight - height - 8);
      left = box.right + PADDING + gap;
      if (left + width > window.innerWidth - 8) left = box.left - PADDING - gap - width;
    }
    popover.style.top = `${top}px`;
    popover.style.left = `${Math.min(Math.max(8, left), window.innerWidth - width - 8)}px`;
  }

  function render() {
    const step = steps[index]!;
    const last = index === steps.length - 1;
    step.element.scrollIntoView({ block: 'center', inline: 'center' });
    popover.replaceChildren();
    const close = button('×', 'absolute top-2 right-2 h-7 w-7 justify-center px-0 text-lg text-muted-foreground hover:bg-accent', () => end('closed'));
    close.setAttribute('aria-label', 'Kapat');
    const text = element('p', 'm-0 pr-6 text-sm leading-relaxed', step.text);
    const footer = element('div', 'mt-4 flex items-center gap-2');
    if (!last) footer.append(button('Geç', 'tarvona-tour-skip text-muted-foreground hover:bg-accent', () => end('skipped')));
    footer.append(element('span', 'ml-auto text-xs text-muted-foreground tabular-nums', progressText(index + 1, steps.length)));
    const back = button('Geri', 'border border-border hover:bg-accent', () => go(index - 1));
    back.disabled = index === 0;
    back.classList.toggle('opacity-50', index === 0);
    footer.append(back, button(last ? 'Son' : 'Sonraki', 'bg-primary text-primary-foreground hover:opacity-90', () => go(index + 1)));
    popover.append(close, text, footer);
    place();
    popover.focus({ preventScroll: true });
  }

  function onKey(event: KeyboardEvent) {
    const keys: Record<string, () => void> = {
      Escape: () => end('closed'),
      ArrowRight: () => go(index + 1),
      ArrowLeft: () => go(index - 1),
    };
    const action = keys[event.key];
    if (!action) return;
    event.preventDefault();
    event.stopPropagation();
    action();
  }

  blocker.addEventListener('click', () => go(index + 1));
  window.addEventListener('keydown', onKey, true);
  window.addEventListener('resize', place);
  window.addEventListener('scroll', place, true);
  document.body.append(blocker, frame, popover);
  render();
  return { destroy: () => ((ended = true), teardown()) };
}

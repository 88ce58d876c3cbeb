// Keeps unsaved work: the page asks to stay whenever it is about to unload.
let asked = 0;
window.addEventListener('beforeunload', (e) => {
  asked += 1;
  probe('beforeunload', { asked });
  e.preventDefault();
  e.returnValue = '';
});
document.addEventListener('click', () => probe('clicked'), { once: true });
window.addEventListener('load', () => probe('guard-ready'));

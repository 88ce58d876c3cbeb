/* Runs before the first paint: puts the stored theme on the root element so the splash never flashes. */
(function () {
  var theme = 'system';
  try {
    theme = window.localStorage.getItem('tarvona.theme') || 'system';
  } catch (e) {
    theme = 'system';
  }
  if (theme !== 'light' && theme !== 'dark') theme = 'system';
  var prefersDark = false;
  try {
    prefersDark = window.matchMedia('(prefers-color-scheme: dark)').matches;
  } catch (e) {
    prefersDark = false;
  }
  document.documentElement.classList.toggle('dark', theme === 'dark' || (theme === 'system' && prefersDark));
})();

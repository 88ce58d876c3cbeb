// ?to=<foreign origin>: navigates the page there (a script's window.open is blocked outright).
const to = new URLSearchParams(location.search).get('to');
window.addEventListener('load', () => {
  window.open(to + '/popup');
  location.href = to + '/elsewhere';
  setTimeout(() => probe('still-here', { href: location.href }), 2000);
});

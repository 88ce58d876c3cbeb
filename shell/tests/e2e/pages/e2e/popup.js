// ?to=<foreign origin>: a real click opens a window there.
const to = new URLSearchParams(location.search).get('to');
window.addEventListener('load', () => {
  document.getElementById('open').addEventListener('click', () => {
    const opened = window.open(to + '/yardim');
    probe('clicked', { opened: opened === null ? 'null' : typeof opened, href: location.href });
  });
  probe('popup-ready');
});

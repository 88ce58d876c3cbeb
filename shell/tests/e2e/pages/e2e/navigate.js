// ?to=<foreign origin>&how=<link|blank|post>: tries to take the window elsewhere.
const params = new URLSearchParams(location.search);
const to = params.get('to');
const how = params.get('how') || 'link';
window.addEventListener('load', () => {
  if (how === 'blank') {
    location.href = 'about:blank';
  } else if (how === 'post') {
    const form = document.createElement('form');
    form.method = 'post';
    form.action = to + '/giris';
    form.innerHTML = '<input name="sifre" value="gizli">';
    document.body.append(form);
    form.submit();
  } else {
    window.open(to + '/popup');  // no gesture: blocked outright
    location.href = to + '/elsewhere';
  }
  setTimeout(() => probe('still-here', { href: location.href, body: document.body ? document.body.id : null }), 2000);
});

window.addEventListener('load', async () => {
  probe('printed', await settle(window.__TARVONA_BRIDGE__.invoke('print_page')));
});

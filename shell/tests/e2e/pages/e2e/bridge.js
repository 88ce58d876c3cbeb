const bridge = window.__TARVONA_BRIDGE__;

window.addEventListener('load', async () => {
  const results = {
    present: typeof bridge?.invoke === 'function',
    frozen: Object.isFrozen(bridge),
    members: Object.getOwnPropertyNames(bridge),
    frameHasBridge: '__TARVONA_BRIDGE__' in document.getElementById('frame').contentWindow,
    unlisted: await settle(bridge.invoke('dialog_message', { message: 'merhaba' })),
    // No page-reachable channel exists: the extension holds it and the key.
    pageChannel: typeof window.webkit.messageHandlers.tarvona,
    saveJson: await settle(bridge.invoke('save_file', { data: 'metin' })),
    openFtp: await settle(bridge.invoke('open_external', { url: 'ftp://files.example.com/rapor.pdf' })),
    openFile: await settle(bridge.invoke('open_external', { url: 'file:///etc/passwd' })),
    openJs: await settle(bridge.invoke('open_external', { url: 'javascript:alert(1)' })),
    openWith: await settle(bridge.invoke('open_external', { url: 'https://www.example.com/', with: 'xterm' })),
    openMailto: await settle(bridge.invoke('open_external', { url: 'mailto:veli@example.com?subject=%C3%96deme' })),
    copy: await settle(bridge.invoke('copy_text', { text: 'Tarvona panosu: ğüşiöç İ ₺' })),
    printReplaced: !/\[native code\]/.test(String(window.print)),
  };
  // The fallback link handler: a _blank anchor nobody else handled goes to the opener.
  document.getElementById('outside').click();
  const inside = document.getElementById('inside');
  inside.click();
  results.hashAfterInsideClick = location.hash;
  probe('bridge', results);
});

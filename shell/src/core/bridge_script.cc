#include "core/bridge_script.h"

#include "core/shell_config.h"

namespace tarvona {
namespace {

// Placeholders: @KEY@, @ORIGIN@, @GLOBAL@, @HANDLER@, @PATH@, @KEYHEADER@.
constexpr std::string_view kTemplate = R"JS((() => {
  'use strict';
  if (window.top !== window || location.origin !== '@ORIGIN@') return;
  const KEY = '@KEY@';
  const channel = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers['@HANDLER@'];
  const post = channel ? channel.postMessage.bind(channel) : null;
  const fetchBytes = window.fetch.bind(window);
  const stringify = JSON.stringify, parse = JSON.parse;
  const reason = (e) => typeof e === 'string' ? e : (e && typeof e.message === 'string') ? e.message : String(e);
  const isBlob = (p) => typeof Blob === 'function' && p instanceof Blob;
  const isBytes = (p) => p instanceof ArrayBuffer || ArrayBuffer.isView(p) || isBlob(p);
  const settle = (text) => {
    let answer;
    try { answer = parse(text); } catch (e) { return Promise.reject('Kabuk yanıtı okunamadı.'); }
    return answer && answer.ok ? answer.value : Promise.reject(String(answer && answer.error));
  };
  function invoke(command, payload, options) {
    command = String(command);
    if (payload != null && isBytes(payload)) {
      const headers = Object.assign({}, options && options.headers, { '@KEYHEADER@': KEY });
      // WebKit never delivers a Blob body to a custom scheme: send its bytes.
      const body = isBlob(payload) ? payload.arrayBuffer() : Promise.resolve(payload);
      return body
        .then((b) => fetchBytes('@PATH@' + encodeURIComponent(command), { method: 'POST', body: b, headers }))
        .then((r) => r.text(), (e) => Promise.reject('Kabuk komutu gönderilemedi: ' + reason(e)))
        .then(settle);
    }
    if (!post) return Promise.reject('Kabuk köprüsü kullanılamıyor.');
    let envelope;
    try {
      envelope = stringify({ key: KEY, command, payload: payload === undefined ? null : payload });
    } catch (e) {
      return Promise.reject('Komut verisi JSON olarak gönderilemedi: ' + reason(e));
    }
    return post(envelope).then(settle, (e) => Promise.reject(reason(e)));
  }
  Object.defineProperty(window, '@GLOBAL@', { value: Object.freeze({ invoke }), writable: false, configurable: false, enumerable: false });

  window.print = function print() {
    invoke('print_page').catch((e) => console.error('print_page:', e));
  };

  const OPENABLE = ['http:', 'https:', 'mailto:', 'tel:'];
  window.addEventListener('click', (ev) => {
    if (ev.defaultPrevented || ev.button !== 0 || ev.metaKey || ev.altKey) return;
    let node = (ev.composedPath && ev.composedPath()[0]) || ev.target;
    while (node && !(node instanceof HTMLAnchorElement && node.hasAttribute('href'))) node = node.parentNode || node.host;
    if (!node) return;
    const base = document.querySelector('base[target]');
    const target = node.target || (base ? base.target : '');
    if (target !== '_blank' && !ev.ctrlKey && !ev.shiftKey) return;
    let url;
    try { url = new URL(node.getAttribute('href'), document.baseURI); } catch (e) { return; }
    if (!OPENABLE.includes(url.protocol)) return;
    ev.preventDefault();
    invoke('open_external', { url: url.href }).catch((e) => console.error('open_external:', e));
  });
})();
)JS";

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

}  // namespace

std::string PageScript(std::string_view bridge_key) {
  std::string script(kTemplate);
  ReplaceAll(script, "@KEY@", bridge_key);
  ReplaceAll(script, "@ORIGIN@", kAssetOrigin);
  ReplaceAll(script, "@GLOBAL@", kBridgeGlobal);
  ReplaceAll(script, "@HANDLER@", kBridgeHandler);
  ReplaceAll(script, "@PATH@", kBridgePathPrefix);
  ReplaceAll(script, "@KEYHEADER@", kBridgeKeyHeader);
  return script;
}

}  // namespace tarvona

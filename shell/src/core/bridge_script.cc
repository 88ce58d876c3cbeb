/*
 * Builds the JavaScript that gives the page its bridge to the shell, from a template whose two
 * placeholders are filled in from the configuration. The script captures built-ins up front, then
 * defines a frozen global whose invoke turns a command and payload into one call of the native
 * sender and settles a promise from the JSON answer. Buffers, views and Blobs go out as bytes,
 * other payloads as JSON text. Both window.print and the click handler for links that would open a
 * new window go through the same invoke, as print_page and open_external.
 */
#include "core/bridge_script.h"

#include "core/shell_config.h"

namespace tarvona {
namespace {

// Placeholders: @GLOBAL@, @NAMEHEADER@. Every intrinsic is taken while no page
// script has run yet; the key never enters the page (the extension adds it).
constexpr std::string_view kTemplate = R"JS((function (send) {
  'use strict';
  const P = Promise, U8 = Uint8Array, AB = ArrayBuffer, isView = AB.isView, Str = String;
  const BlobType = typeof Blob === 'function' ? Blob : null;
  const blobBytes = BlobType ? BlobType.prototype.arrayBuffer : null;
  const apply = Reflect.apply, then = P.prototype.then, stringify = JSON.stringify, parse = JSON.parse;
  const defineProperty = Object.defineProperty, freeze = Object.freeze, hasOwn = Object.prototype.hasOwnProperty;
  const reason = (e) => typeof e === 'string' ? e : (e && typeof e.message === 'string') ? e.message : Str(e);
  const nameOf = (options) => {
    const headers = options && options.headers;
    if (!headers || !apply(hasOwn, headers, ['@NAMEHEADER@'])) return null;
    const name = headers['@NAMEHEADER@'];
    return typeof name === 'string' ? name : null;
  };
  function invoke(command, payload, options) {
    command = Str(command);
    const name = nameOf(options);
    return new P((resolve, reject) => {
      const done = (text) => {
        let answer;
        try { answer = parse(text); } catch (e) { return reject('Kabuk yanıtı okunamadı.'); }
        if (answer && answer.ok === true) resolve(answer.value); else reject(Str(answer && answer.error));
      };
      const sendBytes = (bytes) => send(command, null, bytes, name, done);
      if (payload instanceof AB) return sendBytes(new U8(payload));
      if (payload != null && isView(payload)) return sendBytes(new U8(payload.buffer, payload.byteOffset, payload.byteLength));
      if (BlobType && payload instanceof BlobType) {
        // WebKit hands no Blob to native code: send its bytes.
        return apply(then, apply(blobBytes, payload, []), [(b) => sendBytes(new U8(b)),
          (e) => reject('Kabuk komutu gönderilemedi: ' + reason(e))]);
      }
      let json;
      try { json = stringify(payload === undefined ? null : payload); } catch (e) {
        return reject('Komut verisi JSON olarak gönderilemedi: ' + reason(e));
      }
      send(command, typeof json === 'string' ? json : 'null', null, name, done);
    });
  }
  defineProperty(window, '@GLOBAL@', { value: freeze({ invoke }), writable: false, configurable: false, enumerable: false });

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
}))JS";

// `from` must not be empty: find would then match at every position and the loop would keep
// inserting `to` without end.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  // The search resumes behind the inserted text, so a replacement that contains the placeholder is
  // not expanded again. With "@G@" replaced by "x@G@", "a@G@b" matches at 1, becomes "ax@G@b", and
  // the search goes on at 5.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

}  // namespace

// Substitution is plain text without escaping, and both values land inside single-quoted
// JavaScript literals, so neither may contain a quote, a backslash or a line break.
std::string PageScript() {
  std::string script(kTemplate);
  ReplaceAll(script, "@GLOBAL@", kBridgeGlobal);
  // Occurs twice in the template, in the own-property check and in the read after it; both must
  // name the same header. The property lookup is case-sensitive, so the page has to spell the name
  // exactly as this constant does.
  ReplaceAll(script, "@NAMEHEADER@", kFileNameHeader);
  return script;
}

}  // namespace tarvona

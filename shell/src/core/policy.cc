#include "core/policy.h"

#include <algorithm>

namespace tarvona {
namespace {

constexpr std::string_view kSandboxOrigins[] = {"http://127.0.0.1:8787", "ws://127.0.0.1:8787"};

}  // namespace

Policy ReleasePolicy() {
  return {
      {"default-src", {"'self'"}},
      {"script-src", {"'self'", "'wasm-unsafe-eval'"}},
      {"style-src", {"'self'", "'unsafe-inline'"}},
      {"font-src", {"'self'", "data:"}},
      {"img-src", {"'self'", "data:", "blob:", "https:"}},
      {"media-src", {"'self'", "data:", "blob:", "https:"}},
      {"connect-src", {"'self'", "ipc:", "http://ipc.localhost", "blob:", "data:", "https:", "wss:"}},
      {"frame-src", {"'self'", "blob:", "data:", "https:"}},
      {"worker-src", {"'self'", "blob:"}},
      {"object-src", {"'none'"}},
      {"base-uri", {"'self'"}},
      {"form-action", {"'self'", "https:"}},
  };
}

Policy PolicyFor(Profile profile) {
  Policy policy = ReleasePolicy();
  if (profile == Profile::kRelease) return policy;
  for (Directive& d : policy) {
    auto last = std::find_if(d.sources.rbegin(), d.sources.rend(),
                             [](const std::string& s) { return s == "https:" || s == "wss:"; });
    if (last == d.sources.rend()) continue;
    d.sources.insert(last.base(), std::begin(kSandboxOrigins), std::end(kSandboxOrigins));
  }
  return policy;
}

std::string DocumentPolicyText(const Policy& policy, std::span<const std::string_view> script_hashes) {
  std::string text;
  for (const Directive& d : policy) {
    if (!text.empty()) text += "; ";
    text += d.name;
    for (const std::string& s : d.sources) text += " " + s;
    if (d.name == "script-src") {
      for (std::string_view h : script_hashes) {
        text += ' ';
        text += h;
      }
    }
  }
  return text;
}

}  // namespace tarvona

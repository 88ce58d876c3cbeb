/*
 * Builds the content security policy as an ordered list of directives and writes it out as header
 * text. PolicyFor starts from ReleasePolicy and adds the local sandbox when the profile asks for
 * it. FrameOrigins reads the outside origins back out of frame-src, so it and the header agree
 * when both are given the same policy.
 */
#include "core/policy.h"

#include <algorithm>

namespace tarvona {
namespace {

// The http origin must stay first: frame-src takes element 0 alone.
constexpr std::string_view kSandboxOrigins[] = {"http://127.0.0.1:8787", "ws://127.0.0.1:8787"};

// What the panel embeds from outside: the site blocks' video players.
constexpr std::string_view kVideoPlayers[] = {"https://www.youtube.com", "https://www.youtube-nocookie.com",
                                              "https://player.vimeo.com"};

std::vector<std::string> FrameSources() {
  std::vector<std::string> sources{"'self'", "blob:", "data:"};
  sources.insert(sources.end(), std::begin(kVideoPlayers), std::end(kVideoPlayers));
  return sources;
}

}  // namespace

Policy ReleasePolicy() {
  return {
      {"default-src", {"'self'"}},
      {"script-src", {"'self'", "'wasm-unsafe-eval'"}},
      {"style-src", {"'self'", "'unsafe-inline'"}},
      {"font-src", {"'self'", "data:"}},
      {"img-src", {"'self'", "data:", "blob:", "https:"}},
      {"media-src", {"'self'", "data:", "blob:", "https:"}},
      // Card readers answer plain HTTP under their `.local` names on the school's network, and nothing else.
      {"connect-src", {"'self'", "ipc:", "http://ipc.localhost", "http://*.local:*", "blob:", "data:", "https:", "wss:"}},
      {"frame-src", FrameSources()},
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
    // frame-src has neither https: nor wss:, so the search below would add nothing to it.
    if (d.name == "frame-src") d.sources.emplace_back(kSandboxOrigins[0]);
    auto last = std::find_if(d.sources.rbegin(), d.sources.rend(),
                             [](const std::string& s) { return s == "https:" || s == "wss:"; });
    if (last == d.sources.rend()) continue;
    d.sources.insert(last.base(), std::begin(kSandboxOrigins), std::end(kSandboxOrigins));
  }
  return policy;
}

std::vector<std::string> FrameOrigins(const Policy& policy) {
  std::vector<std::string> origins;
  for (const Directive& d : policy) {
    if (d.name != "frame-src") continue;
    for (const std::string& s : d.sources) {
      // Both tests are for a prefix with the slashes, so 'self', blob: and data: are skipped. The
      // release policy gives the three players, the sandbox one a fourth origin.
      if (s.rfind("https://", 0) == 0 || s.rfind("http://", 0) == 0) origins.push_back(s);
    }
  }
  return origins;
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
        // Added as given, so each hash must already carry the single quotes the header needs.
        text += h;
      }
    }
  }
  return text;
}

}  // namespace tarvona

// The content security policy sent with every HTML document.
#ifndef TARVONA_SHELL_CORE_POLICY_H_
#define TARVONA_SHELL_CORE_POLICY_H_

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvona {

struct Directive {
  std::string name;
  std::vector<std::string> sources;
};
using Policy = std::vector<Directive>;

enum class Profile { kRelease, kSandbox };

// The release policy, directive by directive.
Policy ReleasePolicy();

// The policy of a build profile: the sandbox profile also lets the page reach
// the local sandbox wherever the release policy allows https: or wss:.
Policy PolicyFor(Profile profile);

// The outside origins frame-src names (frames may show nothing else).
std::vector<std::string> FrameOrigins(const Policy& policy);

// The header value: every script hash appended to script-src. Hashes go
// nowhere else, so style-src keeps 'unsafe-inline' in force.
std::string DocumentPolicyText(const Policy& policy, std::span<const std::string_view> script_hashes);

}  // namespace tarvona

#endif  // TARVONA_SHELL_CORE_POLICY_H_

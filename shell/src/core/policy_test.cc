/*
 * Pins the exact text of the content security policy for the release and sandbox profiles. The
 * policy is built as data, rendered by DocumentPolicyText together with a list of script hashes,
 * and compared either whole against kRelease or one directive at a time through Directive. The
 * hash test uses the real embedded asset table and counts the fixture scripts on disk
 * independently, so a script without a hash shows up as a count mismatch.
 */
#include "core/policy.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/asset_table.h"
#include "core/content_type.h"

namespace tarvona {
namespace {

// Compared character for character, so directive order, source order and spacing all matter, as
// does the missing semicolon after form-action.
constexpr char kRelease[] =
    "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self' 'unsafe-inline'; "
    "font-src 'self' data:; img-src 'self' data: blob: https:; media-src 'self' data: blob: https:; "
    "connect-src 'self' ipc: http://ipc.localhost http://*.local:* blob: data: https: wss:; "
    "frame-src 'self' blob: data: https://www.youtube.com https://www.youtube-nocookie.com https://player.vimeo.com; "
    "worker-src 'self' blob:; object-src 'none'; base-uri 'self'; "
    "form-action 'self' https:";

std::string Directive(const std::string& policy, const std::string& name) {
  size_t at = policy.find(name + " ");
  if (at == std::string::npos) return {};
  size_t end = policy.find(';', at);
  // The value starts after the name and one space. For "default-src 'self';" at is 0, the name has
  // 11 characters and end is 18, so 18 - 0 - 11 - 1 = 6 characters, 'self', are returned. The last
  // directive has no semicolon and runs to the end of the text.
  return policy.substr(at + name.size() + 1, end == std::string::npos ? std::string::npos : end - at - name.size() - 1);
}

TEST(PolicyTest, ReleaseTextWithoutScripts) { EXPECT_EQ(DocumentPolicyText(ReleasePolicy(), {}), kRelease); }

TEST(PolicyTest, EveryScriptHashGoesIntoScriptSrcInOrder) {
  const AssetTable& table = EmbeddedAssetTable();
  size_t scripts = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(TARVONA_FIXTURE_DIR)) {
    if (e.is_regular_file() && IsScriptPath(e.path().string())) ++scripts;
  }
  // With fewer than two scripts the sort and order checks below would pass trivially.
  ASSERT_GT(scripts, 1u);
  // One entry per script file is expected, so two scripts with equal content still need two
  // entries.
  ASSERT_EQ(table.script_hashes.size(), scripts);
  EXPECT_TRUE(std::is_sorted(table.script_hashes.begin(), table.script_hashes.end()));

  std::string text = DocumentPolicyText(ReleasePolicy(), table.script_hashes);
  std::string script_src = Directive(text, "script-src");
  std::string expected = "'self' 'wasm-unsafe-eval'";
  for (std::string_view h : table.script_hashes) {
    EXPECT_EQ(h.substr(0, 8), "'sha256-");
    EXPECT_EQ(h.size(), 8 + 44 + 1u);  // base64 of 32 bytes
    expected += " " + std::string(h);
  }
  EXPECT_EQ(script_src, expected);
  EXPECT_EQ(Directive(text, "style-src"), "'self' 'unsafe-inline'");
  size_t listed = 0;  // hashes appear in script-src and nowhere else
  // Stepping by one character past each match finds the next hash; a total equal to the script
  // count rules out a second copy in another directive.
  for (size_t at = text.find("'sha256-"); at != std::string::npos; at = text.find("'sha256-", at + 1)) ++listed;
  EXPECT_EQ(listed, scripts);
}

TEST(PolicyTest, SandboxProfileAddsTheLocalSandboxAfterHttpsAndWss) {
  std::string text = DocumentPolicyText(PolicyFor(Profile::kSandbox), {});
  const std::string local = "http://127.0.0.1:8787 ws://127.0.0.1:8787";
  EXPECT_EQ(Directive(text, "img-src"), "'self' data: blob: https: " + local);
  EXPECT_EQ(Directive(text, "media-src"), "'self' data: blob: https: " + local);
  EXPECT_EQ(Directive(text, "connect-src"), "'self' ipc: http://ipc.localhost http://*.local:* blob: data: https: wss: " + local);
  // Frames get only the http address of the sandbox; the ws one is absent here, unlike in
  // connect-src.
  EXPECT_EQ(Directive(text, "frame-src"),
            "'self' blob: data: https://www.youtube.com https://www.youtube-nocookie.com https://player.vimeo.com "
            "http://127.0.0.1:8787");
  EXPECT_EQ(FrameOrigins(PolicyFor(Profile::kSandbox)).back(), "http://127.0.0.1:8787");
  // The three video hosts count as frame origins; 'self', blob: and data: from frame-src do not.
  EXPECT_EQ(FrameOrigins(ReleasePolicy()).size(), 3u);
  EXPECT_EQ(Directive(text, "form-action"), "'self' https: " + local);
  EXPECT_EQ(Directive(text, "script-src"), "'self' 'wasm-unsafe-eval'");
  EXPECT_EQ(Directive(text, "default-src"), "'self'");
  EXPECT_EQ(DocumentPolicyText(PolicyFor(Profile::kRelease), {}), kRelease);
}

}  // namespace
}  // namespace tarvona

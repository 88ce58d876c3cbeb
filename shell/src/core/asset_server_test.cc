/*
 * Checks the embedded assets against the fixture folder they are expected to mirror: bytes,
 * fallbacks, content types and policy. The fixture class serves the linked-in table through one
 * server whose document policy is built from that table's own script hashes. Tests go through
 * Serve when bytes or headers matter and straight to ResolveAssetPath when only the path does. The
 * content type cases need no table, so they stand apart as a plain test.
 */
#include "core/asset_server.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/content_type.h"
#include "core/policy.h"

namespace tarvona {
namespace {

namespace fs = std::filesystem;

// Binary mode leaves line endings alone, so the result compares byte for byte with a served body.
// A file that cannot be opened yields an empty string, not an error.
std::string FixtureFile(const std::string& path) {
  std::ifstream in(std::string(TARVONA_FIXTURE_DIR) + path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class AssetServerTest : public ::testing::Test {
 protected:
  // Must stay above server_: members are initialised in this order, and the server's policy reads
  // table_.script_hashes.
  const AssetTable& table_ = EmbeddedAssetTable();
  AssetServer server_{table_, DocumentPolicyText(ReleasePolicy(), table_.script_hashes)};
};

TEST_F(AssetServerTest, EveryFixtureFileIsInTheTableWithItsBytes) {
  size_t files = 0;
  for (const auto& e : fs::recursive_directory_iterator(TARVONA_FIXTURE_DIR)) {
    if (!e.is_regular_file()) continue;
    ++files;
    // Drops the fixture root and uses forward slashes, the form of the table's paths:
    // assets/entry.js becomes "/assets/entry.js".
    std::string path = "/" + fs::relative(e.path(), TARVONA_FIXTURE_DIR).generic_string();
    Result<ServedAsset> served = server_.Serve(path);
    ASSERT_TRUE(served.ok()) << path;
    // A path missing from the table would still be served, as index.html, so ok() alone does not
    // prove that the file was found.
    EXPECT_EQ(served.value().path, path);
    EXPECT_EQ(served.value().body, FixtureFile(path)) << path;
  }
  // The loop shows that each file is in the table; equal counts then rule out entries with no file
  // behind them.
  EXPECT_EQ(files, table_.entries.size());
}

TEST_F(AssetServerTest, LookupFallsBackToTheEntryDocument) {
  struct Case {
    const char* request;
    const char* found;
  } cases[] = {
      {"/", "/index.html"},
      {"", "/index.html"},
      {"/finance/payments", "/index.html"},
      {"/e2e/policy", "/e2e/policy.html"},          // x -> x.html
      {"/e2e/nested", "/e2e/nested/index.html"},    // x -> x/index.html
      {"/e2e/nested/", "/e2e/nested/index.html"},   // one trailing slash dropped
      {"/assets/entry.js", "/assets/entry.js"},
      {"/assets/%65ntry.js", "/assets/entry.js"},   // percent-decoded
      {"/assets/missing.js", "/index.html"},
  };
  for (const Case& c : cases) {
    std::optional<std::string> found = ResolveAssetPath(table_, c.request);
    ASSERT_TRUE(found) << c.request;
    EXPECT_EQ(*found, c.found) << c.request;
  }
}

TEST_F(AssetServerTest, HtmlCarriesThePolicyOtherFilesDoNot) {
  // An app route without a file of its own, so this is the index.html fallback, which must answer
  // 200 and carry the policy like a direct hit.
  Result<ServedAsset> page = server_.Serve("/finance/payments");
  ASSERT_TRUE(page.ok());
  EXPECT_EQ(page.value().status, 200);
  EXPECT_EQ(page.value().content_type, "text/html");
  ASSERT_TRUE(page.value().policy);
  EXPECT_NE(page.value().policy->find("script-src 'self' 'wasm-unsafe-eval' 'sha256-"), std::string::npos);

  Result<ServedAsset> script = server_.Serve("/assets/entry.js");
  ASSERT_TRUE(script.ok());
  EXPECT_EQ(script.value().content_type, "text/javascript");
  EXPECT_FALSE(script.value().policy);
}

TEST_F(AssetServerTest, WithoutAnEntryDocumentTheRequestFails) {
  AssetTable empty;
  // The server keeps a reference to the table, so the table has to be declared first and outlive
  // it.
  AssetServer server(empty, "");
  Result<ServedAsset> r = server.Serve("/finance%20x");
  ASSERT_FALSE(r.ok());
  // The message holds the decoded path: %20 comes back as a space.
  EXPECT_EQ(r.message(), "asset not found: /finance x");
}

TEST(ContentTypeTest, ByExtension) {
  struct Case {
    const char* path;
    const char* type;
  } cases[] = {
      {"/index.html", "text/html"},
      {"/assets/a-1.js", "text/javascript"},
      {"/assets/a.css", "text/css"},
      {"/build-info.json", "application/json"},
      {"/media/a.svg", "image/svg+xml"},
      {"/media/a.png", "image/png"},
      {"/media/a.webp", "image/webp"},
      {"/favicon.ico", "image/vnd.microsoft.icon"},
      {"/assets/f.woff2", "font/woff2"},
      {"/assets/tarvona-engine.wasm", "application/wasm"},
      {"/assets/engine.mjs", "text/javascript"},
      {"/media/v1.0/README", "application/octet-stream"},
      {"/x.unknown", "application/octet-stream"},
  };
  for (const Case& c : cases) EXPECT_EQ(ContentTypeFor(c.path), c.type) << c.path;
}

}  // namespace
}  // namespace tarvona

#include "updater.h"

#include <gtest/gtest.h>

#include <map>

#include "test_support.h"
#include "update_build_config.h"

namespace tarvona::update {
namespace {

using namespace testing;

class MapHttpClient final : public HttpClient {
 public:
  std::map<std::string, std::string> bodies;
  std::vector<std::string> requested;
  Result<std::string> Get(const std::string& url, size_t) override {
    requested.push_back(url);
    auto it = bodies.find(url);
    if (it == bodies.end()) return Status::Error(url + " alınamadı: HTTP durum kodu 404");
    return it->second;
  }
};

class RefusingElevator final : public Elevator {
 public:
  Status RunAsAdmin(const std::vector<std::string>&) override { return Status::Error("beklenmeyen"); }
};

TEST(UpdaterTest, NeverDownloadsANotNewerVersion) {
  TempDir dir;
  MinisignKey key(dir.path() / "key");
  MapHttpClient http;
  UpdateSettings settings{.feed_url = "https://feed/latest.json",
                          .public_key = key.public_key_base64(),
                          .platform_keys = {"linux-x86_64"},
                          .current_version = "2.0.3",
                          .ca_file = ""};
  Result<Updater> updater = Updater::Create(settings, http);
  ASSERT_TRUE(updater.ok()) << updater.message();
  RefusingElevator elevator;
  Installer installer(RealFileSystem(), elevator);
  for (const char* version : {"2.0.3", "2.0.2"}) {
    ReleaseOffer offer;
    offer.version = version;
    offer.semver = *ParseSemVer(version);
    offer.url = "https://feed/a.tar.gz";
    Status s = updater.value().DownloadAndInstall(offer, installer, {.bundle = dir.path() / "Tarvona", .executable = "tarvona"});
    EXPECT_FALSE(s.ok()) << version;
  }
  EXPECT_TRUE(http.requested.empty());
}

TEST(UpdaterTest, RefusesSettingsItCannotTrust) {
  MapHttpClient http;
  UpdateSettings good{.feed_url = kBuildFeedUrl,
                      .public_key = kBuildPublicKey,
                      .platform_keys = {kBuildPlatform},
                      .current_version = kBuildCurrentVersion,
                      .ca_file = ""};
  EXPECT_TRUE(Updater::Create(good, http).ok());  // what this build carries
  struct Case {
    const char* name;
    void (*spoil)(UpdateSettings&);
  } cases[] = {
      {"plain HTTP feed", [](UpdateSettings& s) { s.feed_url = "http://www.tarvona.com.tr/latest.json"; }},
      {"no feed", [](UpdateSettings& s) { s.feed_url = ""; }},
      {"key not Base64", [](UpdateSettings& s) { s.public_key = "RWQ not base64"; }},
      {"bad running version", [](UpdateSettings& s) { s.current_version = "2.0"; }},
  };
  for (const Case& c : cases) {
    UpdateSettings settings = good;
    c.spoil(settings);
    EXPECT_FALSE(Updater::Create(settings, http).ok()) << c.name;
  }
}

TEST(UpdaterTest, BuiltInSettings) {
  UpdateSettings s = BuiltInUpdateSettings();
  EXPECT_TRUE(s.feed_url.starts_with("https://"));
  EXPECT_TRUE(s.feed_url.ends_with("/downloads/masaustu/latest.json"));
  EXPECT_EQ(s.public_key.size(), 152u);
  EXPECT_EQ(s.platform_keys, std::vector<std::string>{"linux-x86_64"});
  EXPECT_EQ(s.current_version, "2.0.3");
}

}  // namespace
}  // namespace tarvona::update

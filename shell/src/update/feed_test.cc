/*
 * Hands literal JSON to ParseFeed and date strings to ParseRfc3339, and compares what comes back.
 * The ParseFeed tests share one platform key, except the precedence test, which needs two.
 * Accepted feeds are checked by their values, while refused ones are recognised by a fragment of
 * the error text, so rewording a message in the parser can break the error table.
 */
#include "feed.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarvona::update {
namespace {

using namespace std::chrono;

const std::vector<std::string> kKeys{"linux-x86_64"};

TEST(FeedTest, ReadsPlatformEntry) {
  auto offer = ParseFeed(R"({
    "version": "2.1.0", "notes": "Yenilikler", "pub_date": "2026-03-01T09:30:00+03:00",
    "platforms": {
      "darwin-x86_64": {"url": "https://x/mac.tar.gz", "signature": "mac"},
      "linux-x86_64": {"url": "https://x/linux.tar.gz", "signature": "linux"}
    }})",
                         kKeys);
  ASSERT_TRUE(offer.ok()) << offer.message();
  EXPECT_EQ(offer.value().version, "2.1.0");
  EXPECT_EQ(offer.value().notes, "Yenilikler");
  EXPECT_EQ(offer.value().url, "https://x/linux.tar.gz");
  EXPECT_EQ(offer.value().signature, "linux");
  // The offset is subtracted to reach UTC: 09:30 at +03:00 is 06:30. The dereference relies on the
  // feed above carrying a `pub_date`.
  EXPECT_EQ(*offer.value().pub_date, sys_days{2026y / 3 / 1} + 6h + 30min);
}

// Without `platforms` the top-level pair is taken. A missing `pub_date` gives nullopt and missing
// `notes` an empty string; neither is an error, unlike a value of the wrong type.
TEST(FeedTest, TopLevelFormAndOptionalFields) {
  auto offer = ParseFeed(R"({"version": "2.1.0", "url": "https://x/a.tar.gz", "signature": "sig"})", kKeys);
  ASSERT_TRUE(offer.ok()) << offer.message();
  EXPECT_EQ(offer.value().url, "https://x/a.tar.gz");
  EXPECT_FALSE(offer.value().pub_date);
  EXPECT_EQ(offer.value().notes, "");
}

// The general entry stands first in the feed, so the result shows that the order of the keys
// decides, not the order of the JSON.
TEST(FeedTest, MoreSpecificKeyWins) {
  const std::vector<std::string> keys{"linux-x86_64-tar", "linux-x86_64"};
  auto offer = ParseFeed(R"({"version": "2.1.0", "platforms": {
      "linux-x86_64": {"url": "https://x/general", "signature": "s"},
      "linux-x86_64-tar": {"url": "https://x/specific", "signature": "s"}}})",
                         keys);
  ASSERT_TRUE(offer.ok()) << offer.message();
  EXPECT_EQ(offer.value().url, "https://x/specific");
}

TEST(FeedTest, Errors) {
  struct Case {
    const char* json;
    // Field names are matched with their backquotes, and a feed with no entry for this platform
    // must name the key that was looked for.
    const char* error_part;
  } cases[] = {
      {"not json", "geçersiz JSON"},
      {"[1, 2]", "geçersiz JSON"},
      {R"({"platforms": {}})", "`version`"},
      {R"({"version": 2, "url": "https://x", "signature": "s"})", "`version`"},
      {R"({"version": "2.1", "url": "https://x", "signature": "s"})", "sürüm numarası geçersiz"},
      {R"({"version": "2.1.0", "platforms": {"darwin-x86_64": {"url": "https://x", "signature": "s"}}})",
       "linux-x86_64"},
      {R"({"version": "2.1.0"})", "linux-x86_64"},
      {R"({"version": "2.1.0", "platforms": {"linux-x86_64": {"signature": "s"}}})", "`url`"},
      {R"({"version": "2.1.0", "platforms": {"linux-x86_64": {"url": "https://x"}}})", "`signature`"},
      {R"({"version": "2.1.0", "platforms": {"linux-x86_64": "https://x"}})", "geçersiz"},
      {R"({"version": "2.1.0", "url": "https://x"})", "`signature`"},
      {R"({"version": "2.1.0", "pub_date": "1 Mart 2026", "url": "https://x", "signature": "s"})", "`pub_date`"},
      {R"({"version": "2.1.0", "pub_date": "2026-02-30T00:00:00Z", "url": "https://x", "signature": "s"})",
       "`pub_date`"},
      {R"({"version": "2.1.0", "pub_date": 1700000000, "url": "https://x", "signature": "s"})", "`pub_date`"},
      {R"({"version": "2.1.0", "notes": 5, "url": "https://x", "signature": "s"})", "`notes`"},
  };
  for (const Case& c : cases) {
    auto offer = ParseFeed(c.json, kKeys);
    ASSERT_FALSE(offer.ok()) << c.json;
    EXPECT_NE(offer.message().find(c.error_part), std::string::npos) << c.json << " -> " << offer.message();
  }
}

TEST(FeedTest, Rfc3339) {
  // Both offset rows come back to this instant: 12:30 minus 3:00 and 05:00 plus 4:30 are each
  // 09:30 UTC.
  const sys_seconds base = sys_days{2026y / 3 / 1} + 9h + 30min;
  struct Case {
    const char* text;
    // nullopt marks text that must be refused, not adjusted: month 13, hour 24 and 29 February
    // 2025 do not roll over to a later date.
    std::optional<sys_seconds> expected;
  } cases[] = {
      {"2026-03-01T09:30:00Z", base},
      {"2026-03-01t09:30:00z", base},
      {"2026-03-01 09:30:00Z", base},
      {"2026-03-01T09:30:00.123456Z", base},
      {"2026-03-01T12:30:00+03:00", base},
      {"2026-03-01T05:00:00-04:30", base},
      {"2024-02-29T00:00:00Z", sys_days{2024y / 2 / 29}},
      {"2026-03-01T09:30:00", std::nullopt},  // no offset
      {"2026-03-01", std::nullopt},
      {"2025-02-29T00:00:00Z", std::nullopt},
      {"2026-13-01T00:00:00Z", std::nullopt},
      {"2026-03-01T24:00:00Z", std::nullopt},
      {"2026-03-01T09:30:00.Z", std::nullopt},
      {"2026-03-01T09:30:00+0300", std::nullopt},
      {"2026-03-01T09:30:00Z trailing", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseRfc3339(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace tarvona::update

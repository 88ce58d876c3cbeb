/*
 * Pins the verdicts address by address. One table sends each address through all three entry
 * points, so a row shows where they differ; two further tests cover requests with a body and the
 * origin text. The frame list holds a single outside origin, which makes its rows the ones where
 * an https address may load.
 */
#include "core/navigation.h"

#include <gtest/gtest.h>

namespace tarvona {
namespace {

constexpr auto kAllow = NavigationVerdict::kAllow;
constexpr auto kOut = NavigationVerdict::kOpenOutside;
constexpr auto kRefuse = NavigationVerdict::kRefuse;

// Written in the form OriginOf returns, lower-case and without a slash at the end, since the
// lookup compares whole strings.
const std::vector<std::string> kFrames = {"https://player.vimeo.com"};

TEST(NavigationTest, Verdicts) {
  struct Case {
    const char* url;
    // One verdict for each entry point, in the order they are called below. A player address reads
    // kAllow, kOut, kOut: it may load in a frame but neither as the main document nor in a new
    // window.
    NavigationVerdict navigation, main_document, new_window;
  } cases[] = {
      {"tarvona://localhost/index.html#/finance", kAllow, kAllow, kRefuse},
      {"tarvona://localhost", kAllow, kAllow, kRefuse},
      {"tarvona://elsewhere/index.html", kRefuse, kRefuse, kRefuse},
      {"tarvona://localhost.evil/x", kRefuse, kRefuse, kRefuse},
      {"blob:tarvona://localhost/5b1c", kAllow, kAllow, kRefuse},
      {"blob:https://evil.example/5b1c", kRefuse, kRefuse, kRefuse},
      {"about:blank", kRefuse, kRefuse, kRefuse},  // would blank the panel
      {"about:srcdoc", kAllow, kAllow, kRefuse},
      {"https://www.example.com/", kOut, kOut, kOut},  // no frame may show it: out before any request
      {"HTTP://www.example.com/", kOut, kOut, kOut},
      {"https://player.vimeo.com/video/76979871", kAllow, kOut, kOut},  // a frame may show it
      {"HTTPS://Player.Vimeo.com/x", kAllow, kOut, kOut},
      {"https://player.vimeo.com.evil.example/", kOut, kOut, kOut},
      {"data:text/html,x", kAllow, kRefuse, kRefuse},
      {"mailto:veli@example.com", kOut, kOut, kOut},
      {"tel:+905551112233", kOut, kOut, kOut},
      {"ftp://files.example.com/", kRefuse, kRefuse, kRefuse},
      {"file:///etc/passwd", kRefuse, kRefuse, kRefuse},
      {"javascript:alert(1)", kRefuse, kRefuse, kRefuse},
      {"", kRefuse, kRefuse, kRefuse},
  };
  for (const Case& c : cases) {
    // GET keeps the body rule out of this table.
    EXPECT_EQ(ForNavigation(c.url, "GET", kFrames), c.navigation) << c.url;
    EXPECT_EQ(ForMainDocument(c.url), c.main_document) << c.url;
    EXPECT_EQ(ForNewWindow(c.url), c.new_window) << c.url;
  }
}

TEST(NavigationTest, RequestsWithABodyNeverLeaveTheAssetOrigin) {
  // With GET these would go outside, load in a frame and load as data:, so a refusal for all three
  // shows that the body rule comes before those.
  for (const char* url : {"https://www.example.com/login", "https://player.vimeo.com/x", "data:text/html,x"}) {
    EXPECT_EQ(ForNavigation(url, "POST", kFrames), kRefuse) << url;
    EXPECT_EQ(ForNavigation(url, "PUT", kFrames), kRefuse) << url;
  }
  // The own-document test runs before the method is looked at.
  EXPECT_EQ(ForNavigation("tarvona://localhost/index.html", "POST", kFrames), kAllow);
  EXPECT_EQ(ForNavigation("https://www.example.com/", "", kFrames), kOut);  // WebKit leaves GET unnamed
}

TEST(NavigationTest, OriginOf) {
  EXPECT_EQ(OriginOf("HTTPS://Player.Vimeo.com/video/1?x#y"), "https://player.vimeo.com");
  // Covers an address that ends right after the port, with no slash to stop at.
  EXPECT_EQ(OriginOf("http://127.0.0.1:8787"), "http://127.0.0.1:8787");
  // Without "://" there is no host to read, so no origin is made up from the rest.
  EXPECT_EQ(OriginOf("https:player.vimeo.com"), "");
  EXPECT_EQ(OriginOf("mailto:a@b.c"), "");
}

}  // namespace
}  // namespace tarvona

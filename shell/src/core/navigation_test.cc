#include "core/navigation.h"

#include <gtest/gtest.h>

namespace tarvona {
namespace {

constexpr auto kAllow = NavigationVerdict::kAllow;
constexpr auto kOut = NavigationVerdict::kOpenOutside;
constexpr auto kRefuse = NavigationVerdict::kRefuse;

TEST(NavigationTest, Verdicts) {
  struct Case {
    const char* url;
    NavigationVerdict navigation, main_document, new_window;
  } cases[] = {
      {"tarvona://localhost/index.html#/finance", kAllow, kAllow, kRefuse},
      {"tarvona://localhost", kAllow, kAllow, kRefuse},
      {"tarvona://elsewhere/index.html", kRefuse, kRefuse, kRefuse},
      {"tarvona://localhost.evil/x", kRefuse, kRefuse, kRefuse},
      {"blob:tarvona://localhost/5b1c", kAllow, kAllow, kRefuse},
      {"blob:https://evil.example/5b1c", kRefuse, kRefuse, kRefuse},
      {"about:blank", kAllow, kAllow, kRefuse},
      {"https://www.example.com/", kAllow, kOut, kOut},
      {"HTTP://www.example.com/", kAllow, kOut, kOut},
      {"data:text/html,x", kAllow, kRefuse, kRefuse},
      {"mailto:veli@example.com", kOut, kOut, kOut},
      {"tel:+905551112233", kOut, kOut, kOut},
      {"ftp://files.example.com/", kRefuse, kRefuse, kRefuse},
      {"file:///etc/passwd", kRefuse, kRefuse, kRefuse},
      {"javascript:alert(1)", kRefuse, kRefuse, kRefuse},
      {"", kRefuse, kRefuse, kRefuse},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ForNavigation(c.url), c.navigation) << c.url;
    EXPECT_EQ(ForMainDocument(c.url), c.main_document) << c.url;
    EXPECT_EQ(ForNewWindow(c.url), c.new_window) << c.url;
  }
}

}  // namespace
}  // namespace tarvona

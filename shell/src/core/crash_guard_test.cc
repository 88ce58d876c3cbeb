/*
 * Feeds the guard made-up crash times, so no test has to wait, and checks the retry link of the
 * crash page.
 */
#include "core/crash_guard.h"

#include <gtest/gtest.h>

namespace tarvona {
namespace {

using namespace std::chrono_literals;

TEST(CrashGuardTest, ThirdCrashWithinAMinuteStopsTheReloads) {
  CrashGuard guard;
  const CrashGuard::Clock::time_point t0{};
  EXPECT_TRUE(guard.ShouldReload(t0));
  EXPECT_TRUE(guard.ShouldReload(t0 + 20s));
  // This refusal also clears the history. Otherwise the crashes at 20 and 59 s would still count
  // at 61 s and make that one the third.
  EXPECT_FALSE(guard.ShouldReload(t0 + 59s));
  // "Yeniden Dene" starts afresh.
  EXPECT_TRUE(guard.ShouldReload(t0 + 61s));
  EXPECT_TRUE(guard.ShouldReload(t0 + 62s));
  EXPECT_FALSE(guard.ShouldReload(t0 + 63s));
}

TEST(CrashGuardTest, CrashesSpreadOverMoreThanAMinuteKeepReloading) {
  CrashGuard guard;
  const CrashGuard::Clock::time_point t0{};
  // At 31 s spacing the crash two steps back is 62 s old and expired, so at most two are ever
  // counted.
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(guard.ShouldReload(t0 + i * 31s)) << i;
}

TEST(CrashGuardTest, PageOffersTheRetry) {
  std::string page = CrashPageHtml("tarvona://localhost/index.html");
  EXPECT_NE(page.find(R"(href="tarvona://localhost/index.html">Yeniden Dene</a>)"), std::string::npos);
  EXPECT_EQ(page.find("<script"), std::string::npos);
}

}  // namespace
}  // namespace tarvona

/*
 * Checks parsing and precedence with tables of version strings. The ordering table goes through
 * Compare, which parses both sides first; the malformed strings go straight to ParseSemVer.
 */
#include "version.h"

#include <gtest/gtest.h>

namespace tarvona::update {
namespace {

int Compare(const char* a, const char* b) {
  auto va = ParseSemVer(a), vb = ParseSemVer(b);
  EXPECT_TRUE(va && vb) << a << " / " << b;
  // 99 matches no expected value, so a row that doesn't parse fails without dereferencing an empty
  // optional.
  return va && vb ? CompareSemVer(*va, *vb) : 99;
}

TEST(VersionTest, Ordering) {
  struct Case {
    const char* a;
    const char* b;
    int expected;
  } cases[] = {
      {"2.0.3", "2.0.3", 0},
      {"2.0.4", "2.0.3", 1},
      {"2.0.10", "2.0.9", 1},  // numeric, not textual
      {"2.1.0", "2.0.99", 1},
      {"10.0.0", "9.9.9", 1},
      {"2.0.2", "2.0.3", -1},
      {"1.9.9", "2.0.3", -1},
      {"2.0.3-beta.1", "2.0.3", -1},  // a pre-release precedes its release
      {"2.0.4-rc.1", "2.0.3", 1},
      {"1.0.0-alpha", "1.0.0-alpha.1", -1},
      {"1.0.0-alpha.1", "1.0.0-alpha.beta", -1},
      {"1.0.0-alpha.beta", "1.0.0-beta", -1},
      {"1.0.0-beta.2", "1.0.0-beta.11", -1},
      {"1.0.0-beta.11", "1.0.0-rc.1", -1},
      {"2.0.3+build.7", "2.0.3", 0},  // build metadata does not count
  };
  // Compared for equality, so CompareSemVer must return exactly -1, 0 or 1 here.
  for (const Case& c : cases) EXPECT_EQ(Compare(c.a, c.b), c.expected) << c.a << " vs " << c.b;
}

TEST(VersionTest, RejectsMalformed) {
  // "2.0.-3" fails because the first dash cuts it to "2.0.", whose third part is empty. The
  // twenty-digit major exceeds uint64_t.
  for (const char* text : {"", "2", "2.0", "2.0.3.1", "v2.0.3", "02.0.3", "2.0.-3", "2.0.3-", "2.0.3-beta..1",
                           "2.0.3-01", "2.0.3+", "2.0.3 ", "a.b.c", "99999999999999999999.0.0"})
    EXPECT_FALSE(ParseSemVer(text)) << '"' << text << '"';
}

}  // namespace
}  // namespace tarvona::update

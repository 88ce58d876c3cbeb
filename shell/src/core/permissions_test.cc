/*
 * Pins the permission table, the addresses open_external accepts, and the pattern matching beneath
 * it.
 */
#include "core/permissions.h"

#include <gtest/gtest.h>

namespace tarvona {
namespace {

TEST(PermissionsTest, FourRowsAllForMain) {
  // A new command has to be added here as well.
  ASSERT_EQ(PermissionTable().size(), 4u);
  for (const PermissionRow& row : PermissionTable()) EXPECT_EQ(row.window, "main");
  for (const char* command : {"save_file", "copy_text", "print_page"}) {
    EXPECT_EQ(Authorize(command, "main", ""), Authorization::kAllowed) << command;
    EXPECT_EQ(Authorize(command, "other", ""), Authorization::kNotListed) << command;
  }
  // Names are compared exactly, so different case or a part of a listed name finds no row.
  for (const char* command : {"message", "dialog_message", "open", "SAVE_FILE", ""}) {
    EXPECT_EQ(Authorize(command, "main", ""), Authorization::kNotListed) << command;
  }
}

TEST(PermissionsTest, OpenExternalScope) {
  // "mailto:" alone passes because a star may match nothing. The address with a leading space
  // fails, as patterns match from the first character.
  struct Case {
    const char* url;
    bool allowed;
  } cases[] = {
      {"https://www.tarvona.com.tr/yardim", true},
      {"http://192.168.1.20:8080/", true},
      {"mailto:", true},
      {"mailto:veli@example.com?subject=Ödeme", true},
      {"tel:+905551112233", true},
      {"sms:+905551112233", true},
      {"ftp://files.example.com/x", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https:/no-double-slash", false},
      {"", false},
      {" https://x", false},
  };
  for (const Case& c : cases) {
    // A refused address is kOutOfScope, not kNotListed, because the command does have a row.
    EXPECT_EQ(Authorize("open_external", "main", c.url),
              c.allowed ? Authorization::kAllowed : Authorization::kOutOfScope)
        << c.url;
  }
}

TEST(PermissionsTest, StarMatchesAnyRun) {
  EXPECT_TRUE(MatchesScopePattern("*", ""));
  EXPECT_TRUE(MatchesScopePattern("a*b*c", "a--b--b--c"));
  // The last star runs to the end without finding a c.
  EXPECT_FALSE(MatchesScopePattern("a*b*c", "a--b--b--"));
  EXPECT_FALSE(MatchesScopePattern("abc", "abcd"));
  EXPECT_TRUE(MatchesScopePattern("**x", "yyx"));
}

}  // namespace
}  // namespace tarvona

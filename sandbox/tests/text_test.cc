// The text helpers pages and messages are written with.
#include <gtest/gtest.h>

#include "text.h"

namespace tarvona::testing {
namespace {

// Pins three groups of string helpers to exact output, with no server involved: markup escaping,
// date reformatting, and Latin-5 decoding followed by UTF-8 encoding.
TEST(Text, EscapeMarkupLeavesNoTagOrAttributeOpen) {
  EXPECT_EQ(EscapeMarkup(R"(<b a="1" b='2'>Ş & Ç</b>)"), "&lt;b a=&quot;1&quot; b=&#39;2&#39;&gt;Ş &amp; Ç&lt;/b&gt;");
  EXPECT_EQ(EscapeMarkup(""), "");
}

TEST(Text, ShortDateTurnsADayAroundAndLeavesOtherTextAlone) {
  EXPECT_EQ(ShortDate("2025-10-05"), "05.10.2025");
  EXPECT_EQ(ShortDate("2025-10-05 14:30:00"), "05.10.2025");
  EXPECT_EQ(ShortDate("2025-10"), "2025-10");
  EXPECT_EQ(ShortDate(""), "");
}

TEST(Text, Latin5BytesBecomeUtf8OfEveryLength) {
  std::string out;
  // In Latin-5, DE is Ş, FD is ı and E7 is ç, each two bytes in UTF-8; the space takes one, €
  // three and 😀 four.
  for (unsigned char byte : std::string("\xDE\xFD\xE7 ")) AppendUtf8(out, Latin5(byte));
  AppendUtf8(out, U'€');
  AppendUtf8(out, U'😀');
  EXPECT_EQ(out, "Şıç €😀");
}

}  // namespace
}  // namespace tarvona::testing

/*
 * Checks the way from a header value to a file name. A table gives exact results for
 * SuggestedFileName, a second test covers the length cut in CleanFileName, and a seeded random run
 * holds both functions to the same rules. Lengths are counted on the decoded text, because a name
 * outside ASCII has more bytes than characters.
 */
#include "core/file_name.h"

#include <gtest/gtest.h>

#include <random>

#include "core/text.h"

namespace tarvona {
namespace {

TEST(FileNameTest, HeaderCases) {
  struct Case {
    std::optional<std::string> header;
    std::string name;
  } cases[] = {
      {"..%2F..%2Fetc%2Fpasswd", "etcpasswd"},
      {std::nullopt, "dosya"},
      {"", "dosya"},
      {"%20%20", "dosya"},
      {"rapor\xC3\xA7.xlsx", "dosya"},  // a raw non-ASCII byte
      {"%C3%96deme%20listesi.xlsx", "\xC3\x96" "deme listesi.xlsx"},
      {"a%3Cb%3E%3A%22%7C%3F%2A%5Cc.pdf", "abc.pdf"},
      {"%01tab%09x%7F%C2%85y", "tabxy"},          // controls, DEL and C1 dropped
      {"%FF%FEad.txt", "\xEF\xBF\xBD\xEF\xBF\xBD" "ad.txt"},  // invalid UTF-8 -> U+FFFD
      {"%E2%80%83%20.gizli%20", "gizli"},         // Unicode space trimmed, dots removed
      {"%20.%20.x", "x"},                          // never leaves a leading dot
      {"with\ttab", "withtab"},
      {"rapor%E2%80%AExslx.exe", "raporxslx.exe"},  // right-to-left override: no faked extension
      {"a%E2%80%AA%E2%80%ABb%E2%80%AC%E2%80%ADc%E2%81%A6d%E2%81%A9e", "abcde"},  // embeddings, isolates
      {"%E2%80%8Bfa%E2%80%8Dtura%E2%80%8F%EF%BB%BF.pdf", "fatura.pdf"},      // zero-width, marks, BOM
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SuggestedFileName(c.header), c.name) << c.header.value_or("<none>");
  }
}

TEST(FileNameTest, CutsToTwoHundredCharactersNotBytes) {
  EXPECT_EQ(CleanFileName(std::string(300, 'a')), std::string(200, 'a'));
  std::string letters;
  for (int i = 0; i < 250; ++i) letters += "\xC4\x9F";  // ğ, two bytes each
  std::string cut = CleanFileName(letters);
  EXPECT_EQ(DecodeUtf8Lossy(cut).size(), 200u);
  // The limit does not count bytes: 200 letters of two bytes each make 400.
  EXPECT_EQ(cut.size(), 400u);
  // What the cut leaves at the end is no dot or space.
  EXPECT_EQ(CleanFileName(std::string(198, 'a') + " .exe"), std::string(198, 'a'));
  // The cut at 200 keeps 199 letters and one dot, and the dot is then removed. In the case above
  // it keeps a space and a dot, and both go, leaving 198 letters.
  EXPECT_EQ(CleanFileName(std::string(199, 'a') + "..x"), std::string(199, 'a'));
}

// Decoding replaces broken sequences with U+FFFD, so encoding again gives the same bytes only if
// nothing was broken. A U+FFFD that is properly encoded in the name passes.
bool IsValidUtf8(const std::string& s) {
  std::u32string decoded = DecodeUtf8Lossy(s);
  return EncodeUtf8(decoded) == s;
}

TEST(FileNameTest, PropertyOverRandomBytes) {
  // The fixed seed lets a failing round be run again.
  std::mt19937 rng(20261220);
  std::uniform_int_distribution<int> length(0, 400), byte(0, 255);
  const char pool[] = {'.', '/', ' ', '%', '\\', 'a', '\t', '\x7f'};
  for (int round = 0; round < 20000; ++round) {
    std::string input;
    int n = length(rng);
    for (int i = 0; i < n; ++i) {
      int b = byte(rng);
      // A quarter of the draws pick from the pool, so each of its characters comes up at least
      // once in 32 bytes on average, far more often than with plain random bytes.
      input += b < 64 ? pool[b % sizeof pool] : static_cast<char>(b);
    }
    for (const std::string& name : {CleanFileName(input), SuggestedFileName(input)}) {
      // Length 0 is drawn too, and must still give the default name.
      ASSERT_FALSE(name.empty());
      ASSERT_EQ(name.find('/'), std::string::npos) << input;
      ASSERT_NE(name.front(), '.') << input;
      std::u32string chars = DecodeUtf8Lossy(name);
      ASSERT_LE(chars.size(), 200u);
      ASSERT_EQ(chars.find_first_of(U"\u202E\u2066\u200B"), std::u32string::npos) << input;
      ASSERT_TRUE(IsValidUtf8(name)) << input;
    }
  }
}

}  // namespace
}  // namespace tarvona

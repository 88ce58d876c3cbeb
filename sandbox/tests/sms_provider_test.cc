// The SMS provider stand-in's splitting and charging, accounts and numbers.
#include "sms_provider.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvona {
namespace {

// Repeats whole pieces, so n counts characters even when one takes several bytes, as "ş" and "ж"
// do.
std::string Times(std::string_view piece, size_t n) {
  std::string out;
  for (size_t i = 0; i < n; ++i) out.append(piece);
  return out;
}

TEST(SmsProvider, SplitsByEncodingAndPartSize) {
  struct Case {
    const char* what;
    std::string text;
    SmsEncoding encoding;
    // Septets for the two 7-bit encodings, UTF-16 code units for UCS-2.
    size_t units;
    int parts;
  };
  // The rows sit on both sides of the part limits. Plain GSM-7 fits 160 septets in one part but
  // 153 per part once split: 306 is 2 × 153, and 307 needs a third. With the Turkish table a split
  // part holds 149, so 298 septets still make two. UCS-2 holds 70, or 67 when split, so 135 is one
  // more than 2 × 67. "Öğrenci" has 7 letters but 8 units, because ğ costs two septets.
  const Case cases[] = {
      {"empty", "", SmsEncoding::kGsm7, 0, 1},
      {"160 plain letters", Times("a", 160), SmsEncoding::kGsm7, 160, 1},
      {"161 plain letters", Times("a", 161), SmsEncoding::kGsm7, 161, 2},
      {"306 plain letters", Times("a", 306), SmsEncoding::kGsm7, 306, 2},
      {"307 plain letters", Times("a", 307), SmsEncoding::kGsm7, 307, 3},
      {"ğ needs the Turkish shift table", "Öğrenci", SmsEncoding::kGsm7Turkish, 8, 1},
      {"ö ü Ç alone", "Ölçü Ücret", SmsEncoding::kGsm7Turkish, 11, 1},
      {"ö ü alone", "Ödül Üzüm", SmsEncoding::kGsm7, 9, 1},
      {"an extension character takes two septets", "a{b}€", SmsEncoding::kGsm7, 8, 1},
      {"ş in 77 pairs: 154 septets, one part", Times("ş", 77), SmsEncoding::kGsm7Turkish, 154, 1},
      {"ş in 78 pairs: 156 septets, two parts", Times("ş", 78), SmsEncoding::kGsm7Turkish, 156, 2},
      {"ş 149 times: 298 septets, two parts", Times("ş", 149), SmsEncoding::kGsm7Turkish, 298, 2},
      {"an emoji is UCS-2, two code units", "Merhaba 😀", SmsEncoding::kUcs2, 10, 1},
      {"70 Cyrillic letters", Times("ж", 70), SmsEncoding::kUcs2, 70, 1},
      {"71 Cyrillic letters", Times("ж", 71), SmsEncoding::kUcs2, 71, 2},
      {"135 Cyrillic letters", Times("ж", 135), SmsEncoding::kUcs2, 135, 3},
  };
  for (const auto& c : cases) {
    SmsSplit s = SplitSms(c.text);
    EXPECT_EQ(s.encoding, c.encoding) << c.what;
    EXPECT_EQ(s.units, c.units) << c.what;
    EXPECT_EQ(s.parts, c.parts) << c.what;
  }
}

TEST(SmsProvider, KnowsItsAccountsAndNumbers) {
  const SmsProviderType* password = FindSmsProviderType(1);
  const SmsProviderType* api = FindSmsProviderType(2);
  ASSERT_TRUE(password && api);
  // RefusedAccount gives the reason for a refusal, so a false result means the account is
  // accepted.
  EXPECT_FALSE(RefusedAccount(*password, {{"username", "bilgekoleji"}, {"password", "Sms.Demo2026"}, {"originator", "BILGE"}}));
  // An empty password is answered by naming the required field; for the wrong one below, any
  // reason will do.
  EXPECT_EQ(RefusedAccount(*password, {{"username", "bilgekoleji"}, {"password", ""}, {"originator", "BILGE"}}),
            "password alanı zorunludur");
  EXPECT_TRUE(RefusedAccount(*password, {{"username", "bilgekoleji"}, {"password", "yanlis"}, {"originator", "BILGE"}}));
  EXPECT_FALSE(RefusedAccount(*api, {{"api_key", "tvn_demo_key"}, {"api_secret", "tvn_demo_secret"}, {"originator", "BILGE"}}));
  // Credentials that are not a JSON object must be refused like a wrong account, without an
  // exception.
  EXPECT_TRUE(RefusedAccount(*api, nlohmann::json::array()));
  EXPECT_FALSE(FindSmsProviderType(3));

  EXPECT_FALSE(UndeliverableReason("5321234567"));
  EXPECT_TRUE(UndeliverableReason("2165550101"));
  EXPECT_TRUE(UndeliverableReason(""));
  // The outcome depends on the recipient's number, so a test picks delivery, failure or timeout by
  // choosing whom to send to.
  EXPECT_EQ(OutcomeFor("5321234567"), SmsOutcome::kDelivered);
  EXPECT_EQ(OutcomeFor("5550000001"), SmsOutcome::kFailed);
  EXPECT_EQ(OutcomeFor("5550000002"), SmsOutcome::kTimedOut);
}

}  // namespace
}  // namespace tarvona

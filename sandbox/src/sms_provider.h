// The SMS provider stand-in: which numbers it can deliver to, how it splits a
// text into parts and what they cost, the provider types with the accounts
// each knows, and what becomes of a message handed to it.
#ifndef TARVONA_SANDBOX_SMS_PROVIDER_H_
#define TARVONA_SANDBOX_SMS_PROVIDER_H_

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvona {

// Turkish mobile numbers only (10 digits starting with 5), as the operator
// would: the reason it cannot deliver, else nothing.
std::optional<std::string> UndeliverableReason(const std::string& phone);

enum class SmsEncoding { kGsm7, kGsm7Turkish, kUcs2 };

struct SmsSplit {
  SmsEncoding encoding;
  size_t units;  // septets for GSM 7-bit, UTF-16 code units for UCS-2
  int parts;
};

// GSM 7-bit when every character is in the default alphabet, else with the
// Turkish single shift table when that covers it (ç ğ ı İ Ş Ğ ş and the
// extension characters take two septets), else UCS-2. Part sizes: GSM 160
// alone / 153 joined; with the Turkish shift table 155 / 149; UCS-2 70 / 67.
// An empty text is one part.
SmsSplit SplitSms(std::string_view utf8);
const char* EncodingName(SmsEncoding encoding);

struct SmsProviderType {
  int64_t id;
  const char* name;
  const char* description;
  std::vector<std::string> required_fields;
};
const std::vector<SmsProviderType>& SmsProviderTypes();
const SmsProviderType* FindSmsProviderType(int64_t id);

// The provider's answer to a configuration: nothing when it knows the account,
// else its reason (a missing field, or the account it refuses).
std::optional<std::string> RefusedAccount(const SmsProviderType& type, const nlohmann::json& configuration);

// What the provider reports for a message to a number some minutes later:
// documented numbers fail, time out (credit refunded) or end "other".
enum class SmsOutcome { kDelivered, kFailed, kTimedOut, kOther };
SmsOutcome OutcomeFor(const std::string& phone);

}  // namespace tarvona

#endif  // TARVONA_SANDBOX_SMS_PROVIDER_H_

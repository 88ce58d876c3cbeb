/*
 * Answers from fixed tables and rules how an SMS would fare: whether the number qualifies, what
 * the text costs, whether the account is accepted and how delivery ends. SplitSms cuts UTF-8 text
 * into characters with CharLength, looks them up in the alphabet tables and hands the total to
 * Parts. RefusedAccount walks the required fields of the provider type it is given. Refusals come
 * back as Turkish sentences, and an empty optional means no objection.
 */
#include "sms_provider.h"

#include "text.h"

namespace tarvona {
namespace {

// The GSM 03.38 default alphabet, as UTF-8.
constexpr std::string_view kBasic[] = {
    "@", "£", "$", "¥", "è", "é", "ù", "ì", "ò", "Ç", "\n", "Ø", "ø", "\r", "Å", "å", "Δ", "_", "Φ", "Γ", "Λ", "Ω",
    "Π", "Ψ", "Σ", "Θ", "Ξ", "Æ", "æ", "ß", "É", " ", "!", "\"", "#", "¤", "%", "&", "'", "(", ")", "*", "+", ",",
    "-", ".", "/", ":", ";", "<", "=", ">", "?", "¡", "Ä", "Ö", "Ñ", "Ü", "§", "¿", "ä", "ö", "ñ", "ü", "à"};
// The default extension table (two septets each).
constexpr std::string_view kExtension[] = {"\f", "^", "{", "}", "\\", "[", "~", "]", "|", "€"};
// Added by the Turkish single shift table (two septets each).
constexpr std::string_view kTurkish[] = {"Ğ", "İ", "Ş", "ç", "ğ", "ı", "ş"};

template <size_t N>
bool In(const std::string_view (&table)[N], std::string_view c) {
  for (auto t : table) {
    if (t == c) return true;
  }
  return false;
}

// Expects the first byte of a UTF-8 character: 0xC5, which starts "ş", shifted right by 5 gives 6,
// so 2 bytes.
size_t CharLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  return 4;
}

int Parts(size_t units, size_t alone, size_t joined) {
  if (units <= alone) return 1;
  // Rounds up: 161 septets at 153 a part give (161 + 152) / 153 = 2.
  return static_cast<int>((units + joined - 1) / joined);
}

}  // namespace

std::optional<std::string> UndeliverableReason(const std::string& phone) {
  if (phone.empty()) return "Velinin telefon numarası kayıtlı değil.";
  if (phone.size() != 10 || !IsDigits(phone) || phone[0] != '5') {
    return "SMS iletilemedi: " + phone + " bir cep telefonu numarası değil.";
  }
  return std::nullopt;
}

SmsSplit SplitSms(std::string_view text) {
  size_t septets = 0, utf16 = 0;
  bool gsm = true, turkish = false;
  for (size_t i = 0; i < text.size();) {
    size_t n = std::min(CharLength(static_cast<unsigned char>(text[i])), text.size() - i);
    std::string_view c = text.substr(i, n);
    i += n;
    // A four-byte UTF-8 character is a surrogate pair in UTF-16.
    utf16 += n == 4 ? 2 : 1;
    // Letters and digits are not in kBasic, so without this test a plain "A" would push the text
    // to UCS-2.
    bool alnum = n == 1 && ((c[0] >= 'a' && c[0] <= 'z') || (c[0] >= 'A' && c[0] <= 'Z') || (c[0] >= '0' && c[0] <= '9'));
    if (alnum || In(kBasic, c)) {
      septets += 1;
    } else if (In(kExtension, c)) {
      septets += 2;
    } else if (In(kTurkish, c)) {
      septets += 2;
      turkish = true;
    } else {
      gsm = false;
    }
  }
  // Tested first, because septets leaves out the characters no table holds.
  if (!gsm) return {SmsEncoding::kUcs2, utf16, Parts(utf16, 70, 67)};
  // 100 plain letters and 28 "ş" make 156 septets, one over the limit, so (156 + 148) / 149 = 2
  // parts.
  if (turkish) return {SmsEncoding::kGsm7Turkish, septets, Parts(septets, 155, 149)};
  return {SmsEncoding::kGsm7, septets, Parts(septets, 160, 153)};
}

const char* EncodingName(SmsEncoding encoding) {
  switch (encoding) {
    case SmsEncoding::kGsm7: return "GSM 7-bit";
    case SmsEncoding::kGsm7Turkish: return "GSM 7-bit (Türkçe)";
    case SmsEncoding::kUcs2: return "UCS-2";
  }
  return "";
}

const std::vector<SmsProviderType>& SmsProviderTypes() {
  // Built on the first call and then kept, so pointers from FindSmsProviderType stay valid.
  static const std::vector<SmsProviderType> kTypes = {
      {1, "Tarvona SMS", "Kullanıcı adı ve şifre ile bağlanan SMS sağlayıcısı.", {"username", "password", "originator"}},
      {2, "Tarvona SMS API", "API anahtarı ve gizli anahtar ile bağlanan SMS sağlayıcısı.", {"api_key", "api_secret", "originator"}},
  };
  return kTypes;
}

const SmsProviderType* FindSmsProviderType(int64_t id) {
  for (const auto& t : SmsProviderTypes()) {
    if (t.id == id) return &t;
  }
  return nullptr;
}

// The accounts the stand-in knows (documented in the README).
std::optional<std::string> RefusedAccount(const SmsProviderType& type, const nlohmann::json& configuration) {
  if (!configuration.is_object()) return "Yapılandırma geçerli değil.";
  auto field = [&](const std::string& key) {
    auto it = configuration.find(key);
    // A missing key and a value that is not a string both read as empty, so the loop below reports
    // them.
    return it != configuration.end() && it->is_string() ? Trim(it->get<std::string>()) : std::string();
  };
  for (const auto& key : type.required_fields) {
    if (field(key).empty()) return key + " alanı zorunludur";
  }
  bool known = type.id == 1 ? field("username") == "bilgekoleji" && field("password") == "Sms.Demo2026"
                            : field("api_key") == "tvn_demo_key" && field("api_secret") == "tvn_demo_secret";
  if (!known) return "SMS sağlayıcısı hesabı doğrulayamadı: kullanıcı bilgileri hatalı.";
  return std::nullopt;
}

// Documented numbers: 5550000001 fails, 5550000002 times out, 5550000003 ends "other".
SmsOutcome OutcomeFor(const std::string& phone) {
  if (phone == "5550000001") return SmsOutcome::kFailed;
  if (phone == "5550000002") return SmsOutcome::kTimedOut;
  if (phone == "5550000003") return SmsOutcome::kOther;
  return SmsOutcome::kDelivered;
}

}  // namespace tarvona

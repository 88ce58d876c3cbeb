/*
 * AsId and AsText turn a JSON value into a typed one or nothing, and the Require and Optional
 * helpers apply them to a named field and call Fail when the value will not do. That code relies
 * on Fail not returning, since results are used straight after it. The checks for mail addresses,
 * IBANs and passwords only answer yes or no and leave the error to the caller. RequireOwn is the
 * one check that asks the database.
 */
#include "validate.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "text.h"

namespace tarvona {

// 12, 12.0 and "12" all give 12, while 12.5 gives nothing. Unsigned values come first because
// is_number_integer is true for them too, and those above the int64 maximum would turn negative.
std::optional<int64_t> AsId(const json& value) {
  if (value.is_number_unsigned()) {
    uint64_t u = value.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
    return static_cast<int64_t>(u);
  }
  if (value.is_number_integer()) return value.get<int64_t>();
  if (value.is_number_float()) {
    // Converting a double outside the int64 range is undefined: check first.
    double d = value.get<double>();
    // The bound lies just under 2^63, about 9.22e18, so the cast below stays in range.
    if (!std::isfinite(d) || std::fabs(d) >= 9.2e18 || d != std::trunc(d)) return std::nullopt;
    return static_cast<int64_t>(d);
  }
  if (value.is_string()) {
    const std::string& s = value.get_ref<const std::string&>();
    // 18 digits always fit in int64, so from_chars cannot overflow. Signs fail IsDigits, so a
    // negative id passes only as a JSON number.
    if (!IsDigits(s) || s.size() > 18) return std::nullopt;
    int64_t out = 0;
    std::from_chars(s.data(), s.data() + s.size(), out);
    return out;
  }
  return std::nullopt;
}

std::optional<std::string> AsText(const json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number_integer()) return std::to_string(value.get<int64_t>());
  if (value.is_number()) return value.dump();
  return std::nullopt;
}

int64_t RequireId(const Context& ctx, const std::string& name, const std::string& message) {
  auto id = AsId(ctx.Field(name));
  if (!id) Fail(400, message);
  return *id;
}

std::optional<int64_t> OptionalId(const Context& ctx, const std::string& name) {
  const json& value = ctx.Field(name);
  // An empty text counts as not given, just like null; a blank " " is still refused.
  if (value.is_null() || (value.is_string() && value.get_ref<const std::string&>().empty())) {
    return std::nullopt;
  }
  auto id = AsId(value);
  if (!id) Fail(400, "\"" + name + "\" alanı geçerli bir kimlik değil.");
  return id;
}

std::string RequireText(const Context& ctx, const std::string& name, const std::string& message) {
  auto text = AsText(ctx.Field(name));
  // Trimming serves only the test: the text goes back with its outer spaces.
  if (!text || Trim(*text).empty()) Fail(400, message);
  return *text;
}

std::optional<std::string> OptionalText(const Context& ctx, const std::string& name) {
  const json& value = ctx.Field(name);
  // Only null gives nothing. An empty text comes back as an empty string, so callers can tell the
  // two apart.
  if (value.is_null()) return std::nullopt;
  auto text = AsText(value);
  if (!text) Fail(400, "\"" + name + "\" alanı metin olmalıdır.");
  return text;
}

bool OptionalBool(const Context& ctx, const std::string& name, bool fallback) {
  const json& value = ctx.Field(name);
  if (value.is_null()) return fallback;
  if (value.is_boolean()) return value.get<bool>();
  // Any whole number but 0 is true, so 2 is accepted here while the text "2" is refused.
  if (value.is_number_integer()) return value.get<int64_t>() != 0;
  if (value.is_string()) {
    const std::string& s = value.get_ref<const std::string&>();
    if (s == "true" || s == "1") return true;
    if (s == "false" || s == "0" || s.empty()) return false;
  }
  Fail(400, "\"" + name + "\" alanı evet/hayır değeri olmalıdır.");
}

// The length is counted after trimming, but the early byte limit applies to the untrimmed text:
// with max 50, anything over 264 bytes is refused, even if most of it is spaces.
void CheckLength(const std::string& value, size_t min, size_t max, const std::string& too_short,
                 const std::string& too_long) {
  // A character takes at most 4 bytes: longer texts are refused before counting.
  if (value.size() > 4 * max + 64) Fail(400, too_long);
  size_t n = Utf8Length(Trim(value));
  if (n < min) Fail(400, too_short);
  if (n > max) Fail(400, too_long);
}

namespace {

// Next code point of well-formed UTF-8, or -1.
int32_t NextCodePoint(std::string_view text, size_t& at) {
  // The caller must make sure that `at` is inside the text. `at` moves only on success, so after
  // -1 it still points at the bad character.
  unsigned char lead = static_cast<unsigned char>(text[at]);
  int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
  if (extra < 0 || at + extra >= text.size()) return -1;
  // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
  // further bytes.
  int32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
  for (int i = 1; i <= extra; ++i) {
    unsigned char next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0) != 0x80) return -1;
    cp = (cp << 6) | (next & 0x3F);
  }
  static constexpr int32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  // Refuses overlong forms: C1 81 decodes to 0x41, below the 0x80 that two bytes must reach.
  if (cp < kSmallest[extra] || cp > 0x10FFFF) return -1;
  at += extra + 1;
  return cp;
}

// Letters as the panel's rule counts them: ASCII letters and the non-ASCII
// characters of the basic plane outside surrogates and non-characters.
bool IsMailLetter(int32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= 0xA0 && c <= 0xD7FF) ||
         (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFEF);
}
bool IsMailAlnum(int32_t c) { return IsMailLetter(c) || (c >= '0' && c <= '9'); }
bool IsAtext(int32_t c) {
  // The check against 0x80 must come before the cast, which would cut 0xE021 down to "!".
  return IsMailAlnum(c) || (c < 0x80 && std::string_view("!#$%&'*+-/=?^_`{|}~").find(static_cast<char>(c)) !=
                                            std::string_view::npos);
}

// A quoted local part starting at `at`; leaves `at` after the closing quote.
bool ScanQuoted(std::string_view text, size_t& at) {
  ++at;
  while (at < text.size()) {
    int32_t c = NextCodePoint(text, at);
    if (c < 0 || c == '\r' || c == '\n') return false;
    if (c == '"') return true;
    // The character after a backslash is consumed here, so an escaped quote does not end the local
    // part.
    if (c == '\\') {
      if (at >= text.size()) return false;
      int32_t escaped = NextCodePoint(text, at);
      if (escaped < 0 || escaped == '\r' || escaped == '\n' || escaped == 0x2028 || escaped == 0x2029) return false;
    }
  }
  return false;
}

// Dot-separated atoms of atext up to the at sign; leaves `at` on it.
bool ScanDotAtom(std::string_view text, size_t& at) {
  // Starting as empty refuses a leading dot in the same way as a double one; the final return
  // refuses a trailing dot or no text at all.
  bool atom_empty = true;
  while (at < text.size() && text[at] != '@') {
    int32_t c = NextCodePoint(text, at);
    if (c == '.') {
      if (atom_empty) return false;
      atom_empty = true;
    } else if (c >= 0 && IsAtext(c)) {
      atom_empty = false;
    } else {
      return false;
    }
  }
  return !atom_empty;
}

// Labels of letters, digits, "-", "_", "~" that start and end with a letter or
// digit; at least two, the last of letters only.
bool IsMailDomain(std::string_view text) {
  // Each outer pass reads one label. A trailing dot leads to a pass with no characters and fails,
  // and letters_only is reset per label so that only the last one decides: "example.c1" is
  // refused.
  size_t at = 0, labels = 0;
  while (true) {
    size_t chars = 0;
    int32_t first = 0, last = 0;
    bool letters_only = true;
    while (at < text.size() && text[at] != '.') {
      int32_t c = NextCodePoint(text, at);
      if (c < 0 || !(IsMailAlnum(c) || c == '-' || c == '_' || c == '~')) return false;
      if (chars++ == 0) first = c;
      last = c;
      letters_only = letters_only && IsMailLetter(c);
    }
    if (chars == 0 || !IsMailAlnum(first) || !IsMailAlnum(last)) return false;
    ++labels;
    if (at == text.size()) return labels >= 2 && letters_only;
    ++at;  // the dot
  }
}

}  // namespace

bool IsEmail(const std::string& email) {
  // 50 characters of 4 bytes make 200, so this cheap test refuses nothing that the character limit
  // would allow.
  if (email.size() > 200) return false;
  size_t n = Utf8Length(email);
  if (n < 3 || n > 50) return false;
  std::string_view text(email);
  size_t at = 0;
  // The minimum of 3 characters above guarantees that text[0] exists.
  bool local = text[0] == '"' ? ScanQuoted(text, at) : ScanDotAtom(text, at);
  if (!local || at >= text.size() || text[at] != '@') return false;
  return IsMailDomain(text.substr(at + 1));
}

bool IsTurkishIban(const std::string& iban) {
  if (iban.size() != 26 || iban.rfind("TR", 0) != 0 || !IsDigits(iban.substr(2))) return false;
  std::string rearranged = iban.substr(4) + "2927" + iban.substr(2, 2);  // T = 29, R = 27
  int remainder = 0;
  // The rearranged number has 28 digits, too many for an int64, so the remainder is carried digit
  // by digit and stays below 97: 96 followed by 9 gives 969 % 97 = 96.
  for (char c : rearranged) remainder = (remainder * 10 + (c - '0')) % 97;
  return remainder == 1;
}

void RequireOwn(Db& db, const char* table, int64_t id, int64_t company, const std::string& message) {
  std::string sql = std::string("SELECT 1 FROM ") + table + " WHERE id = ? AND company_id = ?";
  // A missing row and a row of another company give the same 404, so the answer does not reveal
  // which ids exist.
  if (!db.Query(sql, id, company).Step()) Fail(404, message);
}

bool IsStrongPassword(const std::string& password) {
  bool upper = false, lower = false, digit = false, other = false;
  for (unsigned char c : password) {
    if (c >= 'A' && c <= 'Z') upper = true;
    else if (c >= 'a' && c <= 'z') lower = true;
    else if (c >= '0' && c <= '9') digit = true;
    else other = true;
  }
  return Utf8Length(password) >= 8 && upper && lower && digit && other;
}

}  // namespace tarvona

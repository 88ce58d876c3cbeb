/*
 * Checks website documents and settings sections given as JSON and rebuilds them in a normalised
 * form, with defaults filled in and unknown keys dropped. Small Rule functions read a value and
 * write its result or append issues with a dotted path; Object, List and the wrappers combine them
 * into the trees held by Schemas, built once and shared. For a document the outer shape comes
 * first, then a Walker visits sections and their blocks with one issue list and one set of ids.
 * Strict mode yields a document only without issues; lenient mode keeps what passed, or uses
 * defaults for settings.
 */
#include "site_document.h"

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "json_parse.h"
#include "text.h"

namespace tarvona {
namespace {

using json = nlohmann::json;
using Issues = std::vector<SiteIssue>;

// --- messages (the panel's, word for word) ---------------------------------

const char* const kRequired = "Bu alan boş bırakılamaz";
const char* const kNotText = "Metin olmalı";
const char* const kNotObject = "Nesne olmalı";
const char* const kNotList = "Liste olmalı";
const char* const kChoice = "Geçersiz seçenek";
const char* const kNotBoolean = "Evet ya da hayır olmalı";
const char* const kPositiveInt = "Pozitif bir tam sayı olmalı";
// Reported by Required() when a value is absent or null; a text shorter than its minimum gets
// kRequired instead.
const char* const kMissing = "Bu alan zorunlu";
const char* const kBlockId = "Geçersiz blok kimliği";
const char* const kAnchor = "Geçersiz çapa adı";
const char* const kColour = "Renk #RRGGBB biçiminde olmalı";
const char* const kPagePath = "Geçersiz sayfa yolu";
const char* const kLink = "Geçersiz bağlantı adresi";
const char* const kImageUrl = "Görsel adresi https ile başlamalı";
const char* const kNavId = "Geçersiz menü öğesi kimliği";
const char* const kLinkType = "Geçersiz bağlantı türü";
const char* const kVideoMismatch = "Video kimliği sağlayıcıyla uyuşmuyor";
const char* const kWhatsapp = "WhatsApp numarası ülke koduyla, yalnız rakam olmalı (ör. 905001112233)";
const char* const kPhone = "Telefon yalnız rakam (isteğe bağlı baştaki +) olmalı";

// The limits are put into these messages from the rule's own arguments, so changing a limit in a
// schema needs no new text.
std::string TooLong(size_t n) { return "En fazla " + std::to_string(n) + " karakter"; }
std::string TooFew(size_t n) { return "En az " + std::to_string(n) + " öğe olmalı"; }
std::string TooMany(size_t n) { return "En fazla " + std::to_string(n) + " öğe olmalı"; }
std::string IntRange(int64_t min, int64_t max) {
  return std::to_string(min) + " ile " + std::to_string(max) + " arasında bir tam sayı olmalı";
}

// kMaxSections and kMaxBlocks are spelled out as 40 and 12 in the messages of the checks that use
// them, so a change here must be made there too.
constexpr size_t kMaxLink = 2048;
constexpr size_t kMaxRichText = 60000;
constexpr size_t kMaxSections = 40;
constexpr size_t kMaxBlocks = 12;

// Builds issue paths. An empty side adds no dot, so a field of the root value is "items" and not
// ".items"; "items" joined with "0" gives "items.0".
std::string Join(const std::string& a, std::string_view b) {
  if (a.empty()) return std::string(b);
  if (b.empty()) return a;
  std::string out = a;
  out += '.';
  out += b;
  return out;
}

// --- characters ------------------------------------------------------------

// Code point at `i` of valid UTF-8 (the parser has checked it), and its length.
char32_t DecodeAt(std::string_view s, size_t i, size_t* len) {
  auto b = static_cast<unsigned char>(s[i]);
  // An ASCII byte is its own code point; the comma expression stores the length and then returns
  // b.
  if (b < 0x80) return *len = 1, b;
  int n = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
  // The mask drops the length bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07 for
  // four. For C5 9F the lead gives 5, and the loop makes (5 << 6) | 0x1F = 0x15F.
  char32_t cp = b & (0x3F >> (n - 1));
  // The size test keeps the loop inside s should the sequence be cut short.
  for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  *len = n;
  return cp;
}

// White space as the panel's trim() and \s see it.
bool IsJsSpace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
         c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

// Works on whole code points, since some of these spaces take two or three bytes, such as C2 A0.
// If the text is nothing but spaces, begin reaches the end, the second loop does not run and the
// result is empty.
std::string JsTrim(std::string_view s) {
  size_t begin = 0, len = 0;
  while (begin < s.size() && IsJsSpace(DecodeAt(s, begin, &len))) begin += len;
  size_t end = s.size();
  while (end > begin) {
    // Steps back over continuation bytes (10xxxxxx) to the lead byte, so that DecodeAt starts at a
    // character and not in the middle of one.
    size_t start = end - 1;
    while (start > begin && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80) --start;
    if (!IsJsSpace(DecodeAt(s, start, &len))) break;
    end = start;
  }
  return std::string(s.substr(begin, end - begin));
}

// Tab, line feed and carriage return are left out of the set, so they survive inside a text. Bytes
// from 0x80 up are not in it either, which keeps multi-byte characters whole.
bool IsControl(unsigned char c) { return (c <= 0x08) || c == 0x0B || c == 0x0C || (c >= 0x0E && c <= 0x1F) || c == 0x7F; }

// Controls are removed before the trim, so a space that stood behind one at the edge is trimmed
// too: a NUL byte, a space and "a" give "a".
std::string CleanText(std::string_view s) {
  std::string kept;
  kept.reserve(s.size());
  for (char c : s) {
    if (!IsControl(static_cast<unsigned char>(c))) kept += c;
  }
  return JsTrim(kept);
}

bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAlpha(char c) { return IsLower(c) || (c >= 'A' && c <= 'Z'); }
bool IsAlnum(char c) { return IsAlpha(c) || IsDigit(c); }
bool IsHex(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// An empty string passes, so the callers pair this with a length check of their own.
template <typename Pred>
bool All(std::string_view s, Pred pred) {
  for (char c : s) {
    if (!pred(c)) return false;
  }
  return true;
}

// The prefix must be given in lower case, because only s is lowered before the comparison.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && AsciiLower(s.substr(0, prefix.size())) == prefix;
}

// --- value rules -----------------------------------------------------------

bool IsBlockId(std::string_view s) {
  // Split at the first dash: 1 to 40 letters and digits beginning with a letter, then 4 to 64
  // characters that may hold further dashes. "Hero-ab12" passes; "Hero-ab1" fails because its tail
  // has three characters.
  size_t dash = s.find('-');
  if (dash == std::string_view::npos || dash < 1 || dash > 40) return false;
  std::string_view head = s.substr(0, dash), tail = s.substr(dash + 1);
  return IsAlpha(head[0]) && All(head, IsAlnum) && tail.size() >= 4 && tail.size() <= 64 &&
         All(tail, [](char c) { return IsAlnum(c) || c == '_' || c == '-'; });
}

// Also decides what may follow '#' in a link, through CheckLink. Testing for empty first keeps
// s[0] in range.
bool IsAnchor(std::string_view s) {
  return !s.empty() && s.size() <= 48 && IsLower(s[0]) && All(s, [](char c) { return IsLower(c) || IsDigit(c) || c == '-'; });
}

bool IsColour(std::string_view s) { return s.size() == 7 && s[0] == '#' && All(s.substr(1), IsHex); }

// Accepts lower-case letters and digits with single separators between them. Since previous starts
// as the leading slash, "//a" and "/-a" fail at once; "/a/b-c" passes, while "/a--b" and "/a/"
// fail. "/" alone returns early because the final test would refuse it.
bool IsPagePath(std::string_view s) {
  if (s.empty() || s.size() > 200 || s[0] != '/') return false;
  if (s.size() == 1) return true;
  char previous = '/';
  for (size_t i = 1; i < s.size(); ++i) {
    char c = s[i];
    bool separator = c == '/' || c == '-' || c == '_';
    if (!separator && !IsLower(c) && !IsDigit(c)) return false;
    if (separator && (previous == '/' || previous == '-' || previous == '_')) return false;
    previous = c;
  }
  return previous != '/' && previous != '-' && previous != '_';
}

// The backslash matters to CheckLink: browsers read "/\host" like "//host", which the test for a
// local path would otherwise let through.
bool HasUnsafeLinkCharacter(std::string_view s) {
  // Advances by the length DecodeAt reports, so that wide spaces are recognised as characters and
  // not missed as separate bytes.
  for (size_t i = 0, len = 0; i < s.size(); i += len) {
    char32_t c = DecodeAt(s, i, &len);
    if (c < 0x20 || c == 0x7F || IsJsSpace(c) || c == '<' || c == '>' || c == '"' || c == '\'' || c == '`' ||
        c == '\\') {
      return true;
    }
  }
  return false;
}

// Takes https, and http as well when http_too is set. The host part ends at the first '/', '?' or
// '#' and must not be empty or contain '@'; an '@' later in the path is accepted.
bool IsWebAddress(std::string_view link, bool http_too) {
  // skip is the length of the scheme that was found, 8 or 7, and 0 when none fits.
  size_t skip = StartsWithNoCase(link, "https://") ? 8 : (http_too && StartsWithNoCase(link, "http://")) ? 7 : 0;
  if (skip == 0) return false;
  std::string_view rest = link.substr(skip);
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  return !authority.empty() && authority.find('@') == std::string_view::npos;
}

// Needs exactly one '@', with something before it and a dot somewhere after it; the address is not
// examined further.
bool IsMailto(std::string_view link) {
  if (!StartsWithNoCase(link, "mailto:")) return false;
  std::string_view address = link.substr(7);
  size_t at = address.find('@');
  if (at == std::string_view::npos || at == 0 || address.find('@', at + 1) != std::string_view::npos) return false;
  return address.substr(at + 1).find('.') != std::string_view::npos;
}

// The optional plus is removed before counting, so 7 to 15 is the number of digits: "tel:+1234567"
// just passes.
bool IsTel(std::string_view link) {
  if (!StartsWithNoCase(link, "tel:")) return false;
  std::string_view number = link.substr(4);
  if (!number.empty() && number[0] == '+') number.remove_prefix(1);
  return number.size() >= 7 && number.size() <= 15 && All(number, IsDigit);
}

// Returns the trimmed link, or nullopt when it is refused. The length and character tests hold for
// all kinds of link. With image set, only local paths and https addresses remain; otherwise
// anchors, mailto, tel and http are accepted too.
std::optional<std::string> CheckLink(std::string_view value, bool image) {
  std::string link = JsTrim(value);
  if (link.empty() || Utf8Length(link) > kMaxLink || HasUnsafeLinkCharacter(link)) return std::nullopt;
  // One leading slash means a path on the same site. "//host" names another host, so it fails this
  // test, matches no scheme below and is refused.
  bool local = link[0] == '/' && (link.size() < 2 || link[1] != '/');
  if (local) return link;
  if (image) return IsWebAddress(link, false) ? std::optional(link) : std::nullopt;
  if (link[0] == '#') return IsAnchor(std::string_view(link).substr(1)) ? std::optional(link) : std::nullopt;
  return IsMailto(link) || IsTel(link) || IsWebAddress(link, true) ? std::optional(link) : std::nullopt;
}

// A whole number as the panel reads one (3 and 3.0 alike).
std::optional<int64_t> AsWhole(const json& v) {
  // nlohmann counts unsigned values as integers too, so this branch must come first; further down,
  // a value above INT64_MAX would be converted to a different number.
  if (v.is_number_unsigned()) {
    uint64_t u = v.get<uint64_t>();
    return u <= static_cast<uint64_t>(INT64_MAX) ? std::optional<int64_t>(static_cast<int64_t>(u)) : std::nullopt;
  }
  if (v.is_number_integer()) return v.get<int64_t>();
  if (v.is_number_float()) {
    double d = v.get<double>();
    // The bound lies just below 2^63 (about 9.223e18), which keeps the cast within int64_t. 3.0
    // gives 3; 3.5 gives nothing.
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.2e18) return static_cast<int64_t>(d);
  }
  return std::nullopt;
}

// --- rules -----------------------------------------------------------------

// What a rule did with a field: a value, nothing (an optional field left out), or issues.
enum class Got { kOk, kOmit, kFail };
using Rule = std::function<Got(const json* in, const std::string& path, json& out, Issues& issues)>;
using Fields = std::vector<std::pair<std::string, Rule>>;

// Returning kFail lets a rule report and leave in one statement. Object and List notice a failure
// by the growth of issues, so a rule that fails must also add an issue.
Got Bad(Issues& issues, const std::string& path, std::string message) {
  issues.push_back({path, "INVALID_PROP", std::move(message)});
  return Got::kFail;
}

// Lengths are compared after cleaning, so a text of spaces counts as empty and with min 1 gets
// kRequired. An absent field takes the fallback and goes through the same tests; null does not
// count as absent and gets kNotText.
Rule Text(size_t max, size_t min = 0, std::string fallback = "") {
  // Captures by copy, here and in the rules below, because the returned rule outlives this call
  // inside Schemas.
  return [=](const json* in, const std::string& path, json& out, Issues& issues) {
    std::string value;
    if (!in) {
      value = CleanText(fallback);
    } else if (in->is_string()) {
      value = CleanText(in->get_ref<const std::string&>());
    } else {
      return Bad(issues, path, kNotText);
    }
    size_t length = Utf8Length(value);
    if (length < min) return Bad(issues, path, kRequired);
    if (length > max) return Bad(issues, path, TooLong(max));
    out = std::move(value);
    return Got::kOk;
  };
}

// The field must be present, as there is no fallback, and is matched as given, without trimming.
// With lower set the ASCII lower-case form is stored, so "#AABBCC" becomes "#aabbcc".
Rule Pattern(bool (*accepts)(std::string_view), const char* message, bool lower = false) {
  return [=](const json* in, const std::string& path, json& out, Issues& issues) {
    if (!in || !in->is_string() || !accepts(in->get_ref<const std::string&>())) return Bad(issues, path, message);
    out = lower ? AsciiLower(in->get_ref<const std::string&>()) : in->get<std::string>();
    return Got::kOk;
  };
}

// Stores the trimmed link that CheckLink returns, not the input. An absent value is refused, so
// optional links are wrapped in OrNull.
Rule LinkRule(bool image) {
  return [=](const json* in, const std::string& path, json& out, Issues& issues) {
    std::optional<std::string> link = in && in->is_string() ? CheckLink(in->get_ref<const std::string&>(), image) : std::nullopt;
    if (!link) return Bad(issues, path, image ? kImageUrl : kLink);
    out = std::move(*link);
    return Got::kOk;
  };
}

// The match is exact, including case. The fallback serves an absent field only: null or an unknown
// word is an issue even where a fallback exists. The fallback itself is not compared with the
// values.
Rule Choice(std::vector<std::string> values, std::optional<std::string> fallback = std::nullopt) {
  return [=](const json* in, const std::string& path, json& out, Issues& issues) {
    // The comma form sets out and then returns kOk; the same shape recurs in the rules below.
    if (!in && fallback) return out = *fallback, Got::kOk;
    if (in && in->is_string()) {
      for (const std::string& v : values) {
        if (v == in->get_ref<const std::string&>()) return out = v, Got::kOk;
      }
    }
    return Bad(issues, path, kChoice);
  };
}

// Accepts what Int(2, 4, 3) would, but answers a bad value with kChoice instead of a range
// message.
Rule Columns() {
  return [](const json* in, const std::string& path, json& out, Issues& issues) {
    if (!in) return out = 3, Got::kOk;
    std::optional<int64_t> n = in->is_number() ? AsWhole(*in) : std::nullopt;
    if (n && *n >= 2 && *n <= 4) return out = *n, Got::kOk;
    return Bad(issues, path, kChoice);
  };
}

// Only true and false count as given values; 0, 1, null and "true" are refused, not converted.
Rule Flag(bool fallback) {
  return [=](const json* in, const std::string& path, json& out, Issues& issues) {
    if (!in) return out = fallback, Got::kOk;
    if (!in->is_boolean()) return Bad(issues, path, kNotBoolean);
    out = in->get<bool>();
    return Got::kOk;
  };
}

// Shared by Int and Dimension. Both ends of the range are allowed, and 50.0 is stored as the
// integer 50. A value that is missing, not a number, fractional or out of range gets the same
// message.
Got CheckInt(const json* in, int64_t min, int64_t max, const std::string& path, json& out, Issues& issues) {
  std::optional<int64_t> n = in && in->is_number() ? AsWhole(*in) : std::nullopt;
  if (!n || *n < min || *n > max) return Bad(issues, path, IntRange(min, max));
  out = *n;
  return Got::kOk;
}

// The fallback is stored without a range check, so it has to lie between min and max by the
// caller's choice.
Rule Int(int64_t min, int64_t max, std::optional<int64_t> fallback = std::nullopt) {
  return [=](const json* in, const std::string& path, json& out, Issues& issues) {
    if (!in && fallback) return out = *fallback, Got::kOk;
    return CheckInt(in, min, max, path, out, issues);
  };
}

// Absent or null: left out.
Rule Dimension() {
  return [](const json* in, const std::string& path, json& out, Issues& issues) {
    // kOmit makes Object leave the key out altogether, unlike OrNull, which writes null.
    if (!in || in->is_null()) return Got::kOmit;
    return CheckInt(in, 1, 10000, path, out, issues);
  };
}

// Zero is not a way to say "none": absent or null gives null, while 0 or a negative number is an
// issue.
Rule PositiveIdOrNull() {
  return [](const json* in, const std::string& path, json& out, Issues& issues) {
    if (!in || in->is_null()) return out = nullptr, Got::kOk;
    std::optional<int64_t> n = in->is_number() ? AsWhole(*in) : std::nullopt;
    if (!n || *n <= 0 || *n > 9007199254740991) return Bad(issues, path, kPositiveInt);
    out = *n;
    return Got::kOk;
  };
}

// The string is copied as it stands, without CleanText, so spaces at the ends remain and count
// towards the limit.
Rule RichText() {
  return [](const json* in, const std::string& path, json& out, Issues& issues) {
    if (!in) return out = "", Got::kOk;
    if (!in->is_string()) return Bad(issues, path, kNotText);
    if (Utf8Length(in->get_ref<const std::string&>()) > kMaxRichText) return Bad(issues, path, TooLong(kMaxRichText));
    out = *in;
    return Got::kOk;
  };
}

// Runs the fields in their listed order and builds a new object from the results, which is how
// defaults get in and unlisted keys drop out. All fields are tried before the rule fails, so one
// pass reports the problems of several fields. after receives the new object, for checks that span
// fields.
Rule Object(Fields fields, std::function<void(const json&, const std::string&, Issues&)> after = nullptr) {
  return [fields = std::move(fields), after](const json* in, const std::string& path, json& out, Issues& issues) {
    if (!in || !in->is_object()) return Bad(issues, path, kNotObject);
    json object = json::object();
    // issues may already hold entries from sibling values, so only growth past this mark counts as
    // a failure of this object.
    size_t before = issues.size();
    for (const auto& [key, rule] : fields) {
      auto it = in->find(key);
      json value;
      // An absent key is passed as a null pointer and a JSON null as a pointer to a null value;
      // rules such as Choice treat the two differently.
      if (rule(it == in->end() ? nullptr : &*it, Join(path, key), value, issues) == Got::kOk) {
        object[key] = std::move(value);
      }
    }
    if (issues.size() > before) return Got::kFail;
    // Reached only when the fields raised no issue, so the check can rely on the types their rules
    // guarantee.
    if (after) after(object, path, issues);
    if (issues.size() > before) return Got::kFail;
    out = std::move(object);
    return Got::kOk;
  };
}

// The size is checked before the items, so a list that is too long yields one issue and not many.
// Item paths use the input index: the third entry of "items" is "items.2". One bad item fails the
// whole list. An absent list becomes [] only when min is 0.
Rule List(Rule item, size_t min, size_t max) {
  return [=](const json* in, const std::string& path, json& out, Issues& issues) {
    if (!in && min == 0) return out = json::array(), Got::kOk;
    if (!in || !in->is_array()) return Bad(issues, path, kNotList);
    if (in->size() < min) return Bad(issues, path, TooFew(min));
    if (in->size() > max) return Bad(issues, path, TooMany(max));
    json list = json::array();
    size_t before = issues.size();
    for (size_t i = 0; i < in->size(); ++i) {
      json value;
      if (item(&(*in)[i], Join(path, std::to_string(i)), value, issues) == Got::kOk) list.push_back(std::move(value));
    }
    if (issues.size() > before) return Got::kFail;
    out = std::move(list);
    return Got::kOk;
  };
}

// Absent and null both become null in the result, so readers find the key in either case; another
// value has to satisfy the wrapped rule.
Rule OrNull(Rule rule) {
  return [=](const json* in, const std::string& path, json& out, Issues& issues) {
    if (!in || in->is_null()) return out = nullptr, Got::kOk;
    return rule(in, path, out, issues);
  };
}

// Catches absence ahead of the wrapped rule, so that the answer is kMissing where Object would say
// kNotObject.
Rule Required(Rule rule) {
  return [=](const json* in, const std::string& path, json& out, Issues& issues) {
    if (!in || in->is_null()) return Bad(issues, path, kMissing);
    return rule(in, path, out, issues);
  };
}

// Runs the wrapped rule on {} when the field is absent, so the inner fallbacks fill it: a missing
// map in ContactMap becomes enabled true, query "" and zoom 15. An explicit null is passed on, and
// Object refuses it.
Rule Defaulted(Rule rule) {
  return [=](const json* in, const std::string& path, json& out, Issues& issues) {
    static const json empty = json::object();
    return rule(in ? in : &empty, path, out, issues);
  };
}

// Text cleans and stores the value first, so accepts sees the trimmed form in out. An empty value
// passes without asking accepts, which makes the field optional.
Rule DigitsField(bool (*accepts)(std::string_view), const char* message) {
  Rule text = Text(24);
  return [=](const json* in, const std::string& path, json& out, Issues& issues) {
    if (text(in, path, out, issues) == Got::kFail) return Got::kFail;
    const std::string& value = out.get_ref<const std::string&>();
    return value.empty() || accepts(value) ? Got::kOk : Bad(issues, path, message);
  };
}

// The length test comes first so that s[0] exists. A leading 0 is refused because no country code
// starts with one.
bool IsWhatsapp(std::string_view s) { return s.size() >= 10 && s.size() <= 15 && s[0] != '0' && All(s, IsDigit); }
bool IsPhone(std::string_view s) {
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);
  return s.size() >= 7 && s.size() <= 15 && All(s, IsDigit);
}
bool IsNavId(std::string_view s) {
  return s.size() >= 6 && s.size() <= 24 && All(s, [](char c) { return IsLower(c) || IsDigit(c); });
}
bool IsYoutubeId(std::string_view s) {
  return s.size() == 11 && All(s, [](char c) { return IsAlnum(c) || c == '_' || c == '-'; });
}
bool IsVimeoId(std::string_view s) { return s.size() >= 6 && s.size() <= 12 && All(s, IsDigit); }

// a is taken by value and the copy is extended, so shared lists such as heading stay unchanged.
// The fields of a also run, and report, before those of b.
Fields Concat(Fields a, const Fields& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// --- the schemas -----------------------------------------------------------

struct Schemas {
  // Members are initialised in this order and a Rule is copied into the one that uses it, so link
  // must stand before button. The members with initialisers are ready when the constructor body
  // starts to use them.
  Rule block_id = Pattern(IsBlockId, kBlockId);
  Rule link = LinkRule(false);
  Rule image = Object({{"url", LinkRule(true)}, {"alt", Text(200)}, {"width", Dimension()}, {"height", Dimension()}});
  Rule button = Object({{"label", Text(40, 1)},
                        {"href", link},
                        {"variant", Choice({"primary", "secondary", "ghost"}, "primary")},
                        {"newTab", Flag(false)}});
  Fields heading = {{"eyebrow", Text(60)},
                    {"title", Text(120)},
                    {"subtitle", Text(300)},
                    {"align", Choice({"left", "center"}, "center")}};
  // Covers the props of a Section except its content, which Walker::Section checks on its own.
  Rule section;
  // Keyed by block type; a type without an entry here is reported as unknown. In both maps
  // std::less<> allows lookup by string_view without building a string.
  std::map<std::string, Rule, std::less<>> content;
  std::map<std::string, Rule, std::less<>> sections;  // settings sections by name

  Schemas() {
    section = Object({{"id", block_id},
                      {"anchor", OrNull(Pattern(IsAnchor, kAnchor))},
                      {"background", Choice({"default", "surface", "surfaceAlt", "primary", "secondary", "image"}, "default")},
                      {"backgroundImage", OrNull(image)},
                      {"overlay", Int(0, 80, 50)},
                      {"paddingY", Choice({"none", "sm", "md", "lg"}, "md")},
                      {"width", Choice({"narrow", "default", "wide", "full"}, "default")},
                      {"visibility", Choice({"all", "desktop", "mobile"}, "all")}});
    AddContentBlocks();
    AddSettings();
  }

  // Walker::Block reads props["id"] without testing for it, so block rules in content must be
  // built with this.
  Fields WithId(const Fields& fields) const { return Concat({{"id", block_id}}, fields); }

  // Mind the argument order: Text takes the maximum and then the minimum, so Text(120, 1) must not
  // be empty, while List takes the minimum first. A second argument to Choice is the value for an
  // absent field; a Choice without one makes the field mandatory.
  void AddContentBlocks() {
    content["Hero"] = Object(WithId({
        {"variant", Choice({"centered", "split", "cover", "editorial", "stacked"}, "centered")},
        {"align", Choice({"auto", "left", "center"}, "auto")},
        {"eyebrow", Text(60)},
        {"title", Text(120, 1)},
        {"subtitle", Text(300)},
        {"image", OrNull(image)},
        {"overlay", Int(0, 80, 40)},
        {"minHeight", Choice({"auto", "md", "lg", "screen"}, "md")},
        {"primaryCta", OrNull(button)},
        {"secondaryCta", OrNull(button)},
        {"highlights", List(Object({{"value", Text(16, 1)}, {"label", Text(60, 1)}}), 0, 4)},
    }));
    content["FeatureGrid"] = Object(WithId(Concat(heading, {
        {"columns", Columns()},
        {"cardStyle", Choice({"plain", "card", "bordered", "line", "soft"}, "card")},
        {"layout", Choice({"grid", "list", "split"}, "grid")},
        {"marker", Choice({"icon", "number", "none"}, "icon")},
        {"items", List(Object({{"icon", Choice(Icons(), "star")},
                               {"meta", Text(40)},
                               {"title", Text(80, 1)},
                               {"text", Text(300)},
                               {"href", OrNull(link)}}),
                       1, 12)},
    })));
    content["MediaText"] = Object(WithId({
        {"eyebrow", Text(60)},
        {"title", Text(120)},
        {"body", RichText()},
        {"image", Required(image)},
        {"imageSide", Choice({"left", "right"}, "right")},
        {"imageRatio", Choice({"4:3", "1:1", "16:9", "3:2", "3:4"}, "4:3")},
        {"mediaWidth", Choice({"half", "wide", "narrow"}, "half")},
        {"caption", Text(140)},
        {"cta", OrNull(button)},
    }));
    content["Stats"] = Object(WithId(Concat(heading, {
        {"style", Choice({"plain", "card", "inline", "bar"}, "plain")},
        {"note", Text(160)},
        {"items", List(Object({{"value", Text(12, 1)}, {"suffix", Text(6)}, {"label", Text(60, 1)}}), 2, 6)},
    })));
    content["Faq"] = Object(WithId(Concat(heading, {
        {"layout", Choice({"stacked", "split"}, "stacked")},
        {"openFirst", Flag(true)},
        {"jsonLd", Flag(true)},
        {"items", List(Object({{"question", Text(200, 1)}, {"answer", RichText()}}), 1, 30)},
    })));
    content["Gallery"] = Object(WithId(Concat(heading, {
        {"layout", Choice({"grid", "masonry", "carousel", "mosaic"}, "grid")},
        {"columns", Columns()},
        {"lightbox", Flag(true)},
        {"images", List(Object({{"image", Required(image)}, {"caption", Text(140)}}), 1, 40)},
    })));
    content["RichText"] = Object(WithId({{"body", RichText()}, {"width", Choice({"prose", "wide"}, "prose")}}));
    content["CtaBand"] = Object(WithId({
        {"title", Text(120, 1)},
        {"text", Text(300)},
        {"tone", Choice({"primary", "secondary", "surface"}, "primary")},
        {"primaryCta", Required(button)},
        {"secondaryCta", OrNull(button)},
    }));
    content["VideoEmbed"] = Object(WithId(Concat(heading, {
                                       {"provider", Choice({"youtube", "vimeo"})},
                                       {"videoId", Text(20)},
                                       {"a11yTitle", Text(120, 1)},
                                       {"ratio", Choice({"16:9", "4:3"}, "16:9")},
                                       {"poster", OrNull(image)},
                                       {"caption", Text(200)},
                                   })),
                                   [](const json& props, const std::string& path, Issues& issues) {
                                     // provider and videoId have passed their own rules by now, so
                                     // both are strings. An empty videoId gets through Text(20)
                                     // and is caught here, since a YouTube id needs 11 characters
                                     // and a Vimeo id 6 to 12 digits.
                                     const std::string& id = props["videoId"].get_ref<const std::string&>();
                                     bool youtube = props["provider"] == "youtube";
                                     if (!(youtube ? IsYoutubeId(id) : IsVimeoId(id))) {
                                       Bad(issues, Join(path, "videoId"), kVideoMismatch);
                                     }
                                   });
    content["Announcements"] = Object(WithId(Concat(heading, {
        {"layout", Choice({"list", "cards"}, "cards")},
        {"limit", Int(1, 12, 6)},
        {"typeId", PositiveIdOrNull()},
        {"showTypeTabs", Flag(false)},
        {"showImage", Flag(true)},
        {"excerptLength", Int(0, 300, 140)},
    })));
    content["Team"] = Object(WithId(Concat(heading, {
        {"source", Choice({"founders", "manual"}, "founders")},
        {"layout", Choice({"grid", "list"}, "grid")},
        {"columns", Columns()},
        {"members", List(Object({{"name", Text(80, 1)}, {"role", Text(80)}, {"bio", Text(400)}, {"image", OrNull(image)}}),
                         0, 24)},
    })));
    content["ContactMap"] = Object(WithId(Concat(heading, {
        {"showAddress", Flag(true)},
        {"showPhones", Flag(true)},
        {"showEmails", Flag(true)},
        {"map", Defaulted(Object({{"enabled", Flag(true)}, {"query", Text(200)}, {"zoom", Int(10, 18, 15)}}))},
    })));
    // Shared by both form blocks. submitLabel has a fallback text, while successMessage has a
    // minimum of 1 and no fallback, so it must be supplied.
    Fields form = Concat(heading, {
        {"submitLabel", Text(40, 1, "Gönder")},
        {"successMessage", Text(200, 1)},
        {"consentText", RichText()},
        {"consentRequired", Flag(true)},
    });
    content["PreRegistrationForm"] = Object(WithId(Concat(form, {{"branchSelect", Choice({"auto", "hidden"}, "auto")}})));
    content["ContactForm"] = Object(WithId(form));
    content["Slider"] = Object(WithId({
        {"slides", List(Object({{"image", Required(image)}, {"title", Text(120)}, {"text", Text(300)}, {"cta", OrNull(button)}}),
                        2, 6)},
        {"autoplay", Flag(true)},
        {"interval", Int(3, 10, 6)},
        {"height", Choice({"md", "lg"}, "md")},
        {"overlay", Int(0, 80, 40)},
        {"align", Choice({"left", "center"}, "left")},
    }));
  }

  // "star", the fallback in FeatureGrid, must stay in this list, because Choice does not check its
  // fallback against the values.
  static std::vector<std::string> Icons() {
    return {"academic-cap", "book-open", "users",     "trophy",       "clock",       "calendar",
            "chart-bar",    "light-bulb", "shield-check", "heart",     "star",        "map-pin",
            "phone",        "envelope",  "computer",  "beaker",       "musical-note", "paint-brush",
            "globe",        "puzzle",    "bus",       "cake",         "sparkles",    "check-circle"};
  }

  // Picks one of three object rules by the link's type: page needs a slug, url an href, none only
  // the type. Keys that belong to another kind are dropped, since the chosen Object copies its own
  // fields alone.
  Rule NavigationLink() const {
    std::map<std::string, Rule, std::less<>> kinds;
    // Copies the type without a test: the lookup below has already matched it to a kind, so in is
    // not a null pointer here.
    Rule type = [](const json* in, const std::string&, json& out, Issues&) { return out = *in, Got::kOk; };
    kinds["page"] = Object({{"type", type}, {"slug", Pattern(IsPagePath, kPagePath)}});
    kinds["url"] = Object({{"type", type}, {"href", link}, {"newTab", Flag(false)}});
    kinds["none"] = Object({{"type", type}});
    return [kinds](const json* in, const std::string& path, json& out, Issues& issues) {
      // A link that is absent, is no object or has no type leaves this null, and the result is
      // kLinkType at the link's own path.
      const json* type = in && in->is_object() && in->contains("type") ? &(*in)["type"] : nullptr;
      auto kind = type && type->is_string() ? kinds.find(type->get_ref<const std::string&>()) : kinds.end();
      if (kind == kinds.end()) return Bad(issues, path, kLinkType);
      return kind->second(in, path, out, issues);
    };
  }

  void AddSettings() {
    Rule nav_link = NavigationLink();
    Rule nav_id = Pattern(IsNavId, kNavId);
    // A child has no children field of its own, which holds the menu to two levels; a children key
    // further down is dropped without an issue.
    Rule child = Object({{"id", nav_id}, {"label", Text(40, 1)}, {"link", nav_link}});
    sections["navigation"] = Object({{"items", List(Object({{"id", nav_id},
                                                            {"label", Text(40, 1)},
                                                            {"link", nav_link},
                                                            {"children", List(child, 0, 10)}}),
                                                    0, 8)}});
    sections["seo"] = Object({{"siteTitle", Text(70)},
                              {"titleTemplate", Choice({"page-site", "site-page", "page"}, "page-site")},
                              {"description", Text(160)},
                              {"ogImage", OrNull(image)},
                              {"noindex", Flag(false)}});
    Fields colours;
    // All eleven colours are mandatory, as Pattern has no fallback. DefaultTheme lists the same
    // roles and must follow a change here.
    for (const char* role : {"primary", "onPrimary", "secondary", "onSecondary", "accent", "background", "surface",
                             "surfaceAlt", "text", "textMuted", "border"}) {
      colours.push_back({role, Pattern(IsColour, kColour, true)});
    }
    // Absent counts as version 1, and 1.0 is accepted as well; in both cases the integer 1 is
    // stored.
    Rule version = [](const json* in, const std::string& path, json& out, Issues& issues) {
      if (in && !(in->is_number() && in->get<double>() == 1.0)) return Bad(issues, path, "Desteklenmeyen şema sürümü");
      return out = 1, Got::kOk;
    };
    // colors, fontPair, radius and density have no fallback, so a theme without one of them fails,
    // and a lenient call then gets DefaultTheme as a whole.
    sections["theme"] = Object({
        {"schemaVersion", version},
        {"colors", Object(colours)},
        {"fontPair", Choice({"inter-inter", "poppins-inter", "playfair-source-sans", "montserrat-open-sans",
                             "baloo-nunito", "nunito-nunito", "lora-inter"})},
        {"radius", Choice({"none", "sm", "md", "lg", "xl"})},
        {"density", Choice({"compact", "comfortable", "spacious"})},
        {"button", Defaulted(Object({{"shape", Choice({"square", "rounded", "pill"})},
                                     {"style", Choice({"solid", "soft", "outline"})},
                                     {"uppercase", Flag(false)}}))},
    });
    // The header and footer rules see the props only; SiteBlock checks the type around them.
    sections["header"] = Object(WithId({
        {"layout", Choice({"classic", "centered", "split"}, "classic")},
        {"sticky", Flag(true)},
        {"transparentOnHero", Flag(false)},
        {"logoHeight", Int(24, 96, 48)},
        {"showPhone", Flag(false)},
        {"cta", OrNull(button)},
        {"announcementBar", OrNull(Object({{"text", Text(140, 1)}, {"href", OrNull(link)}}))},
    }));
    sections["footer"] = Object(WithId({
        {"layout", Choice({"columns", "compact"}, "columns")},
        {"tone", Choice({"dark", "light", "primary"}, "dark")},
        {"showLogo", Flag(true)},
        {"about", Text(300)},
        {"showNavigation", Flag(true)},
        {"showContact", Flag(true)},
        {"social", List(Object({{"network", Choice({"instagram", "facebook", "x", "youtube", "linkedin", "tiktok", "whatsapp"})},
                                {"url", link}}),
                        0, 8)},
        {"copyright", Text(120)},
        {"legalLinks", List(Object({{"label", Text(40, 1)}, {"href", link}}), 0, 6)},
        {"floatingContact", OrNull(Object({{"whatsapp", DigitsField(IsWhatsapp, kWhatsapp)},
                                           {"phone", DigitsField(IsPhone, kPhone)}}))},
    }));
  }
};

// Built on first use and shared from then on. C++ runs this initialisation once even if several
// threads arrive together, and const keeps validation from altering the rules.
const Schemas& S() {
  static const Schemas schemas;
  return schemas;
}

// --- documents -------------------------------------------------------------

SiteValidation Failed(std::string path, std::string code, std::string message) {
  // For problems that end the validation at once: a null document and a single issue.
  SiteValidation out;
  out.document = nullptr;
  out.issues.push_back({std::move(path), std::move(code), std::move(message)});
  return out;
}

// Depth and node count measured without recursion, before any rule walks the value.
bool WithinBounds(const json& root) {
  // Pairs of a node and its depth, the root having depth 1. The pointers lead into root, so
  // nothing is copied.
  std::vector<std::pair<const json*, int>> stack{{&root, 1}};
  size_t nodes = 0;
  while (!stack.empty()) {
    // Copied out and not bound by reference, because the pop and the pushes below would invalidate
    // a reference into the stack.
    auto [node, depth] = stack.back();
    stack.pop_back();
    // A count or depth equal to its limit still passes; the walk stops at the first value beyond.
    if (++nodes > kMaxSiteDocumentValues || depth > kMaxSiteDocumentDepth) return false;
    if (node->is_structured()) {
      for (const json& child : *node) stack.push_back({&child, depth + 1});
    }
  }
  return true;
}

// One answer for too many bytes, too many values and too much depth; the message does not say
// which it was.
const char* const kTooDeep = "Belge çok büyük ya da çok derin iç içe yapılar içeriyor";

// As the panel writes it: plain values as JSON, containers by their kind.
std::string Shown(const json& value) {
  if (value.is_array()) return "dizi";
  if (value.is_object()) return "nesne";
  // A whole number held as a double is printed without a fraction, so 2.0 reads 2. Below 1e21
  // there are at most 21 digits, which fit in 32 characters with sign and terminator.
  if (value.is_number_float()) {
    double d = value.get<double>();
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e21) {
      char text[32];
      std::snprintf(text, sizeof text, "%.0f", d);
      return text;
    }
  }
  // Strings keep their JSON quotes, so a version given as text shows as "1" and can be told from
  // the number.
  return value.dump();
}

std::string Duplicate(const std::string& id) { return "Yinelenen blok kimliği: " + id; }

// Holds the state of one document walk. Sections and blocks share seen, so an id must be unique
// across the whole document. Each document needs a new Walker, or ids of the previous one would
// count as duplicates.
struct Walker {
  Issues& issues;
  std::set<std::string, std::less<>> seen;

  // Returns the rebuilt block, or nullopt after adding an issue. The id is recorded only once the
  // props have passed, so a block with bad props does not reserve its id.
  std::optional<json> Block(const json& entry, const std::string& path) {
    // Stays null for an entry that is no object or has no type. Such entries end as
    // UNKNOWN_BLOCK_TYPE, so entry.find below is reached by objects only.
    const json* type = entry.is_object() && entry.contains("type") ? &entry["type"] : nullptr;
    auto kind = type && type->is_string() ? S().content.find(type->get_ref<const std::string&>()) : S().content.end();
    if (kind == S().content.end()) {
      std::string named = type && type->is_string() ? type->get<std::string>() : "bilinmiyor";
      issues.push_back({path, "UNKNOWN_BLOCK_TYPE", "Bilinmeyen ya da burada kullanılamayan blok türü: " + named});
      return std::nullopt;
    }
    auto props_it = entry.find("props");
    json props;
    std::string props_path = Join(path, "props");
    if (kind->second(props_it == entry.end() ? nullptr : &*props_it, props_path, props, issues) != Got::kOk) {
      return std::nullopt;
    }
    const std::string& id = props["id"].get_ref<const std::string&>();
    // insert reports false when the id is already there, so one call both tests and records it.
    if (!seen.insert(id).second) {
      issues.push_back({Join(props_path, "id"), "DUPLICATE_ID", Duplicate(id)});
      return std::nullopt;
    }
    return json{{"type", kind->first}, {"props", std::move(props)}};
  }

  // Bad props, a repeated id or too many blocks reject the section as a whole; a bad block is
  // merely left out of it. That block's issue still costs the document in strict mode.
  std::optional<json> Section(const json& entry, const std::string& path) {
    // The object test has to come first, because value() throws on anything else.
    if (!entry.is_object() || entry.value("type", json()) != "Section" || !entry.contains("props") ||
        !entry["props"].is_object()) {
      issues.push_back({path, "ROOT_MUST_BE_SECTION", "Kök düzeyde yalnızca Section durabilir"});
      return std::nullopt;
    }
    const json& given = entry["props"];
    std::string props_path = Join(path, "props");
    json props;
    size_t before = issues.size();
    // The return value is not needed, as a failure shows in issues. The comparison waits until
    // content has been tested, so problems in both are reported together.
    S().section(&given, props_path, props, issues);
    auto content_it = given.find("content");
    // Absent content counts as an empty list, so a section without blocks is valid.
    static const json none = json::array();
    const json& content = content_it == given.end() ? none : *content_it;
    if (!content.is_array()) Bad(issues, Join(props_path, "content"), kNotList);
    if (issues.size() > before) return std::nullopt;
    const std::string& id = props["id"].get_ref<const std::string&>();
    // Tested without recording, because the block limit below can still reject the section.
    if (seen.count(id)) {
      issues.push_back({Join(props_path, "id"), "DUPLICATE_ID", Duplicate(id)});
      return std::nullopt;
    }
    if (content.size() > kMaxBlocks) {
      issues.push_back({Join(props_path, "content"), "TOO_MANY_BLOCKS", "Bir bölümde en fazla 12 blok"});
      return std::nullopt;
    }
    // Recorded before the blocks are read, so a block that repeats its own section's id is a
    // duplicate.
    seen.insert(id);
    json kept = json::array();
    std::string content_path = Join(props_path, "content");
    for (size_t i = 0; i < content.size(); ++i) {
      if (auto block = Block(content[i], Join(content_path, std::to_string(i)))) kept.push_back(std::move(*block));
    }
    // The section rule dropped content as an unlisted key; the blocks that passed are put back
    // here.
    props["content"] = std::move(kept);
    return json{{"type", "Section"}, {"props", std::move(props)}};
  }
};

// Issues are handed back in both modes, so in lenient mode ok can be true beside a non-empty list.
SiteValidation Finish(Issues issues, json document, SiteMode mode) {
  SiteValidation out;
  out.ok = mode == SiteMode::kLenient || issues.empty();
  out.document = out.ok ? std::move(document) : json(nullptr);
  out.issues = std::move(issues);
  return out;
}

// Gets the defaults by running the seo rule on {}, so they follow the schema by themselves. This
// works as long as all seo fields accept being absent; otherwise out would stay null and the issue
// would be discarded.
json SeoDefaults() {
  json out;
  Issues ignored;
  static const json empty = json::object();
  S().sections.at("seo")(&empty, "", out, ignored);
  return out;
}

// Written out by hand because the theme rule has mandatory fields and cannot be filled from {}.
// The result is not run through that rule, so keys and words here must be kept valid for it.
json DefaultTheme() {
  json colours;
  // roles and values pair up by index: roles[4], accent, gets values[4], #f59e0b. A new role needs
  // an entry in both and a higher loop bound.
  const char* roles[] = {"primary", "onPrimary", "secondary", "onSecondary", "accent", "background",
                         "surface", "surfaceAlt", "text", "textMuted", "border"};
  const char* values[] = {"#1d4ed8", "#ffffff", "#0f172a", "#ffffff", "#f59e0b", "#ffffff",
                          "#ffffff", "#f1f5f9", "#0f172a", "#475569", "#e2e8f0"};
  for (int i = 0; i < 11; ++i) colours[roles[i]] = values[i];
  return {{"schemaVersion", 1}, {"colors", colours}, {"fontPair", "inter-inter"}, {"radius", "md"},
          {"density", "comfortable"}, {"button", {{"shape", "rounded"}, {"style", "solid"}, {"uppercase", false}}}};
}

// null is accepted and returned as null, without an issue. Otherwise the type must equal the
// expected one, and the props go through rule with issue paths that begin at "props".
SiteValidation SiteBlock(const char* type, const Rule& rule, const json& value) {
  if (value.is_null()) return {true, nullptr, {}};
  const json* given = value.is_object() && value.contains("type") ? &value["type"] : nullptr;
  if (!given || *given != type) {
    std::string named = given && given->is_string() ? given->get<std::string>() : "bilinmiyor";
    return Failed("type", "UNKNOWN_BLOCK_TYPE", "Bilinmeyen ya da burada kullanılamayan blok türü: " + named);
  }
  Issues issues;
  json props;
  auto it = value.find("props");
  if (rule(it == value.end() ? nullptr : &*it, "props", props, issues) != Got::kOk) return {false, nullptr, issues};
  return {true, json{{"type", type}, {"props", std::move(props)}}, {}};
}

}  // namespace

// The outer checks return a single issue at once in both modes. mode matters only after the walk,
// when a lenient call keeps the sections and blocks that passed.
SiteValidation ValidateSiteDocument(const json& document, SiteMode mode) {
  if (!document.is_object()) return Failed("", "INVALID_DOCUMENT", "Belge bir nesne olmalı");
  // Also done here because a caller can pass a value that did not come through
  // ValidateSiteDocumentText.
  if (!WithinBounds(document)) return Failed("", "INVALID_DOCUMENT", kTooDeep);
  auto version = document.find("schemaVersion");
  if (version == document.end() || !version->is_number() || version->get<double>() != 1.0) {
    std::string shown = version == document.end() ? "yok" : Shown(*version);
    return Failed("schemaVersion", "UNSUPPORTED_SCHEMA_VERSION", "Desteklenmeyen şema sürümü: " + shown);
  }
  auto data = document.find("data");
  if (data == document.end() || !data->is_object() || !data->contains("content") || !(*data)["content"].is_array()) {
    return Failed("data.content", "INVALID_DOCUMENT", "Belge içeriği dizi olmalı");
  }
  auto zones = data->find("zones");
  // zones that are empty or not an object raise no issue; they are simply not copied to the
  // result.
  if (zones != data->end() && zones->is_object() && !zones->empty()) {
    return Failed("data.zones", "ZONES_NOT_SUPPORTED", "zones kullanılmaz; iç içe içerik slot alanında durur");
  }
  const json& content = (*data)["content"];
  if (content.size() > kMaxSections) return Failed("data.content", "TOO_MANY_SECTIONS", "En fazla 40 bölüm");
  Issues issues;
  Walker walker{issues, {}};
  json sections = json::array();
  for (size_t i = 0; i < content.size(); ++i) {
    // Paths use the index in the input, so once a section has been dropped they no longer match
    // positions in the returned document.
    if (auto section = walker.Section(content[i], "data.content." + std::to_string(i))) {
      sections.push_back(std::move(*section));
    }
  }
  // Built anew, so root props become empty and other keys of the input's top level and data are
  // not carried over.
  json normalised = {{"schemaVersion", 1}, {"data", {{"root", {{"props", json::object()}}}, {"content", std::move(sections)}}}};
  return Finish(std::move(issues), std::move(normalised), mode);
}

// Header and footer are checked as blocks with type and props, the other sections as plain objects
// whose issue paths start at the section itself. An unknown name or a value beyond the bounds
// fails in both modes.
SiteValidation ValidateSiteSettingsSection(std::string_view section, const json& value, SiteMode mode) {
  auto rule = S().sections.find(section);
  if (rule == S().sections.end()) {
    return Failed("", "INVALID_DOCUMENT", "Bilinmeyen ayar bölümü: " + std::string(section));
  }
  if (!WithinBounds(value)) return Failed("", "INVALID_DOCUMENT", kTooDeep);
  SiteValidation result;
  if (section == "header" || section == "footer") {
    result = SiteBlock(section == "header" ? "SiteHeader" : "SiteFooter", rule->second, value);
  } else {
    json out;
    result.ok = rule->second(&value, "", out, result.issues) == Got::kOk;
    result.document = result.ok ? std::move(out) : json(nullptr);
  }
  if (result.ok || mode == SiteMode::kStrict) return result;
  // From here a lenient call replaces the whole section and keeps the issues: one bad menu label
  // gives an empty menu, not a menu without that entry.
  result.ok = true;
  if (section == "theme") {
    result.document = DefaultTheme();
  } else if (section == "navigation") {
    result.document = {{"items", json::array()}};
  } else if (section == "seo") {
    result.document = SeoDefaults();
  } else {
    // Header and footer have no default block; null is a value that SiteBlock accepts for them.
    result.document = nullptr;
  }
  return result;
}

// The byte limit is tested before parsing, so an oversized text never reaches the parser, which
// gets the depth limit as well. Other parse problems are reported with the message for a document
// that is not an object.
SiteValidation ValidateSiteDocumentText(std::string_view text, SiteMode mode) {
  if (text.size() > kMaxSiteDocumentBytes) return Failed("", "INVALID_DOCUMENT", kTooDeep);
  ParsedJson parsed = ParseJson(text, kMaxSiteDocumentDepth);
  if (parsed.problem == JsonProblem::kTooDeep) return Failed("", "INVALID_DOCUMENT", kTooDeep);
  if (parsed.problem != JsonProblem::kNone) return Failed("", "INVALID_DOCUMENT", "Belge bir nesne olmalı");
  return ValidateSiteDocument(parsed.value, mode);
}

// Starts as an array so that an empty list of issues gives [] and not null.
json SiteIssuesJson(const std::vector<SiteIssue>& issues) {
  json out = json::array();
  for (const SiteIssue& issue : issues) out.push_back({{"path", issue.path}, {"code", issue.code}, {"message", issue.message}});
  return out;
}

}  // namespace tarvona

/*
 * Checks a form design and builds one field block per entry, stopping at the first fault.
 * FieldBlocksFromDesign uses the small tests above it to check the page, bubble and number values
 * before converting them, since the JSON library throws on a wrong type. A question block is named
 * after LessonKey of its label, the other kinds after a fixed prefix, and a prefix may occur once
 * per form. The result holds either an error and an empty object, or the blocks and no error.
 */
#include "omr/design.h"

#include <cmath>
#include <optional>
#include <set>
#include <vector>

namespace tarvona::omr {
namespace {

using ordered = nlohmann::ordered_json;
using json = nlohmann::json;

// Both limits are also written out in the Turkish messages below, so change them together.
constexpr int kMaxBlocks = 100, kMaxCount = 200;
// Alphabet order, as bubble i stands for entry i; strings, because letters such as Ğ take two
// bytes in UTF-8.
const std::vector<std::string> kNameLetters = {"A", "B", "C", "Ç", "D", "E", "F", "G", "Ğ", "H", "I", "İ", "J", "K", "L",
                                               "M", "N", "O", "Ö", "P", "R", "S", "Ş", "T", "U", "Ü", "V", "Y", "Z"};

bool Finite(const json& v) { return v.is_number() && std::isfinite(v.get<double>()); }
bool Pair(const json& v) { return v.is_array() && v.size() == 2 && Finite(v[0]) && Finite(v[1]); }
// 5 and 5.0 pass; 0, 5.5 and 201 fail, so the later conversion to int loses nothing.
bool WholeCount(const json& v) {
  if (!Finite(v)) return false;
  double d = v.get<double>();
  return d >= 1 && d <= kMaxCount && std::floor(d) == d;
}

// An excess count sets *error but still returns a list cut at the limit, so callers must look at
// the error first. A count of 4 gives 0 to 3 for identity and A to D for a question.
std::vector<std::string> Values(const std::string& kind, int count, std::string* error) {
  std::vector<std::string> out;
  if (kind == "name") {
    if (count > static_cast<int>(kNameLetters.size())) *error = "harf alanında en fazla 29 şık olabilir";
    for (int i = 0; i < count && i < static_cast<int>(kNameLetters.size()); ++i) out.push_back(kNameLetters[i]);
  } else if (kind == "identity") {
    if (count > 10) *error = "rakam alanında en fazla 10 şık olabilir";
    for (int i = 0; i < count && i < 10; ++i) out.push_back(std::to_string(i));
  } else {
    if (count > 26) *error = "en fazla 26 şık olabilir";
    for (int i = 0; i < count && i < 26; ++i) out.emplace_back(1, static_cast<char>('A' + i));
  }
  return out;
}

// The coefficient as typed: empty means none; anything else must be a number of at least 0.
bool Coefficient(const json& v, std::optional<double>* out) {
  // True with *out untouched means no coefficient, which is not the same as 0.
  if (v.is_null()) return true;
  if (Finite(v)) {
    if (v.get<double>() < 0) return false;
    *out = v.get<double>();
    return true;
  }
  if (!v.is_string()) return false;
  std::string text = v.get<std::string>();
  size_t a = text.find_first_not_of(" \t"), b = text.find_last_not_of(" \t");
  if (a == std::string::npos) return true;
  text = text.substr(a, b - a + 1);
  // Allows a decimal comma: "1,5" becomes 1.5, while "1.234,5" turns into "1.234.5" and fails
  // below because strtod stops at the second point.
  for (char& c : text) if (c == ',') c = '.';
  char* end = nullptr;
  double d = std::strtod(text.c_str(), &end);
  // strtod also accepts "inf" and "nan"; the finite test turns them away.
  if (end != text.c_str() + text.size() || !std::isfinite(d) || d < 0) return false;
  *out = d;
  return true;
}

}  // namespace

// "Türkçe 2" gives turkce. A name without letters gives an empty key, and "Fizik 1" and "Fizik 2"
// share one; the caller refuses both cases.
std::string LessonKey(const std::string& name) {
  static const std::pair<const char*, const char*> kFold[] = {
      {"ç", "c"}, {"Ç", "c"}, {"ğ", "g"}, {"Ğ", "g"}, {"ı", "i"}, {"İ", "i"}, {"ö", "o"}, {"Ö", "o"},
      {"ş", "s"}, {"Ş", "s"}, {"ü", "u"}, {"Ü", "u"}, {"â", "a"}, {"î", "i"}, {"û", "u"}};
  std::string out;
  for (size_t i = 0; i < name.size();) {
    bool folded = false;
    for (const auto& [from, to] : kFold) {
      size_t n = std::char_traits<char>::length(from);
      // Matched as whole byte sequences, since each of these letters is two bytes in UTF-8; the
      // bytes of any other non-ASCII letter are dropped further down.
      if (name.compare(i, n, from) == 0) {
        out += to;
        i += n;
        folded = true;
        break;
      }
    }
    if (folded) continue;
    char c = name[i++];
    // Letters only: a trailing digit would read as part of the question number.
    if (c >= 'A' && c <= 'Z') out += static_cast<char>(c - 'A' + 'a');
    else if (c >= 'a' && c <= 'z') out += c;
  }
  return out;
}

Derived FieldBlocksFromDesign(const json& design) {
  Derived out;
  out.field_blocks = ordered::object();
  // Clears the blocks built so far, so an error never comes with half a template.
  auto fail = [&](const std::string& why) {
    out.error = why;
    out.field_blocks = ordered::object();
    return out;
  };
  if (!design.is_object()) return fail("Form tasarımı eksik.");
  if (!Pair(design.value("pageDimensions", json())) || !Pair(design.value("bubbleDimensions", json()))) {
    return fail("Form tasarımında sayfa ve kabarcık ölçüleri eksik.");
  }
  const json& page = design["pageDimensions"];
  const json& bubble = design["bubbleDimensions"];
  double page_w = page[0], page_h = page[1];
  if (page_w <= 0 || page_h <= 0 || bubble[0].get<double>() <= 0 || bubble[1].get<double>() <= 0) {
    return fail("Form tasarımındaki sayfa ve kabarcık ölçüleri geçersiz.");
  }
  const json& blocks = design.value("blocks", json());
  if (!blocks.is_array()) return fail("Form tasarımında alan listesi eksik.");
  if (blocks.size() > kMaxBlocks) return fail("Bir formda en fazla 100 alan olabilir.");
  std::set<std::string> prefixes;
  int n = 0;
  for (const json& b : blocks) {
    ++n;
    std::string where = std::to_string(n) + ". alan";
    if (!b.is_object()) return fail(where + " geçersiz.");
    std::string kind = b.value("kind", "");
    if (kind != "question" && kind != "identity" && kind != "name" && kind != "booklet") return fail(where + ": alan tipi geçersiz.");
    const json& label = b.value("label", json(""));
    if (!label.is_string()) return fail(where + ": ad metin olmalıdır.");
    if (!Pair(b.value("origin", json()))) return fail(where + ": konum eksik.");
    double x = b["origin"][0], y = b["origin"][1];
    if (x < 0 || y < 0 || x > page_w || y > page_h) return fail(where + " sayfanın dışında.");
    if (!WholeCount(b.value("fieldCount", json())) || !WholeCount(b.value("bubbleCount", json()))) {
      return fail(where + ": satır ve şık sayıları 1 ile 200 arasında tam sayı olmalıdır.");
    }
    if (!Finite(b.value("bubblesGap", json())) || !Finite(b.value("labelsGap", json())) ||
        b["bubblesGap"].get<double>() < 0 || b["labelsGap"].get<double>() < 0) {
      return fail(where + ": aralıklar geçersiz.");
    }
    std::string direction = b.value("direction", "");
    if (direction != "horizontal" && direction != "vertical") return fail(where + ": yön geçersiz.");
    std::string prefix = kind == "identity" ? "tc" : kind == "name" ? "adisoyadi" : kind == "booklet" ? "kitapcik" : LessonKey(label);
    if (kind == "question" && prefix.empty()) return fail(where + ": ders adı girilmelidir (harf içermelidir).");
    // Labels are built from the prefix, so a repeat would give two blocks the same labels. A
    // lesson whose key is `tc` collides with an identity block too.
    if (!prefixes.insert(prefix).second) {
      return fail(kind == "question" ? where + ": \"" + label.get<std::string>() + "\" dersi formda iki kez tanımlı."
                                     : where + ": bu alan tipi formda yalnızca bir kez bulunabilir.");
    }
    int fields = b["fieldCount"], bubbles = b["bubbleCount"];
    std::string values_error;
    ordered values = Values(kind, bubbles, &values_error);
    if (!values_error.empty()) return fail(where + ": " + values_error + ".");
    ordered block = {{"type", kind == "question" ? "question_area" : kind},
                     {"fieldLabels", {prefix + "1.." + std::to_string(fields)}},
                     {"bubbleValues", values}};
    if (kind == "question") {
      std::optional<double> coefficient;
      if (!Coefficient(b.value("coefficient", json()), &coefficient)) return fail(where + ": puan katsayısı 0 ya da daha büyük bir sayı olmalıdır.");
      if (coefficient) block["coefficient"] = *coefficient;
      block["lessonName"] = label;
    }
    block["origin"] = {x, y};
    block["bubblesGap"] = b["bubblesGap"];
    block["labelsGap"] = b["labelsGap"];
    block["fieldCount"] = fields;
    block["bubbleCount"] = bubbles;
    block["direction"] = direction;
    block["bubbleDimensions"] = bubble;
    // The third block, a lesson named Fizik with 20 rows, is stored as fizik_block3 with labels
    // fizik1..20; ordered_json keeps the design's order.
    out.field_blocks[prefix + "_block" + std::to_string(n)] = std::move(block);
  }
  return out;
}

}  // namespace tarvona::omr

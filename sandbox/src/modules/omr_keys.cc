// The OMR service's answer keys and achievements: the achievement catalogue,
// the institution's defined keys, the forms' reading templates, and the store
// of read exams with their keys and result records. The service keeps its own
// total net and rank per sheet and computes them again whenever a key changes.
#include <algorithm>
#include <map>
#include <optional>
#include <cctype>
#include <string>
#include <vector>

#include "module.h"
#include "modules/omr_exam_store.h"
#include "text.h"
#include "validate.h"

namespace tarvona {
namespace {

using ordered = nlohmann::ordered_json;

constexpr const char* kBooklets[] = {"Tek Kitapçık", "A", "B", "C", "D", "E", "F"};
// Stands in for the booklet when a sheet has none marked.
constexpr const char* kSingleBooklet = "Tek Kitapçık";

// One key row per exam, but exam_code is indexed without being unique, because several exams may
// share a code and with it a key. Net and rank start at 0 and hold nothing until Recompute fills
// them.
void Migrate(Db& db) {
  db.Exec(R"sql(
CREATE TABLE IF NOT EXISTS omr_gains(id INTEGER PRIMARY KEY, record TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS omr_answer_keys(
  id INTEGER PRIMARY KEY,
  company_id INTEGER NOT NULL REFERENCES companies(id),
  name TEXT NOT NULL, answer_key TEXT NOT NULL, created_at TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS omr_form_templates(
  form_id INTEGER PRIMARY KEY REFERENCES omr_forms(id) ON DELETE CASCADE,
  exam_type TEXT, template_json TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS omr_exam_keys(
  exam_id INTEGER PRIMARY KEY REFERENCES omr_exams(id) ON DELETE CASCADE,
  exam_code TEXT NOT NULL,
  form_id INTEGER REFERENCES omr_forms(id) ON DELETE SET NULL,
  exam_type TEXT,
  answer_key TEXT NOT NULL DEFAULT '[]',
  correct_delete_count TEXT NOT NULL DEFAULT '4');
CREATE INDEX IF NOT EXISTS omr_exam_keys_code ON omr_exam_keys(exam_code);
CREATE TABLE IF NOT EXISTS omr_exam_results(
  id INTEGER PRIMARY KEY,
  exam_id INTEGER NOT NULL REFERENCES omr_exams(id) ON DELETE CASCADE,
  registration_id INTEGER REFERENCES registrations(id) ON DELETE SET NULL,
  candidates TEXT NOT NULL DEFAULT '[]',
  result TEXT NOT NULL,
  net_score REAL NOT NULL DEFAULT 0,
  rank INTEGER NOT NULL DEFAULT 0,
  form_image TEXT, form_image_result TEXT, analysis TEXT,
  created_at TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS omr_exam_results_exam ON omr_exam_results(exam_id, rank);
)sql");
}

// The company a request names; the defined keys and the catalogue are asked for without one.
int64_t CompanyOrSession(Context& ctx) {
  // A company named in the request goes through CompanyId(); only when the field is absent or null
  // does the session's own company stand in.
  return ctx.Field("company_id").is_null() ? ctx.who().company_id : ctx.CompanyId();
}

Response GainList(Context& ctx) {
  auto s = ctx.db().Query("SELECT id, record FROM omr_gains ORDER BY id");
  json out = json::array();
  while (s.Step()) {
    json gain = json::parse(s.Text(1));
    // The stored record carries no id of its own; the row's id is added on the way out, and it is
    // the number a key's "gains" refers to.
    gain["id"] = s.Int(0);
    out.push_back(std::move(gain));
  }
  return Ok(out);
}

Response DefinedKeys(Context& ctx) {
  int64_t company = CompanyOrSession(ctx);
  auto s = ctx.db().Query("SELECT id, name, answer_key FROM omr_answer_keys WHERE company_id = ? ORDER BY id", company);
  json out = json::array();
  while (s.Step()) {
    out.push_back({{"id", s.Int(0)}, {"name", s.Text(1)},
                   {"answer_key", {{"answer_key_and_achievements", json::parse(s.Text(2))}}}});
  }
  return Ok(out);
}

Response Template(Context& ctx) {
  int64_t company = ctx.CompanyId();
  int64_t form = RequireId(ctx, "form_id", "Form bilgisi eksik (form_id).");
  // Ownership is settled before the template is read, as the template table itself holds no
  // company. A form without a template gets the same message as an unknown one.
  RequireOwn(ctx.db(), "omr_forms", form, company, "Form bulunamadı.");
  auto s = ctx.db().Query("SELECT template_json, exam_type FROM omr_form_templates WHERE form_id = ?", form);
  if (!s.Step()) Fail(404, "Form bulunamadı.");
  // Ordered: the blocks are scored and shown in the template's own order.
  ordered body = {{"form_id", form}, {"exam_type", s.OptText(1) ? ordered(*s.OptText(1)) : ordered(nullptr)},
                  {"template_json", ordered::parse(s.Text(0))}};
  // Sent as dumped text, because nlohmann's default json sorts keys by name: the LGS template
  // would then start with adisoyadi_block8 instead of turkce_block1.
  return Bytes("application/json; charset=utf-8", body.dump());
}

// --- the service's own figures -----------------------------------------------

double PenaltyOf(const std::string& correct_delete_count) {
  // "4" gives 0.25 per wrong answer. Empty, non-digit, zero or longer than three characters means
  // no penalty; these tests run before stoi, which would throw on text without digits or on a
  // number too large.
  std::string text = Trim(correct_delete_count);
  if (text.empty() || !IsDigits(text) || text.size() > 3 || std::stoi(text) == 0) return 0;
  return 1.0 / std::stoi(text);
}

// Sheets and keys may hold numbers where text is expected, so 3 reads as "3". Null, lists and
// other kinds become empty, which callers treat as not given.
std::string TextOf(const json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number()) return value.dump();
  return "";
}

// Correct − wrong × penalty over the key rows of the booklet the sheet names.
double ServiceNet(const json& key, const json& result, double penalty) {
  // With 12 right, 4 wrong and 4 blank at a penalty of 0.25, the net is 12 - 4 × 0.25 = 11.
  // Nothing stops it from going below zero.
  std::string booklet = Trim(TextOf(result.value("kitapcik1", json())));
  // An unmarked sheet is scored against the "Tek Kitapçık" rows only. If the key has just A and B
  // rows, none match and the net is 0.
  if (booklet.empty()) booklet = kSingleBooklet;
  int correct = 0, wrong = 0;
  for (const json& row : key) {
    if (TextOf(row.value("booklet", json())) != booklet) continue;
    for (const auto& [question, option] : row.at("answer_key_and_achievements").items()) {
      if (question == "gains") continue;
      // A question missing from the sheet reads the same as a blank one and counts neither way. A
      // double mark such as "AB" equals no single-letter option and so counts as wrong.
      std::string read = Trim(TextOf(result.value(question, json())));
      if (read.empty()) continue;
      (read == TextOf(option) ? correct : wrong) += 1;
    }
  }
  return correct - wrong * penalty;
}

}  // namespace

// Reads the key from the table, so a changed key must be written before this is called. An exam
// without a key row gets net 0 on every sheet, and all of them share rank 1. It opens no
// transaction of its own.
void Recompute(Db& db, int64_t exam) {
  json key = json::array();
  double penalty = 0;
  auto k = db.Query("SELECT answer_key, correct_delete_count FROM omr_exam_keys WHERE exam_id = ?", exam);
  if (k.Step()) {
    key = json::parse(k.Text(0));
    penalty = PenaltyOf(k.Text(1));
  }
  // All nets are gathered before anything is written, since a rank depends on the whole list and
  // the updates touch the very table being read.
  std::vector<std::pair<double, int64_t>> nets;
  auto s = db.Query("SELECT id, result FROM omr_exam_results WHERE exam_id = ?", exam);
  while (s.Step()) nets.push_back({ServiceNet(key, json::parse(s.Text(1)), penalty), s.Int(0)});
  // Highest net first; the id only fixes the order among equals and has no effect on their rank.
  std::sort(nets.begin(), nets.end(), [](auto& a, auto& b) { return a.first > b.first || (a.first == b.first && a.second < b.second); });
  int64_t rank = 0;
  for (size_t i = 0; i < nets.size(); ++i) {
    // The rank moves on only when the net changes, and then jumps to the position: nets 10, 8, 8,
    // 5 get ranks 1, 2, 2, 4.
    if (i == 0 || nets[i].first != nets[i - 1].first) rank = static_cast<int64_t>(i) + 1;
    db.Run("UPDATE omr_exam_results SET net_score = ?, rank = ? WHERE id = ?", nets[i].first, rank, nets[i].second);
  }
}

namespace {

// --- answer key of an exam -------------------------------------------------------

int64_t OwnExam(Context& ctx, int64_t company) {
  // The key and result tables are reached by exam id alone, so both key handlers come through here
  // first to tie the id to the company.
  int64_t exam = RequireId(ctx, "exam_id", "Sınav bilgisi eksik (exam_id).");
  RequireOwn(ctx.db(), "omr_exams", exam, company, "Sınav bulunamadı.");
  return exam;
}

Response KeyOfExam(Context& ctx) {
  int64_t company = ctx.CompanyId();
  int64_t exam = OwnExam(ctx, company);
  auto s = ctx.db().Query("SELECT answer_key, correct_delete_count, exam_code FROM omr_exam_keys WHERE exam_id = ?", exam);
  // An owned exam that has no key yet is no error: it answers an empty list, without the penalty
  // and code fields.
  if (!s.Step()) return Ok({{"exam_id", exam}, {"answer_key", json::array()}});
  return Ok({{"exam_id", exam}, {"answer_key", json::parse(s.Text(0))}, {"correct_delete_count", s.Text(1)},
             {"exam_code", s.Text(2)}});
}

// The index counts from 0 while the message counts from 1. Being noreturn, it lets CheckedKey rely
// on each test after the call, such as using id once it is known to be set.
[[noreturn]] void BadRow(size_t index, const std::string& why) {
  Fail(422, "Cevap anahtarının " + std::to_string(index + 1) + ". satırı geçersiz: " + why);
}

}  // namespace

// Builds a new list instead of passing the input on, so only the booklet, the one question and its
// achievement survive; other fields of a row are dropped. The first bad row ends the check, so a
// caller gets either a whole key or none.
json CheckedKey(Db& db, const json& key) {
  if (key.is_null()) Fail(422, "Cevap anahtarı eksik (answer_key).");
  if (!key.is_array()) Fail(422, "Cevap anahtarı bir liste olmalıdır.");
  json out = json::array();
  for (size_t i = 0; i < key.size(); ++i) {
    const json& row = key[i];
    if (!row.is_object() || !row.contains("answer_key_and_achievements") || !row["answer_key_and_achievements"].is_object()) {
      BadRow(i, "soru ve kazanım bilgisi yok.");
    }
    std::string booklet = TextOf(row.value("booklet", json()));
    if (std::find(std::begin(kBooklets), std::end(kBooklets), booklet) == std::end(kBooklets)) {
      BadRow(i, "kitapçık türü \"Tek Kitapçık\" ya da A-F olmalı.");
    }
    json entry = json::object();
    for (const auto& [question, option] : row["answer_key_and_achievements"].items()) {
      // The achievement shares the object with the question, so it is set aside here and added
      // after the loop. That way the emptiness tests see questions only.
      if (question == "gains") continue;
      if (!entry.empty()) BadRow(i, "bir satırda tek soru olmalı.");
      // Only the last byte is tested: "turkce12" passes and "turkce" does not. The cast matters
      // because isdigit is undefined for negative values, which bytes of Turkish letters can be.
      if (question.empty() || !std::isdigit(static_cast<unsigned char>(question.back()))) BadRow(i, "soru anahtarı \"ders\" ve numarasından oluşmalı.");
      if (!option.is_string() || Trim(option.get<std::string>()).empty()) BadRow(i, "cevap boş olamaz.");
      entry[question] = option;
    }
    if (entry.empty()) BadRow(i, "soru yok.");
    // A row without "gains" counts as 0, no achievement. value() returns a temporary here, and
    // binding it to a const reference keeps it alive for the lines below.
    const json& gains = row["answer_key_and_achievements"].value("gains", json(0));
    auto id = AsId(gains);
    if (!id) BadRow(i, "kazanım bir kazanım numarası ya da 0 olmalı.");
    // 0 skips the lookup, as it names no catalogue row; any other id must exist there.
    if (*id != 0 && !db.Query("SELECT 1 FROM omr_gains WHERE id = ?", *id).Step()) BadRow(i, "kazanım bulunamadı.");
    entry["gains"] = *id;
    out.push_back({{"booklet", booklet}, {"answer_key_and_achievements", std::move(entry)}});
  }
  return out;
}

namespace {

// The key belongs to the exam code: every exam read under it takes it, and all their sheets are scored again.
Response UpdateKey(Context& ctx) {
  int64_t company = ctx.CompanyId();
  int64_t exam = OwnExam(ctx, company);
  // Checked before the transaction opens, so a refused key leaves no row behind.
  json key = CheckedKey(ctx.db(), ctx.Field("answer_key"));
  // Spans the keys and the new ranks of all exams under the code, with the commit after the last
  // one, so they change together.
  Tx tx(ctx.db());
  // Gives an exam without a key row its own code, so exam 17 becomes "EXAM-17". An existing row
  // keeps its code and penalty. The select below counts on a row being there and does not test
  // Step().
  ctx.db().Run("INSERT OR IGNORE INTO omr_exam_keys(exam_id, exam_code) VALUES(?, ?)", exam, "EXAM-" + std::to_string(exam));
  auto code = ctx.db().Query("SELECT exam_code FROM omr_exam_keys WHERE exam_id = ?", exam);
  code.Step();
  std::string exam_code = code.Text(0);
  std::vector<int64_t> exams;
  // The company is part of the condition because codes are not unique across companies; without
  // it, another company's exams under an equal code would be overwritten.
  auto s = ctx.db().Query(
      "SELECT k.exam_id FROM omr_exam_keys k JOIN omr_exams e ON e.id = k.exam_id"
      " WHERE k.exam_code = ? AND e.company_id = ? ORDER BY k.exam_id", exam_code, company);
  while (s.Step()) exams.push_back(s.Int(0));
  std::string stored = key.dump();
  for (int64_t id : exams) {
    // Written before Recompute, which reads the key back from this row. Each exam keeps its own
    // correct_delete_count, so equal sheets can still net differently in two exams.
    ctx.db().Run("UPDATE omr_exam_keys SET answer_key = ? WHERE exam_id = ?", stored, id);
    Recompute(ctx.db(), id);
  }
  tx.Commit();
  return Ok({{"exam_code", exam_code}, {"exams", exams}});
}

// --- demo ----------------------------------------------------------------------

struct DemoGain {
  const char* lesson;
  json gain_code;  // some are numbers, as the catalogue has them
  const char* description;
  // Like gain_code, this may be text, a number or null, so readers of the catalogue meet all
  // three.
  json code;
  const char* prefix;  // the demo lesson whose questions take it
};

// The order is part of the data: GainIds takes an entry's position as its row id. A new entry in
// the middle shifts the ids after it, and the demo keys with them. Entries with a null prefix are
// in the catalogue but used by no demo question.
const std::vector<DemoGain>& DemoGains() {
  static const std::vector<DemoGain> gains = {
      {"Türkçe.8", "T.8.3.1", "Metni okuma ve anlama", "", "turkce"},
      {"Türkçe.8", "T.8.3.14", "Fiilimsilerin işlevleri", "", "turkce"},
      {"TÜRKÇE", 80315, "Cümlenin ögeleri", nullptr, "turkce"},
      {"Matematik.8", "M.8.1.1", "Çarpanlar ve katlar", "", "matematik"},
      {"Matematik.8", "M.8.1.2", "Üslü ifadeler", 8102, "matematik"},
      {"Matematik.8", 80103, "Kareköklü ifadeler", "", "matematik"},
      {"Fen Bilimleri.8", "F.8.1.1", "Mevsimlerin oluşumu", "", "fenbilimleri"},
      {"Fen Bilimleri.8", "F.8.2.1", "DNA ve genetik kod", "", "fenbilimleri"},
      {"Fen Bilimleri.8", "F.8.4.2", "Asitler ve bazlar", "", "fenbilimleri"},
      {"Din Kültürü ve Ahlak Bilgisi.8", "D.8.1.1", "Kader inancı", "", "dinkulturu"},
      {"DİN KÜLTÜRÜ VE AHLAK BİLGİSİ", "D.8.2.1", "Zekât ve sadaka", "", "dinkulturu"},
      {"İngilizce.8", "E.8.1.1", "Friendship", "", "ingilizce"},
      {"INGILIZCE", "E.8.2.1", "Teen life", "", "ingilizce"},
      {"İnkılap Tarihi ve Atatürkçülük.8", "İ.8.1.1", "Bir kahraman doğuyor", "", "sosyalbilgiler"},
      {"İnkılap Tarihi ve Atatürkçülük.8", 80202, "Milli uyanış", "", "sosyalbilgiler"},
      {"Türk Dili ve Edebiyatı", "TDE.1", "Sözcükte anlam", "", nullptr},
      {"Fizik", "FİZ.1", "Kuvvet ve hareket", "", nullptr},
      {"Kimya", "KİM.1", "Atom ve periyodik sistem", "", nullptr},
      {"Biyoloji", "BİY.1", "Hücre", "", nullptr},
      {"Tarih", "TAR.1", "Tarih bilimi", "", nullptr},
      {"Coğrafya", "COĞ.1", "Doğa ve insan", "", nullptr},
      {"Felsefe", "FEL.1", "Felsefenin konusu", "", nullptr},
      {"Geometri", "GEO.1", "Üçgenler", "", nullptr},
  };
  return gains;
}

// A question's key is the prefix followed by its number from 1 to count, as in "turkce1" to
// "turkce20". Template, answer key and sheets must all spell it this way to meet.
struct DemoLesson {
  const char* block;
  const char* prefix;
  int count;
};

// The counts add up to 90 here and to 120 in the next list, the sizes their forms are named after.
const std::vector<DemoLesson> kLgsLessons = {
    {"turkce_block1", "turkce", 20},       {"matematik_block2", "matematik", 20},
    {"fen_block3", "fenbilimleri", 20},    {"din_block4", "dinkulturu", 10},
    {"ingilizce_block5", "ingilizce", 10}, {"sosyal_block6", "sosyalbilgiler", 10}};
const std::vector<DemoLesson> kYksLessons = {
    {"turkce_block1", "turkce", 40}, {"matematik_block2", "matematik", 40},
    {"fen_block3", "fenbilimleri", 20}, {"sosyal_block4", "sosyalbilgiler", 20}};
// One lesson's prefix begins another's: a result key must belong to one block only.
const std::vector<DemoLesson> kSplitLessons = {
    {"turkce_block1", "turkce", 15}, {"dilbilgisi_block2", "turkcedilbilgisi", 5}, {"matematik_block3", "matematik", 20}};

// One text per letter of a UTF-8 text.
std::vector<std::string> Utf8Letters(const std::string& text) {
  // The lead byte tells how many bytes a letter takes: "Şen" splits into one text of two bytes and
  // two of one. The input must be valid UTF-8, as a stray continuation byte is taken for the start
  // of four; substr stops at the end of the text.
  std::vector<std::string> out;
  for (size_t i = 0; i < text.size();) {
    unsigned char b = text[i];
    size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : 4;
    out.push_back(text.substr(i, len));
    i += len;
  }
  return out;
}

ordered Letters(const std::string& letters) {
  ordered out = ordered::array();
  for (const std::string& c : Utf8Letters(letters)) out.push_back(c);
  return out;
}

// Labels are written as ranges, so "turkce1..20" covers twenty questions. The blocks for identity,
// name and booklet are numbered on from the lessons: after six lessons come tc_block7,
// adisoyadi_block8 and kitapcik_block9.
std::string TemplateOf(const std::vector<DemoLesson>& lessons, const std::string& options) {
  ordered blocks = ordered::object();
  for (const DemoLesson& l : lessons) {
    blocks[l.block] = {{"type", "question_area"},
                       {"fieldLabels", {std::string(l.prefix) + "1.." + std::to_string(l.count)}},
                       {"bubbleValues", Letters(options)}};
  }
  size_t n = lessons.size();
  blocks["tc_block" + std::to_string(n + 1)] = {{"type", "identity"}, {"fieldLabels", {"tc1..11"}}, {"bubbleValues", Letters("0123456789")}};
  blocks["adisoyadi_block" + std::to_string(n + 2)] = {{"type", "name"}, {"fieldLabels", {"adisoyadi1..20"}}, {"bubbleValues", Letters("ABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZ")}};
  blocks["kitapcik_block" + std::to_string(n + 3)] = {{"type", "booklet"}, {"fieldLabels", {"kitapcik1"}}, {"bubbleValues", Letters("AB")}};
  return ordered{{"fieldBlocks", blocks}}.dump();
}

// A small deterministic generator, so every demo database holds the same marks.
struct Draw {
  // The whole sequence follows from the starting state, so one extra call to Next() changes all
  // marks drawn after it.
  uint64_t state;
  uint32_t Next() {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    // The upper 31 bits are used because the low bits of such a generator repeat after short
    // cycles.
    return static_cast<uint32_t>(state >> 33);
  }
};

std::vector<int64_t> GainIds(const char* prefix) {
  std::vector<int64_t> ids;
  // Seeded in this order into an empty table, so ids follow the list.
  size_t i = 0;
  for (const DemoGain& g : DemoGains()) {
    // Counted before the test and for skipped entries too, so positions start at 1 like the row
    // ids: "turkce" gives 1, 2, 3 and "matematik" 4, 5, 6.
    ++i;
    if (g.prefix && std::string(g.prefix) == prefix) ids.push_back(static_cast<int64_t>(i));
  }
  return ids;
}

// Keys of every booklet; booklet B asks the same questions in the reverse order.
json KeyOf(const std::vector<DemoLesson>& lessons, const std::string& options,
           const std::vector<std::string>& booklets, uint64_t seed) {
  Draw draw{seed};
  json rows = json::array();
  for (const DemoLesson& l : lessons) {
    std::vector<std::string> answers;
    // Answers are drawn once per lesson, outside the booklet loop, so the booklets differ in order
    // and not in content.
    for (int q = 0; q < l.count; ++q) answers.push_back(std::string(1, options[draw.Next() % options.size()]));
    std::vector<int64_t> gains = GainIds(l.prefix);
    for (size_t b = 0; b < booklets.size(); ++b) {
      for (int q = 0; q < l.count; ++q) {
        // In a lesson of 20, question 1 of the second booklet has source 19, which is question 20
        // of the first. Any booklet after the first gets this same reversed order.
        int source = b == 0 ? q : l.count - 1 - q;
        // Chosen by source, so a question keeps its achievement in either booklet. Sources 2, 5, 8
        // and so on get 0, for none. The emptiness test must come first, or the remainder would
        // divide by zero.
        int64_t gain = gains.empty() || source % 3 == 2 ? 0 : gains[source % gains.size()];
        rows.push_back({{"booklet", booklets[b]},
                        {"answer_key_and_achievements",
                         {{std::string(l.prefix) + std::to_string(q + 1), answers[source]}, {"gains", gain}}}});
      }
    }
  }
  return rows;
}

// Upper case by the Turkish rules, one text per letter.
std::vector<std::string> UpperLetters(const std::string& name) {
  // "i" and "ı" need their own entries, since toupper would turn "i" into "I". "Işık" comes out as
  // I, Ş, I, K. Longer letters not listed here stay as they are.
  static const std::map<std::string, std::string> kUpper = {
      {"i", "İ"}, {"ı", "I"}, {"ş", "Ş"}, {"ğ", "Ğ"}, {"ü", "Ü"}, {"ö", "Ö"}, {"ç", "Ç"}};
  std::vector<std::string> out = Utf8Letters(name);
  for (std::string& c : out) {
    auto upper = kUpper.find(c);
    if (upper != kUpper.end()) c = upper->second;
    else if (c.size() == 1) c = std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(c[0]))));
  }
  return out;
}

struct Student {
  int64_t id = 0;  // 0: a sheet no registration matches
  std::string name, identity;
  std::vector<int64_t> candidates;
};

// A sheet: most answers right, some blank, a few marked twice, the rest wrong.
json SheetOf(const json& key, const std::string& booklet, const Student& who, Draw& draw, int skill) {
  json result = {{"kitapcik1", booklet}};
  std::vector<std::string> letters = UpperLetters(who.name);
  // There are always 20 name fields: longer names are cut and unused places are empty. A space is
  // an empty field too, so "Deniz Kaya" has K in adisoyadi7.
  for (size_t i = 0; i < 20; ++i) result["adisoyadi" + std::to_string(i + 1)] = i < letters.size() && letters[i] != " " ? letters[i] : "";
  for (size_t i = 0; i < 11; ++i) result["tc" + std::to_string(i + 1)] = i < who.identity.size() ? who.identity.substr(i, 1) : "";
  // An unmarked sheet is answered as booklet A, though its kitapcik1 stays empty.
  std::string rows_of = booklet.empty() ? "A" : booklet;
  for (const json& row : key) {
    if (row["booklet"] != rows_of) continue;
    for (const auto& [question, option] : row["answer_key_and_achievements"].items()) {
      if (question == "gains") continue;
      std::string right = option.get<std::string>();
      // One draw per question splits 0 to 99 by skill. At 45, rolls 0-44 are right, 45-54 blank,
      // 55-57 marked twice and 58-99 wrong.
      uint32_t roll = draw.Next() % 100;
      std::string wrong = right == "A" ? "B" : "A";
      result[question] = roll < static_cast<uint32_t>(skill) ? right
                         : roll < static_cast<uint32_t>(skill) + 10 ? ""
                         : roll < static_cast<uint32_t>(skill) + 13 ? right + wrong
                         : wrong;
    }
  }
  return result;
}

// Takes over a form of that name if the company has one, so its template is attached to the
// existing row instead of a second form.
int64_t FormOf(Db& db, int64_t company, const std::string& name, const std::string& now) {
  auto s = db.Query("SELECT id FROM omr_forms WHERE company_id = ? AND form_name = ?", company, name);
  if (s.Step()) return s.Int(0);
  db.Run("INSERT INTO omr_forms(company_id, form_name, created_at) VALUES(?,?,?)", company, name, now);
  return db.LastInsertId();
}

// 0 stands for no such exam; SeedExam then returns without writing anything.
int64_t ExamOf(Db& db, int64_t company, const std::string& name) {
  auto s = db.Query("SELECT id FROM omr_exams WHERE company_id = ? AND exam_name = ?", company, name);
  return s.Step() ? s.Int(0) : 0;
}

void SeedExam(Db& db, int64_t exam, const std::string& code, int64_t form, const char* type, const json& key,
              const char* penalty, const std::vector<Student>& students, const std::vector<std::string>& booklets,
              const std::string& now) {
  if (exam == 0) return;
  db.Run("INSERT INTO omr_exam_keys(exam_id, exam_code, form_id, exam_type, answer_key, correct_delete_count)"
         " VALUES(?,?,?,?,?,?)", exam, code, form, type, key.dump(), penalty);
  // Seeded from the exam id, so the same exam gets the same marks again while two exams with one
  // key differ.
  Draw draw{static_cast<uint64_t>(exam) * 7919};
  for (size_t i = 0; i < students.size(); ++i) {
    const Student& who = students[i];
    // The fourth sheet has no booklet marked.
    std::string booklet = i == 3 ? "" : booklets[i % booklets.size()];
    // The skill runs from 45 to 84: the first four sheets get 45, 82, 79 and 76. Even at the top
    // the shares reach only 97, which leaves room for wrong answers.
    json result = SheetOf(key, booklet, who, draw, 45 + static_cast<int>(i * 37 % 40));
    db.Run("INSERT INTO omr_exam_results(exam_id, registration_id, candidates, result, created_at) VALUES(?,?,?,?,?)",
           exam, who.id ? std::optional<int64_t>(who.id) : std::nullopt, json(who.candidates).dump(), result.dump(), now);
  }
  db.Run("UPDATE omr_exams SET participant_count = ? WHERE id = ?", static_cast<int64_t>(students.size()), exam);
  // Comes last because the sheets were inserted without net or rank, and the ranks need all of
  // them present.
  Recompute(db, exam);
}

void SeedDemo(Db& db, Env& env, const DemoSeed& demo) {
  std::string now = Now(env);
  // The catalogue goes in first and in list order, as the keys built below already carry the ids
  // it is expected to get.
  for (const DemoGain& g : DemoGains()) {
    json record = {{"lesson", g.lesson}, {"gain_code", g.gain_code}, {"gain_description", g.description},
                   {"code", g.code}, {"name", g.description}};
    db.Run("INSERT INTO omr_gains(record) VALUES(?)", record.dump());
  }
  // Only the first company receives forms, keys and exams, and the list must not be empty, since
  // front() on an empty vector is undefined.
  int64_t main = demo.company_ids.front();
  int64_t yks_form = FormOf(db, main, "Standart 120 Soruluk Form", now);
  int64_t lgs_form = FormOf(db, main, "LGS 90 Soruluk Form", now);
  int64_t split_form = FormOf(db, main, "Dil Bilgisi Ayrı Türkçe Formu", now);
  db.Run("INSERT INTO omr_form_templates(form_id, exam_type, template_json) VALUES(?,?,?)", yks_form, "yks", TemplateOf(kYksLessons, "ABCDE"));
  db.Run("INSERT INTO omr_form_templates(form_id, exam_type, template_json) VALUES(?,?,?)", lgs_form, "lgs", TemplateOf(kLgsLessons, "ABCD"));
  db.Run("INSERT INTO omr_form_templates(form_id, exam_type, template_json) VALUES(?,?,?)", split_form, "lgs", TemplateOf(kSplitLessons, "ABCD"));

  json lgs_key = KeyOf(kLgsLessons, "ABCD", {"A", "B"}, 11);
  json yks_key = KeyOf(kYksLessons, "ABCDE", {"A"}, 29);
  db.Run("INSERT INTO omr_answer_keys(company_id, name, answer_key, created_at) VALUES(?,?,?,?)", main,
         "Kasım LGS Cevap Anahtarı (A ve B)", lgs_key.dump(), now);
  db.Run("INSERT INTO omr_answer_keys(company_id, name, answer_key, created_at) VALUES(?,?,?,?)", main,
         "Ekim TYT Cevap Anahtarı", yks_key.dump(), now);

  std::vector<Student> students;
  auto s = db.Query("SELECT id, name_lastname, identity FROM registrations WHERE company_id = ? AND status = 'certain'"
                    " ORDER BY id LIMIT 12", main);
  while (s.Step()) students.push_back({s.Int(0), s.Text(1), s.Text(2), {s.Int(0)}});
  // A copy, so the unmatched sheets added next stay out of the other two exams, which take from
  // students.
  std::vector<Student> lgs = students;
  // Sheets no registration matches: one with two candidates, one with none.
  if (students.size() >= 2) lgs.push_back({0, students[0].name, "", {students[0].id, students[1].id}});
  lgs.push_back({0, "Deniz Kaya", "", {}});

  int64_t lgs_exam = ExamOf(db, main, "Kasım LGS Denemesi");
  db.Run("INSERT INTO omr_exams(company_id, exam_name, booklet, is_published, created_at) VALUES(?,?,?,?,?)", main,
         "Kasım LGS Denemesi - 2. Oturum", "A", false, now);
  // Kept at once, before SeedExam inserts rows of its own.
  int64_t second_sitting = db.LastInsertId();
  // The later half of the students: with 12 these are the last six, with 5 the last three.
  std::vector<Student> second(students.begin() + static_cast<long>(students.size() / 2), students.end());
  SeedExam(db, lgs_exam, "LGS-2026-11", lgs_form, "lgs", lgs_key, "3", lgs, {"A", "B"}, now);
  // Shares its exam code with the sitting above, so UpdateKey on either one rewrites the key and
  // ranks of both. The booklets are swapped, so its first student gets B.
  SeedExam(db, second_sitting, "LGS-2026-11", lgs_form, "lgs", lgs_key, "3", second, {"B", "A"}, now);
  SeedExam(db, ExamOf(db, main, "Ekim TYT Denemesi"), "TYT-2026-10", yks_form, "yks", yks_key, "4", students, {"A"}, now);
}

void Routes(Registrar& r) {
  r.omr.Get("/omr/gains/list", GainList, Needs("ROLE_OPTICAL_EXAMS"));
  r.omr.Get("/omr/answer_keys", DefinedKeys, Needs("ROLE_OPTICAL_EXAMS"));
  r.omr.Get("/omr/form/template_json", Template, Needs("ROLE_OPTICAL_EXAMS"));
  r.omr.Get("/omr/exams/answer-key-and-achievement-edit", KeyOfExam, Needs("ROLE_OPTICAL_EXAMS"));
  // The only route here that writes, and it asks for the edit role; the reading routes need just
  // the general one.
  r.omr.Post("/omr/exams/answer-key-and-achievement-update", UpdateKey, Needs("ROLE_OPTICAL_EXAMS_EDIT"));
}

}  // namespace

extern const Module omr_keys_module = {"omr_keys", Migrate, Routes, SeedDemo};

}  // namespace tarvona

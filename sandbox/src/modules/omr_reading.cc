// Reading exams on the OMR service: the first sheet of a reading checked with
// the form's template before hundreds are read with it.
#include <fstream>
#include <set>

#include "module.h"
#include "multipart.h"
#include "modules/omr_dat_fmt.h"
#include "modules/omr_exam_store.h"
#include "modules/omr_files.h"
#include "modules/omr_reading_job.h"
#include "modules/upload_store.h"
#include "omr/page.h"
#include "omr/reader.h"
#include "text.h"
#include "validate.h"

namespace tarvona {
namespace {

using ordered = nlohmann::ordered_json;

// The reading template of a form offered to exams (published, unarchived, or Tarvona's own).
ordered OfferedTemplate(Db& db, int64_t form, int64_t company) {
  // Ownership is settled first because the query below filters on the form id alone, not on the
  // company.
  RequireOwn(db, "omr_forms", form, company, "Form bulunamadı.");
  auto s = db.Query(
      "SELECT t.template_json, d.status, d.archived FROM omr_form_templates t LEFT JOIN omr_designs d ON d.form_id = t.form_id"
      " WHERE t.form_id = ?", form);
  if (!s.Step()) Fail(422, "Bu formun okuma şablonu tanımlı değil.");
  // The LEFT JOIN gives a null status for a template without a design row, and such a form skips
  // this check. With a design row, the form must be both unarchived and "calibrated".
  if (!s.IsNull(1) && (s.Int(2) != 0 || s.Text(1) != "calibrated")) Fail(409, "Bu form yayında değil; sınavlarda yalnızca yayınlanmış formlar kullanılabilir.");
  ordered template_json = ordered::parse(s.Text(0));
  // A template without fieldBlocks gives an empty object instead of throwing; the callers check
  // for an empty block list themselves.
  return template_json.value("fieldBlocks", ordered::object());
}

// POST /omr/exam/preview: the sheet read as an exam would read it, with what matters for a quick look.
Response Preview(Context& ctx) {
  int64_t company = ctx.CompanyId();
  int64_t form = RequireId(ctx, "form_id", "Form bilgisi eksik (form_id).");
  std::string sheet = RequireText(ctx, "optical_form", "Okunacak optik eksik (optical_form).");
  std::vector<omr::TemplateBlock> blocks = omr::ReadingBlocks(OfferedTemplate(ctx.db(), form, company));
  if (blocks.empty()) Fail(422, "Bu formun kabarcık yerleri tanımlı değil; taranmış optikten okunamaz.");
  omr::PageResult page = omr::DetectPage(DecodeOmrFile(ctx, sheet, company));
  if (!page.error.empty()) Fail(422, page.error);
  omr::SheetReading reading = omr::ReadSheet(blocks, page.page);

  // The reading yields only field names and values, so this map brings back the type of the block
  // each field belongs to. If two blocks name the same field, the later one wins.
  std::map<std::string, std::string> types;
  for (const omr::TemplateBlock& b : blocks) for (const std::string& f : b.fields) types[f] = b.type;
  int answered = 0, multi = 0;
  std::string tc;
  for (const auto& [field, value] : reading.values) {
    if (types[field] == "question_area") {
      // An empty value counts nowhere, "A" counts as answered, and "AC" counts as both answered
      // and multiply marked.
      answered += !value.empty();
      multi += value.size() > 1;
    } else if (types[field] == "identity") {
      tc += value;
    }
  }
  // Stays null in the answer when no identity digit was read or no registration carries the
  // identity.
  json student = nullptr;
  if (!tc.empty()) {
    // If several registrations share the identity, the quick look shows the one with the lowest
    // id. The real reading in MatchSheet keeps all of them as candidates instead.
    auto s = ctx.db().Query("SELECT id, name_lastname FROM registrations WHERE company_id = ? AND identity = ? ORDER BY id LIMIT 1", company, tc);
    if (s.Step()) student = {{"id", s.Int(0)}, {"name_lastname", s.Text(1)}};
  }
  // Drawn on the page that DetectPage returned, the same one the sheet was read from, so the marks
  // share its coordinates.
  std::string overlay = StorePng(ctx, omr::EncodePng(omr::DrawOverlay(page.page, blocks, reading)));
  return Ok({{"overlay", OmrUriOf(ctx, overlay)}, {"answeredCount", answered}, {"tc", tc}, {"student", student}, {"multiMarked", multi}});
}

// --- starting a reading ----------------------------------------------------------

constexpr size_t kMaxSheets = 2000;
// Compared as text with the trimmed input, so "2.5" and "05" are refused although they lie between
// 0 and 5.
constexpr const char* kPenalties[] = {"0", "1", "2", "3", "4", "5"};

// Anything but a string is treated like a missing name. The trimmed name is what gets stored and
// repeated in the notifications.
std::string ExamName(const json& value) {
  std::string name = value.is_string() ? Trim(value.get<std::string>()) : "";
  if (name.empty()) Fail(422, "Lütfen sınav adını belirtin.");
  // The limit is counted in characters, not bytes, so the text has to be valid UTF-8 before its
  // length means anything.
  if (!IsValidUtf8(name) || Utf8Length(name) > 200) Fail(422, "Sınav adı en çok 200 karakter olabilir.");
  return name;
}

// Takes a string or an integer, because the JSON route may send a number while the multipart route
// has only text: 3 and " 3 " both become "3". A missing value or a fraction such as 2.5 becomes ""
// and fails the lookup.
std::string Penalty(const json& value) {
  std::string text = value.is_string() ? Trim(value.get<std::string>()) : value.is_number_integer() ? value.dump() : "";
  if (std::find(std::begin(kPenalties), std::end(kPenalties), text) == std::end(kPenalties)) {
    Fail(422, "Yanlış cezası 0 ile 5 arasında olmalıdır (correct_delete_count).");
  }
  return text;
}

// Both kinds of reading pass their key through here, so neither starts with an empty one.
json Key(Context& ctx, const json& value) {
  json key = CheckedKey(ctx.db(), value);
  if (key.empty()) Fail(422, "Lütfen cevap anahtarını doldurun.");
  return key;
}

// POST /omr/form/exam/reading: the uploaded sheets of a published form.
Response StartOptical(Context& ctx) {
  int64_t company = ctx.CompanyId();
  if (ctx.Field("exam_type") != "optical") Fail(422, "Okuma tipi optical olmalıdır (exam_type).");
  // The braces are evaluated from left to right, so a bad name is reported before a bad penalty.
  // The form and the key are filled in below, once they are checked.
  ReadingOrder order{company, ctx.who().user_id, ExamName(ctx.Field("name")), "optical", Penalty(ctx.Field("correct_delete_count")), std::nullopt, {}};
  int64_t form = RequireId(ctx, "form_id", "Lütfen sınav formunu seçin.");
  std::vector<omr::TemplateBlock> blocks = omr::ReadingBlocks(OfferedTemplate(ctx.db(), form, company));
  if (blocks.empty()) Fail(422, "Bu formun kabarcık yerleri tanımlı değil; taranmış optikten okunamaz.");
  order.form_id = form;
  const json& sheets = ctx.Field("opticalForms");
  if (!sheets.is_array() || sheets.empty()) Fail(422, "Lütfen en az 1 optik yükleyin.");
  if (sheets.size() > kMaxSheets) Fail(422, "Bir okumada en çok " + std::to_string(kMaxSheets) + " optik olabilir.");
  // Disk path and address are worked out now because both need the request's context, which the
  // sheet source does not capture.
  std::vector<std::pair<std::string, std::string>> files;  // on disk, address
  for (const json& sheet : sheets) {
    std::string path = sheet.is_object() && sheet.value("path", json()).is_string() ? sheet["path"].get<std::string>() : "";
    files.emplace_back(OwnedOmrFile(ctx, path, company), OmrAddressOf(ctx, path));
  }
  order.key = Key(ctx, ctx.Field("answer_key_and_achievements"));
  // The lambda holds copies of the files and blocks, since it runs on the job's thread and may
  // outlive this call. Capturing by reference would leave it with dangling locals.
  std::vector<int64_t> exams = StartReading(ctx, order, files.size(), [files, blocks](size_t i) {
    ReadSheetResult out;
    out.image = files[i].second;
    std::ifstream in(files[i].first, std::ios::binary);
    omr::Decoded decoded = omr::DecodeImage(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    // A sheet that cannot be decoded is returned with its error instead of throwing, so the job
    // notes it and goes on to the next one.
    if (!decoded.image) {
      out.error = decoded.error;
      return out;
    }
    omr::PageResult page = omr::DetectPage(*decoded.image);
    out.error = page.error;
    // Bubbles are read only on a detected page. The values go under their field names, which is
    // how MatchSheet and ExamOfBooklet look them up.
    if (out.error.empty()) {
      for (const auto& [field, value] : omr::ReadSheet(blocks, page.page).values) out.result[field] = value;
    }
    return out;
  });
  return Ok({{"exam_ids", exams}});
}

// A DAT column's lesson: the key prefix its folded name is, else the longest it contains.
std::string PrefixOfColumn(const std::string& column, const std::set<std::string>& prefixes) {
  std::string folded = FoldedKey(column), best;
  // Only the column name is folded; prefixes are compared as the key spells them. A column folded
  // to "turkcetesti" takes "turkce" over a shorter "turk". Between matches of equal length the
  // first in set order stays, and an empty result means no lesson.
  for (const std::string& p : prefixes) {
    if (folded == p) return p;
    if (folded.find(p) != std::string::npos && p.size() > best.size()) best = p;
  }
  return best;
}

std::set<std::string> KeyPrefixes(const json& key) {
  std::set<std::string> out;
  for (const json& row : key) {
    for (const auto& [question, option] : row["answer_key_and_achievements"].items()) {
      // "gains" sits in the same object as the questions but is not one.
      if (question == "gains") continue;
      // Cuts the trailing question number: in "turkce12" the last non-digit is at index 5, so the
      // first 6 characters, "turkce", remain.
      out.insert(question.substr(0, question.find_last_not_of("0123456789") + 1));
    }
  }
  return out;
}

// The first column whose folded name is one of `names`.
std::string ColumnValue(const nlohmann::ordered_json& row, std::initializer_list<const char*> names) {
  for (const auto& [column, value] : row.items()) {
    std::string folded = FoldedKey(column);
    // The row's column order decides, not the order of the names. A matching column that is not a
    // string is passed over, while a matching empty string ends the search with "".
    for (const char* n : names) if (folded == n && value.is_string()) return Trim(value.get<std::string>());
  }
  return "";
}

// Each sheet row in the reader template's terms: lessons under the key's
// question names, the identity digits, name letters and booklet as a scan gives them.
std::vector<json> DatSheets(const DatFmtFiles& files, const json& key) {
  std::set<std::string> prefixes = KeyPrefixes(key);
  std::vector<std::pair<std::string, std::string>> lessons;  // column → prefix
  for (const DatColumn& c : files.columns) {
    if (c.letters.empty()) continue;
    std::string prefix = PrefixOfColumn(c.name, prefixes);
    if (!prefix.empty()) lessons.emplace_back(c.name, prefix);
  }
  // Without a matched lesson the rows would carry no answers at all, so the upload is refused
  // before any exam is created.
  if (lessons.empty()) Fail(422, "DAT dosyasının hiçbir ders sütunu cevap anahtarındaki derslerle eşleşmedi.");
  std::vector<json> out;
  for (const auto& row : files.rows) {
    std::string name = ColumnValue(row, {"adisoyadi", "adsoyad", "adisoyad"});
    // Trim removes the joining space when only one of the two parts is present, and leaves "" when
    // both are missing.
    if (name.empty()) name = Trim(ColumnValue(row, {"adi", "ad"}) + " " + ColumnValue(row, {"soyadi", "soyad"}));
    std::string tc = ColumnValue(row, {"tc", "tcno", "tckimlik", "tckimlikno", "kimlikno"});
    std::string booklet = ColumnValue(row, {"kitapcikturu", "kitapcik"});
    if (name.empty() && tc.empty()) continue;  // a key row, or an empty sheet
    json result = json::object();
    result["kitapcik1"] = booklet;
    // Missing positions are written as "", like an unmarked box: "123" fills tc1 to tc3 and leaves
    // tc4 to tc11 empty. Anything after the eleventh character is dropped.
    for (size_t i = 0; i < 11; ++i) result["tc" + std::to_string(i + 1)] = i < tc.size() ? tc.substr(i, 1) : "";
    std::vector<std::string> letters;
    for (size_t i = 0; i < name.size();) {
      unsigned char b = name[i];
      // The lead byte tells how long a UTF-8 letter is, so "Şen", 4 bytes long, splits into "Ş",
      // "e" and "n". Cutting by single bytes would store broken text. The length is at least 1, so
      // the loop ends.
      size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : 4;
      letters.push_back(name.substr(i, len));
      i += len;
    }
    for (size_t i = 0; i < 30; ++i) {
      // A space becomes an empty box, as on paper, and Joined turns it back into a space when
      // matching. Letters after the thirtieth are dropped.
      result["adisoyadi" + std::to_string(i + 1)] = i < letters.size() && letters[i] != " " ? letters[i] : "";
    }
    for (const auto& [column, prefix] : lessons) {
      std::string answers = row[column].get<std::string>();
      for (size_t j = 0; j < answers.size(); ++j) {
        // Question numbers start at 1 and a blank keeps its place: "AB D" under "turkce" gives
        // turkce1 A, turkce2 B, turkce3 empty and turkce4 D.
        result[prefix + std::to_string(j + 1)] = answers[j] == ' ' ? "" : std::string(1, answers[j]);
      }
    }
    out.push_back(std::move(result));
  }
  if (out.empty()) Fail(422, "DAT dosyasında öğrenci satırı yok.");
  return out;
}

// POST /omr/form/exam/dat-fmt/reading: an optical reader's two files (multipart).
Response StartDatFmt(Context& ctx) {
  std::vector<MultipartPart> parts = ReadMultipartBody(ctx);
  std::map<std::string, std::string> fields;
  std::optional<std::string> dat, fmt;
  for (const MultipartPart& p : parts) {
    if (p.name == "dat_file") dat = std::string(p.data);
    else if (p.name == "fmt_file") fmt = std::string(p.data);
    else fields[p.name] = std::string(p.data);
  }
  std::string company_text = Trim(fields["company_id"]);
  // At most 18 digits always fit an int64_t, so the stoll below cannot overflow.
  if (!IsDigits(company_text) || company_text.empty() || company_text.size() > 18) Fail(400, "Kurum bilgisi eksik (company_id).");
  int64_t company = std::stoll(company_text);
  if (company != ctx.who().company_id) Fail(403, "Bu şubenin verilerine erişim izniniz yok.");
  if (Trim(fields["exam_type"]) != "dat-fmt") Fail(422, "Okuma tipi dat-fmt olmalıdır (exam_type).");
  ReadingOrder order{company, ctx.who().user_id, ExamName(fields["name"]), "dat-fmt", Penalty(fields["correct_delete_count"]), std::nullopt, {}};
  // Parsing without exceptions turns broken JSON into a discarded value, which must be caught
  // before Key uses it.
  json key = json::parse(fields["answer_key_and_achievements"], nullptr, false);
  if (key.is_discarded()) Fail(422, "Cevap anahtarı okunamadı (answer_key_and_achievements).");
  order.key = Key(ctx, key);
  std::vector<json> sheets = DatSheets(ParseDatFmt(dat.value_or(""), fmt.value_or("")), order.key);
  // The rows are already parsed, so the source only hands out copies. It sets no error and no
  // image, and the order keeps no form id.
  std::vector<int64_t> exams = StartReading(ctx, order, sheets.size(), [sheets](size_t i) {
    ReadSheetResult out;
    out.result = sheets[i];
    return out;
  });
  return Ok({{"exam_ids", exams}});
}

// Test aid: POST /sandbox/omr/reading-pace {delay_ms} pauses before each sheet of the caller's company's readings.
Response Pace(Context& ctx) {
  const json& delay = ctx.Field("delay_ms");
  // The type is tested first because get on a non-number would throw.
  if (!delay.is_number_integer() || delay.get<int64_t>() < 0 || delay.get<int64_t>() > 10000) {
    Fail(422, "delay_ms 0 ile 10000 arasında olmalı.");
  }
  SetReadingPace(ctx.who().company_id, delay.get<int>());
  return Ok();
}

void Migrate(Db&) {}

void Routes(Registrar& r) {
  r.omr.Post("/omr/exam/preview", Preview, Needs("ROLE_OPTICAL_EXAMS_CREATE"));
  r.omr.Post("/omr/form/exam/reading", StartOptical, Needs("ROLE_OPTICAL_EXAMS_CREATE"));
  r.omr.Post("/omr/form/exam/dat-fmt/reading", StartDatFmt, Needs("ROLE_OPTICAL_EXAMS_CREATE"));
  r.omr.Post("/sandbox/omr/reading-pace", Pace);
}

}  // namespace

// The last slot, where the scanner module puts its demo seeding, is empty here.
extern const Module omr_reading_module = {"omr_reading", Migrate, Routes, nullptr};

}  // namespace tarvona

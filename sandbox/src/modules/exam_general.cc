// Written exams: given to a class branch or to chosen students, with attached
// PDF or Word documents, and graded per student with a note and a written
// evaluation that reaches the parent's application as a push at once.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "module.h"
#include "modules/document_parts.h"
#include "modules/movement_book.h"
#include "modules/sample_documents.h"
#include "modules/upload_store.h"
#include "outbox.h"
#include "paging.h"
#include "text.h"
#include "validate.h"

namespace tarvona {
namespace {

// The chosen students and the documents are JSON text inside the exam row, so no foreign key
// watches them: a deleted registration stays in the list and is passed over on reading.
// UNIQUE(exam_id, registration_id) allows one evaluation per student and exam.
void Migrate(Db& db) {
  db.Exec(R"sql(
CREATE TABLE IF NOT EXISTS general_exams(
  id INTEGER PRIMARY KEY,
  company_id INTEGER NOT NULL REFERENCES companies(id),
  class_id INTEGER REFERENCES classes(id) ON DELETE SET NULL,
  branch_id INTEGER REFERENCES class_branches(id) ON DELETE SET NULL,
  registration_ids TEXT NOT NULL DEFAULT '[]',
  exam_name TEXT NOT NULL,
  exam_description TEXT NOT NULL,
  exam_date TEXT NOT NULL,
  duration_minutes INTEGER NOT NULL,
  documents TEXT NOT NULL DEFAULT '[]',
  created_at TEXT NOT NULL, updated_at TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS general_exams_company ON general_exams(company_id, id);
CREATE TABLE IF NOT EXISTS general_exam_evaluations(
  id INTEGER PRIMARY KEY,
  exam_id INTEGER NOT NULL REFERENCES general_exams(id) ON DELETE CASCADE,
  registration_id INTEGER NOT NULL REFERENCES registrations(id) ON DELETE CASCADE,
  company_id INTEGER NOT NULL REFERENCES companies(id),
  evaluator_id INTEGER REFERENCES users(id) ON DELETE SET NULL,
  evaluation_note REAL NOT NULL,
  evaluation_description TEXT NOT NULL,
  is_finalized INTEGER NOT NULL DEFAULT 1,
  -- Demo aid: answered without its id, as the service sometimes does.
  answered_without_id INTEGER NOT NULL DEFAULT 0,
  created_at TEXT NOT NULL, updated_at TEXT NOT NULL,
  UNIQUE(exam_id, registration_id));
)sql");
}

// The refusal messages in ReadDetails and ReadGrade spell out 200 and 5000 as text, so a changed
// limit has to be changed there as well.
constexpr size_t kNameMax = 200;
constexpr size_t kDescriptionMax = 200000;
constexpr size_t kEvaluationMax = 5000;
constexpr const char* kNotFound = "Sınav bulunamadı.";
constexpr const char* kRefusedFile = "Sınav dokümanı PDF veya Word dosyası olmalıdır";

// --- reading inputs -----------------------------------------------------------

// A value of the JSON body, or the text of a multipart field: the same rules for both.
struct Input {
  // Consulted only while `fields` is null. Create sets both pointers, and the multipart fields
  // then win.
  const Context* ctx = nullptr;
  const json* fields = nullptr;  // multipart text fields, when not JSON
  json Get(const char* name) const {
    if (fields) return fields->contains(name) ? (*fields)[name] : json(nullptr);
    return ctx->Field(name);
  }
  // A missing value and one made of blanks both come back as an empty text, so callers need a
  // single test for "not given".
  std::string Text(const char* name) const {
    auto v = AsText(Get(name));
    return v ? Trim(*v) : std::string();
  }
  // An empty text is no id ("" is how the panel sends an empty choice).
  std::optional<int64_t> Id(const char* name) const {
    json v = Get(name);
    if (v.is_string() && Trim(v.get<std::string>()).empty()) return std::nullopt;
    return AsId(v);
  }
  // A JSON true, or the text "true" or "1" as a form sends it. Other texts count as false, "TRUE"
  // and "yes" included, and so does a missing field.
  bool Flag(const char* name) const {
    json v = Get(name);
    if (v.is_boolean()) return v.get<bool>();
    std::string t = Text(name);
    return t == "true" || t == "1";
  }
};

// One half is filled at a time: either class and branch, or the students. An empty student list
// later marks the exam as one for a branch.
struct Placement {
  std::optional<int64_t> class_id, branch;
  std::vector<int64_t> students;  // an individual exam's registrations
};

// The ids as a JSON list, or the JSON text of one (what the multipart body carries).
std::vector<int64_t> ReadIds(const json& value) {
  json list = value;
  // Text that does not parse becomes a discarded value, which is not an array, so the next line
  // refuses it together with the other wrong shapes.
  if (value.is_string()) list = json::parse(value.get<std::string>(), nullptr, false);
  if (!list.is_array() || list.empty()) Fail(400, "En az bir kayıt ID belirtmelisiniz.");
  std::vector<int64_t> out;
  std::set<int64_t> seen;
  for (const auto& v : list) {
    auto id = AsId(v);
    if (!id) Fail(400, "Kayıt ID listesi geçerli değil.");
    // Repeated ids are dropped and the first occurrence keeps its place: [5, 3, 5] becomes [5, 3].
    if (seen.insert(*id).second) out.push_back(*id);
  }
  return out;
}

// Either a class and a branch of that class, or the company's definite registrations.
Placement ReadPlacement(Db& db, int64_t company, const Input& in) {
  Placement p;
  // The flag alone decides. For an individual exam class and branch are not even read, so updating
  // a branch exam to an individual one sets both columns to NULL, and the reverse empties the
  // student list.
  if (in.Flag("individual_assignment")) {
    if (in.Get("registration_id").is_null()) Fail(400, "Bireysel atama için kayıt ID gereklidir.");
    p.students = ReadIds(in.Get("registration_id"));
    for (int64_t id : p.students) {
      auto s = db.Query("SELECT 1 FROM registrations WHERE id = ? AND company_id = ? AND status = 'certain'", id, company);
      if (!s.Step()) Fail(400, "Kayıt bulunamadı veya kesin kayıt değil (" + std::to_string(id) + ").");
    }
    return p;
  }
  p.class_id = in.Id("class_id");
  p.branch = in.Id("branch_id");
  if (!p.class_id) Fail(400, "Sınıf belirtin.");
  if (!p.branch) Fail(400, "Şube belirtin.");
  RequireOwn(db, "classes", *p.class_id, company, "Sınıf bulunamadı.");
  RequireOwn(db, "class_branches", *p.branch, company, "Şube bulunamadı.");
  // Belonging to the company is not enough: a branch of another class of the same company would
  // pass both checks above, and the exam would show a class its students are not in.
  if (!db.Query("SELECT 1 FROM class_branches WHERE id = ? AND classes_id = ?", *p.branch, *p.class_id).Step()) {
    Fail(400, "Şube seçilen sınıfa ait değil.");
  }
  return p;
}

struct Details {
  std::string name, description, date;
  int64_t duration = 0;
};

// Markup aside, at least three characters of text.
size_t VisibleLength(const std::string& html) {
  size_t n = 0;
  bool tag = false;
  for (unsigned char c : html) {
    if (c == '<') tag = true;
    else if (c == '>') tag = false;
    else if (!tag && !std::isspace(c) && (c & 0xC0) != 0x80) ++n;
  }
  return n;
}

Details ReadDetails(const Input& in) {
  Details d;
  d.name = in.Text("exam_name");
  CheckLength(d.name, 1, kNameMax, "Sınav adı belirtin.", "Sınav adı en fazla 200 karakter olabilir.");
  auto description = AsText(in.Get("exam_description")).value_or("");
  // Measured without markup, since an editor's empty "<p></p>" is already longer than three
  // characters. The upper limit below applies to the text as sent, markup included and before
  // EscapeAngles.
  if (VisibleLength(description) < 3) Fail(400, "Sınav açıklaması belirtin.");
  CheckLength(description, 3, kDescriptionMax, "Sınav açıklaması belirtin.", "Sınav açıklaması çok uzun.");
  d.description = EscapeAngles(description);
  std::string date = in.Text("exam_date");
  if (date.empty()) Fail(400, "Lütfen sınav tarihini belirtin.");
  // Takes a day or a day with a time, told apart by length, and checks only the first ten
  // characters. The time is then replaced: "2030-05-01 14:30:00" is stored as "2030-05-01
  // 00:00:00".
  if ((date.size() != 10 && date.size() != 19) || !IsDay(date.substr(0, 10))) Fail(400, "Sınav tarihi geçerli bir tarih değil.");
  d.date = date.substr(0, 10) + " 00:00:00";
  auto duration = in.Id("duration_minutes");
  // The missing case is tested first because the comparisons dereference the optional. Accepted
  // values run from 1 to 100000, both included.
  if (!duration || *duration < 1 || *duration > 100000) Fail(400, "Süre belirtin.");
  d.duration = *duration;
  return d;
}

// Addresses are kept as the sandbox's own paths; answers carry them absolute.
std::string Absolute(const Context& ctx, const std::string& path) { return ctx.services().public_base + path; }

// Only addresses this sandbox issued: a stored upload that exists, or a demo document.
std::string IssuedPath(const Context& ctx, const json& value) {
  auto text = AsText(value);
  if (!text) Fail(400, "Doküman adresi geçerli değil.");
  std::string path = *text;
  const std::string& base = ctx.services().public_base;
  // An address may come absolute, as the answers carry it, or as the bare stored path; both end up
  // as the path. rfind with position 0 matches only at the start, so it serves as a prefix test.
  if (path.rfind(base, 0) == 0) path = path.substr(base.size());
  if (path.rfind("/uploads/", 0) == 0) {
    // 9 is the length of "/uploads/".
    std::string name = path.substr(9);
    // An unknown kind leaves the extension empty, which fails the test below and ends in the
    // refusal at the bottom. The disk is asked last, only for names whose kind is recognised as
    // PDF or Word.
    const FileKind* kind = StoredKind(name);
    std::string ext = kind ? kind->extension : "";
    if ((ext == "pdf" || ext == "doc" || ext == "docx") && std::filesystem::is_regular_file(UploadsDir(ctx) + "/" + name)) {
      return path;
    }
  } else if (path.rfind(kSampleDocumentsPath, 0) == 0 && FindSampleDocument(path.substr(std::string(kSampleDocumentsPath).size()))) {
    return path;
  }
  // Each form that did not return above ends here. Fail does not come back, so the function needs
  // no return value after it.
  Fail(400, "Doküman adresi geçerli değil: " + *text);
}

// A missing list reads as an empty one. Update writes the result as it is, so a body without
// `documents` removes all documents from the exam.
json ReadDocumentPaths(const Context& ctx, const json& value) {
  json out = json::array();
  if (value.is_null()) return out;
  if (!value.is_array()) Fail(400, "Doküman listesi geçerli değil.");
  for (const auto& d : value) out.push_back(IssuedPath(ctx, d));
  return out;
}

json StoredPaths(Context& ctx, const std::vector<FileToStore>& files) {
  json out = json::array();
  // The counterpart of Absolute: cuts the public base from each new address, so that the table
  // holds only paths and the base can change without touching rows. It relies on StoreUploads
  // returning addresses that begin with that base.
  for (const auto& address : StoreUploads(ctx, files)) out.push_back(address.substr(ctx.services().public_base.size()));
  return out;
}

// --- rows -------------------------------------------------------------------

constexpr const char* kColumns =
    "e.id, e.class_id, c.name, e.branch_id, b.name, e.registration_ids, e.exam_name, e.exam_description, e.exam_date,"
    " e.duration_minutes, e.documents, e.created_at, e.updated_at, e.company_id";
// LEFT JOINs, because an individual exam has neither class nor branch and would drop out of an
// inner join.
constexpr const char* kJoins =
    " FROM general_exams e LEFT JOIN classes c ON c.id = e.class_id LEFT JOIN class_branches b ON b.id = e.branch_id";

json IdOrNull(Stmt& s, int col) { return s.IsNull(col) ? json(nullptr) : json(s.Int(col)); }
json Named(Stmt& s, int col) { return s.IsNull(col) ? json(nullptr) : json{{"name", s.Text(col)}}; }

// Reads by position: the numbers 0 to 13 follow kColumns, so a column added in the middle there
// shifts all the later ones here. The list of chosen students is answered under the singular name
// registration_id, and is an empty array for a branch exam.
json ExamRow(const Context& ctx, Stmt& s) {
  json documents = json::array();
  for (const auto& path : json::parse(s.Text(10))) documents.push_back(Absolute(ctx, path.get<std::string>()));
  return {{"id", s.Int(0)},
          {"class_id", IdOrNull(s, 1)},
          {"class", Named(s, 2)},
          {"branch_id", IdOrNull(s, 3)},
          {"branch", Named(s, 4)},
          {"registration_id", json::parse(s.Text(5))},
          {"exam_name", s.Text(6)},
          {"exam_description", s.Text(7)},
          {"exam_date", s.Text(8)},
          {"duration_minutes", s.Int(9)},
          {"documents", documents},
          {"created_at", s.Text(11)},
          {"updated_at", s.Text(12)},
          {"company_id", s.Int(13)}};
}

// The company is part of the condition, so the exam of another company gives the same 404 as an id
// that does not exist.
json ExamOf(Context& ctx, int64_t company, int64_t id) {
  auto s = ctx.db().Query(std::string("SELECT ") + kColumns + kJoins + " WHERE e.id = ? AND e.company_id = ?", id, company);
  if (!s.Step()) Fail(404, kNotFound);
  return ExamRow(ctx, s);
}

struct Student {
  int64_t id;
  std::string name;
};

// The chosen registrations, or the branch's definite students of the active period.
std::vector<Student> StudentsOf(Db& db, int64_t company, const json& exam) {
  std::vector<Student> out;
  if (!exam["registration_id"].empty()) {
    for (const auto& id : exam["registration_id"]) {
      // One query per id keeps the order in which the students were chosen. The condition is
      // looser than in ReadPlacement: a student who was definite then and has another status now
      // still belongs to the exam, and only deleted or missing ones are left out.
      auto s = db.Query("SELECT id, name_lastname FROM registrations WHERE id = ? AND company_id = ? AND status <> 'deleted'",
                        id.get<int64_t>(), company);
      if (s.Step()) out.push_back({s.Int(0), s.Text(1)});
    }
    return out;
  }
  // A deleted branch leaves NULL behind, and the exam then has no students. The test must precede
  // the get<int64_t>() below, which throws on null.
  if (exam["branch_id"].is_null()) return out;
  // The members are looked up at each call, not fixed when the exam is created, so a student who
  // changes branch leaves the exam's list and appears in those of the new branch.
  auto s = db.Query(
      "SELECT r.id, r.name_lastname FROM registrations r JOIN periods p ON p.id = r.period_id"
      " WHERE r.company_id = ? AND r.class_branch_id = ? AND r.status = 'certain' AND p.is_active = 1 ORDER BY r.id",
      company, exam["branch_id"].get<int64_t>());
  while (s.Step()) out.push_back({s.Int(0), s.Text(1)});
  return out;
}

// Every evaluation of the exam by registration, read in one query.
std::map<int64_t, json> EvaluationsOf(Db& db, int64_t exam) {
  std::map<int64_t, json> out;
  auto s = db.Query(
      "SELECT v.id, v.registration_id, v.exam_id, v.company_id, v.evaluator_id, u.name, u.surname, v.evaluation_note,"
      " v.evaluation_description, v.is_finalized, v.answered_without_id FROM general_exam_evaluations v"
      " LEFT JOIN users u ON u.id = v.evaluator_id WHERE v.exam_id = ?",
      exam);
  while (s.Step()) {
    json e = {{"registration_id", s.Int(1)},
              {"exam_id", s.Int(2)},
              {"company_id", s.Int(3)},
              {"evaluator_id", IdOrNull(s, 4)},
              {"evaluator", s.IsNull(5) ? json(nullptr) : json{{"name", s.Text(5)}, {"surname", s.Text(6)}}},
              {"evaluation_note", s.Double(7)},
              {"evaluation_description", s.Text(8)},
              {"is_finalized", s.Int(9) != 0}};
    // The id is left out, not sent as null, for rows marked answered_without_id.
    if (s.Int(10) == 0) e["id"] = s.Int(0);
    // Wrapped in an array of one element: a graded student's evaluation is a list in the answer,
    // while an ungraded one's is null.
    out[s.Int(1)] = json::array({e});
  }
  return out;
}

// --- routes -----------------------------------------------------------------

Response List(Context& ctx) {
  int64_t company = ctx.CompanyId();
  std::string from(kJoins);
  from.append(" WHERE e.company_id = ?");  // appended: GCC 12 misreads + on temporaries as overflowing copies
  // The lambda carries ctx along, which ExamRow needs for turning the stored paths into absolute
  // addresses.
  return Ok(PagedQuery(ctx.db(), ReadPaging(ctx), kColumns, from, "e.id", [&](Stmt& s) { return ExamRow(ctx, s); },
                       company));
}

Response Create(Context& ctx) {
  auto parts = ReadMultipartBody(ctx);
  json fields = TextFields(parts);
  // Runs before the session's company is used for the rows. The body is multipart, so the company
  // comes from the parsed text fields and not through ctx.CompanyId().
  RequireCompany(ctx, fields);
  int64_t company = ctx.who().company_id;
  Input in{&ctx, &fields};
  Details d = ReadDetails(in);
  auto files = DocumentFiles(parts, kRefusedFile, true);
  Tx tx(ctx.db());
  // The placement is checked before any file is stored, so a wrong class or student does not leave
  // uploads behind. Moving StoredPaths up would change that.
  Placement p = ReadPlacement(ctx.db(), company, in);
  json documents = files.empty() ? json::array() : StoredPaths(ctx, files);
  std::string now = Now(ctx);
  ctx.db().Run(
      "INSERT INTO general_exams(company_id, class_id, branch_id, registration_ids, exam_name, exam_description,"
      " exam_date, duration_minutes, documents, created_at, updated_at) VALUES(?,?,?,?,?,?,?,?,?,?,?)",
      company, p.class_id, p.branch, json(p.students).dump(), d.name, d.description, d.date, d.duration,
      documents.dump(), now, now);
  int64_t id = ctx.db().LastInsertId();
  tx.Commit();
  return Ok({{"id", id}});
}

// Replaces the whole exam: name, description, date, duration, placement and documents are all
// written from the body, and nothing missing is filled in from the old row. Evaluations are not
// touched, even when the new placement no longer includes their students.
Response Update(Context& ctx) {
  int64_t company = ctx.CompanyId();
  int64_t id = RequireId(ctx, "id", "Sınav belirtin.");
  Input in{&ctx, nullptr};
  Details d = ReadDetails(in);
  json documents = ReadDocumentPaths(ctx, ctx.Field("documents"));
  Tx tx(ctx.db());
  RequireOwn(ctx.db(), "general_exams", id, company, kNotFound);
  Placement p = ReadPlacement(ctx.db(), company, in);
  ctx.db().Run(
      "UPDATE general_exams SET class_id = ?, branch_id = ?, registration_ids = ?, exam_name = ?, exam_description = ?,"
      " exam_date = ?, duration_minutes = ?, documents = ?, updated_at = ? WHERE id = ?",
      p.class_id, p.branch, json(p.students).dump(), d.name, d.description, d.date, d.duration, documents.dump(),
      Now(ctx), id);
  tx.Commit();
  return Ok();
}

// Stores the files and answers their addresses without touching any exam. They become part of one
// when the caller sends them in `documents` to the update route, where IssuedPath accepts them.
Response UploadDocuments(Context& ctx) {
  auto parts = ReadMultipartBody(ctx);
  RequireCompany(ctx, TextFields(parts));
  auto files = DocumentFiles(parts, kRefusedFile, true);
  if (files.empty()) Fail(400, "Yüklenecek dosya bulunamadı.");
  return Ok(Addresses(StoreUploads(ctx, files)));
}

Response Delete(Context& ctx) {
  int64_t company = ctx.CompanyId();
  int64_t id = RequireId(ctx, "id", "Sınav belirtin.");
  Tx tx(ctx.db());
  RequireOwn(ctx.db(), "general_exams", id, company, kNotFound);
  // Evaluations go first, so no row refers to the exam at the moment it is removed. One
  // transaction covers both statements, so the exam cannot lose its grades and remain.
  ctx.db().Run("DELETE FROM general_exam_evaluations WHERE exam_id = ?", id);
  ctx.db().Run("DELETE FROM general_exams WHERE id = ?", id);
  tx.Commit();
  return Ok();
}

// Asked with the exam id alone: the session's company is meant.
int64_t CompanyOrOwn(const Context& ctx) {
  return ctx.Field("company_id").is_null() ? ctx.who().company_id : ctx.CompanyId();
}

Response EvaluationList(Context& ctx) {
  int64_t company = CompanyOrOwn(ctx);
  int64_t id = RequireId(ctx, "exam_id", "Sınav belirtin.");
  // Must come before the evaluations are read: EvaluationsOf selects by exam id alone, and this is
  // where the exam is tied to the company.
  json exam = ExamOf(ctx, company, id);
  json students = json::array();
  auto evaluations = EvaluationsOf(ctx.db(), id);
  // The student list leads and the evaluations are looked up in it, so an evaluation of someone
  // who no longer belongs to the exam is not shown.
  for (const auto& st : StudentsOf(ctx.db(), company, exam)) {
    auto e = evaluations.find(st.id);
    students.push_back({{"id", st.id},
                        {"name_lastname", st.name},
                        {"unique_id", std::to_string(st.id)},
                        {"evaluation", e == evaluations.end() ? json(nullptr) : e->second}});
  }
  exam["students"] = students;
  return Ok(exam);
}

struct Grade {
  int64_t exam, registration;
  double note;
  std::string description;
};

// A note above 0 and at most 100; the evaluation text is required.
Grade ReadGrade(Context& ctx, int64_t company) {
  Grade g{};
  g.exam = RequireId(ctx, "exam_id", "Sınav belirtin.");
  g.registration = RequireId(ctx, "registration_id", "Öğrenci belirtin.");
  const json& note = ctx.Field("evaluation_note");
  std::optional<double> value;
  if (note.is_number()) value = note.get<double>();
  if (note.is_string()) {
    std::string t = Trim(note.get<std::string>());
    char* end = nullptr;
    double v = std::strtod(t.c_str(), &end);
    // The whole text has to be a number: "85.5" is taken, "85a" is not. The test for empty is
    // needed because strtod stops at the terminator of an empty text too, which would otherwise
    // read as a valid 0.
    if (!t.empty() && end && *end == '\0') value = v;
  }
  // strtod also understands "nan" and "inf". NaN would slip through the range test below, since
  // each comparison with it is false.
  if (!value || !std::isfinite(*value)) Fail(400, "Not belirtin.");
  if (*value <= 0 || *value > 100) Fail(400, "Not 0'dan büyük ve en fazla 100 olmalıdır.");
  g.note = *value;
  g.description = Trim(AsText(ctx.Field("evaluation_description")).value_or(""));
  CheckLength(g.description, 1, kEvaluationMax, "Değerlendirme belirtin.", "Değerlendirme en fazla 5000 karakter olabilir.");
  // First the exam must be the company's, then the student must be among those StudentsOf lists
  // for it now. Both evaluation writes go through here, so a student who has left the branch can
  // be neither graded nor regraded.
  json exam = ExamOf(ctx, company, g.exam);
  bool theirs = false;
  for (const auto& st : StudentsOf(ctx.db(), company, exam)) theirs = theirs || st.id == g.registration;
  if (!theirs) Fail(400, "Öğrenci bu sınavın öğrencisi değil.");
  return g;
}

std::string NoteText(double note) {
  std::string t = json(note).dump();
  // dump writes a whole double with ".0", so 85 comes out as "85.0" and is cut to "85"; "85.5"
  // stays as it is.
  if (t.size() > 2 && t.compare(t.size() - 2, 2, ".0") == 0) t.resize(t.size() - 2);
  return t;
}

// The parent's application hears of it at once.
void NotifyParent(Context& ctx, const Grade& g) {
  // The two tables have no join condition; each is picked by its primary key, so there is one row
  // at most. coalesce turns a missing push token into an empty text, which selects the "veli-<id>"
  // address below.
  auto s = ctx.db().Query(
      "SELECT r.name_lastname, coalesce(json_extract(r.terms, '$.push_token'), ''), e.exam_name FROM registrations r,"
      " general_exams e WHERE r.id = ? AND e.id = ?",
      g.registration, g.exam);
  if (!s.Step()) return;
  std::string to = s.Text(1).empty() ? "veli-" + std::to_string(g.registration) : s.Text(1);
  ctx.outbox().Send({"push", to, "exam-evaluation", "",
                     s.Text(0) + " adlı öğrencinin " + s.Text(2) + " sınavı değerlendirildi. Not: " + NoteText(g.note) + "."});
}

// The evaluator is the signed-in user, whatever the body names.
Response CreateEvaluation(Context& ctx) {
  int64_t company = ctx.CompanyId();
  Tx tx(ctx.db());
  Grade g = ReadGrade(ctx, company);
  // Gives a clear 409; without it a second evaluation would run into the UNIQUE constraint on the
  // insert.
  if (ctx.db().Query("SELECT 1 FROM general_exam_evaluations WHERE exam_id = ? AND registration_id = ?", g.exam, g.registration).Step()) {
    Fail(409, "Bu öğrencinin değerlendirmesi zaten kaydedilmiş.");
  }
  std::string now = Now(ctx);
  ctx.db().Run(
      "INSERT INTO general_exam_evaluations(exam_id, registration_id, company_id, evaluator_id, evaluation_note,"
      " evaluation_description, is_finalized, created_at, updated_at) VALUES(?,?,?,?,?,?,1,?,?)",
      g.exam, g.registration, company, ctx.who().user_id, g.note, g.description, now, now);
  int64_t id = ctx.db().LastInsertId();
  tx.Commit();
  // After the commit on purpose: a message sent earlier would announce a grade that may never be
  // saved.
  NotifyParent(ctx, g);
  return Ok({{"id", id}});
}

Response UpdateEvaluation(Context& ctx) {
  int64_t company = ctx.CompanyId();
  int64_t id = RequireId(ctx, "id", "Değerlendirme belirtin.");
  Tx tx(ctx.db());
  Grade g = ReadGrade(ctx, company);
  auto s = ctx.db().Query("SELECT exam_id, registration_id FROM general_exam_evaluations WHERE id = ? AND company_id = ?", id, company);
  if (!s.Step()) Fail(404, "Değerlendirme bulunamadı.");
  // Exam and student only confirm which evaluation is meant. They are not written below, so an
  // evaluation cannot be moved to another student or exam.
  if (s.Int(0) != g.exam || s.Int(1) != g.registration) Fail(400, "Değerlendirme bu sınavın bu öğrencisine ait değil.");
  ctx.db().Run(
      "UPDATE general_exam_evaluations SET evaluator_id = ?, evaluation_note = ?, evaluation_description = ?,"
      " is_finalized = 1, updated_at = ? WHERE id = ?",
      ctx.who().user_id, g.note, g.description, Now(ctx), id);
  tx.Commit();
  // Each saved update notifies again, even when note and text are unchanged.
  NotifyParent(ctx, g);
  return Ok();
}

// Grading, both new and changed, needs the same right as editing the exam, while reading the
// evaluations has a right of its own.
void Routes(Registrar& r) {
  r.api.Get("/exam/general/list", List, Needs("ROLE_EXAMS"));
  r.api.Post("/exam/general/create", Create, Needs("ROLE_EXAMS_CREATE"));
  r.api.Post("/exam/general/update", Update, Needs("ROLE_EXAMS_EDIT"));
  r.api.Post("/exam/general/documents/update", UploadDocuments, Needs("ROLE_EXAMS_EDIT"));
  r.api.Post("/exam/general/delete", Delete, Needs("ROLE_EXAMS_DELETE"));
  r.api.Get("/exam/general/evaluation/list", EvaluationList, Needs("ROLE_EXAMS_GENERAL"));
  r.api.Post("/exam/general/evaluation/create", CreateEvaluation, Needs("ROLE_EXAMS_EDIT"));
  r.api.Post("/exam/general/evaluation/update", UpdateEvaluation, Needs("ROLE_EXAMS_EDIT"));
}

// --- demo -------------------------------------------------------------------

std::string DaysFrom(Env& env, int64_t days) { return FormatTime(env.NowMillis() + days * 86400000).substr(0, 10) + " 00:00:00"; }

// Per company: exams for the two branches with the most students (the first
// partly graded), and an individual exam for three of them (one graded, one
// answered without its id).
void SeedDemo(Db& db, Env& env, const DemoSeed& demo) {
  std::string now = Now(env);
  for (int64_t company : demo.company_ids) {
    // The inner joins leave out branches without a definite student in an active period, so a
    // branch found here has at least one. Equal counts are ordered by id, which keeps the choice
    // the same from run to run.
    auto b = db.Query(
        "SELECT b.id, b.classes_id, COUNT(r.id) n FROM class_branches b JOIN registrations r ON r.class_branch_id = b.id"
        " AND r.status = 'certain' JOIN periods p ON p.id = r.period_id AND p.is_active = 1 WHERE b.company_id = ?"
        " GROUP BY b.id ORDER BY n DESC, b.id LIMIT 2",
        company);
    std::vector<std::pair<int64_t, int64_t>> branches;
    while (b.Step()) branches.emplace_back(b.Int(0), b.Int(1));
    if (branches.empty()) continue;
    struct Demo {
      const char* name;
      const char* description;
      int64_t days, duration;
      std::vector<std::string> documents;
    };
    // The position matters below: index 0 is the exam graded in part, and index 2 is the
    // individual one. Days count from now, so the first exam lies in the past.
    const Demo demos[] = {
        {"Matematik 1. Yazılı", "<p>Birinci dönem <strong>birinci yazılı</strong> sınavı: fonksiyonlar.</p>", -3, 40,
         {std::string(kSampleDocumentsPath) + "matematik-yazili-1.pdf"}},
        {"Fizik 1. Yazılı", "<p>Hareket ve kuvvet; <em>hesap makinesi</em> kullanılabilir.</p>", 4, 45,
         {std::string(kSampleDocumentsPath) + "fizik-yazili-1.docx", std::string(kSampleDocumentsPath) + "matematik-yazili-1.pdf"}},
        {"Kompozisyon Sınavı", "<p>Seçilen öğrenciler için telafi sınavı.</p>", 7, 60,
         {std::string(kSampleDocumentsPath) + "kompozisyon-konulari.pdf"}},
    };
    // Students of the larger branch, by id. They serve both as the graded half of the first exam
    // and as the chosen ones of the individual exam.
    std::vector<int64_t> firsts;
    {
      auto s = db.Query(
          "SELECT r.id FROM registrations r JOIN periods p ON p.id = r.period_id AND p.is_active = 1"
          " WHERE r.company_id = ? AND r.class_branch_id = ? AND r.status = 'certain' ORDER BY r.id",
          company, branches[0].first);
      while (s.Step()) firsts.push_back(s.Int(0));
    }
    // Notes go round in steps of seven: k = 0 to 4 give 60, 67, 74, 81, 88, and k = 5 starts at 60
    // again.
    auto grade = [&](int64_t exam, int64_t student, size_t k, bool without_id) {
      db.Run(
          "INSERT INTO general_exam_evaluations(exam_id, registration_id, company_id, evaluator_id, evaluation_note,"
          " evaluation_description, is_finalized, answered_without_id, created_at, updated_at)"
          " VALUES(?,?,?,?,?,?,1,?,?,?)",
          exam, student, company, demo.admin_user_id, static_cast<double>(60 + 7 * (k % 5)),
          k % 2 == 0 ? "Konuları iyi kavramış." : "Daha fazla soru çözmeli.", without_id ? 1 : 0, now, now);
    };
    for (size_t i = 0; i < std::size(demos); ++i) {
      const Demo& d = demos[i];
      bool individual = i == 2;
      std::optional<int64_t> branch, class_id;
      json students = json::array();
      if (individual) {
        for (size_t k = 0; k < std::min<size_t>(3, firsts.size()); ++k) students.push_back(firsts[k]);
      } else {
        // With a single branch the second exam goes to it as well: min(1, 0) is 0. The size is at
        // least 1 here, so the subtraction cannot wrap around.
        const auto& chosen = branches[std::min(i, branches.size() - 1)];
        branch = chosen.first;
        class_id = chosen.second;
      }
      db.Run(
          "INSERT INTO general_exams(company_id, class_id, branch_id, registration_ids, exam_name, exam_description,"
          " exam_date, duration_minutes, documents, created_at, updated_at) VALUES(?,?,?,?,?,?,?,?,?,?,?)",
          company, class_id, branch, students.dump(), d.name, EscapeAngles(d.description), DaysFrom(env, d.days),
          d.duration, json(d.documents).dump(), now, now);
      int64_t exam = db.LastInsertId();
      if (i == 0) {
        // The branch exam: its first half graded.
        for (size_t k = 0; k < firsts.size() / 2; ++k) grade(exam, firsts[k], k, false);
      } else if (individual) {
        // The chosen students: one graded, one answered without its id, the rest open.
        for (size_t k = 0; k < std::min<size_t>(2, students.size()); ++k) grade(exam, firsts[k], k, k == 1);
      }
    }
  }
}

}  // namespace

extern const Module exam_general_module = {"exam_general", Migrate, Routes, SeedDemo};

}  // namespace tarvona

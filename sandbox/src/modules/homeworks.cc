// Homework: given to a class branch or to chosen students, notified through
// the outbox (push with a token, else SMS), handed in by students, graded by
// teachers, with parents notified on request.
#include <algorithm>
#include <set>

#include "module.h"
#include "modules/document_parts.h"
#include "modules/movement_book.h"
#include "modules/upload_store.h"
#include "outbox.h"
#include "paging.h"
#include "text.h"
#include "validate.h"

namespace tarvona {
namespace {

// A homework's recipients live in homework_students, one row each with the hand-in and the grade;
// registration_ids keeps just the pairs chosen for individual homework. Deleting a homework
// cascades to its recipients, while deleting a lesson, class or branch leaves the homework with a
// NULL there, which the readers below must cope with.
void Migrate(Db& db) {
  db.Exec(R"sql(
CREATE TABLE IF NOT EXISTS homeworks(
  id INTEGER PRIMARY KEY,
  company_id INTEGER NOT NULL REFERENCES companies(id),
  lessons_id INTEGER REFERENCES lessons(id) ON DELETE SET NULL,
  classes_id INTEGER REFERENCES classes(id) ON DELETE SET NULL,
  classes_branch_id INTEGER REFERENCES class_branches(id) ON DELETE SET NULL,
  individual INTEGER NOT NULL,
  registration_ids TEXT NOT NULL DEFAULT '[]',
  homework_details TEXT NOT NULL,
  homework_time TEXT NOT NULL,
  documents TEXT,
  is_evaluated INTEGER NOT NULL DEFAULT 0,
  created_at TEXT NOT NULL, updated_at TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS homeworks_company ON homeworks(company_id, is_evaluated);
-- The list pages a company's homework in id order: read from the index, only the page's rows are computed.
CREATE INDEX IF NOT EXISTS homeworks_company_id ON homeworks(company_id, id);
CREATE TABLE IF NOT EXISTS homework_students(
  homework_id INTEGER NOT NULL REFERENCES homeworks(id) ON DELETE CASCADE,
  registration_id INTEGER NOT NULL REFERENCES registrations(id) ON DELETE CASCADE,
  documents TEXT,
  handed_in_at TEXT,
  homework_grade TEXT,
  explanation TEXT,
  PRIMARY KEY(homework_id, registration_id));
)sql");
}

constexpr size_t kDetailsMax = 200000;
constexpr size_t kAddressMax = 2048;
constexpr const char* kNotFound = "Ödev bulunamadı.";

// --- reading inputs -----------------------------------------------------------

// "yyyy-MM-dd" or the stored "yyyy-MM-dd HH:mm:ss": the deadline is the end of
// that day, and never a day already past.
std::string ReadDeadline(Context& ctx, const std::string& text) {
  if (text.empty()) Fail(400, "Lütfen ödev bitiş tarihini belirtin.");
  std::string day = text.substr(0, 10);
  // Both accepted lengths are cut to the day, so "2030-03-14 08:00:00" becomes "2030-03-14
  // 23:59:59" whatever its time part says.
  if ((text.size() != 10 && text.size() != 19) || !IsDay(day)) Fail(400, "Ödev bitiş tarihi geçerli bir tarih değil.");
  // Zero-padded year-month-day text sorts like the dates themselves, so a string comparison is
  // enough. Today itself still passes.
  if (day < Now(ctx).substr(0, 10)) Fail(400, "Ödev bitiş tarihini geçmiş bir tarih belirtemezsiniz.");
  return day + " 23:59:59";
}

// The length limit applies to the text as sent, before EscapeAngles changes it.
std::string ReadDetails(const std::string& text) {
  CheckLength(text, 3, kDetailsMax, "Ödev açıklaması belirtin.", "Ödev açıklaması çok uzun.");
  return EscapeAngles(text);
}

// Where a homework belongs. Class and branch may be missing for individual homework, and the empty
// values are then stored as NULL.
struct Placement {
  std::optional<int64_t> lesson, class_id, branch;
};

// Lesson, class and branch must be the company's, the branch of that class.
void CheckPlacement(Db& db, int64_t company, const Placement& p) {
  // The lesson is required for individual homework too, although class and branch are not.
  if (!p.lesson) Fail(400, "Ders belirtin.");
  RequireOwn(db, "lessons", *p.lesson, company, "Ders bulunamadı.");
  if (p.class_id) RequireOwn(db, "classes", *p.class_id, company, "Sınıf bulunamadı.");
  if (p.branch) {
    RequireOwn(db, "class_branches", *p.branch, company, "Şube bulunamadı.");
    // IS also compares NULLs, so a branch sent without a class is refused unless the branch itself
    // has no class.
    auto s = db.Query("SELECT 1 FROM class_branches WHERE id = ? AND classes_id IS ?", *p.branch, p.class_id);
    if (!s.Step()) Fail(400, "Şube seçilen sınıfa ait değil.");
  }
}

// Addresses as the service keeps them: http(s) only, so a stored value can
// never be a script address the panel would open.
json ReadDocuments(const json& value) {
  // Null means no documents; Update then writes NULL over whatever list was stored.
  if (value.is_null()) return nullptr;
  if (!value.is_array()) Fail(400, "Doküman listesi geçerli değil.");
  for (const auto& d : value) {
    auto text = AsText(d);
    if (!text || text->size() > kAddressMax || !(text->rfind("http://", 0) == 0 || text->rfind("https://", 0) == 0)) {
      Fail(400, "Doküman adresi geçerli değil.");
    }
  }
  return value;
}

// The id is a registration id, the same value homework_students stores as registration_id.
struct Student {
  int64_t id;
  std::string name;
};

// `registration_ids`: the JSON text of {value, label} pairs, each a definite
// registration of the company.
std::vector<Student> ReadChosen(Db& db, int64_t company, const std::string& text) {
  // With exceptions switched off, malformed JSON yields a discarded value, which is not an array
  // and so gets the same 400 as an empty list.
  json pairs = json::parse(text, nullptr, false);
  if (!pairs.is_array() || pairs.empty()) Fail(400, "En az bir kayıt ID belirtmelisiniz.");
  std::vector<Student> out;
  std::set<int64_t> seen;
  for (const auto& pair : pairs) {
    auto id = pair.is_object() && pair.contains("value") ? AsId(pair["value"]) : std::nullopt;
    if (!id) Fail(400, "Kayıt ID listesi geçerli değil.");
    // A repeated id is skipped without an error; a second row for it would break the primary key
    // of homework_students.
    if (!seen.insert(*id).second) continue;
    auto s = db.Query(
        "SELECT name_lastname FROM registrations WHERE id = ? AND company_id = ? AND status = 'certain'",
        *id, company);
    if (!s.Step()) Fail(400, "Kayıt bulunamadı veya kesin kayıt değil (" + std::to_string(*id) + ").");
    // The name comes from the database, so the label the caller sent is never stored.
    out.push_back({*id, s.Text(0)});
  }
  return out;
}

// Counts only definite registrations in an active period. The result may be empty, and Create then
// stores a homework without recipients.
std::vector<Student> BranchStudents(Db& db, int64_t company, int64_t branch) {
  std::vector<Student> out;
  auto s = db.Query(
      "SELECT r.id, r.name_lastname FROM registrations r JOIN periods p ON p.id = r.period_id"
      " WHERE r.company_id = ? AND r.class_branch_id = ? AND r.status = 'certain' AND p.is_active = 1 ORDER BY r.id",
      company, branch);
  while (s.Step()) out.push_back({s.Int(0), s.Text(1)});
  return out;
}

// --- notices ----------------------------------------------------------------

struct Contact {
  std::string token, phone, parent_phone, name;
  bool allowed;
};

// Without a stored permission the contact counts as allowed. For an unknown registration all texts
// are empty and allowed is false, so Notify has nowhere to send.
Contact ContactOf(Db& db, int64_t registration) {
  auto s = db.Query(
      "SELECT coalesce(json_extract(terms, '$.push_token'), ''), phone, parent_phone, name_lastname,"
      " coalesce(json_extract(terms, '$.notification_permission'), 1) FROM registrations WHERE id = ?",
      registration);
  if (!s.Step()) return {};
  return {s.Text(0), s.Text(1), s.Text(2), s.Text(3), s.Int(4) != 0};
}

// A push token replaces the phones altogether: one push goes out and no SMS. Without a token, each
// non-empty number gets its own SMS.
void Notify(Outbox& outbox, const std::string& purpose, const std::string& to_token,
            const std::vector<std::string>& phones, const std::string& text) {
  if (!to_token.empty()) {
    outbox.Send({"push", to_token, purpose, "", text});
    return;
  }
  for (const auto& phone : phones) {
    if (!phone.empty()) outbox.Send({"sms", phone, purpose, "", text});
  }
}

// An empty lesson binds as NULL, which equals no id, so a homework whose lesson was deleted gets
// "-" too.
std::string LessonName(Db& db, std::optional<int64_t> lesson) {
  auto s = db.Query("SELECT name FROM lessons WHERE id = ?", lesson);
  return s.Step() ? s.Text(0) : std::string("-");
}

// Cuts by position, so it needs the form ReadDeadline returns: "2030-03-14 23:59:59" becomes
// "14.03.2030".
std::string ShownDay(const std::string& deadline) {
  return deadline.substr(8, 2) + "." + deadline.substr(5, 2) + "." + deadline.substr(0, 4);
}

// --- rows -------------------------------------------------------------------

constexpr const char* kColumns =
    "h.id, h.lessons_id, l.name, h.classes_id, c.name, h.classes_branch_id, b.name, h.individual,"
    " h.registration_ids, h.homework_details, h.homework_time, h.documents, h.company_id, h.created_at,"
    " h.updated_at, h.is_evaluated,"
    " (SELECT COUNT(*) FROM homework_students s WHERE s.homework_id = h.id),"
    " (SELECT COUNT(*) FROM homework_students s WHERE s.homework_id = h.id AND s.handed_in_at IS NOT NULL),"
    " (SELECT avg(CAST(s.homework_grade AS REAL)) FROM homework_students s"
    "   WHERE s.homework_id = h.id AND s.homework_grade <> '')";
// Left joins keep a homework in the lists after its lesson, class or branch has been deleted; the
// names are then null.
constexpr const char* kJoins =
    " FROM homeworks h LEFT JOIN lessons l ON l.id = h.lessons_id LEFT JOIN classes c ON c.id = h.classes_id"
    " LEFT JOIN class_branches b ON b.id = h.classes_branch_id";

json IdOrNull(Stmt& s, int col) { return s.IsNull(col) ? json(nullptr) : json(s.Int(col)); }
json Named(Stmt& s, int col) { return s.IsNull(col) ? json(nullptr) : json{{"name", s.Text(col)}}; }
// Parsing throws on malformed text, so these columns must hold what dump() wrote or NULL.
json JsonColumn(Stmt& s, int col) { return s.IsNull(col) ? json(nullptr) : json::parse(s.Text(col)); }

// Rounds to two decimals, halves away from zero: 66.666 becomes 6667.1 after scaling and adding
// 0.5, is cut to 6667 and gives 66.67.
double Rounded(double v) { return static_cast<double>(static_cast<int64_t>(v * 100 + (v < 0 ? -0.5 : 0.5))) / 100; }

// The share of recipients who handed something in: 2 of 3 gives 66.67. A homework without
// recipients gives 0 instead of dividing by zero.
double JoinPercentage(Stmt& s) {
  int64_t students = s.Int(16);
  return students == 0 ? 0.0 : Rounded(100.0 * static_cast<double>(s.Int(17)) / static_cast<double>(students));
}

// Reads columns 0 to 14 of kColumns by position; EvaluationRow and JoinPercentage read 15 to 18. A
// column inserted in the middle of kColumns shifts all of these numbers, so new ones belong at the
// end.
json Homework(Stmt& s) {
  json ids = JsonColumn(s, 8);
  json info = nullptr;
  // Individual homework shows its students' names joined by commas, taken from the labels saved at
  // creation, so a later change of name does not appear here. Branch homework gets null.
  if (s.Int(7) != 0) {
    std::string names;
    for (const auto& pair : ids) names += (names.empty() ? "" : ", ") + pair.value("label", std::string());
    info = {{"name_lastname", names}};
  }
  return {{"id", s.Int(0)},
          {"lessons_id", IdOrNull(s, 1)},
          {"lessons", Named(s, 2)},
          {"classes_id", IdOrNull(s, 3)},
          {"classes", Named(s, 4)},
          {"classes_branch_id", IdOrNull(s, 5)},
          {"classes_branch", Named(s, 6)},
          {"registration_info", info},
          {"registration_ids", ids},
          {"homework_details", s.Text(9)},
          {"homework_time", s.Text(10)},
          {"documents", JsonColumn(s, 11)},
          {"company_id", s.Int(12)},
          {"created_at", s.Text(13)},
          {"updated_at", s.Text(14)}};
}

json EvaluationRow(Stmt& s) {
  json row = Homework(s);
  row["join_percentage"] = JoinPercentage(s);
  row["is_evaluated"] = s.Int(15) != 0;
  // The average skips empty grades and is NULL when nobody has one, which is shown as 0.
  row["evaluated_average"] = s.IsNull(18) ? 0.0 : Rounded(s.Double(18));
  return row;
}

// --- routes -----------------------------------------------------------------

Response List(Context& ctx) {
  int64_t company = ctx.CompanyId();
  json page = PagedQuery(ctx.db(), ReadPaging(ctx), kColumns, std::string(kJoins) + " WHERE h.company_id = ?",
                         "h.id", Homework, company);
  page["totalHomeworks"] = page["totalPages"];  // the service's own field: the number of pages
  return Ok(page);
}

// Serves both the open and the closed list; `evaluated` picks the is_evaluated value to match.
Response EvaluationList(Context& ctx, bool evaluated) {
  int64_t company = ctx.CompanyId();
  auto classes = OptionalId(ctx, "classes"), branch = OptionalId(ctx, "classes_branch");
  auto start = OptionalText(ctx, "start_date").value_or(""), end = OptionalText(ctx, "end_date").value_or("");
  if ((!start.empty() && !IsDay(start)) || (!end.empty() && !IsDay(end))) Fail(400, "Tarih geçerli değil.");
  // Each filter is bound twice, once to see whether it was given and once to compare. A null id or
  // an empty date switches its condition off. Both dates are inclusive and meet just the day of
  // the deadline, so a homework due on the end date is still listed.
  std::string from = std::string(kJoins) +
                     " WHERE h.company_id = ? AND h.is_evaluated = ? AND (? IS NULL OR h.classes_id = ?)"
                     " AND (? IS NULL OR h.classes_branch_id = ?) AND (? = '' OR substr(h.homework_time, 1, 10) >= ?)"
                     " AND (? = '' OR substr(h.homework_time, 1, 10) <= ?)";
  return Ok(PagedQuery(ctx.db(), ReadPaging(ctx), kColumns, from, "h.id", EvaluationRow, company, evaluated ? 1 : 0,
                       classes, classes, branch, branch, start, start, end, end));
}

// Another company's homework looks the same as a missing one: both give null, and the caller
// decides how to answer.
json HomeworkInfo(Db& db, int64_t company, int64_t id) {
  auto s = db.Query(std::string("SELECT ") + kColumns + kJoins + " WHERE h.id = ? AND h.company_id = ?", id, company);
  return s.Step() ? EvaluationRow(s) : json(nullptr);
}

// Unlike JsonColumn, turns NULL into an empty array, so callers always get a list for a student.
json StudentDocuments(Stmt& s, int col) { return s.IsNull(col) ? json::array() : json::parse(s.Text(col)); }

Response Detail(Context& ctx) {
  int64_t company = ctx.CompanyId();
  int64_t id = RequireId(ctx, "id", "Ödev belirtin.");
  json info = HomeworkInfo(ctx.db(), company, id);
  // An unknown homework answers with an empty object here, whereas Students answers 404.
  if (info.is_null()) return Ok(json::object());
  json handins = json::array();
  // No company condition is needed in this query, because HomeworkInfo has already tied the id to
  // the company.
  auto s = ctx.db().Query(
      "SELECT r.id, r.name_lastname, s.handed_in_at, s.documents FROM homework_students s"
      " JOIN registrations r ON r.id = s.registration_id"
      " WHERE s.homework_id = ? AND s.handed_in_at IS NOT NULL ORDER BY s.handed_in_at, r.id",
      id);
  while (s.Step()) {
    handins.push_back({{"id", s.Int(0)},
                       {"user_info", {{"unique_id", std::to_string(s.Int(0))}, {"name_lastname", s.Text(1)}}},
                       {"updated_at", s.Text(2)},
                       {"documents", StudentDocuments(s, 3)}});
  }
  return Ok({{"id", id}, {"homework_info", info}, {"evaluation_info", handins}});
}

// Every student the homework reached, whatever paging the caller sends: the
// grading page grades a whole branch at once.
Response Students(Context& ctx) {
  int64_t company = ctx.CompanyId();
  int64_t id = RequireId(ctx, "id", "Ödev belirtin.");
  json info = HomeworkInfo(ctx.db(), company, id);
  // This check also guards the query below, which selects by homework id alone.
  if (info.is_null()) Fail(404, kNotFound);
  json students = json::array();
  auto s = ctx.db().Query(
      "SELECT r.id, r.name_lastname, s.documents FROM homework_students s"
      " JOIN registrations r ON r.id = s.registration_id WHERE s.homework_id = ? ORDER BY r.id",
      id);
  while (s.Step()) {
    students.push_back({{"id", s.Int(0)}, {"unique_id", std::to_string(s.Int(0))}, {"name_lastname", s.Text(1)},
                        {"documents", StudentDocuments(s, 2)}});
  }
  return Ok({{"students", students}, {"homework_info", info}});
}

Response Create(Context& ctx) {
  auto parts = ReadMultipartBody(ctx);
  json f = TextFields(parts);
  // The body is multipart, so the company is checked against the form's own fields, and the
  // session's company is used from here on.
  RequireCompany(ctx, f);
  int64_t company = ctx.who().company_id;
  bool individual = Truthy(f, "individual_assignment");
  Placement p{FieldId(f, "lessons_id"), FieldId(f, "classes_id"), FieldId(f, "classes_branch_id")};
  // Individual homework may leave out class and branch, since its recipients come from
  // registration_ids. Branch homework needs both, and *p.branch below relies on this check.
  if (!individual && !p.class_id) Fail(400, "Sınıf belirtin.");
  if (!individual && !p.branch) Fail(400, "Şube belirtin.");
  std::string details = ReadDetails(FieldText(f, "homework_details"));
  std::string deadline = ReadDeadline(ctx, FieldText(f, "homework_time"));
  auto files = DocumentFiles(parts, "Ödev dokümanı PDF veya Word dosyası olmalıdır");

  // Input that needs no database is checked before the transaction opens. Ownership, recipients
  // and the inserts share it, so a homework is never committed without its recipients.
  Tx tx(ctx.db());
  CheckPlacement(ctx.db(), company, p);
  json pairs = json::array();
  std::vector<Student> students;
  if (individual) {
    students = ReadChosen(ctx.db(), company, FieldText(f, "registration_ids"));
    for (const auto& st : students) pairs.push_back({{"value", st.id}, {"label", st.name}});
  } else {
    students = BranchStudents(ctx.db(), company, *p.branch);
  }
  // Files are stored after the placement and the recipients have passed, so a request refused on
  // those grounds uploads nothing.
  json documents = files.empty() ? json(nullptr) : Addresses(StoreUploads(ctx, files));
  std::string now = Now(ctx);
  // For branch homework registration_ids is stored as "[]".
  ctx.db().Run(
      "INSERT INTO homeworks(company_id, lessons_id, classes_id, classes_branch_id, individual, registration_ids,"
      " homework_details, homework_time, documents, created_at, updated_at) VALUES(?,?,?,?,?,?,?,?,?,?,?)",
      company, p.lesson, p.class_id, p.branch, individual ? 1 : 0, pairs.dump(), details, deadline,
      documents.is_null() ? std::nullopt : std::optional<std::string>(documents.dump()), now, now);
  int64_t id = ctx.db().LastInsertId();
  // The recipients are fixed now: a student who joins the branch later does not get this homework.
  for (const auto& st : students) {
    ctx.db().Run("INSERT INTO homework_students(homework_id, registration_id) VALUES(?, ?)", id, st.id);
  }
  tx.Commit();

  // Notices follow the commit, so a creation that fails sends none.
  std::string text = LessonName(ctx.db(), p.lesson) + " dersinden yeni ödeviniz var. Son teslim tarihi: " +
                     ShownDay(deadline) + ".";
  for (const auto& st : students) {
    Contact c = ContactOf(ctx.db(), st.id);
    // The notification permission is consulted for branch homework; individually chosen students
    // are notified regardless of it.
    if (!individual && !c.allowed) continue;
    Notify(ctx.outbox(), "homework", c.token, {c.phone, c.parent_phone}, c.name + ": " + text);
  }
  return Ok({{"id", id}});
}

// Changes the homework's own row and leaves individual, registration_ids and homework_students
// alone, so a new branch does not change who received it. Class and branch are required here for
// individual homework as well.
Response Update(Context& ctx) {
  int64_t company = ctx.CompanyId();
  int64_t id = RequireId(ctx, "id", "Ödev belirtin.");
  Placement p{OptionalId(ctx, "lessons_id"), OptionalId(ctx, "classes_id"), OptionalId(ctx, "classes_branch_id")};
  if (!p.class_id) Fail(400, "Sınıf belirtin.");
  if (!p.branch) Fail(400, "Şube belirtin.");
  std::string details = ReadDetails(OptionalText(ctx, "homework_details").value_or(""));
  // The deadline goes through the same check as in Create, so editing a homework whose day has
  // passed requires a new date.
  std::string deadline = ReadDeadline(ctx, Trim(OptionalText(ctx, "homework_time").value_or("")));
  json documents = ReadDocuments(ctx.Field("documents"));
  Tx tx(ctx.db());
  // Ownership has to be settled first, because the UPDATE below matches on the id alone.
  RequireOwn(ctx.db(), "homeworks", id, company, kNotFound);
  CheckPlacement(ctx.db(), company, p);
  ctx.db().Run(
      "UPDATE homeworks SET lessons_id = ?, classes_id = ?, classes_branch_id = ?, homework_details = ?,"
      " homework_time = ?, documents = ?, updated_at = ? WHERE id = ?",
      p.lesson, p.class_id, p.branch, details, deadline,
      documents.is_null() ? std::nullopt : std::optional<std::string>(documents.dump()), Now(ctx), id);
  tx.Commit();
  return Ok();
}

// Stores the files and returns their addresses without touching any homework. Update attaches them
// when the caller sends them in its documents list.
Response UploadDocuments(Context& ctx) {
  auto parts = ReadMultipartBody(ctx);
  RequireCompany(ctx, TextFields(parts));
  auto files = DocumentFiles(parts, "Ödev dokümanı PDF veya Word dosyası olmalıdır");
  if (files.empty()) Fail(400, "Yüklenecek dosya bulunamadı.");
  return Ok(Addresses(StoreUploads(ctx, files)));
}

Response Delete(Context& ctx) {
  int64_t company = ctx.CompanyId();
  int64_t id = RequireId(ctx, "id", "Ödev belirtin.");
  Tx tx(ctx.db());
  RequireOwn(ctx.db(), "homeworks", id, company, kNotFound);
  // The recipients' rows, with their hand-ins and grades, go through the ON DELETE CASCADE of
  // homework_students.
  ctx.db().Run("DELETE FROM homeworks WHERE id = ?", id);
  tx.Commit();
  return Ok();
}

// A grade as typed: empty, or a signed decimal with at most 10 decimals.
bool IsGrade(const std::string& g) {
  if (g.empty()) return true;
  // The sign is stepped over, and the remaining characters are counted as digits before or after
  // the single dot or comma.
  size_t i = g[0] == '-' ? 1 : 0, digits = 0, decimals = 0;
  bool dot = false;
  for (; i < g.size(); ++i) {
    if (g[i] == '.' || g[i] == ',') {
      if (dot) return false;
      dot = true;
    } else if (g[i] >= '0' && g[i] <= '9') {
      ++(dot ? decimals : digits);
    } else {
      return false;
    }
  }
  // At least one and at most 12 digits must precede the separator, and a separator needs decimals
  // after it. "-12,50" passes with 2 digits and 2 decimals; "5.", ".5" and "-" do not.
  return digits > 0 && digits <= 12 && decimals <= 10 && !(dot && decimals == 0);
}

// One row to grade. `student` is the request's user_id, matched against registration_id.
struct Grade {
  int64_t student;
  std::string grade, explanation;
};

// Returns rows in the order sent, without looking for duplicates; Complete does that. An empty
// grade is valid and means the student gets just the explanation.
std::vector<Grade> ReadGrades(const json& data) {
  if (!data.is_array() || data.empty()) Fail(400, "Değerlendirilecek öğrenci bulunamadı.");
  std::vector<Grade> out;
  for (const auto& row : data) {
    auto student = row.is_object() && row.contains("user_id") ? AsId(row["user_id"]) : std::nullopt;
    if (!student) Fail(400, "Değerlendirme satırı geçerli değil.");
    std::string grade = row.contains("homework_grade") ? Trim(AsText(row["homework_grade"]).value_or("")) : "";
    if (!IsGrade(grade)) Fail(400, "Değerlendirme bir sayı olmalıdır (en fazla 10 ondalık).");
    // The stored form uses a dot because the average casts the text to REAL, and SQLite would read
    // "7,5" as 7.
    std::replace(grade.begin(), grade.end(), ',', '.');
    std::string explanation = row.contains("explanation") ? AsText(row["explanation"]).value_or("") : "";
    CheckLength(explanation, 0, 2000, "", "Açıklama en fazla 2000 karakter olabilir.");
    out.push_back({*student, grade, explanation});
  }
  return out;
}

// Closes a homework's evaluation once and for all: grades and the is_evaluated mark are committed
// together, then parents are notified if asked.
Response Complete(Context& ctx) {
  int64_t company = ctx.CompanyId();
  auto evaluator = OptionalId(ctx, "evaluator_id");
  if (!evaluator || *evaluator != ctx.who().user_id) Fail(403, "Değerlendiren kullanıcı oturumdaki kullanıcı olmalıdır.");
  std::vector<Grade> grades = ReadGrades(ctx.Field("data"));
  bool notify = OptionalBool(ctx, "notify", false);
  int64_t id = 0;
  {
    // The homework id is taken from the first row and applies to the whole list. ReadGrades has
    // already made sure that the list is not empty and that its rows are objects, so indexing and
    // contains() work here.
    auto first = ctx.Field("data")[0];
    auto hid = first.contains("homework_id") ? AsId(first["homework_id"]) : std::nullopt;
    if (!hid) Fail(400, "Ödev belirtin.");
    id = *hid;
  }
  Tx tx(ctx.db());
  RequireOwn(ctx.db(), "homeworks", id, company, kNotFound);
  {
    auto s = ctx.db().Query("SELECT is_evaluated, lessons_id FROM homeworks WHERE id = ?", id);
    // The row exists, as RequireOwn has just found it in the same transaction.
    s.Step();
    // Refused before any grade is written, so a second submission cannot replace the first one's
    // grades.
    if (s.Int(0) != 0) Fail(409, "Bu ödevin değerlendirmesi daha önce tamamlanmış.");
  }
  std::set<int64_t> seen;
  for (const auto& g : grades) {
    // A repeated student is an error here, unlike in ReadChosen, since the later row would
    // overwrite the earlier grade. Failing before the commit leaves none of the grades committed.
    if (!seen.insert(g.student).second) Fail(400, "Bir öğrenci birden fazla kez değerlendirilemez.");
    ctx.db().Run("UPDATE homework_students SET homework_grade = ?, explanation = ? WHERE homework_id = ? AND registration_id = ?",
                 g.grade, g.explanation, id, g.student);
    // SQLite counts matched rows even when their values stay the same, so zero means the student
    // has no row for this homework.
    if (ctx.db().Changes() == 0) Fail(400, "Öğrenci bu ödevin öğrencisi değil (" + std::to_string(g.student) + ").");
  }
  // The homework closes even if some recipients were not in the list; their grades stay NULL and
  // do not enter the average.
  ctx.db().Run("UPDATE homeworks SET is_evaluated = 1, updated_at = ? WHERE id = ?", Now(ctx), id);
  tx.Commit();

  if (notify) {
    std::string lesson;
    {
      auto s = ctx.db().Query("SELECT lessons_id FROM homeworks WHERE id = ?", id);
      s.Step();
      // The lesson may have been deleted since, and LessonName then supplies "-".
      lesson = LessonName(ctx.db(), s.IsNull(0) ? std::nullopt : std::optional<int64_t>(s.Int(0)));
    }
    for (const auto& g : grades) {
      Contact c = ContactOf(ctx.db(), g.student);
      // The grade sentence is left out when the grade is empty.
      std::string text = c.name + " adlı öğrencinin " + lesson + " ödevi değerlendirildi." +
                         (g.grade.empty() ? "" : " Not: " + g.grade + ".");
      // Without a push token the SMS goes to the parent alone, whereas Create also writes to the
      // student.
      Notify(ctx.outbox(), "homework-evaluation", c.token, {c.parent_phone}, text);
    }
  }
  return Ok();
}

// The panel's lookup asks without a company: the session's is meant.
Response Lessons(Context& ctx) {
  int64_t company = ctx.Field("company_id").is_null() ? ctx.who().company_id : ctx.CompanyId();
  json out = json::array();
  auto s = ctx.db().Query("SELECT id, name FROM lessons WHERE company_id = ? ORDER BY name, id", company);
  while (s.Step()) out.push_back({{"id", s.Int(0)}, {"name", s.Text(1)}});
  return Ok(out);
}

// Test aid standing in for the mobile application: a student hands in files.
Response HandIn(Context& ctx) {
  auto parts = ReadMultipartBody(ctx);
  json f = TextFields(parts);
  RequireCompany(ctx, f);
  auto id = FieldId(f, "homework_id"), student = FieldId(f, "registration_id");
  if (!id || !student) Fail(400, "Ödev ve öğrenci belirtin.");
  auto files = DocumentFiles(parts, "Ödev dokümanı PDF veya Word dosyası olmalıdır");
  if (files.empty()) Fail(400, "Yüklenecek dosya bulunamadı.");
  Tx tx(ctx.db());
  // Ties the homework to the session's company before the student is looked up by homework id.
  RequireOwn(ctx.db(), "homeworks", *id, ctx.who().company_id, kNotFound);
  {
    auto s = ctx.db().Query("SELECT 1 FROM homework_students WHERE homework_id = ? AND registration_id = ?", *id, *student);
    if (!s.Step()) Fail(400, "Öğrenci bu ödevin öğrencisi değil.");
  }
  // Handing in again replaces the earlier documents and time, since the row holds one set. The
  // files are stored after the recipient check, so a student without this homework uploads
  // nothing.
  json documents = Addresses(StoreUploads(ctx, files));
  ctx.db().Run("UPDATE homework_students SET documents = ?, handed_in_at = ? WHERE homework_id = ? AND registration_id = ?",
               documents.dump(), Now(ctx), *id, *student);
  tx.Commit();
  return Ok(documents);
}

// Each panel route asks for its own role, with viewing, editing and evaluation kept apart; the
// hand-in route asks only for a signed-in user.
void Routes(Registrar& r) {
  r.api.Get("/homeworks/list", List, Needs("ROLE_HOMEWORKS"));
  r.api.Get("/homeworks/list/open", [](Context& c) { return EvaluationList(c, false); },
            Needs("ROLE_HOMEWORKS_EVALUATION"));
  r.api.Get("/homeworks/list/closed", [](Context& c) { return EvaluationList(c, true); },
            Needs("ROLE_HOMEWORKS_EVALUATION"));
  r.api.Get("/homeworks/detail/open", Detail, Needs("ROLE_HOMEWORKS"));
  r.api.Get("/homeworks/list/students", Students, Needs("ROLE_HOMEWORKS"));
  r.api.Get("/homeworks/lessons", Lessons, Needs("ROLE_HOMEWORKS"));
  r.api.Post("/homeworks/create", Create, Needs("ROLE_HOMEWORKS_CREATE"));
  r.api.Post("/homeworks/update", Update, Needs("ROLE_HOMEWORKS_EDIT"));
  r.api.Post("/homeworks/documents/update", UploadDocuments, Needs("ROLE_HOMEWORKS_EDIT"));
  r.api.Post("/homeworks/delete", Delete, Needs("ROLE_HOMEWORKS_DELETE"));
  r.api.Post("/homeworks/evaluate/complete", Complete, Needs("ROLE_HOMEWORKS_EVALUATION_EDIT"));
  r.api.Post("/sandbox/homeworks/hand-in", HandIn, kSignedIn);
}

// --- demo -------------------------------------------------------------------

std::string DayAfter(Env& env, int64_t days) { return FormatTime(env.NowMillis() + days * 86400000).substr(0, 10); }

// Inserts straight into the tables, so no notices go out and the checks in Create do not apply,
// which is what allows a deadline in the past.
void SeedDemo(Db& db, Env& env, const DemoSeed& demo) {
  std::string now = Now(env);
  for (int64_t company : demo.company_ids) {
    auto lessons = db.Query("SELECT id FROM lessons WHERE company_id = ? ORDER BY id LIMIT 3", company);
    std::vector<int64_t> lesson_ids;
    while (lessons.Step()) lesson_ids.push_back(lessons.Int(0));
    auto b = db.Query(
        "SELECT b.id, b.classes_id FROM class_branches b WHERE b.company_id = ? AND EXISTS(SELECT 1 FROM"
        " registrations r WHERE r.class_id = b.classes_id AND r.status = 'certain') ORDER BY b.classes_id, b.id LIMIT 1",
        company);
    // The three demo homeworks each use a different lesson, so a company with fewer than three is
    // skipped, as is one without a branch whose class has definite registrations.
    if (lesson_ids.size() < 3 || !b.Step()) continue;
    int64_t branch = b.Int(0), class_id = b.Int(1);
    // The class's students sit in one branch, so its homework has several.
    db.Run("UPDATE registrations SET class_branch_id = ? WHERE company_id = ? AND class_id = ? AND status = 'certain'",
           branch, company, class_id);
    // BranchStudents also requires an active period, so it may return fewer students than were
    // just moved. The individual homework below takes the first two, hence the minimum.
    auto students = BranchStudents(db, company, branch);
    if (students.size() < 2) continue;
    // The first student uses the mobile application.
    db.Run("UPDATE registrations SET terms = json_set(terms, '$.push_token', ?) WHERE id = ?",
           "demo-push-" + std::to_string(students[0].id), students[0].id);
    struct Demo {
      int64_t lesson;
      bool individual, evaluated;
      int64_t days;
      const char* details;
    };
    // `days` counts from today: two homeworks are still open, and the third ended five days ago
    // and is already evaluated.
    const Demo demos[] = {
        {lesson_ids[0], false, false, 2, "<p>Ünite 3 sonundaki <strong>20 soruyu</strong> çözün.</p>"},
        {lesson_ids[1], true, false, 10, "<p>Okuduğunuz kitabın özetini yazın.</p>"},
        {lesson_ids[2], false, true, -5, "<p>Deney raporunu <em>PDF</em> olarak gönderin.</p>"},
    };
    for (const auto& d : demos) {
      json pairs = json::array();
      if (d.individual) {
        for (size_t i = 0; i < 2; ++i) pairs.push_back({{"value", students[i].id}, {"label", students[i].name}});
      }
      db.Run(
          "INSERT INTO homeworks(company_id, lessons_id, classes_id, classes_branch_id, individual, registration_ids,"
          " homework_details, homework_time, documents, is_evaluated, created_at, updated_at)"
          " VALUES(?,?,?,?,?,?,?,?,NULL,?,?,?)",
          company, d.lesson, d.individual ? std::nullopt : std::optional<int64_t>(class_id),
          d.individual ? std::nullopt : std::optional<int64_t>(branch), d.individual ? 1 : 0, pairs.dump(),
          EscapeAngles(d.details), DayAfter(env, d.days) + " 23:59:59", d.evaluated ? 1 : 0, now, now);
      int64_t id = db.LastInsertId();
      // Must match the pairs stored above: individual homework has exactly the two chosen
      // students, the others the whole branch.
      size_t count = d.individual ? 2 : students.size();
      for (size_t i = 0; i < count; ++i) {
        // Every other student has handed in, starting with the first: with three students that is
        // two, shown as 66.67 percent.
        bool handed = i % 2 == 0;
        // The evaluated homework gets grades from 70 to 90 in steps of 5, repeating after five
        // students; three students get 70, 75 and 80, an average of 75.
        db.Run(
            "INSERT INTO homework_students(homework_id, registration_id, documents, handed_in_at, homework_grade,"
            " explanation) VALUES(?,?,?,?,?,?)",
            id, students[i].id, handed ? std::optional<std::string>("[]") : std::nullopt,
            handed ? std::optional<std::string>(now) : std::nullopt,
            d.evaluated ? std::optional<std::string>(std::to_string(70 + 5 * static_cast<int>(i % 5))) : std::nullopt,
            d.evaluated ? std::optional<std::string>("Teşekkürler.") : std::nullopt);
      }
    }
  }
}

}  // namespace

// Without `extern` a const object at namespace scope has internal linkage, and other source files
// could not refer to it.
extern const Module homeworks_module = {"homeworks", Migrate, Routes, SeedDemo};

}  // namespace tarvona

// What the registration detail page keeps beside the registration: notes,
// participation days, lesson packages (specialised academies only) and the
// move of a student to another branch of the institution. Days and packages
// are the roll call's own tables, so what is saved here is what it counts.
#include <algorithm>
#include <cmath>
#include <set>

#include "module.h"
#include "modules/movement_book.h"
#include "paging.h"
#include "text.h"
#include "validate.h"

namespace tarvona {
namespace {

// lesson_credit_packages and its index columns must exist before this runs, since it is extended
// here and not created. Notes carry a company_id of their own beside the registration, which
// SaveBranchChange has to keep in step.
void Migrate(Db& db) {
  db.Exec(R"sql(
CREATE TABLE IF NOT EXISTS registration_notes(
  id INTEGER PRIMARY KEY,
  company_id INTEGER NOT NULL REFERENCES companies(id),
  registration_id INTEGER NOT NULL REFERENCES registrations(id) ON DELETE CASCADE,
  note TEXT NOT NULL,
  created_at TEXT NOT NULL, updated_at TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS registration_notes_student ON registration_notes(registration_id, id);
CREATE INDEX IF NOT EXISTS lesson_credit_packages_student ON lesson_credit_packages(registration_id, id);
)sql");
  // SQLite accepts a new NOT NULL column only with a non-null default. Packages stored before the
  // columns existed get empty texts and a price of 0.
  db.AddColumn("lesson_credit_packages", "name", "TEXT NOT NULL DEFAULT ''");
  db.AddColumn("lesson_credit_packages", "description", "TEXT NOT NULL DEFAULT ''");
  db.AddColumn("lesson_credit_packages", "price_kurus", "INTEGER NOT NULL DEFAULT 0");
  db.AddColumn("lesson_credit_packages", "start_date", "TEXT NOT NULL DEFAULT ''");
  db.AddColumn("lesson_credit_packages", "end_date", "TEXT NOT NULL DEFAULT ''");
  db.AddColumn("lesson_credit_packages", "created_at", "TEXT NOT NULL DEFAULT ''");
}

constexpr const char* kNoStudent = "Öğrenci bulunamadı.";

// Returns the id only after the registration is found to belong to the company. Later statements
// rely on this, as several of them filter by the student alone. The writing handlers call it
// inside their transaction, so the check and the write belong together.
int64_t RequireStudent(Context& ctx, int64_t company) {
  int64_t student = RequireId(ctx, "student_id", "Öğrenci bilgisi eksik (student_id).");
  RequireOwn(ctx.db(), "registrations", student, company, kNoStudent);
  return student;
}

// --- notes -------------------------------------------------------------------

json NoteRow(Stmt& s) {
  // Positions follow the SELECT in ListNotes; the registration's id goes out under the name
  // registration_application_id.
  return json{{"id", s.Int(0)},         {"note", s.Text(1)},         {"registration_application_id", s.Int(2)},
              {"created_at", s.Text(3)}, {"updated_at", s.Text(4)}};
}

Response ListNotes(Context& ctx) {
  int64_t company = ctx.CompanyId();
  int64_t student = RequireStudent(ctx, company);
  auto s = ctx.db().Query(
      "SELECT id, note, registration_id, created_at, updated_at FROM registration_notes"
      " WHERE company_id = ? AND registration_id = ? ORDER BY id DESC",
      company, student);
  json out = json::array();
  while (s.Step()) out.push_back(NoteRow(s));
  return Ok(out);
}

// A note of nothing but white space is refused, yet the text is returned untrimmed, so leading
// spaces and line breaks are stored as OptionalText gives them. After the first check, the upper
// limit is the one that matters in CheckLength.
std::string RequireNote(Context& ctx) {
  std::string note = OptionalText(ctx, "note").value_or("");
  if (Trim(note).empty()) Fail(400, "Not yazın.");
  CheckLength(note, 1, 5000, "Not yazın.", "Not en fazla 5000 karakter olabilir.");
  return note;
}

// Matches the note, company and student in a single query, so another student's note gets the same
// 404 as one that does not exist. UpdateNote and DeleteNote depend on it, because their statements
// name the note by id alone.
int64_t RequireOwnNote(Context& ctx, int64_t company, int64_t student) {
  int64_t id = RequireId(ctx, "id", "Not bilgisi eksik (id).");
  if (!ctx.db().Query("SELECT 1 FROM registration_notes WHERE id = ? AND company_id = ? AND registration_id = ?", id,
                      company, student).Step()) {
    Fail(404, "Not bulunamadı.");
  }
  return id;
}

Response CreateNote(Context& ctx) {
  int64_t company = ctx.CompanyId();
  Tx tx(ctx.db());
  int64_t student = RequireStudent(ctx, company);
  std::string note = RequireNote(ctx), now = Now(ctx);
  ctx.db().Run("INSERT INTO registration_notes(company_id, registration_id, note, created_at, updated_at) VALUES(?,?,?,?,?)",
               company, student, note, now, now);
  tx.Commit();
  return Ok();
}

Response UpdateNote(Context& ctx) {
  int64_t company = ctx.CompanyId();
  Tx tx(ctx.db());
  int64_t student = RequireStudent(ctx, company);
  int64_t id = RequireOwnNote(ctx, company, student);
  // The note is checked while the arguments are evaluated, so a blank one fails before the UPDATE
  // runs and the transaction is not committed.
  ctx.db().Run("UPDATE registration_notes SET note = ?, updated_at = ? WHERE id = ?", RequireNote(ctx), Now(ctx), id);
  tx.Commit();
  return Ok();
}

Response DeleteNote(Context& ctx) {
  int64_t company = ctx.CompanyId();
  Tx tx(ctx.db());
  int64_t student = RequireStudent(ctx, company);
  ctx.db().Run("DELETE FROM registration_notes WHERE id = ?", RequireOwnNote(ctx, company, student));
  tx.Commit();
  return Ok();
}

// --- participation days --------------------------------------------------------

Response ListDays(Context& ctx) {
  int64_t company = ctx.CompanyId();
  int64_t student = RequireStudent(ctx, company);
  auto s = ctx.db().Query("SELECT day FROM registration_participation_days WHERE registration_id = ? ORDER BY day", student);
  json days = json::array();
  while (s.Step()) days.push_back(s.Int(0));
  // A student without stored days yields an empty list, not an entry with empty days. With days 2
  // and 4 stored, the list holds one entry whose days are 2 and 4, and id and student_id both
  // carry the student's id.
  if (days.empty()) return Ok(json::array());
  return Ok(json::array({{{"id", student}, {"student_id", student}, {"days", days}}}));
}

// Replaces the student's days; an empty list means every day, as the roll call reads it.
Response SaveDays(Context& ctx) {
  int64_t company = ctx.CompanyId();
  const json& sent = ctx.Field("days");
  if (!sent.is_array()) Fail(400, "Katılım günleri bir liste olmalıdır.");
  // The set drops duplicates and sorts: a request with 4, 2, 4 stores one row for 2 and one for 4.
  std::set<int64_t> days;
  for (const auto& value : sent) {
    // AsId may give no value, so that is tested before the range looks inside it.
    auto day = AsId(value);
    if (!day || *day < 1 || *day > 7) Fail(400, "Katılım günleri 1 ile 7 arasında olmalıdır.");
    days.insert(*day);
  }
  // The whole list is checked before the transaction opens. Delete and inserts are then committed
  // together, so the old days are not lost if an insert fails; for an empty list, the delete is
  // the whole change.
  Tx tx(ctx.db());
  int64_t student = RequireStudent(ctx, company);
  ctx.db().Run("DELETE FROM registration_participation_days WHERE registration_id = ?", student);
  for (int64_t day : days) {
    ctx.db().Run("INSERT INTO registration_participation_days(registration_id, day) VALUES(?,?)", student, day);
  }
  tx.Commit();
  return Ok();
}

// --- packages --------------------------------------------------------------------

void RequireAcademy(Context& ctx, int64_t company) {
  // A missing company and one without the flag both end in 409. The four package handlers call
  // this first in their database work, so once a branch loses the flag its packages can be neither
  // listed nor changed here, though the rows remain.
  auto s = ctx.db().Query("SELECT is_specialized_academy FROM companies WHERE id = ?", company);
  if (!s.Step() || s.Int(0) == 0) Fail(409, "Paketler yalnızca uzman akademi şubelerinde kullanılabilir.");
}

// PackageRow reads these columns by position, from 0 for k.id to 9 for k.created_at; change the
// two together.
constexpr const char* kPackageColumns =
    "k.id, k.registration_id, k.name, k.description, k.lessons, k.price_kurus, k.start_date, k.end_date, k.is_active,"
    " k.created_at";
// A package has no company in these queries; it is reached through its registration, so it follows
// the student to another branch without being touched. The placeholders take company first, then
// student. The text must end inside its WHERE clause, since RequireOwnPackage appends one more
// condition to it.
constexpr const char* kPackageFrom =
    " FROM lesson_credit_packages k JOIN registrations r ON r.id = k.registration_id"
    " WHERE r.company_id = ? AND k.registration_id = ?";

json PackageRow(Stmt& s) {
  int64_t lessons = s.Int(4), kurus = s.Int(5);
  json per_lesson = nullptr;
  // The price per lesson is rounded to a whole kuruş: 10000 over 3 lessons gives 3333, and 1200000
  // over 24 gives 50000. With 0 lessons the division is skipped and the field stays null.
  if (lessons > 0) per_lesson = KurusJson(static_cast<int64_t>(std::llround(static_cast<double>(kurus) / lessons)));
  return json{{"id", s.Int(0)},          {"student_id", s.Int(1)},     {"name", s.Text(2)},
              {"description", s.Text(3)}, {"lesson_count", lessons},    {"price", KurusJson(kurus)},
              {"price_per_lesson", per_lesson},
              {"start_date", s.Text(6)},  {"end_date", s.Text(7)},      {"is_active", s.Int(8) != 0},
              {"created_at", s.Text(9)}};
}

Response ListPackages(Context& ctx) {
  int64_t company = ctx.CompanyId();
  RequireAcademy(ctx, company);
  int64_t student = RequireStudent(ctx, company);
  Paging paging = ReadPaging(ctx);
  return Ok(PagedQuery(ctx.db(), paging, kPackageColumns, kPackageFrom, "k.id", PackageRow, company, student));
}

// The checked values of a package request, filled by ReadPackage and bound by CreatePackage and
// UpdatePackage. The price is kept as a whole number of kuruş, so no fraction is stored.
struct PackageFields {
  std::string name, description, start, end;
  int64_t lessons = 0, kurus = 0;
  bool active = true;
};

int64_t RequireLessons(const Context& ctx) {
  const json& value = ctx.Field("lesson_count");
  // Null and blank text are caught before AsId, so an empty field is reported as missing and not
  // as a malformed number.
  if (value.is_null() || (value.is_string() && Trim(value.get<std::string>()).empty())) Fail(400, "Ders hakkı gereklidir.");
  auto lessons = AsId(value);
  if (!lessons) Fail(400, "Ders hakkı tam sayı olmalıdır.");
  // Accepts 1 to 100000, both included. The lower bound also keeps PackageRow from meeting a
  // package with 0 lessons that was saved through this form.
  if (*lessons < 1) Fail(400, "Ders hakkı en az 1 olmalıdır.");
  if (*lessons > 100000) Fail(400, "Ders hakkı çok büyük.");
  return *lessons;
}

int64_t RequirePrice(const Context& ctx) {
  const json& value = ctx.Field("price");
  if (value.is_null() || (value.is_string() && Trim(value.get<std::string>()).empty())) Fail(400, "Paket ücreti gereklidir.");
  // Tested ahead of ParseKurus so that a negative price gets its own message, whether sent as the
  // number -5 or the text "-5". The first character can be read because blank text has already
  // failed above.
  if ((value.is_number() && value.get<double>() < 0) || (value.is_string() && Trim(value.get<std::string>())[0] == '-')) {
    Fail(400, "Paket ücreti negatif olamaz.");
  }
  auto kurus = ParseKurus(value);
  if (!kurus) Fail(400, "Paket ücreti en fazla iki ondalık basamaklı bir tutar olmalıdır.");
  return *kurus;
}

// Fields are checked in a fixed order and the first bad one decides the message. Both callers run
// this before opening their transaction, so a bad field is reported ahead of a wrong branch, an
// unknown student or an unknown package.
PackageFields ReadPackage(const Context& ctx) {
  PackageFields f;
  f.name = Trim(OptionalText(ctx, "name").value_or(""));
  if (f.name.empty()) Fail(400, "Paket adı gereklidir.");
  // Measures the trimmed name, so padding does not help a one-letter name to reach the minimum of
  // 2.
  CheckLength(f.name, 2, 150, "Paket adı en az 2 karakter olmalıdır.", "Paket adı en fazla 150 karakter olabilir.");
  f.description = OptionalText(ctx, "description").value_or("");
  CheckLength(f.description, 0, 2000, "", "Açıklama en fazla 2000 karakter olabilir.");
  f.lessons = RequireLessons(ctx);
  f.kurus = RequirePrice(ctx);
  f.start = RequireDay(ctx, "start_date", "Başlangıç tarihi gereklidir.");
  f.end = RequireDay(ctx, "end_date", "Bitiş tarihi gereklidir.");
  // Days are compared as text, which matches calendar order as long as RequireDay returns them
  // year first and with fixed width. Equal days pass, so a package may start and end on the same
  // day.
  if (f.end < f.start) Fail(400, "Bitiş tarihi başlangıç tarihinden sonra olmalıdır.");
  f.active = OptionalBool(ctx, "is_active", true);
  return f;
}

Response CreatePackage(Context& ctx) {
  int64_t company = ctx.CompanyId();
  PackageFields f = ReadPackage(ctx);
  Tx tx(ctx.db());
  RequireAcademy(ctx, company);
  int64_t student = RequireStudent(ctx, company);
  ctx.db().Run(
      "INSERT INTO lesson_credit_packages(registration_id, lessons, is_active, name, description, price_kurus,"
      " start_date, end_date, created_at) VALUES(?,?,?,?,?,?,?,?,?)",
      student, f.lessons, f.active, f.name, f.description, f.kurus, f.start, f.end, Now(ctx));
  tx.Commit();
  return Ok({{"id", ctx.db().LastInsertId()}});
}

// Extends the listing's own join with the package id, so a package is found only through the given
// student of the given company; the id is bound last because its condition is appended last.
int64_t RequireOwnPackage(Context& ctx, int64_t company, int64_t student) {
  int64_t id = RequireId(ctx, "id", "Paket bilgisi eksik (id).");
  if (!ctx.db().Query(std::string("SELECT 1") + kPackageFrom + " AND k.id = ?", company, student, id).Step()) {
    Fail(404, "Paket bulunamadı.");
  }
  return id;
}

Response UpdatePackage(Context& ctx) {
  int64_t company = ctx.CompanyId();
  PackageFields f = ReadPackage(ctx);
  Tx tx(ctx.db());
  RequireAcademy(ctx, company);
  int64_t student = RequireStudent(ctx, company);
  int64_t id = RequireOwnPackage(ctx, company, student);
  // registration_id and created_at are left out, so an edit can neither hand the package to
  // another student nor change when it was created. The WHERE needs just the id because
  // RequireOwnPackage has already tied it to the student.
  ctx.db().Run(
      "UPDATE lesson_credit_packages SET lessons = ?, is_active = ?, name = ?, description = ?, price_kurus = ?,"
      " start_date = ?, end_date = ? WHERE id = ?",
      f.lessons, f.active, f.name, f.description, f.kurus, f.start, f.end, id);
  tx.Commit();
  return Ok();
}

Response DeletePackage(Context& ctx) {
  int64_t company = ctx.CompanyId();
  Tx tx(ctx.db());
  RequireAcademy(ctx, company);
  int64_t student = RequireStudent(ctx, company);
  ctx.db().Run("DELETE FROM lesson_credit_packages WHERE id = ?", RequireOwnPackage(ctx, company, student));
  tx.Commit();
  return Ok();
}

// --- branch change ---------------------------------------------------------------

constexpr const char* kNotYourBranch = "Bu şubeye erişiminiz bulunmuyor.";

// True when the user is linked to the branch, the branch belongs to the user's institution and it
// is not marked as deleted. If one of these does not hold, no row comes back and the answer is
// false.
bool HoldsBranch(Context& ctx, int64_t branch) {
  return ctx.db()
      .Query("SELECT 1 FROM user_companies uc JOIN companies c ON c.id = uc.company_id"
             " WHERE uc.user_id = ? AND c.id = ? AND c.institution_id = ? AND c.deleted_at IS NULL",
             ctx.who().user_id, branch, ctx.who().institution_id)
      .Step();
}

Response ChangeBranches(Context& ctx) {
  ctx.CompanyId();
  // Applies the same conditions as HoldsBranch, so a branch offered here is accepted by
  // SaveBranchChange unless the data changes in between. The student's current branch is not
  // filtered out.
  auto s = ctx.db().Query(
      "SELECT c.id, c.company_name FROM user_companies uc JOIN companies c ON c.id = uc.company_id"
      " WHERE uc.user_id = ? AND c.institution_id = ? AND c.deleted_at IS NULL ORDER BY c.id",
      ctx.who().user_id, ctx.who().institution_id);
  json out = json::array();
  while (s.Step()) out.push_back({{"id", s.Int(0)}, {"company_name", s.Text(1)}});
  return Ok(out);
}

// The lists of a chosen branch name it twice (`branch_id` and `company_id`);
// they are read only for a branch the user holds.
int64_t ChosenBranch(Context& ctx) {
  int64_t branch = RequireId(ctx, "branch_id", "Lütfen şube seçin.");
  int64_t named = RequireId(ctx, "company_id", "Lütfen şube seçin.");
  if (named != branch || !HoldsBranch(ctx, branch)) Fail(403, kNotYourBranch);
  return branch;
}

// Rows `{id, name}` and a third column under `extra` (`is_active` as a boolean).
Response Listing(Context& ctx, const char* sql, const char* extra = nullptr) {
  // ChosenBranch runs while the arguments are evaluated, so a refused branch fails before the
  // query does. The SQL must have one placeholder, for the company, and return id and name as its
  // first two columns, plus a third when extra is given.
  auto s = ctx.db().Query(sql, ChosenBranch(ctx));
  json out = json::array();
  while (s.Step()) {
    json row{{"id", s.Int(0)}, {"name", s.Text(1)}};
    // extra serves as the JSON key and also decides the type: is_active turns 0 or 1 into false or
    // true, while classes_id stays a number.
    if (extra) row[extra] = std::string_view(extra) == "is_active" ? json(s.Int(2) != 0) : json(s.Int(2));
    out.push_back(std::move(row));
  }
  return Ok(out);
}

Response BranchClasses(Context& ctx) {
  return Listing(ctx, "SELECT id, name FROM classes WHERE company_id = ? ORDER BY name, id");
}
// Sends classes_id with each row so that it can be matched to its class, the same pairing that
// SaveBranchChange insists on. Sorting by class name first keeps the rows of a class together.
Response BranchClassBranches(Context& ctx) {
  return Listing(ctx,
                 "SELECT b.id, b.name, b.classes_id FROM class_branches b JOIN classes c ON c.id = b.classes_id"
                 " WHERE b.company_id = ? ORDER BY c.name, b.name, b.id",
                 "classes_id");
}
Response BranchPeriods(Context& ctx) {
  return Listing(ctx, "SELECT id, name, is_active FROM periods WHERE company_id = ? ORDER BY id DESC", "is_active");
}

// A placeholder cannot stand for a table name, so the name is joined into the SQL text. It must
// therefore be a constant from the code, as in both calls below, and not a value from the request.
bool InCompany(Db& db, const char* table, int64_t id, int64_t company) {
  return db.Query(std::string("SELECT 1 FROM ") + table + " WHERE id = ? AND company_id = ?", id, company).Step();
}

// Moves the student with what the detail page keeps of it; the old branch's
// lists no longer show it.
Response SaveBranchChange(Context& ctx) {
  int64_t company = ctx.CompanyId();
  // Two request fields have similar names: branch_id is the company the student moves to, while
  // branch is the section of the class, a row of class_branches.
  int64_t target = RequireId(ctx, "branch_id", "Kurum Şubesi zorunludur.");
  int64_t klass = RequireId(ctx, "class", "Sınıf zorunludur.");
  int64_t class_branch = RequireId(ctx, "branch", "Şube zorunludur.");
  int64_t period = RequireId(ctx, "period", "Dönem zorunludur.");
  Tx tx(ctx.db());
  // The student is looked up in the current company and the target among the user's branches, so
  // the move needs a claim to both ends. Every check comes before the first UPDATE.
  int64_t student = RequireStudent(ctx, company);
  if (!HoldsBranch(ctx, target)) Fail(403, kNotYourBranch);
  Db& db = ctx.db();
  if (!InCompany(db, "classes", klass, target)) Fail(422, "Seçilen sınıf bu kurum şubesine ait değil.");
  {
    // The section must belong to the target and also to the chosen class: with class 9 chosen, a
    // section whose classes_id is 7 fails although both belong to the target. The braces end the
    // statement before the writes begin.
    auto b = db.Query("SELECT classes_id FROM class_branches WHERE id = ? AND company_id = ?", class_branch, target);
    if (!b.Step()) Fail(422, "Seçilen şube bu kurum şubesine ait değil.");
    if (b.Int(0) != klass) Fail(422, "Seçilen şube seçilen sınıfa ait değil.");
  }
  if (!InCompany(db, "periods", period, target)) Fail(422, "Seçilen dönem bu kurum şubesine ait değil.");
  // Company, class, section and period change in one statement, so the registration does not point
  // at the new branch with the old one's class. Days and packages hang on the registration's id
  // and need no change of their own.
  db.Run("UPDATE registrations SET company_id = ?, class_id = ?, class_branch_id = ?, period_id = ?, updated_at = ?"
         " WHERE id = ?",
         target, klass, class_branch, period, Now(ctx), student);
  // ListNotes and RequireOwnNote filter by the note's own company_id, so without this step the
  // notes would no longer be found from the new branch.
  db.Run("UPDATE registration_notes SET company_id = ? WHERE registration_id = ?", target, student);
  tx.Commit();
  return Ok();
}

// The four lists that feed the branch change ask for the same role as the change itself, so
// whoever can save a move can also fill in its choices.
void Routes(Registrar& r) {
  r.api.Get("/registration/notes/list", ListNotes, Needs("ROLE_APPLICATIONS"));
  r.api.Post("/registration/notes/create", CreateNote, Needs("ROLE_APPLICATIONS_CREATE"));
  r.api.Post("/registration/notes/update", UpdateNote, Needs("ROLE_APPLICATIONS_EDIT"));
  r.api.Post("/registration/notes/delete", DeleteNote, Needs("ROLE_APPLICATIONS_DELETE"));
  r.api.Get("/registration/participation-days/list", ListDays, Needs("ROLE_APPLICATIONS"));
  r.api.Post("/registration/participation-days/create", SaveDays, Needs("ROLE_APPLICATIONS_EDIT"));
  r.api.Get("/registration/packages/list", ListPackages, Needs("ROLE_APPLICATIONS"));
  r.api.Post("/registration/packages/create", CreatePackage, Needs("ROLE_APPLICATIONS_CREATE"));
  r.api.Post("/registration/packages/update", UpdatePackage, Needs("ROLE_APPLICATIONS_CREATE"));
  r.api.Post("/registration/packages/delete", DeletePackage, Needs("ROLE_APPLICATIONS_DELETE"));
  r.api.Get("/branches/change/list", ChangeBranches, Needs("ROLE_APPLICATIONS_CREATE"));
  r.api.Get("/branches/class/list", BranchClasses, Needs("ROLE_APPLICATIONS_CREATE"));
  r.api.Get("/branches/branch/list", BranchClassBranches, Needs("ROLE_APPLICATIONS_CREATE"));
  r.api.Get("/branches/period/list", BranchPeriods, Needs("ROLE_APPLICATIONS_CREATE"));
  r.api.Post("/branches/change/update", SaveBranchChange, Needs("ROLE_APPLICATIONS_CREATE"));
}

// --- demo ------------------------------------------------------------------------

// A definite student outside the roll-call demo's branch, whose counts its tests know.
std::optional<int64_t> DemoStudent(Db& db, int64_t company) {
  // Skips students whose class section has an examination in this company, so those rows must be
  // seeded earlier for the filter to work. Ordering by id makes the choice repeatable; with no
  // match, SeedDemo passes over the branch.
  auto s = db.Query(
      "SELECT id FROM registrations WHERE company_id = ? AND status = 'certain' AND class_branch_id IS NOT NULL"
      " AND class_branch_id NOT IN (SELECT classes_branch_id FROM examinations WHERE company_id = ?) ORDER BY id LIMIT 1",
      company, company);
  return s.Step() ? std::optional<int64_t>(s.Int(0)) : std::nullopt;
}

// A day is 86400000 milliseconds, so -30 gives the date thirty days ago. The first ten characters
// of the formatted time are kept as the date.
std::string DayOffset(Env& env, int64_t days) { return FormatTime(env.NowMillis() + days * 86400000).substr(0, 10); }

// Notes and days for one definite student of each branch; Çankaya is a
// specialised academy and that student has packages.
void SeedDemo(Db& db, Env& env, const DemoSeed& demo) {
  static constexpr const char* kNotes[] = {
      "Veli ile görüşüldü; ikinci taksit ay sonunda ödenecek.",
      "Servis güzergâhı değişti.\nYeni durak: Moda Caddesi.",
      "Matematik etüdüne yönlendirildi."};
  std::string now = Now(env);
  for (size_t c = 0; c < demo.company_ids.size(); ++c) {
    int64_t company = demo.company_ids[c];
    auto student = DemoStudent(db, company);
    if (!student) continue;
    for (const char* note : kNotes) {
      db.Run("INSERT INTO registration_notes(company_id, registration_id, note, created_at, updated_at) VALUES(?,?,?,?,?)",
             company, *student, note, now, now);
    }
    // A day the student already has is left as it is, so earlier seeding of the same table does
    // not make this fail.
    for (int day : {2, 4}) {
      db.Run("INSERT OR IGNORE INTO registration_participation_days(registration_id, day) VALUES(?,?)", *student, day);
    }
    // Packages go to the second company in the seed list, so this depends on the order of
    // demo.company_ids.
    if (c != 1) continue;
    // Without the flag, RequireAcademy would answer 409 and the packages seeded below could not be
    // shown.
    db.Run("UPDATE companies SET is_specialized_academy = 1 WHERE id = ?", company);
    // from and to are offsets in days from the time of seeding, turned into dates by DayOffset, so
    // the demo does not age.
    struct Package {
      const char* name;
      const char* description;
      int64_t lessons, kurus;
      int64_t from, to;
      bool active;
    };
    // The first package runs from thirty days ago to sixty days ahead at 50000 kuruş a lesson; the
    // second ended ten days ago, is inactive and comes to 80000 a lesson.
    static constexpr Package kPackages[] = {
        {"Matematik Yoğun Kamp", "Hafta sonu grup dersleri", 24, 1200000, -30, 60, true},
        {"Fizik Birebir", "", 8, 640000, -90, -10, false}};
    for (const auto& p : kPackages) {
      db.Run("INSERT INTO lesson_credit_packages(registration_id, lessons, is_active, name, description, price_kurus,"
             " start_date, end_date, created_at) VALUES(?,?,?,?,?,?,?,?,?)",
             *student, p.lessons, p.active, p.name, p.description, p.kurus, DayOffset(env, p.from),
             DayOffset(env, p.to), now);
    }
  }
}

}  // namespace

extern const Module registration_detail_module = {"registration_detail", Migrate, Routes, SeedDemo};

}  // namespace tarvona

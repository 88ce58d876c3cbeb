// The teaching structure of a company: classes, their branches and lessons.
// The service names the company differently per list: `classes_id` for
// classes, `classes_branch_id` for class branches, `company_id` for lessons.
#include "module.h"
#include "text.h"
#include "validate.h"

namespace tarvona {
namespace {

// Branches refer to classes, and every table carries its own company_id, so ownership can be
// checked without a join. No name or shortcode is declared unique, so duplicates are accepted.
void Migrate(Db& db) {
  db.Exec(R"sql(
CREATE TABLE IF NOT EXISTS classes(
  id INTEGER PRIMARY KEY,
  company_id INTEGER NOT NULL REFERENCES companies(id),
  name TEXT NOT NULL,
  created_at TEXT NOT NULL, updated_at TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS classes_company ON classes(company_id);
CREATE TABLE IF NOT EXISTS class_branches(
  id INTEGER PRIMARY KEY,
  company_id INTEGER NOT NULL REFERENCES companies(id),
  classes_id INTEGER NOT NULL REFERENCES classes(id),
  name TEXT NOT NULL,
  created_at TEXT NOT NULL, updated_at TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS class_branches_company ON class_branches(company_id);
CREATE TABLE IF NOT EXISTS lessons(
  id INTEGER PRIMARY KEY,
  company_id INTEGER NOT NULL REFERENCES companies(id),
  shortcode TEXT NOT NULL,
  name TEXT NOT NULL,
  created_at TEXT NOT NULL, updated_at TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS lessons_company ON lessons(company_id);
)sql");
}

// The error texts spell this limit out as 100, so a new value means changing them as well.
constexpr size_t kNameMax = 100;
// Also written out as 15 in the message of ReadLesson.
constexpr size_t kShortcodeMax = 15;

// Shared by classes, branches and lessons, which differ only in their messages; the same text
// answers an absent name and one that is too short.
std::string ReadName(const Context& ctx, const std::string& missing, const std::string& too_long) {
  std::string name = RequireText(ctx, "name", missing);
  CheckLength(name, 1, kNameMax, missing, too_long);
  return name;
}

// --- classes ---------------------------------------------------------------

Response ListClasses(Context& ctx) {
  int64_t company = ctx.CompanyId();
  // An explicit array, so a company without classes answers [] and not null.
  json out = json::array();
  auto s = ctx.db().Query(
      "SELECT id, name, created_at, updated_at FROM classes WHERE company_id = ? ORDER BY id", company);
  while (s.Step()) {
    out.push_back({{"id", s.Int(0)}, {"name", s.Text(1)}, {"created_at", s.Text(2)}, {"updated_at", s.Text(3)}});
  }
  return Ok(out);
}

std::string ReadClassName(const Context& ctx) {
  return ReadName(ctx, "Sınıf adı belirtin.", "Sınıf adı en fazla 100 karakter olabilir.");
}

Response CreateClass(Context& ctx) {
  // In class requests classes_id carries the company, not a class. Branch requests use the same
  // field name for the class itself, so the two readings must not be mixed up.
  int64_t company = ctx.CompanyId("classes_id");
  std::string name = ReadClassName(ctx);
  std::string now = Now(ctx);
  Tx tx(ctx.db());
  ctx.db().Run("INSERT INTO classes(company_id, name, created_at, updated_at) VALUES(?,?,?,?)", company, name,
               now, now);
  // Read right after the insert, since a further insert on this connection would replace the
  // value.
  int64_t id = ctx.db().LastInsertId();
  tx.Commit();
  return Ok({{"id", id}});
}

Response UpdateClass(Context& ctx) {
  int64_t company = ctx.CompanyId("classes_id");
  int64_t id = RequireId(ctx, "id", "Sınıf bilgisi eksik (id).");
  std::string name = ReadClassName(ctx);
  Tx tx(ctx.db());
  // The UPDATE matches on id alone; this check confines it to the company's own classes and
  // answers for an unknown id.
  RequireOwn(ctx.db(), "classes", id, company, "Sınıf bulunamadı.");
  ctx.db().Run("UPDATE classes SET name = ?, updated_at = ? WHERE id = ?", name, Now(ctx), id);
  tx.Commit();
  return Ok({{"id", id}});
}

// Deletes row `id` of `table` in the company named by `company_field`, once
// `keep` (when given) has had its say.
Response DeleteRow(Context& ctx, const char* table, const char* company_field, const char* missing,
                   const char* not_found, void (*keep)(Db&, int64_t) = nullptr) {
  // The company comes from the field named by the caller, because each kind of row has its own
  // name for it.
  int64_t company = ctx.CompanyId(company_field);
  int64_t id = RequireId(ctx, "id", missing);
  Tx tx(ctx.db());
  RequireOwn(ctx.db(), table, id, company, not_found);
  // Runs after the ownership check, so a foreign id is answered as not found and learns nothing of
  // its branches. It runs inside the transaction, and a refusal through Fail leaves before the
  // delete and the commit.
  if (keep) keep(ctx.db(), id);
  // SQL parameters cannot stand for a table name, so it is joined into the text. Pass only
  // literals from the code, as the callers here do, and never request input.
  ctx.db().Run(std::string("DELETE FROM ") + table + " WHERE id = ?", id);
  tx.Commit();
  return Ok();
}

// Deleting a class would orphan its branches and whatever points at them.
void KeepClassWithBranches(Db& db, int64_t id) {
  // One branch is enough to refuse, so a single step of the query settles it.
  if (db.Query("SELECT 1 FROM class_branches WHERE classes_id = ?", id).Step()) {
    Fail(409, "Bu sınıfa bağlı şubeler bulunduğu için sınıf silinemez. Önce şubelerini silin.");
  }
}

// The only delete here that passes a keep check: a class has to be emptied of its branches first.
Response DeleteClass(Context& ctx) {
  return DeleteRow(ctx, "classes", "classes_id", "Sınıf bilgisi eksik (id).", "Sınıf bulunamadı.",
                   KeepClassWithBranches);
}

// --- class branches --------------------------------------------------------

Response ListBranches(Context& ctx) {
  int64_t company = ctx.CompanyId();
  json out = json::array();
  // The join supplies the class name for the nested "class" object, so a renamed class shows its
  // new name on its branches at once.
  auto s = ctx.db().Query(
      "SELECT b.id, b.name, b.classes_id, c.name, b.created_at, b.updated_at FROM class_branches b"
      " JOIN classes c ON c.id = b.classes_id WHERE b.company_id = ? ORDER BY b.id",
      company);
  while (s.Step()) {
    out.push_back({{"id", s.Int(0)},
                   {"name", s.Text(1)},
                   {"classes_id", s.Int(2)},
                   {"class", {{"id", s.Int(2)}, {"name", s.Text(3)}}},
                   {"created_at", s.Text(4)},
                   {"updated_at", s.Text(5)}});
  }
  return Ok(out);
}

// classes_id here is the class the branch belongs to, already checked to be the company's own.
struct BranchInput {
  int64_t classes_id;
  std::string name;
};

// The class must be one of the company's own.
BranchInput ReadBranch(Context& ctx, int64_t company) {
  // Field checks come before the database lookup, so a request with a missing name is told about
  // the name even when the class is unknown too.
  int64_t classes_id = RequireId(ctx, "classes_id", "Sınıf belirtin.");
  std::string name = ReadName(ctx, "Şube adı belirtin.", "Şube adı en fazla 100 karakter olabilir.");
  RequireOwn(ctx.db(), "classes", classes_id, company, "Sınıf bulunamadı.");
  return {classes_id, name};
}

Response CreateBranch(Context& ctx) {
  // A branch request carries the company in classes_branch_id and the parent class in classes_id;
  // ReadBranch reads the latter.
  int64_t company = ctx.CompanyId("classes_branch_id");
  std::string now = Now(ctx);
  Tx tx(ctx.db());
  // Read inside the transaction, so the check that the class exists and the insert that points at
  // it belong together.
  BranchInput in = ReadBranch(ctx, company);
  ctx.db().Run(
      "INSERT INTO class_branches(company_id, classes_id, name, created_at, updated_at) VALUES(?,?,?,?,?)",
      company, in.classes_id, in.name, now, now);
  int64_t id = ctx.db().LastInsertId();
  tx.Commit();
  return Ok({{"id", id}});
}

Response UpdateBranch(Context& ctx) {
  int64_t company = ctx.CompanyId("classes_branch_id");
  int64_t id = RequireId(ctx, "id", "Şube bilgisi eksik (id).");
  Tx tx(ctx.db());
  // Two ownership checks are needed: this one for the branch being changed, and the one in
  // ReadBranch for the class it is to belong to.
  RequireOwn(ctx.db(), "class_branches", id, company, "Şube bulunamadı.");
  BranchInput in = ReadBranch(ctx, company);
  // classes_id is written too, so an update can move a branch to another class of the same
  // company.
  ctx.db().Run("UPDATE class_branches SET classes_id = ?, name = ?, updated_at = ? WHERE id = ?", in.classes_id,
               in.name, Now(ctx), id);
  tx.Commit();
  return Ok({{"id", id}});
}

// Passes no keep function, so DeleteRow goes straight from the ownership check to the delete.
Response DeleteBranch(Context& ctx) {
  return DeleteRow(ctx, "class_branches", "classes_branch_id", "Şube bilgisi eksik (id).", "Şube bulunamadı.");
}

// --- lessons ---------------------------------------------------------------

Response ListLessons(Context& ctx) {
  int64_t company = ctx.CompanyId();
  json out = json::array();
  auto s = ctx.db().Query(
      "SELECT id, shortcode, name, created_at, updated_at FROM lessons WHERE company_id = ? ORDER BY id", company);
  while (s.Step()) {
    out.push_back({{"id", s.Int(0)},
                   {"shortcode", s.Text(1)},
                   {"name", s.Text(2)},
                   {"created_at", s.Text(3)},
                   {"updated_at", s.Text(4)}});
  }
  return Ok(out);
}

struct LessonInput {
  std::string shortcode;
  std::string name;
};

// The shortcode is checked before the name, so when both are wrong the answer speaks of the
// shortcode.
LessonInput ReadLesson(const Context& ctx) {
  std::string shortcode = RequireText(ctx, "shortcode", "Ders kısa kodu belirtin.");
  CheckLength(shortcode, 1, kShortcodeMax, "Ders kısa kodu belirtin.", "En fazla 15 karakter belirtebilirsiniz.");
  return {shortcode, ReadName(ctx, "Ders adı belirtin.", "Ders adı en fazla 100 karakter olabilir.")};
}

Response CreateLesson(Context& ctx) {
  int64_t company = ctx.CompanyId();
  // Input is checked before the transaction opens, since unlike ReadBranch this needs no database
  // lookup.
  LessonInput in = ReadLesson(ctx);
  std::string now = Now(ctx);
  Tx tx(ctx.db());
  ctx.db().Run("INSERT INTO lessons(company_id, shortcode, name, created_at, updated_at) VALUES(?,?,?,?,?)",
               company, in.shortcode, in.name, now, now);
  int64_t id = ctx.db().LastInsertId();
  tx.Commit();
  return Ok({{"id", id}});
}

Response UpdateLesson(Context& ctx) {
  int64_t company = ctx.CompanyId();
  int64_t id = RequireId(ctx, "id", "Ders bilgisi eksik (id).");
  LessonInput in = ReadLesson(ctx);
  Tx tx(ctx.db());
  // As with classes, the UPDATE below filters by id only and relies on this check for the company.
  RequireOwn(ctx.db(), "lessons", id, company, "Ders bulunamadı.");
  ctx.db().Run("UPDATE lessons SET shortcode = ?, name = ?, updated_at = ? WHERE id = ?", in.shortcode, in.name,
               Now(ctx), id);
  tx.Commit();
  return Ok({{"id", id}});
}

Response DeleteLesson(Context& ctx) {
  return DeleteRow(ctx, "lessons", "company_id", "Ders bilgisi eksik (id).", "Ders bulunamadı.");
}

void Routes(Registrar& r) {
  // The three lists also feed the selects and filters of other screens.
  r.api.Get("/classes/list", ListClasses);
  // Each write has a key of its own, so the right to create does not include editing or deleting.
  r.api.Post("/classes/create", CreateClass, Needs("ROLE_LESSONS_CLASSES_CREATE"));
  r.api.Post("/classes/update", UpdateClass, Needs("ROLE_LESSONS_CLASSES_EDIT"));
  r.api.Post("/classes/delete", DeleteClass, Needs("ROLE_LESSONS_CLASSES_DELETE"));
  r.api.Get("/classesBranch/list", ListBranches);
  r.api.Post("/classesBranch/create", CreateBranch, Needs("ROLE_LESSONS_BRANCH_CREATE"));
  r.api.Post("/classesBranch/update", UpdateBranch, Needs("ROLE_LESSONS_BRANCH_EDIT"));
  r.api.Post("/classesBranch/delete", DeleteBranch, Needs("ROLE_LESSONS_BRANCH_DELETE"));
  r.api.Get("/lessons-management/list", ListLessons);
  r.api.Post("/lessons-management/create", CreateLesson, Needs("ROLE_LESSONS_MANAGEMENT_CREATE"));
  r.api.Post("/lessons-management/update", UpdateLesson, Needs("ROLE_LESSONS_MANAGEMENT_EDIT"));
  r.api.Post("/lessons-management/delete", DeleteLesson, Needs("ROLE_LESSONS_MANAGEMENT_DELETE"));
}

// Gives each demo company 4 classes with 3 branches each, so 12 branches, and 10 lessons. It
// inserts without looking for existing rows, so a second run would add them all again.
void SeedDemo(Db& db, Env& env, const DemoSeed& demo) {
  static constexpr const char* kClasses[] = {"9. Sınıf", "10. Sınıf", "11. Sınıf", "12. Sınıf"};
  static constexpr const char* kBranches[] = {"A", "B", "C"};
  static constexpr std::pair<const char*, const char*> kLessons[] = {
      {"TDE", "Türk Dili ve Edebiyatı"}, {"MAT", "Matematik"}, {"FİZ", "Fizik"},
      {"KİM", "Kimya"},                 {"BİY", "Biyoloji"},   {"TAR", "Tarih"},
      {"COĞ", "Coğrafya"},              {"İNG", "İngilizce"},  {"DKAB", "Din Kültürü ve Ahlak Bilgisi"},
      {"BED", "Beden Eğitimi ve Spor"}};
  std::string now = Now(env);
  for (int64_t company : demo.company_ids) {
    for (const char* name : kClasses) {
      db.Run("INSERT INTO classes(company_id, name, created_at, updated_at) VALUES(?,?,?,?)", company, name, now,
             now);
      // Kept before the branch inserts below, which change the last insert id.
      int64_t class_id = db.LastInsertId();
      // Takes the text before the dot: "9. Sınıf" gives "9", and its branches become "9-A", "9-B"
      // and "9-C". A name without a dot would be used whole.
      std::string grade = std::string(name).substr(0, std::string(name).find('.'));
      for (const char* letter : kBranches) {
        db.Run(
            "INSERT INTO class_branches(company_id, classes_id, name, created_at, updated_at) VALUES(?,?,?,?,?)",
            company, class_id, grade + "-" + letter, now, now);
      }
    }
    for (auto [shortcode, name] : kLessons) {
      db.Run("INSERT INTO lessons(company_id, shortcode, name, created_at, updated_at) VALUES(?,?,?,?,?)", company,
             shortcode, name, now, now);
    }
  }
}

}  // namespace

// extern gives this const external linkage; without it the name would be local to this file.
extern const Module lessons_module = {"lessons", Migrate, Routes, SeedDemo};

}  // namespace tarvona

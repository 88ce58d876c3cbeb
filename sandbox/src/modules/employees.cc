// The staff register: employees with their picture, majors and jobs. Other
// screens (current accounts, card readers, the timetable) pick people from
// /employees/list, so that list is open to the company's users and carries no
// identity number; the register's own detail needs the staff key.
#include "modules/employees.h"

#include "module.h"
#include "modules/omr_files.h"
#include "modules/upload_store.h"
#include "paging.h"
#include "text.h"
#include "validate.h"

namespace tarvona {
namespace {

// Every statement can run again on an existing database: tables and indexes are made only if
// absent, and the shared jobs, inserted without a company, are skipped when their ids 1 to 6
// exist. Changing a job name here therefore does not alter rows already stored. No index keeps
// identity numbers unique; RequireUniqueIdentity does that.
void Migrate(Db& db) {
  db.Exec(R"sql(
CREATE TABLE IF NOT EXISTS jobs(
  id INTEGER PRIMARY KEY,
  company_id INTEGER REFERENCES companies(id),  -- null: the service's shared set
  name TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS majors(
  id INTEGER PRIMARY KEY,
  company_id INTEGER NOT NULL REFERENCES companies(id),
  name TEXT NOT NULL, description TEXT NOT NULL DEFAULT '',
  deleted_at TEXT,
  created_at TEXT NOT NULL, updated_at TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS majors_company ON majors(company_id, deleted_at);
CREATE TABLE IF NOT EXISTS employees(
  id INTEGER PRIMARY KEY,
  company_id INTEGER NOT NULL REFERENCES companies(id),
  name TEXT NOT NULL, surname TEXT NOT NULL,
  image TEXT NOT NULL DEFAULT '', phone TEXT NOT NULL DEFAULT '', email TEXT NOT NULL DEFAULT '',
  identity TEXT NOT NULL DEFAULT '',
  job_id INTEGER REFERENCES jobs(id),
  major_id INTEGER REFERENCES majors(id),
  address TEXT NOT NULL DEFAULT '', description TEXT NOT NULL DEFAULT '',
  is_active INTEGER NOT NULL DEFAULT 1,  -- 0 once deleted or past the leaving date
  deleted_at TEXT,
  created_at TEXT NOT NULL, updated_at TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS employees_company ON employees(company_id, deleted_at);
CREATE INDEX IF NOT EXISTS employees_major ON employees(major_id);
INSERT OR IGNORE INTO jobs(id, name) VALUES(1, 'Öğretmen'), (2, 'Muhasebe Personeli'), (3, 'Güvenlik Görevlisi'),
  (4, 'İdari Personel'), (5, 'Rehber Öğretmen'), (6, 'Temizlik Personeli');
)sql");
}

// The company a call names, or the caller's own when it names none.
int64_t ScopedCompany(const Context& ctx) {
  // The field is read from the Context passed in. The form handlers pass the one built over the
  // form, because text parts of a multipart request are put into that body by ReadForm.
  return ctx.Field("company_id").is_null() ? ctx.who().company_id : ctx.CompanyId();
}

// Handlers go straight on after this call without testing a result, so they rely on Fail not
// returning. The same holds for the other checks in this file.
void Require(const Context& ctx, const char* key) {
  if (!ctx.who().Has(key)) Fail(403, "Bu işlem için yetkiniz bulunmuyor.");
}

// EmployeeRow reads these by position, 0 to 15. A new column goes at the end, or the numbers there
// must move with it.
constexpr const char* kColumns =
    "e.id, e.name, e.surname, e.image, e.phone, e.email, e.identity, e.job_id, j.name, e.major_id, m.name,"
    " e.address, e.description, e.is_active, e.created_at, e.updated_at";
// The condition on deleted_at stands in the join and not in a WHERE, so an employee whose major
// was deleted still appears, only with a null major name.
constexpr const char* kFrom =
    "FROM employees e LEFT JOIN jobs j ON j.id = e.job_id"
    " LEFT JOIN majors m ON m.id = e.major_id AND m.deleted_at IS NULL";

json OptionalInt(const Stmt& s, int column) { return s.IsNull(column) ? json(nullptr) : json(s.Int(column)); }

// `with_identity`: the whole number (the register's detail for its editors),
// else only its masked form.
json EmployeeRow(const Stmt& s, bool with_identity) {
  // The joined name decides, not the employee's own major_id: when the join found no live major,
  // the id goes out as null too, and both keys agree.
  bool has_major = !s.IsNull(10);
  json row{{"id", s.Int(0)},
           {"unique_id", EmployeeUniqueId(s.Int(0))},
           {"name", s.Text(1)},
           {"surname", s.Text(2)},
           {"image", s.Text(3)},
           {"phone", s.Text(4)},
           {"email", s.Text(5)},
           {"identity_masked", MaskIdentity(s.Text(6))},
           {"job_id", OptionalInt(s, 7)},
           {"job_name", s.IsNull(8) ? "" : s.Text(8)},
           {"major_id", has_major ? OptionalInt(s, 9) : json(nullptr)},
           {"major_name", has_major ? s.Text(10) : ""},
           {"major_isactive", has_major},
           {"address", s.Text(11)},
           {"description", s.Text(12)},
           {"is_active", s.Int(13) != 0},
           {"created_at", s.Text(14)},
           {"updated_at", s.Text(15)}};
  // Without the right the key is absent, not null; the masked form is in the row either way.
  if (with_identity) row["identity"] = s.Text(6);
  return row;
}

// GET (and POST) /employees/list: company_id, page, limit, sortBy, search, job_id.
// Without sortBy the register keeps its entry order; "desc" is newest first.
// The search matches names, e-mail and staff number, and an identity number
// only when typed whole (a partial one would let a user read it digit by digit).
Response List(Context& ctx) {
  int64_t company = ScopedCompany(ctx);
  // Runs before the query so that the is_active values read below fit today's date.
  RefreshActive(ctx.db(), company, Today(ctx));
  Paging paging = ReadPaging(ctx, 10, 1000);
  paging.descending = AsText(ctx.Field("sortBy")).value_or("") == "desc";
  std::string search = Trim(OptionalText(ctx, "search").value_or(""));
  std::optional<int64_t> job = OptionalId(ctx, "job_id");
  // The numbered placeholders let one bound value serve several places. An empty search or a null
  // job switches its condition off. Employee 42 is found by "P-00042" or "p-00042", the form
  // EmployeeUniqueId builds, so the two must be changed together.
  return Ok(PagedQuery(
      ctx.db(), paging, kColumns,
      std::string(kFrom) +
          " WHERE e.company_id = ?1 AND e.deleted_at IS NULL"
          " AND (?2 = '' OR e.identity = ?2 OR instr(tr_lower(e.name || ' ' || e.surname || ' ' || e.email), tr_lower(?2)) > 0"
          "      OR ('P-' || substr('00000' || e.id, -5)) = upper(?2))"
          " AND (?3 IS NULL OR e.job_id = ?3)",
      "e.id", [](const Stmt& s) { return EmployeeRow(s, false); }, company, search, job));
}

// POST /employees/detail/list {employee_id}: the record, or an empty body when
// the company has no such employee.
Response Detail(Context& ctx) {
  int64_t company = ScopedCompany(ctx);
  Require(ctx, "ROLE_EMPLOYEES");
  int64_t id = RequireId(ctx, "employee_id", "Personel belirtilmedi (employee_id).");
  // The company is part of the condition, so an id from another company gives the same empty body
  // as an unknown or deleted one.
  auto s = ctx.db().Query(std::string("SELECT ") + kColumns + " " + kFrom +
                              " WHERE e.id = ? AND e.company_id = ? AND e.deleted_at IS NULL",
                          id, company);
  if (!s.Step()) return Ok(json::object());
  // The key for reading the register is enough for the record; the whole identity number also
  // needs the edit key.
  return Ok({{"results", EmployeeRow(s, ctx.who().Has("ROLE_EMPLOYEES_EDIT"))}});
}

// A multipart form as named inputs (its text parts), with its picture part.
struct EmployeeForm {
  // image points into the parts vector the caller handed to ReadForm. That vector must outlive the
  // form and must not be changed while the pointer is in use.
  Request req;
  const MultipartPart* image = nullptr;
};

// Builds a request whose body holds the inputs whether they came as JSON or as multipart, so the
// checks need only one way to read them. A field already in the body is not overwritten, which
// means the first of two parts with the same name wins.
EmployeeForm ReadForm(const Context& ctx, std::vector<MultipartPart>& parts) {
  EmployeeForm form;
  form.req.method = ctx.req().method;
  form.req.path = ctx.req().path;
  form.req.query = ctx.req().query;
  form.req.body = ctx.req().body.is_object() ? ctx.req().body : json::object();
  if (IsMultipartFormData(ctx.req().content_type)) {
    parts = ReadMultipartBody(ctx);
    for (const MultipartPart& p : parts) {
      // Only a part with a file name is a picture. An empty one, as a browser sends for a file
      // input left blank, counts as no picture. An image part without a file name becomes a plain
      // text field, which CheckFields does not read.
      if (p.name == "image" && p.filename) {
        if (!p.data.empty()) form.image = &p;
      } else if (!form.req.body.contains(p.name)) {
        form.req.body[p.name] = std::string(p.data);
      }
    }
  }
  return form;
}

struct EmployeeFields {
  std::string name, surname, phone, email, identity, address, description;
  int64_t job_id = 0, major_id = 0;
};

// The form's rules, with its messages.
EmployeeFields CheckFields(Context& in, int64_t company) {
  // Checks run from top to bottom and the first failure ends the call, so their order decides
  // which message the user sees. A missing or malformed value gives 400; a job or major that is
  // not found gives 422.
  EmployeeFields f;
  f.name = Trim(RequireText(in, "name", "Lütfen personel adını belirtin."));
  CheckLength(f.name, 2, 100, "Personel adını en az 2 karakter belirtin.", "Personel adı en fazla 100 karakter olabilir.");
  f.surname = Trim(RequireText(in, "surname", "Lütfen personel soyadını belirtin."));
  CheckLength(f.surname, 2, 100, "Personel soyadını en az 2 karakter belirtin.",
              "Personel soyadı en fazla 100 karakter olabilir.");
  f.phone = Trim(RequireText(in, "phone", "Telefon numarasını belirtmeniz gerekmektedir."));
  // Exactly ten digits: a number written with its leading 0 has eleven and is refused, as is one
  // with spaces inside.
  if (f.phone.size() != 10 || !IsDigits(f.phone)) Fail(400, "Lütfen geçerli bir telefon numarası belirtin.");
  f.email = Trim(RequireText(in, "email", "Lütfen geçerli bir e-posta adresi belirtin"));
  if (!IsEmail(f.email)) Fail(400, "Lütfen geçerli bir e-posta adresi belirtin.");
  f.identity = Trim(RequireText(in, "identity", "Lütfen personel TC kimlik numarasını belirtin."));
  if (f.identity.size() != 11 || !IsDigits(f.identity)) Fail(400, "Personel TC kimlik numarasını 11 karakter belirtin.");
  auto job = OptionalId(in, "job_id");
  if (!job) Fail(400, "Meslek seçimi zorunludur.");
  // A job may be one of the shared set, with a null company, or the company's own. Majors have no
  // shared set, so the check below asks for the company alone.
  if (!in.db().Query("SELECT 1 FROM jobs WHERE id = ? AND (company_id IS NULL OR company_id = ?)", *job, company).Step()) {
    Fail(422, "Seçilen meslek bulunamadı.");
  }
  f.job_id = *job;
  auto major = OptionalId(in, "major_id");
  if (!major) Fail(400, "Branş seçimi zorunludur.");
  if (!in.db().Query("SELECT 1 FROM majors WHERE id = ? AND company_id = ? AND deleted_at IS NULL", *major, company).Step()) {
    Fail(422, "Seçilen branş bulunamadı.");
  }
  f.major_id = *major;
  f.address = Trim(OptionalText(in, "address").value_or(""));
  // The address may be left empty; the minimum of 2 applies only once something is typed.
  if (!f.address.empty()) CheckLength(f.address, 2, 500, "Adresi en az 2 karakter belirtin.", "Adres en fazla 500 karakter olabilir.");
  f.description = Trim(OptionalText(in, "description").value_or(""));
  // With a minimum of 0 the first message can't be needed, so it is empty.
  CheckLength(f.description, 0, 2000, "", "Açıklama en fazla 2000 karakter olabilir.");
  return f;
}

// Looks only at employees of the same company that are not deleted, so a number is free again
// after a delete. except is the row being updated, which may keep its own number; Create passes 0,
// an id the table does not hand out.
void RequireUniqueIdentity(Db& db, int64_t company, const std::string& identity, int64_t except) {
  if (db.Query("SELECT 1 FROM employees WHERE company_id = ? AND identity = ? AND deleted_at IS NULL AND id != ?",
               company, identity, except)
          .Step()) {
    Fail(409, "Bu TC kimlik numarasıyla kayıtlı bir personel var.");
  }
}

// The picture stored like uploads (PNG or JPEG by its first bytes), or nothing.
std::optional<std::string> StorePicture(Context& ctx, const MultipartPart* image) {
  // No picture is not an error: Create turns the empty result into an empty address, and Update
  // keeps the stored one.
  if (image == nullptr) return std::nullopt;
  const FileKind* kind = ImageKindOf(image->data);
  if (kind == nullptr) Fail(415, "Personel resmi PNG ya da JPEG biçiminde bir resim olmalıdır.");
  // One picture goes in, so the first address is the only one.
  return StoreUploads(ctx, {{image, kind}}).front();
}

Response Create(Context& ctx) {
  Require(ctx, "ROLE_EMPLOYEES_CREATE");
  std::vector<MultipartPart> parts;
  EmployeeForm form = ReadForm(ctx, parts);
  // in reads the form's fields, while ctx still serves the rights, the clock and the upload. The
  // user has to be copied over, because ScopedCompany falls back to that user's company when the
  // form names none.
  Context in(form.req, ctx.db(), ctx.services());
  in.set_who(ctx.who());
  int64_t company = ScopedCompany(in);
  EmployeeFields f = CheckFields(in, company);
  // The check for a duplicate and the insert share one transaction, so they belong together. The
  // picture is stored after the check, so a refused number leaves no file behind.
  Tx tx(ctx.db());
  RequireUniqueIdentity(ctx.db(), company, f.identity, 0);
  std::string image = StorePicture(ctx, form.image).value_or("");
  std::string now = Now(ctx);
  ctx.db().Run(
      "INSERT INTO employees(company_id, name, surname, image, phone, email, identity, job_id, major_id, address,"
      " description, created_at, updated_at) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?)",
      company, f.name, f.surname, image, f.phone, f.email, f.identity, f.job_id, f.major_id, f.address, f.description,
      now, now);
  tx.Commit();
  return Ok();
}

// A picture part that is no file (the stored address sent back) keeps the
// stored picture, as does an update without one.
Response Update(Context& ctx) {
  Require(ctx, "ROLE_EMPLOYEES_EDIT");
  std::vector<MultipartPart> parts;
  EmployeeForm form = ReadForm(ctx, parts);
  Context in(form.req, ctx.db(), ctx.services());
  in.set_who(ctx.who());
  int64_t company = ScopedCompany(in);
  int64_t id = RequireId(in, "id", "Güncellenecek personel belirtilmedi (id).");
  // The fields are checked before the row is looked up, so a bad form gets its 400 or 422 even
  // when the id does not exist.
  EmployeeFields f = CheckFields(in, company);
  Tx tx(ctx.db());
  // The UPDATE below selects by id alone, so this check is what ties the row to the company and
  // keeps deleted employees from being changed.
  if (!ctx.db().Query("SELECT 1 FROM employees WHERE id = ? AND company_id = ? AND deleted_at IS NULL", id, company).Step()) {
    Fail(404, "Personel kaydı bulunamadı.");
  }
  RequireUniqueIdentity(ctx.db(), company, f.identity, id);
  // Without a new picture this binds as null, and coalesce(?, image) then keeps the stored
  // address.
  auto image = StorePicture(ctx, form.image);
  ctx.db().Run(
      "UPDATE employees SET name = ?, surname = ?, image = coalesce(?, image), phone = ?, email = ?, identity = ?,"
      " job_id = ?, major_id = ?, address = ?, description = ?, updated_at = ? WHERE id = ?",
      f.name, f.surname, image, f.phone, f.email, f.identity, f.job_id, f.major_id, f.address, f.description,
      Now(ctx), id);
  tx.Commit();
  return Ok();
}

// Soft delete: card taps, accounts and timetables that name the employee keep the row.
Response Delete(Context& ctx) {
  int64_t company = ctx.CompanyId();
  Require(ctx, "ROLE_EMPLOYEES_DELETE");
  int64_t id = RequireId(ctx, "id", "Silinecek personel belirtilmedi (id).");
  Tx tx(ctx.db());
  // The condition on deleted_at makes a second delete change no row: it answers 404, and the time
  // of the first delete stays. is_active is cleared in the same statement, so a deleted row never
  // stays active.
  ctx.db().Run("UPDATE employees SET deleted_at = ?, is_active = 0 WHERE id = ? AND company_id = ? AND deleted_at IS NULL",
               Now(ctx), id, company);
  if (ctx.db().Changes() == 0) Fail(404, "Personel kaydı bulunamadı.");
  tx.Commit();
  return Ok();
}

// --- majors -------------------------------------------------------------------

json MajorEmployees(Db& db, int64_t major) {
  // Uses the same deleted_at test as the register, so the names under a major are people the list
  // also shows.
  json list = json::array();
  auto s = db.Query("SELECT id, name, surname, image FROM employees WHERE major_id = ? AND deleted_at IS NULL ORDER BY id",
                    major);
  while (s.Step()) {
    list.push_back({{"employee_id", s.Int(0)}, {"employee_name", s.Text(1)}, {"employee_surname", s.Text(2)},
                    {"employee_image", s.Text(3)}});
  }
  return list;
}

Response MajorList(Context& ctx) {
  int64_t company = ScopedCompany(ctx);
  Require(ctx, "ROLE_MAJORS");
  Paging paging = ReadPaging(ctx, 10, 1000);
  paging.descending = AsText(ctx.Field("sortBy")).value_or("") == "desc";
  std::string search = Trim(OptionalText(ctx, "search").value_or(""));
  Db& db = ctx.db();
  // Same scheme as the employee list: an empty search switches the filter off, and tr_lower on
  // both sides makes upper and lower case match.
  return Ok(PagedQuery(
      db, paging, "id, name, description, created_at, updated_at",
      "FROM majors WHERE company_id = ?1 AND deleted_at IS NULL"
      " AND (?2 = '' OR instr(tr_lower(name || ' ' || description), tr_lower(?2)) > 0)",
      "id",
      [&db](const Stmt& s) {
        // Runs one more query for each major on the page, so a large page costs as many extra
        // queries as it has rows.
        return json{{"id", s.Int(0)},          {"name", s.Text(1)},       {"description", s.Text(2)},
                    {"created_at", s.Text(3)}, {"updated_at", s.Text(4)}, {"employees", MajorEmployees(db, s.Int(0))}};
      },
      company, search));
}

// The pick list of the employee form and other modules.
Response MajorGeneral(Context& ctx) {
  // Asks for no majors key, unlike MajorList, and gives out only ids and names.
  int64_t company = ScopedCompany(ctx);
  json list = json::array();
  auto s = ctx.db().Query("SELECT id, name FROM majors WHERE company_id = ? AND deleted_at IS NULL ORDER BY name", company);
  while (s.Step()) list.push_back({{"id", s.Int(0)}, {"name", s.Text(1)}});
  return Ok(list);
}

Response JobList(Context& ctx) {
  int64_t company = ScopedCompany(ctx);
  json list = json::array();
  // The same rule as the job check in CheckFields, so every job offered here is also accepted by
  // the form.
  auto s = ctx.db().Query("SELECT id, name FROM jobs WHERE company_id IS NULL OR company_id = ? ORDER BY id", company);
  while (s.Step()) list.push_back({{"id", s.Int(0)}, {"name", s.Text(1)}});
  return Ok(list);
}

// Shared by create and update, so both keep the same limits. A missing description becomes an
// empty text, which the NOT NULL column needs.
std::pair<std::string, std::string> MajorFields(Context& in) {
  std::string name = Trim(RequireText(in, "name", "Lütfen branş adını belirtin."));
  CheckLength(name, 2, 120, "Branş adını en az 2 karakter belirtin.", "Branş adı en fazla 120 karakter olabilir.");
  std::string description = Trim(OptionalText(in, "description").value_or(""));
  CheckLength(description, 0, 1000, "", "Branş açıklaması en fazla 1000 karakter olabilir.");
  return {name, description};
}

Response MajorCreate(Context& ctx) {
  Require(ctx, "ROLE_MAJORS_CREATE");
  std::vector<MultipartPart> parts;
  // Goes through the employee form's reader so that JSON and multipart both work; a picture part
  // would be ignored.
  EmployeeForm form = ReadForm(ctx, parts);
  Context in(form.req, ctx.db(), ctx.services());
  in.set_who(ctx.who());
  int64_t company = ScopedCompany(in);
  auto [name, description] = MajorFields(in);
  std::string now = Now(ctx);
  ctx.db().Run("INSERT INTO majors(company_id, name, description, created_at, updated_at) VALUES(?,?,?,?,?)", company, name,
               description, now, now);
  return Ok();
}

Response MajorUpdate(Context& ctx) {
  Require(ctx, "ROLE_MAJORS_EDIT");
  std::vector<MultipartPart> parts;
  EmployeeForm form = ReadForm(ctx, parts);
  Context in(form.req, ctx.db(), ctx.services());
  in.set_who(ctx.who());
  int64_t company = ScopedCompany(in);
  int64_t id = RequireId(in, "id", "Güncellenecek branş belirtilmedi (id).");
  auto [name, description] = MajorFields(in);
  // Company and deleted_at are in the condition itself, so no lookup is needed first: zero changed
  // rows means the major is unknown, deleted or another company's, and gives 404.
  ctx.db().Run("UPDATE majors SET name = ?, description = ?, updated_at = ? WHERE id = ? AND company_id = ? AND deleted_at IS NULL",
               name, description, Now(ctx), id, company);
  if (ctx.db().Changes() == 0) Fail(404, "Branş kaydı bulunamadı.");
  return Ok();
}

// Its employees lose the major and then need attention.
Response MajorDelete(Context& ctx) {
  int64_t company = ctx.CompanyId();
  Require(ctx, "ROLE_MAJORS_DELETE");
  int64_t id = RequireId(ctx, "id", "Silinecek branş belirtilmedi (id).");
  // Both updates belong to one transaction, so a major is not marked deleted while its employees
  // still point to it.
  Tx tx(ctx.db());
  std::string now = Now(ctx);
  ctx.db().Run("UPDATE majors SET deleted_at = ? WHERE id = ? AND company_id = ? AND deleted_at IS NULL", now, id, company);
  // Has to stand between the two updates: Changes() speaks of the latest statement, and after the
  // next one it would count employees. A major without employees would then look as if it did not
  // exist.
  if (ctx.db().Changes() == 0) Fail(404, "Branş kaydı bulunamadı.");
  ctx.db().Run("UPDATE employees SET major_id = NULL, updated_at = ? WHERE major_id = ? AND company_id = ?", now, id, company);
  tx.Commit();
  return Ok();
}

void Routes(Registrar& r) {
  r.api.Get("/employees/list", List);
  r.api.Post("/employees/list", List);
  r.api.Post("/employees/detail/list", Detail);
  r.api.Post("/employees/create", Create);
  r.api.Post("/employees/update", Update);
  r.api.Post("/employees/delete", Delete);
  r.api.Get("/majors/list", MajorList);
  r.api.Get("/majors/list/general", MajorGeneral);
  r.api.Post("/majors/create", MajorCreate);
  r.api.Post("/majors/update", MajorUpdate);
  r.api.Post("/majors/delete", MajorDelete);
  r.api.Get("/jobs/list", JobList);
}

void SeedDemo(Db& db, Env& env, const DemoSeed& demo) {
  // Read once, so the rows of all demo companies carry the same time.
  std::string now = Now(env);
  for (int64_t company : demo.company_ids) SeedDemoRegister(db, company, now);
}

}  // namespace

std::string EmployeeUniqueId(int64_t employee_id) {
  std::string digits = std::to_string(employee_id);
  // Pads to at least five digits: 42 gives "P-00042" and 123456 gives "P-123456". The size test is
  // needed because size() is unsigned: 5 - 6 would wrap to a huge count of zeros.
  return "P-" + std::string(digits.size() < 5 ? 5 - digits.size() : 0, '0') + digits;
}

// Returns the id of the company's major with exactly this name and adds one when there is none. An
// empty name gives 0, which is no major's id, so callers must not store it as one. A deleted major
// is not brought back; a new row is made, with the empty description the table sets by default.
int64_t MajorNamed(Db& db, int64_t company, const std::string& name, const std::string& now) {
  if (name.empty()) return 0;
  auto s = db.Query("SELECT id FROM majors WHERE company_id = ? AND name = ? AND deleted_at IS NULL", company, name);
  if (s.Step()) return s.Int(0);
  db.Run("INSERT INTO majors(company_id, name, created_at, updated_at) VALUES(?,?,?,?)", company, name, now, now);
  return db.LastInsertId();
}

// Keeps the first three and last two characters: 12345678901 becomes 123******01. Spaces are
// dropped first so that they don't take the place of digits.
std::string MaskIdentity(const std::string& value) {
  std::string compact;
  for (char c : value) {
    if (c != ' ') compact += c;
  }
  // With five characters or fewer the two ends would show the whole value, so all of it is
  // starred. This also keeps the subtraction below from going under zero.
  if (compact.size() <= 5) return std::string(compact.size(), '*');
  return compact.substr(0, 3) + std::string(compact.size() - 5, '*') + compact.substr(compact.size() - 2);
}

// A const at namespace scope is visible only inside its own file by default; extern lets the rest
// of the program link to it.
extern const Module employees_module = {"employees", Migrate, Routes, SeedDemo};

}  // namespace tarvona

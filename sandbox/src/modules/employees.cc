// The staff register as far as other screens read it: the employee list that
// current accounts, card readers and the timetable builder pick people from.
#include "modules/employees.h"

#include "module.h"
#include "paging.h"
#include "text.h"
#include "validate.h"

namespace tarvona {
namespace {

void Migrate(Db& db) {
  db.Exec(R"sql(
CREATE TABLE IF NOT EXISTS employees(
  id INTEGER PRIMARY KEY,
  company_id INTEGER NOT NULL REFERENCES companies(id),
  name TEXT NOT NULL, surname TEXT NOT NULL,
  image TEXT NOT NULL DEFAULT '', phone TEXT NOT NULL DEFAULT '', email TEXT NOT NULL DEFAULT '',
  identity TEXT NOT NULL DEFAULT '',
  job_id INTEGER, job_name TEXT NOT NULL DEFAULT '',
  major_id INTEGER, major_name TEXT NOT NULL DEFAULT '', major_isactive INTEGER NOT NULL DEFAULT 1,
  address TEXT NOT NULL DEFAULT '', description TEXT NOT NULL DEFAULT '',
  is_active INTEGER NOT NULL DEFAULT 1,
  created_at TEXT NOT NULL, updated_at TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS employees_company ON employees(company_id);
)sql");
}

// The register's own screen needs ROLE_EMPLOYEES; the screens that only pick a
// person from it (current accounts, card readers, the timetable) read it with
// their own key.
void RequireEmployeeReader(const Context& ctx) {
  for (const char* key : {"ROLE_EMPLOYEES", "ROLE_CURRENT_ACCOUNTS", "ROLE_DEVICES", "ROLE_LESSONS_TIMETABLE"}) {
    if (ctx.who().Has(key)) return;
  }
  Fail(403, "Bu işlem için yetkiniz bulunmuyor.");
}

constexpr const char* kColumns =
    "id, name, surname, image, phone, email, identity, job_id, job_name, major_id, major_name, major_isactive,"
    " address, description, is_active, created_at, updated_at";

json OptionalInt(const Stmt& s, int column) { return s.IsNull(column) ? json(nullptr) : json(s.Int(column)); }

json EmployeeRow(const Stmt& s) {
  return {{"id", s.Int(0)},
          {"unique_id", EmployeeUniqueId(s.Int(0))},
          {"name", s.Text(1)},
          {"surname", s.Text(2)},
          {"image", s.Text(3)},
          {"phone", s.Text(4)},
          {"email", s.Text(5)},
          {"identity", s.Text(6)},
          {"job_id", OptionalInt(s, 7)},
          {"job_name", s.Text(8)},
          {"major_id", OptionalInt(s, 9)},
          {"major_name", s.Text(10)},
          {"major_isactive", s.Int(11) != 0},
          {"address", s.Text(12)},
          {"description", s.Text(13)},
          {"is_active", s.Int(14) != 0},
          {"created_at", s.Text(15)},
          {"updated_at", s.Text(16)}};
}

// GET (and POST) /employees/list: company_id, page, limit, sortBy, search, job_id.
// Without sortBy the register keeps its entry order; "desc" is newest first.
Response List(Context& ctx) {
  int64_t company = ctx.CompanyId();
  RequireEmployeeReader(ctx);
  Paging paging = ReadPaging(ctx, 10, 1000);
  paging.descending = AsText(ctx.Field("sortBy")).value_or("") == "desc";
  std::string search = Trim(OptionalText(ctx, "search").value_or(""));
  std::optional<int64_t> job = OptionalId(ctx, "job_id");
  return Ok(PagedQuery(
      ctx.db(), paging, kColumns,
      "FROM employees WHERE company_id = ?1"
      " AND (?2 = '' OR instr(tr_lower(name || ' ' || surname || ' ' || email || ' ' || identity), tr_lower(?2)) > 0)"
      " AND (?3 IS NULL OR job_id = ?3)",
      "id", EmployeeRow, company, search, job));
}

void Routes(Registrar& r) {
  r.api.Get("/employees/list", List);
  r.api.Post("/employees/list", List);
}

void SeedDemo(Db& db, Env& env, const DemoSeed& demo) {
  struct Person {
    const char *name, *surname, *phone, *email, *identity;
    int64_t job_id;
    const char *job_name, *major_name;
  };
  // The teachers are the ones the demo timetable names.
  const Person people[] = {
      {"Zeynep", "Şahin", "5321110001", "zeynep.sahin@demo.tarvona.test", "10000000146", 1, "Öğretmen", "Matematik"},
      {"Ahmet", "Kara", "5321110002", "ahmet.kara@demo.tarvona.test", "10000000214", 1, "Öğretmen", "Fizik"},
      {"Elif", "Arslan", "5321110003", "elif.arslan@demo.tarvona.test", "10000000382", 1, "Öğretmen",
       "Türk Dili ve Edebiyatı"},
      {"Murat", "Doğan", "5321110004", "murat.dogan@demo.tarvona.test", "10000000450", 1, "Öğretmen", "Kimya"},
      {"Selin", "Işık", "5321110005", "selin.isik@demo.tarvona.test", "10000000528", 1, "Öğretmen", "İngilizce"},
      {"Hakan", "Öztürk", "5321110006", "hakan.ozturk@demo.tarvona.test", "10000000696", 1, "Öğretmen", "Biyoloji"},
      {"Fatma", "Yıldız", "5321110007", "fatma.yildiz@demo.tarvona.test", "10000000764", 2, "Muhasebe Personeli", ""},
      {"Kemal", "Aydın", "5321110008", "kemal.aydin@demo.tarvona.test", "10000000832", 3, "Güvenlik Görevlisi", ""},
  };
  std::string now = Now(env);
  for (int64_t company : demo.company_ids) {
    for (const Person& p : people) {
      db.Run("INSERT INTO employees(company_id, name, surname, phone, email, identity, job_id, job_name,"
             " major_name, address, created_at, updated_at) VALUES(?,?,?,?,?,?,?,?,?,?,?,?)",
             company, p.name, p.surname, p.phone, p.email, p.identity, p.job_id, p.job_name, p.major_name,
             "Kadıköy, İstanbul", now, now);
    }
  }
}

}  // namespace

std::string EmployeeUniqueId(int64_t employee_id) {
  std::string digits = std::to_string(employee_id);
  return "P-" + std::string(digits.size() < 5 ? 5 - digits.size() : 0, '0') + digits;
}

extern const Module employees_module = {"employees", Migrate, Routes, SeedDemo};

}  // namespace tarvona

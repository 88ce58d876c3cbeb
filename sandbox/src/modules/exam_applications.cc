// Exam registrations entered by staff, exam applications with the sitting the
// applicant chose, the sittings themselves and other applications. The
// service names the company `id` on the lists and differently per write:
// `company_id` (records, other applications), `exam_application_id`
// (application delete), `exam_session_id` (sittings).
// Applications come from the institution's public forms; the test aid
// POST /sandbox/applications/intake stands in for them.
#include <cctype>
#include <cstdio>

#include "module.h"
#include "modules/movement_book.h"
#include "paging.h"
#include "text.h"
#include "validate.h"

namespace tarvona {
namespace {

// Each name_key holds the lower-cased name that the list filters search, so every write has to set
// it together with the name. Days and hours are text in fixed-width forms, which lets plain string
// comparison order them. Deleting a sitting or a class sets the reference in an application to
// NULL rather than removing the application.
void Migrate(Db& db) {
  db.Exec(R"sql(
CREATE TABLE IF NOT EXISTS exam_records(
  id INTEGER PRIMARY KEY,
  company_id INTEGER NOT NULL REFERENCES companies(id),
  name_lastname TEXT NOT NULL, name_key TEXT NOT NULL,
  identity TEXT NOT NULL, phone TEXT NOT NULL,
  created_at TEXT NOT NULL, updated_at TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS exam_records_company ON exam_records(company_id, id);
CREATE TABLE IF NOT EXISTS exam_sessions(
  id INTEGER PRIMARY KEY,
  company_id INTEGER NOT NULL REFERENCES companies(id),
  name TEXT NOT NULL, name_key TEXT NOT NULL,
  exam_at TEXT NOT NULL, exam_hour TEXT NOT NULL,
  created_at TEXT NOT NULL, updated_at TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS exam_sessions_company ON exam_sessions(company_id, id);
CREATE TABLE IF NOT EXISTS exam_applications(
  id INTEGER PRIMARY KEY,
  company_id INTEGER NOT NULL REFERENCES companies(id),
  name_lastname TEXT NOT NULL, name_key TEXT NOT NULL,
  parent_phone TEXT NOT NULL,
  exam_session_id INTEGER REFERENCES exam_sessions(id) ON DELETE SET NULL,
  class_id INTEGER REFERENCES classes(id) ON DELETE SET NULL,
  created_at TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS exam_applications_company ON exam_applications(company_id, id);
CREATE INDEX IF NOT EXISTS exam_applications_session ON exam_applications(exam_session_id);
CREATE TABLE IF NOT EXISTS other_applications(
  id INTEGER PRIMARY KEY,
  company_id INTEGER NOT NULL REFERENCES companies(id),
  name_lastname TEXT NOT NULL, name_key TEXT NOT NULL,
  phone TEXT NOT NULL,
  class_id INTEGER REFERENCES classes(id) ON DELETE SET NULL,
  created_at TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS other_applications_company ON other_applications(company_id, id);
)sql");
}

// --- shared checks ---------------------------------------------------------------

std::string Filter(const Context& ctx, const char* name) { return Trim(OptionalText(ctx, name).value_or("")); }

// Keeps ASCII digits only, so spaces, brackets and dashes in typed numbers vanish: "532 111-22 33"
// becomes "5321112233". A JSON integer is turned into text first, which means leading zeros
// survive only when the value is sent as a string.
std::string Digits(const json& value) {
  std::string text = value.is_number_integer() ? std::to_string(value.get<int64_t>()) : AsText(value).value_or("");
  std::string out;
  for (char c : text) {
    if (c >= '0' && c <= '9') out += c;
  }
  return out;
}

// Trimming comes first, so a field of blanks counts as missing and gets the `missing` message;
// `too_short` is for a name that has some text but not enough.
std::string ReadName(const Context& ctx, const char* field, const char* missing, const char* too_short) {
  std::string name = Trim(OptionalText(ctx, field).value_or(""));
  if (name.empty()) Fail(400, missing);
  CheckLength(name, 2, 100, too_short, "En fazla 100 karakter girin.");
  return name;
}

// The limit applies to digits, not characters: "532 111 22 33" passes with ten, while "0532 111 22
// 33" has eleven and is refused. There is no lower limit, and an absent phone is kept as an empty
// text.
std::string ReadPhone(const Context& ctx, const char* field) {
  std::string phone = Digits(ctx.Field(field));
  if (phone.size() > 10) Fail(400, "Telefon numarası en fazla 10 haneli olmalıdır.");
  return phone;
}

// The service knows no zone of its caller's: a day is past once it is over everywhere (at UTC-12).
std::string EarliestToday(Env& env) { return FormatTime(env.NowMillis() - 12 * 3600 * 1000).substr(0, 10); }

std::string ReadSittingDay(Context& ctx) {
  // Cutting to ten characters accepts a full date-time as well: "2030-05-01T09:00" is read as
  // "2030-05-01".
  std::string day = Trim(OptionalText(ctx, "exam_at").value_or("")).substr(0, 10);
  if (day.empty()) Fail(400, "Lütfen oturum tarihini belirtin.");
  if (!IsDay(day)) Fail(400, "Oturum tarihi yyyy-MM-dd biçiminde olmalıdır.");
  // Comparing the texts is comparing the dates, because both are yyyy-MM-dd; this holds only after
  // IsDay has passed. At 10:00 UTC on the 2nd, twelve hours back is still the 1st, so the 1st is
  // accepted.
  if (day < EarliestToday(ctx.env())) Fail(400, "Oturum tarihini geçmiş bir tarih belirtemezsiniz.");
  return day;
}

// "HH:mm" (or "HH:mm:ss", as some time inputs send it), kept as "HH:mm".
bool IsTime(const std::string& t) {
  // Reads two characters at `at` without a bounds check, so the length test below must come before
  // any call. The cast is needed because isdigit is undefined for negative char values, which
  // bytes of non-ASCII text can be.
  auto two = [&](size_t at, int below) {
    return std::isdigit(static_cast<unsigned char>(t[at])) && std::isdigit(static_cast<unsigned char>(t[at + 1])) &&
           (t[at] - '0') * 10 + (t[at + 1] - '0') < below;
  };
  if (t.size() != 5 && t.size() != 8) return false;
  // The upper bounds are exclusive: "23:59" passes, "24:00" and "12:60" fail. The seconds are
  // examined only for the eight-character form.
  return two(0, 24) && t[2] == ':' && two(3, 60) && (t.size() == 5 || (t[5] == ':' && two(6, 60)));
}

std::string ReadHour(const Context& ctx) {
  std::string hour = Trim(OptionalText(ctx, "exam_hour").value_or(""));
  if (hour.empty()) Fail(400, "Lütfen oturum saatini belirtin.");
  if (!IsTime(hour)) Fail(400, "Oturum saati SS:dd biçiminde olmalıdır.");
  // Seconds are checked but not kept: "09:30:45" is stored as "09:30".
  return hour.substr(0, 5);
}

json Named(Stmt& s, int col) { return s.IsNull(col) ? json(nullptr) : json{{"name", s.Text(col)}}; }

// --- exam records ------------------------------------------------------------------

json RecordRow(Stmt& s) {
  return {{"id", s.Int(0)}, {"name_lastname", s.Text(1)}, {"identity", s.Text(2)}, {"phone", s.Text(3)}, {"created_at", s.Text(4)}};
}

Response ListRecords(Context& ctx) {
  int64_t company = ctx.CompanyId("id");
  std::string name = TurkishLower(Filter(ctx, "name"));
  // The name is bound twice: an empty one makes the first test true and switches the filter off,
  // otherwise instr looks for it anywhere in name_key. With instr, % and _ are ordinary
  // characters, unlike in LIKE. The column list must keep the order in which RecordRow reads it by
  // position.
  return Ok(PagedQuery(ctx.db(), ReadPaging(ctx), "id, name_lastname, identity, phone, created_at",
                       "FROM exam_records WHERE company_id = ? AND (? = '' OR instr(name_key, ?) > 0)", "id", RecordRow,
                       company, name, name));
}

struct Record {
  std::string name, identity, phone;
};

// Braced initialisers are evaluated from left to right, so the first failing check decides the
// message: the name, then the phone's length, and only after both the identity. The identity is
// judged by its digits alone and needs exactly eleven.
Record ReadRecord(const Context& ctx) {
  Record r{ReadName(ctx, "name_lastname", "Adı Soyadı bilgisi zorunludur", "Adı soyadı en az 2 karakter olmalıdır."),
           Digits(ctx.Field("identity")), ReadPhone(ctx, "phone")};
  if (r.identity.empty()) Fail(400, "T.C Kimlik numarası zorunludur.");
  if (r.identity.size() != 11) Fail(400, "T.C Kimlik numarası 11 haneli olmalıdır.");
  return r;
}

// The input is checked before the transaction opens, so a refused body never starts one. Both
// timestamps take the same `now`, so a record that was never updated has equal created_at and
// updated_at.
Response CreateRecord(Context& ctx) {
  int64_t company = ctx.CompanyId();
  Record r = ReadRecord(ctx);
  std::string now = Now(ctx);
  Tx tx(ctx.db());
  ctx.db().Run(
      "INSERT INTO exam_records(company_id, name_lastname, name_key, identity, phone, created_at, updated_at)"
      " VALUES(?, ?, ?, ?, ?, ?, ?)",
      company, r.name, TurkishLower(r.name), r.identity, r.phone, now, now);
  int64_t id = ctx.db().LastInsertId();
  tx.Commit();
  return Ok({{"id", id}});
}

Response UpdateRecord(Context& ctx) {
  int64_t company = ctx.CompanyId();
  int64_t id = RequireId(ctx, "id", "Kayıt bilgisi eksik (id).");
  Record r = ReadRecord(ctx);
  Tx tx(ctx.db());
  // The UPDATE selects by id alone; this check is what ties the row to the company. It sits in the
  // same transaction, so the row cannot change hands between the check and the write.
  RequireOwn(ctx.db(), "exam_records", id, company, "Sınav kaydı bulunamadı.");
  ctx.db().Run("UPDATE exam_records SET name_lastname = ?, name_key = ?, identity = ?, phone = ?, updated_at = ? WHERE id = ?",
               r.name, TurkishLower(r.name), r.identity, r.phone, Now(ctx), id);
  tx.Commit();
  return Ok({{"id", id}});
}

// Deletes row `id` of `table` (a constant) when it is the company's.
Response DeleteOwn(Context& ctx, const char* table, int64_t company, const char* missing) {
  int64_t id = RequireId(ctx, "id", "Kayıt bilgisi eksik (id).");
  Tx tx(ctx.db());
  RequireOwn(ctx.db(), table, id, company, missing);
  // A table name cannot be bound as a parameter, so it is joined into the SQL text. The company is
  // not part of this condition; RequireOwn above has to run first.
  ctx.db().Run(std::string("DELETE FROM ") + table + " WHERE id = ?", id);
  tx.Commit();
  return Ok();
}

Response DeleteRecord(Context& ctx) {
  return DeleteOwn(ctx, "exam_records", ctx.CompanyId(), "Sınav kaydı bulunamadı.");
}

// --- exam applications ---------------------------------------------------------------

json ApplicationRow(Stmt& s) {
  // exam_sessions.name is NOT NULL, so a null here can only mean that the LEFT JOIN found no
  // sitting. Testing one column therefore covers all three.
  json sitting = s.IsNull(4) ? json(nullptr)
                             : json{{"name", s.Text(4)}, {"exam_at", s.Text(5)}, {"exam_hour", s.Text(6)}};
  return {{"id", s.Int(0)},         {"name_lastname", s.Text(1)},      {"parent_phone", s.Text(2)},
          {"created_at", s.Text(3)}, {"exam_session_detail", sitting}, {"exam_class_detail", Named(s, 7)}};
}

// Counted on the applications alone: joining the sitting and class of every row only to count them made a
// page over 20 000 applications several times slower.
Response ListApplications(Context& ctx) {
  int64_t company = ctx.CompanyId("id");
  std::string name = TurkishLower(Filter(ctx, "name"));
  auto class_id = OptionalId(ctx, "classes_id");
  Paging paging = ReadPaging(ctx);
  // Both queries share this condition, so the total always describes the same set as the rows. It
  // names only columns of `a`, which is why the count can do without the joins. A class id that
  // was not given switches its filter off through the IS NULL test.
  const std::string where =
      " WHERE a.company_id = ? AND (? = '' OR instr(a.name_key, ?) > 0) AND (? IS NULL OR a.class_id = ?)";
  auto count = ctx.db().Query("SELECT COUNT(*) FROM exam_applications a" + where, company, name, name, class_id, class_id);
  // COUNT(*) without grouping yields exactly one row, even for an empty table, so the result of
  // Step needs no test.
  count.Step();
  int64_t total = count.Int(0);
  // Values are bound in the order of the question marks: the five of the shared condition first,
  // then limit and offset. A new filter must be added to the condition and to both argument lists
  // at the same place.
  auto s = ctx.db().Query(
      "SELECT a.id, a.name_lastname, a.parent_phone, a.created_at, s.name, s.exam_at, s.exam_hour, c.name"
      " FROM exam_applications a LEFT JOIN exam_sessions s ON s.id = a.exam_session_id"
      " LEFT JOIN classes c ON c.id = a.class_id" + where + " ORDER BY a.id " + paging.order() + " LIMIT ? OFFSET ?",
      company, name, name, class_id, class_id, paging.limit, paging.offset());
  json rows = json::array();
  while (s.Step()) rows.push_back(ApplicationRow(s));
  return Ok(PagedResult(std::move(rows), total, paging));
}

Response DeleteApplication(Context& ctx) {
  return DeleteOwn(ctx, "exam_applications", ctx.CompanyId("exam_application_id"), "Sınav başvurusu bulunamadı.");
}

// --- sittings --------------------------------------------------------------------------

json SittingRow(Stmt& s) {
  return {{"id", s.Int(0)},         {"name", s.Text(1)},       {"exam_at", s.Text(2)},
          {"exam_hour", s.Text(3)}, {"created_at", s.Text(4)}, {"updated_at", s.Text(5)}};
}

Response ListSittings(Context& ctx) {
  int64_t company = ctx.CompanyId("id");
  std::string name = TurkishLower(Filter(ctx, "name"));
  // Only the day part is compared, and for equality. The filter is not validated: a text that is
  // no day matches no sitting instead of raising an error.
  std::string day = Filter(ctx, "exam_at").substr(0, 10);
  return Ok(PagedQuery(ctx.db(), ReadPaging(ctx), "id, name, exam_at, exam_hour, created_at, updated_at",
                       "FROM exam_sessions WHERE company_id = ? AND (? = '' OR instr(name_key, ?) > 0)"
                       " AND (? = '' OR exam_at = ?)",
                       "id", SittingRow, company, name, name, day, day));
}

// Input that has passed the checks: trimmed name, day as yyyy-MM-dd, hour as HH:mm. The struct of
// the same name in exam_analysis.cc is a separate type, as both live in unnamed namespaces.
struct Sitting {
  std::string name, day, hour;
};

// Checks run in the order written, name, day, hour, and the first failure ends the request with
// its message.
Sitting ReadSitting(Context& ctx) {
  return {ReadName(ctx, "name", "Lütfen oturum adını belirtin.", "Oturum adını en az 2 karakter belirtin."),
          ReadSittingDay(ctx), ReadHour(ctx)};
}

Response CreateSitting(Context& ctx) {
  int64_t company = ctx.CompanyId("exam_session_id");
  Sitting s = ReadSitting(ctx);
  std::string now = Now(ctx);
  Tx tx(ctx.db());
  ctx.db().Run(
      "INSERT INTO exam_sessions(company_id, name, name_key, exam_at, exam_hour, created_at, updated_at)"
      " VALUES(?, ?, ?, ?, ?, ?, ?)",
      company, s.name, TurkishLower(s.name), s.day, s.hour, now, now);
  int64_t id = ctx.db().LastInsertId();
  tx.Commit();
  return Ok({{"id", id}});
}

// The same checks as on creation apply, including the one on past days: a sitting whose day is
// over can be saved again only with a day that is not. Applications point to the sitting by id, so
// they show the new name and time without being touched.
Response UpdateSitting(Context& ctx) {
  int64_t company = ctx.CompanyId("exam_session_id");
  int64_t id = RequireId(ctx, "id", "Oturum bilgisi eksik (id).");
  Sitting s = ReadSitting(ctx);
  Tx tx(ctx.db());
  RequireOwn(ctx.db(), "exam_sessions", id, company, "Sınav oturumu bulunamadı.");
  ctx.db().Run("UPDATE exam_sessions SET name = ?, name_key = ?, exam_at = ?, exam_hour = ?, updated_at = ? WHERE id = ?",
               s.name, TurkishLower(s.name), s.day, s.hour, Now(ctx), id);
  tx.Commit();
  return Ok({{"id", id}});
}

// The sitting's applications stay, without a sitting.
Response DeleteSitting(Context& ctx) {
  // The ON DELETE SET NULL on exam_applications.exam_session_id detaches them; this depends on the
  // connection enforcing foreign keys.
  return DeleteOwn(ctx, "exam_sessions", ctx.CompanyId("exam_session_id"), "Sınav oturumu bulunamadı.");
}

// --- other applications ----------------------------------------------------------------

json OtherRow(Stmt& s) {
  return {{"id", s.Int(0)}, {"name_lastname", s.Text(1)}, {"phone", s.Text(2)}, {"created_at", s.Text(3)},
          {"class_detail", Named(s, 4)}};
}

Response ListOthers(Context& ctx) {
  int64_t company = ctx.CompanyId("id");
  std::string name = TurkishLower(Filter(ctx, "name"));
  auto class_id = OptionalId(ctx, "classes_id");
  // Columns carry their table prefix, the sort column too, because both tables have an id. The
  // LEFT JOIN keeps applications whose class is gone; OtherRow then answers null for the class.
  return Ok(PagedQuery(ctx.db(), ReadPaging(ctx), "o.id, o.name_lastname, o.phone, o.created_at, c.name",
                       "FROM other_applications o LEFT JOIN classes c ON c.id = o.class_id WHERE o.company_id = ?"
                       " AND (? = '' OR instr(o.name_key, ?) > 0) AND (? IS NULL OR o.class_id = ?)",
                       "o.id", OtherRow, company, name, name, class_id, class_id));
}

Response DeleteOther(Context& ctx) {
  return DeleteOwn(ctx, "other_applications", ctx.CompanyId(), "Başvuru bulunamadı.");
}

// --- the public forms' stand-in ----------------------------------------------------------

// {company_id, kind: "exam" | "other", name_lastname, parent_phone | phone, exam_session_id?, classes_id}
Response Intake(Context& ctx) {
  int64_t company = ctx.CompanyId();
  // A body without a kind is taken as an exam application.
  std::string kind = AsText(ctx.Field("kind")).value_or("exam");
  if (kind != "exam" && kind != "other") Fail(422, "kind: exam veya other olmalıdır.");
  std::string name = ReadName(ctx, "name_lastname", "Lütfen adı soyadı belirtin.", "Adı soyadı en az 2 karakter olmalıdır.");
  std::string now = Now(ctx);
  Tx tx(ctx.db());
  auto class_id = OptionalId(ctx, "classes_id");
  // The column allows NULL for classes deleted later, but a new application must name an existing
  // class of this company. An absent id fails at once, without a query.
  if (!class_id || !ctx.db().Query("SELECT 1 FROM classes WHERE id = ? AND company_id = ?", *class_id, company).Step()) {
    Fail(422, "Lütfen kurumun bir sınıfını seçin.");
  }
  if (kind == "other") {
    // ReadPhone runs while the arguments are evaluated, before the statement executes, so a
    // refused phone stops the request with nothing inserted.
    ctx.db().Run(
        "INSERT INTO other_applications(company_id, name_lastname, name_key, phone, class_id, created_at) VALUES(?, ?, ?, ?, ?, ?)",
        company, name, TurkishLower(name), ReadPhone(ctx, "phone"), class_id, now);
  } else {
    auto sitting = OptionalId(ctx, "exam_session_id");
    if (sitting) {
      auto s = ctx.db().Query("SELECT exam_at FROM exam_sessions WHERE id = ? AND company_id = ?", *sitting, company);
      // The order of the two tests matters: the day may be read only once Step has found a row. A
      // sitting held today is still open, since only an earlier day is refused; without a sitting
      // the application is stored with NULL.
      if (!s.Step() || s.Text(0) < EarliestToday(ctx.env())) Fail(422, "Seçilen sınav oturumu başvuruya açık değil.");
    }
    ctx.db().Run(
        "INSERT INTO exam_applications(company_id, name_lastname, name_key, parent_phone, exam_session_id, class_id,"
        " created_at) VALUES(?, ?, ?, ?, ?, ?, ?)",
        company, name, TurkishLower(name), ReadPhone(ctx, "parent_phone"), sitting, class_id, now);
  }
  // Serves both branches, so the insert of the application must remain the last one before this
  // line.
  int64_t id = ctx.db().LastInsertId();
  tx.Commit();
  return Ok({{"id", id}});
}

// Sittings have a right of their own for each of list, create, edit and delete. Records need one
// right for list, create and update and another for delete, and these two also cover both kinds of
// applications.
void Routes(Registrar& r) {
  r.api.Get("/exam/records/list", ListRecords, Needs("ROLE_APPLICATIONS_EXAM"));
  r.api.Post("/exam/records/create", CreateRecord, Needs("ROLE_APPLICATIONS_EXAM"));
  r.api.Post("/exam/records/update", UpdateRecord, Needs("ROLE_APPLICATIONS_EXAM"));
  r.api.Post("/exam/records/delete", DeleteRecord, Needs("ROLE_APPLICATIONS_EXAM_DELETE"));
  r.api.Get("/exam/list", ListApplications, Needs("ROLE_APPLICATIONS_EXAM"));
  r.api.Post("/exam/delete", DeleteApplication, Needs("ROLE_APPLICATIONS_EXAM_DELETE"));
  r.api.Get("/examsessions/list", ListSittings, Needs("ROLE_APPLICATIONS_EXAM_SESSIONS"));
  r.api.Post("/examsessions/create", CreateSitting, Needs("ROLE_APPLICATIONS_EXAM_SESSIONS_CREATE"));
  r.api.Post("/examsessions/update", UpdateSitting, Needs("ROLE_APPLICATIONS_EXAM_SESSIONS_EDIT"));
  r.api.Post("/examsessions/delete", DeleteSitting, Needs("ROLE_APPLICATIONS_EXAM_SESSIONS_DELETE"));
  r.api.Get("/other/list", ListOthers, Needs("ROLE_APPLICATIONS_EXAM"));
  r.api.Post("/other/delete", DeleteOther, Needs("ROLE_APPLICATIONS_EXAM_DELETE"));
  r.api.Post("/sandbox/applications/intake", Intake);
}

// --- demo ----------------------------------------------------------------------------------

std::string Day(Env& env, int offset_days) {
  // The cast widens the product before it is taken: 25 days are 2160000000 milliseconds, more than
  // a 32-bit int can hold.
  return FormatTime(env.NowMillis() + static_cast<int64_t>(offset_days) * 86400000).substr(0, 10);
}

void SeedDemo(Db& db, Env& env, const DemoSeed& demo) {
  static constexpr const char* kFirst[] = {"Ahmet", "Büşra", "Cem", "Dilan", "Eren", "Fatma", "Gökhan", "Hande", "İlker", "Jale"};
  static constexpr const char* kLast[] = {"Acar", "Bulut", "Çınar", "Duman", "Erdoğan", "Işık"};
  std::string now = Now(env);
  for (int64_t company : demo.company_ids) {
    std::vector<int64_t> classes;
    auto c = db.Query("SELECT id FROM classes WHERE company_id = ? ORDER BY id", company);
    while (c.Step()) classes.push_back(c.Int(0));
    // A company without classes gets no demo rows at all. Past this point `classes` is not empty,
    // which the modulo by its size further down relies on.
    if (classes.empty()) continue;
    // Adding i / 10 shifts the surname at every round of first names, so any 60 consecutive
    // numbers give 60 different names. Without it pairs would repeat after 30, the least common
    // multiple of 10 and 6. Numbers 0 and 10 give "Ahmet Acar" and "Ahmet Işık".
    auto name = [](int i) { return std::string(kFirst[i % 10]) + " " + kLast[(i / 10 + i) % 6]; };
    // Spreads rows over the last 28 days at full hours from 10 to 17: i = 13 is 13 days ago, and
    // 13 % 8 = 5 makes it 15:00:00.
    auto created = [&](int i) { return Day(env, -(i % 28)) + " 1" + std::to_string(i % 8) + ":00:00"; };
    for (int i = 0; i < 30; ++i) {
      char identity[16];
      // Always eleven digits, the length ReadRecord demands: one fixed, two from the company,
      // eight from the row. Company 7 and i = 0 give "20700001000". The buffer of 16 leaves room
      // for the terminator.
      std::snprintf(identity, sizeof identity, "2%02d%08d", static_cast<int>(company % 100), 1000 + i);
      db.Run("INSERT INTO exam_records(company_id, name_lastname, name_key, identity, phone, created_at, updated_at)"
             " VALUES(?, ?, ?, ?, ?, ?, ?)",
             company, name(i), TurkishLower(name(i)), std::string(identity), "53" + std::to_string(20000000 + i),
             created(i), now);
    }
    std::vector<int64_t> sittings;
    // Offsets are days from now, so one sitting is over and two are ahead. They are inserted
    // directly, because ReadSittingDay would refuse the past one.
    const std::pair<const char*, int> kSittings[] = {
        {"Bursluluk Sınavı 1. Oturum", -14}, {"Bursluluk Sınavı 2. Oturum", 10}, {"Deneme Sınavı", 24}};
    for (auto [title, offset] : kSittings) {
      db.Run("INSERT INTO exam_sessions(company_id, name, name_key, exam_at, exam_hour, created_at, updated_at)"
             " VALUES(?, ?, ?, ?, ?, ?, ?)",
             company, title, TurkishLower(title), Day(env, offset), offset < 0 ? "10:00" : "13:30", now, now);
      sittings.push_back(db.LastInsertId());
    }
    for (int i = 0; i < 60; ++i) {
      std::optional<int64_t> sitting;
      // Every seventh application stays without a sitting (i = 6, 13, ... 55, eight of the 60), so
      // the list also shows the null case. The modulo 3 matches the three sittings inserted above.
      if (i % 7 != 6) sitting = sittings[i % 3];
      std::string who = name(i + 3);
      db.Run("INSERT INTO exam_applications(company_id, name_lastname, name_key, parent_phone, exam_session_id, class_id,"
             " created_at) VALUES(?, ?, ?, ?, ?, ?, ?)",
             company, who, TurkishLower(who), "54" + std::to_string(30000000 + i), sitting,
             classes[i % classes.size()], created(i));
    }
    for (int i = 0; i < 20; ++i) {
      std::string who = name(i + 7);
      db.Run("INSERT INTO other_applications(company_id, name_lastname, name_key, phone, class_id, created_at)"
             " VALUES(?, ?, ?, ?, ?, ?)",
             company, who, TurkishLower(who), "55" + std::to_string(40000000 + i), classes[(i + 1) % classes.size()],
             created(i));
    }
  }
}

}  // namespace

extern const Module exam_applications_module = {"exam_applications", Migrate, Routes, SeedDemo};

}  // namespace tarvona

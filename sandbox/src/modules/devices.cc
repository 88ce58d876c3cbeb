// Card readers: the company's devices, the taps they logged, the cards given
// to students and staff, the tap report, and card identification, which arms
// a reader for ten seconds so the next card it reads goes to that person.
#include <set>

#include "module.h"
#include "modules/devices.h"
#include "modules/movement_book.h"
#include "paging.h"
#include "text.h"
#include "validate.h"
#include "xlsx.h"

namespace tarvona {

// Keeps four tables that carry all the state between requests: readers, cards, logged taps and
// pending arms. Identify writes an arm for one reader; the next Tap on that reader while the arm
// lasts binds the card to the armed person and clears the arm, and a later tap of a known card
// adds a history row. History and Report read those rows back, while Cards and DeleteCard work on
// the bindings. The request handlers take the company from the context and look up devices, people
// and cards within it.
void MigrateDevices(Db& db) {
  // A card belongs to a company, not to a reader, so one binding works on each of that company's
  // devices. Card keys are unique per company, while a device's unique_key is unique across the
  // whole table. Taps copy the key and purpose instead of pointing at device_cards, so history
  // does not depend on the card row staying. Since device_arms is keyed by device_id, a reader
  // waits for at most one person. IF NOT EXISTS leaves an existing table as it is, so editing a
  // column here does not change a database that already has it.
  db.Exec(R"sql(
CREATE TABLE IF NOT EXISTS devices(
  id INTEGER PRIMARY KEY,
  company_id INTEGER NOT NULL REFERENCES companies(id),
  name TEXT NOT NULL,
  purpose_of_usage TEXT NOT NULL,
  unique_key TEXT NOT NULL UNIQUE,
  local_ip TEXT NOT NULL DEFAULT '',
  mdns_name TEXT NOT NULL,
  created_at TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS device_cards(
  id INTEGER PRIMARY KEY,
  company_id INTEGER NOT NULL REFERENCES companies(id),
  registration_id INTEGER REFERENCES registrations(id) ON DELETE CASCADE,
  employee_id INTEGER REFERENCES employees(id) ON DELETE CASCADE,
  unique_key TEXT NOT NULL,
  purpose_of_usage TEXT NOT NULL,
  created_at TEXT NOT NULL,
  UNIQUE(company_id, unique_key));
CREATE TABLE IF NOT EXISTS device_taps(
  id INTEGER PRIMARY KEY,
  device_id INTEGER NOT NULL REFERENCES devices(id) ON DELETE CASCADE,
  registration_id INTEGER REFERENCES registrations(id) ON DELETE CASCADE,
  employee_id INTEGER REFERENCES employees(id) ON DELETE CASCADE,
  unique_key TEXT NOT NULL,
  purpose_of_usage TEXT NOT NULL,
  created_at TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS device_taps_device ON device_taps(device_id, registration_id, employee_id, created_at);
CREATE INDEX IF NOT EXISTS device_taps_time ON device_taps(device_id, created_at, registration_id, employee_id);
CREATE TABLE IF NOT EXISTS device_arms(
  device_id INTEGER PRIMARY KEY REFERENCES devices(id) ON DELETE CASCADE,
  registration_id INTEGER, employee_id INTEGER,
  name_lastname TEXT NOT NULL,
  until_ms INTEGER NOT NULL);
)sql");
}

// Returns the person a reader is waiting for, or nullopt when there is no arm or it has run out.
// Expired rows are not deleted here; the time test just ignores them until Identify replaces them.
// The comparison is strict, so an arm with until_ms 1010000 still holds at 1009999 but not at
// 1010000.
std::optional<ArmedPerson> ArmedOn(Db& db, int64_t device, int64_t now_ms) {
  auto s = db.Query("SELECT registration_id, employee_id, name_lastname FROM device_arms WHERE device_id = ? AND until_ms > ?",
                    device, now_ms);
  if (!s.Step()) return std::nullopt;
  ArmedPerson p;
  if (!s.IsNull(0)) p.registration_id = s.Int(0);
  if (!s.IsNull(1)) p.employee_id = s.Int(1);
  p.name_lastname = s.Text(2);
  return p;
}

// Handles one card read, taking the time twice: now_ms is tested against the arm's deadline and
// now is the text stored in created_at. An armed reader takes precedence over the lookup of an
// existing card, so a card that already has a holder can be given to someone else. A read that
// defines a card is not logged as a tap.
TapResult Tap(Db& db, int64_t device, const std::string& unique_key, int64_t now_ms, const std::string& now) {
  Tx tx(db);
  auto d = db.Query("SELECT company_id FROM devices WHERE id = ?", device);
  // An unknown device gives the same result as an unknown card, and nothing has been written at
  // this point.
  if (!d.Step()) return {TapResult::kUnknownCard, ""};
  int64_t company = d.Int(0);
  if (auto armed = ArmedOn(db, device, now_ms)) {
    // One card per person; a card given again moves to its new holder.
    db.Run("DELETE FROM device_cards WHERE company_id = ? AND (unique_key = ? OR registration_id IS ? OR employee_id IS ?)",
           company, unique_key, armed->registration_id, armed->employee_id);
    // UNIQUE(company_id, unique_key) would refuse this row if the key's earlier row were still
    // there, so the delete has to come first. The purpose text follows from which id the arm
    // carries.
    db.Run("INSERT INTO device_cards(company_id, registration_id, employee_id, unique_key, purpose_of_usage, created_at)"
           " VALUES(?,?,?,?,?,?)",
           company, armed->registration_id, armed->employee_id, unique_key,
           armed->employee_id ? "Personel Kartı" : "Öğrenci Kartı", now);
    // The arm is used up in the same transaction that stores the card. If it stayed, a second card
    // read within the window would also go to this person.
    db.Run("DELETE FROM device_arms WHERE device_id = ?", device);
    tx.Commit();
    return {TapResult::kDefined, armed->name_lastname};
  }
  // The lookup is by company and not by device, so a card defined on one reader is recognised on
  // the others.
  auto c = db.Query("SELECT registration_id, employee_id, purpose_of_usage FROM device_cards WHERE company_id = ? AND unique_key = ?",
                    company, unique_key);
  if (!c.Step()) return {TapResult::kUnknownCard, ""};
  // The holder and purpose are copied as they are now, so a card that later changes hands leaves
  // its earlier taps with the earlier person. An empty holder column must be passed on as NULL,
  // because TapRow and HistorySide tell students from employees by which id is set.
  db.Run("INSERT INTO device_taps(device_id, registration_id, employee_id, unique_key, purpose_of_usage, created_at)"
         " VALUES(?,?,?,?,?,?)",
         device, c.IsNull(0) ? std::nullopt : std::optional<int64_t>(c.Int(0)),
         c.IsNull(1) ? std::nullopt : std::optional<int64_t>(c.Int(1)), unique_key, c.Text(2), now);
  tx.Commit();
  return {TapResult::kLogged, ""};
}

namespace {

// Length of the identification window in milliseconds, added to the current time in Identify.
constexpr int64_t kArmMs = 10000;

// Reads columns by position, so the indexes must follow the select list in Devices. The device id
// appears twice in the answer, as product_id and as product.id.
json DeviceRow(Stmt& s) {
  return {{"product_id", s.Int(0)},
          {"product", {{"id", s.Int(0)}, {"name", s.Text(1)}, {"purpose_of_usage", s.Text(2)}, {"unique_key", s.Text(3)},
                       {"created_at", s.Text(6)}}},
          {"local_ip", s.Text(4)},
          {"mdns_name", s.Text(5)}};
}

Response Devices(Context& ctx) {
  int64_t company = ctx.CompanyId();
  return Ok(PagedQuery(ctx.db(), ReadPaging(ctx), "id, name, purpose_of_usage, unique_key, local_ip, mdns_name, created_at",
                       "FROM devices WHERE company_id = ?", "id", DeviceRow, company));
}

// The device named by its product id and chip id must be the company's.
int64_t RequireDevice(Context& ctx, int64_t company, const char* id_field, bool with_chip) {
  // A missing or non-positive id is a bad request, while a device of another company gets the same
  // 404 as one that does not exist.
  auto id = OptionalId(ctx, id_field);
  if (!id || *id < 1) Fail(400, "Tanımlanamayan cihaz bilgisi.");
  auto s = ctx.db().Query("SELECT unique_key FROM devices WHERE id = ? AND company_id = ?", *id, company);
  if (!s.Step()) Fail(404, "Cihaz bulunamadı.");
  // A wrong chip id gives the same answer as a missing device. Callers that pass with_chip as
  // false, Identify and SeedTaps, need only the product id.
  if (with_chip && OptionalText(ctx, "chip_id").value_or("") != s.Text(0)) Fail(404, "Cihaz bulunamadı.");
  return *id;
}

// Finds the device by its chip id alone, for Report, which gets no product id. The key is unique
// in the table, so at most one row can match.
int64_t DeviceByChip(Context& ctx, int64_t company) {
  std::string chip = OptionalText(ctx, "chip_id").value_or("");
  auto s = ctx.db().Query("SELECT id FROM devices WHERE unique_key = ? AND company_id = ?", chip, company);
  if (!s.Step()) Fail(404, "Cihaz bulunamadı.");
  return s.Int(0);
}

// An inclusive range of days in which either end may be empty, meaning open on that side. It
// relies on stored times sorting as text in the same order as in time.
struct Span {
  std::string start, end;
  // Bounds on the stored "yyyy-MM-dd HH:mm:ss" that an index can range over: from the start day, before the day after the end.
  std::string from() const { return start; }
  // The tilde sorts after the space and the digits used in stored times. With end 2024-05-10 the
  // bound is "2024-05-10~": "2024-05-10 23:59:59" is below it because a space sorts before a
  // tilde, and "2024-05-11 00:00:00" is above it. With no end, a lone tilde is above each stored
  // time.
  std::string until() const { return end.empty() ? "~" : end + "~"; }
};

// Trims both dates and accepts blanks, so History can run without a range; Report adds its own
// check that both are given.
Span ReadSpan(Context& ctx, const char* start_name, const char* end_name) {
  Span span{Trim(OptionalText(ctx, start_name).value_or("")), Trim(OptionalText(ctx, end_name).value_or(""))};
  if ((!span.start.empty() && !IsDay(span.start)) || (!span.end.empty() && !IsDay(span.end))) Fail(400, "Tarih geçerli değil.");
  // Year-first days of fixed width compare correctly as plain strings. Equal days pass and select
  // that single day.
  if (!span.start.empty() && !span.end.empty() && span.end < span.start) {
    Fail(400, "Başlangıç tarihi bitiş tarihinden sonra olamaz");
  }
  return span;
}

// TapRow and Report read these columns by number, so a change of order here must be matched in
// both.
constexpr const char* kTapColumns =
    "t.id, t.registration_id, r.name_lastname, t.employee_id, e.name, e.surname, t.unique_key, t.purpose_of_usage, t.created_at";
// Left joins are needed because a tap carries a student or an employee, and an inner join on both
// tables would drop each tap that lacks one of them.
constexpr const char* kTapJoins =
    " FROM device_taps t LEFT JOIN registrations r ON r.id = t.registration_id LEFT JOIN employees e ON e.id = t.employee_id";

// A set employee_id decides the kind of record; otherwise the row is written as a registration.
// Only the matching person object is added to the JSON.
json TapRow(Stmt& s) {
  bool employee = !s.IsNull(3);
  json row = {{"id", s.Int(0)},
              {"record_type", employee ? "employee" : "registration"},
              {"card_info", {{"unique_key", s.Text(6)}, {"purpose_of_usage", s.Text(7)}}},
              {"created_at", s.Text(8)}};
  if (employee) row["employee"] = {{"id", s.Int(3)}, {"name", s.Text(4)}, {"surname", s.Text(5)}};
  else row["registration"] = {{"id", s.Int(1)}, {"name_lastname", s.Text(2)}};
  return row;
}

// Renames the fields of a page, since History and Cards use different names for the rows and the
// count while the page count keeps one name.
json Side(const json& page, const char* rows_name, const char* count_name) {
  return {{rows_name, page["results"]}, {count_name, page["totalResults"]}, {"totalPages", page["totalPages"]}};
}

// One side of the history: counted on the index alone, the page read in time order and joined to its names.
json HistorySide(Db& db, const Paging& paging, int64_t device, const Span& span, const char* person_column,
                 std::optional<int64_t> person) {
  // The unary plus keeps the planner on (device_id, created_at, …), which reads in order instead of sorting every tap.
  std::string where = std::string(" WHERE t.device_id = ? AND t.created_at >= ? AND t.created_at < ? AND +t.") + person_column +
                      " IS NOT NULL AND (? IS NULL OR t." + person_column + " = ?)";
  // The person is bound twice, once for the IS NULL test that switches the filter off and once for
  // the comparison. Values are bound in the order of the question marks in where, so the two must
  // change together.
  auto count = db.Query("SELECT COUNT(*) FROM device_taps t" + where, device, span.from(), span.until(), person, person);
  count.Step();
  // The id breaks ties between taps stored in the same second; without it, such rows could swap
  // places between pages and be shown twice or not at all.
  auto s = db.Query(std::string("SELECT ") + kTapColumns + kTapJoins + where + " ORDER BY t.created_at " + paging.order() +
                        ", t.id LIMIT ? OFFSET ?",
                    device, span.from(), span.until(), person, person, paging.limit, paging.offset());
  json rows = json::array();
  while (s.Step()) rows.push_back(TapRow(s));
  return PagedResult(std::move(rows), count.Int(0), paging);
}

// Both tabs in one answer; the person filter narrows its own side.
Response History(Context& ctx) {
  int64_t company = ctx.CompanyId();
  int64_t device = RequireDevice(ctx, company, "id", true);
  Paging paging = ReadPaging(ctx);
  Span span = ReadSpan(ctx, "start_date", "end_date");
  auto student = OptionalId(ctx, "registration_id"), employee = OptionalId(ctx, "registration_employee_id");
  // Both sides use the same page number and range, so asking for page 3 gives page 3 of each list,
  // and the shorter one may be empty there. The column names passed here go straight into the SQL
  // text, so they must stay fixed names and never come from the request.
  json students = HistorySide(ctx.db(), paging, device, span, "registration_id", student);
  json employees = HistorySide(ctx.db(), paging, device, span, "employee_id", employee);
  return Ok({{"results", {{"students", Side(students, "records", "count")}, {"employees", Side(employees, "records", "count")}}}});
}

Response Report(Context& ctx) {
  int64_t company = ctx.CompanyId();
  int64_t device = DeviceByChip(ctx, company);
  Span span = ReadSpan(ctx, "start_date", "end_date");
  // ReadSpan lets blank dates through, but the report needs both ends, which keeps an unbounded
  // export from being asked for.
  if (span.start.empty() || span.end.empty()) Fail(400, "Lütfen başlangıç ve bitiş tarihlerini seçin");
  auto person = OptionalId(ctx, "person_id");
  XlsxSheet sheet{"Kart Geçmişi", {"Adı Soyadı", "Kişi", "Kart Seri Numarası", "Kart Tipi", "Kart Okutma Tarihi"}, {}};
  auto s = ctx.db().Query(
      std::string("SELECT ") + kTapColumns + kTapJoins +
          " WHERE t.device_id = ? AND t.created_at >= ? AND t.created_at < ?"
          " AND (? IS NULL OR t.registration_id = ? OR t.employee_id = ?) ORDER BY t.created_at, t.id",
      device, span.from(), span.until(), person, person, person);
  // Rows come oldest first and are all gathered in memory before the workbook is written; there is
  // no paging here. The five cells must stay in the order of the sheet's headings.
  while (s.Step()) {
    bool employee = !s.IsNull(3);
    std::string name = employee ? s.Text(4) + " " + s.Text(5) : s.Text(2);
    sheet.rows.push_back({name, std::string(employee ? "Personel" : "Öğrenci"), s.Text(6), s.Text(7), s.Text(8)});
  }
  return Bytes(kXlsxType, WriteXlsx(sheet));
}

// With only the product id: the reader's network name for a maintenance
// command. With a person: the reader waits ten seconds for that person's card.
Response Identify(Context& ctx) {
  int64_t company = ctx.CompanyId();
  int64_t device = RequireDevice(ctx, company, "product_id", false);
  auto student = OptionalId(ctx, "registration_id"), employee = OptionalId(ctx, "employee_id");
  Tx tx(ctx.db());
  if (student || employee) {
    if (student && employee) Fail(400, "Öğrenci veya personel belirtin, ikisini birden değil.");
    std::string name;
    if (student) {
      // Only a student whose registration has status 'certain' can be given a card; any other
      // status gives the same 404 as an unknown id.
      auto s = ctx.db().Query("SELECT name_lastname FROM registrations WHERE id = ? AND company_id = ? AND status = 'certain'",
                              *student, company);
      if (!s.Step()) Fail(404, "Öğrenci bulunamadı.");
      name = s.Text(0);
    } else {
      auto s = ctx.db().Query("SELECT name || ' ' || surname FROM employees WHERE id = ? AND company_id = ?", *employee, company);
      if (!s.Step()) Fail(404, "Personel bulunamadı.");
      name = s.Text(0);
    }
    // REPLACE works on the device_id key, so a new request on the same reader drops the earlier
    // person and starts a fresh window. At time 1000000 the deadline becomes 1010000. The name is
    // stored with the arm so that Tap can return it without looking the person up again.
    ctx.db().Run("INSERT OR REPLACE INTO device_arms(device_id, registration_id, employee_id, name_lastname, until_ms)"
                 " VALUES(?,?,?,?,?)",
                 device, student, employee, name, ctx.env().NowMillis() + kArmMs);
  }
  auto s = ctx.db().Query("SELECT mdns_name FROM devices WHERE id = ?", device);
  s.Step();
  std::string mdns = s.Text(0);
  tx.Commit();
  return Ok({{"mdns_name", mdns}});
}

// The positions differ from those in TapRow: here the employee's name and surname arrive joined in
// column 4, so the key, purpose and date sit one place earlier.
json CardRow(Stmt& s) {
  bool employee = !s.IsNull(3);
  json row = {{"id", s.Int(0)},
              {"user_type", employee ? "employee" : "registration"},
              {"card_info", {{"unique_key", s.Text(5)}, {"purpose_of_usage", s.Text(6)}}},
              {"created_at", s.Text(7)}};
  if (employee) row["employee"] = {{"id", s.Int(3)}, {"name_lastname", s.Text(4)}};
  else row["registration"] = {{"id", s.Int(1)}, {"name_lastname", s.Text(2)}};
  return row;
}

Response Cards(Context& ctx) {
  int64_t company = ctx.CompanyId();
  Paging paging = ReadPaging(ctx);
  // Each filter touches only its own list. Asking for one student still returns the employees'
  // cards unfiltered.
  auto student = OptionalId(ctx, "registration_id"), employee = OptionalId(ctx, "registration_employee_id");
  const std::string columns =
      "c.id, c.registration_id, r.name_lastname, c.employee_id, e.name || ' ' || e.surname, c.unique_key, c.purpose_of_usage,"
      " c.created_at";
  const std::string from =
      " FROM device_cards c LEFT JOIN registrations r ON r.id = c.registration_id LEFT JOIN employees e ON e.id = c.employee_id"
      " WHERE c.company_id = ?";
  // The company fills the question mark in the shared part of the query, and the id then fills the
  // two in the added filter, so the argument order must be kept.
  json students = PagedQuery(ctx.db(), paging, columns, from + " AND c.registration_id IS NOT NULL AND (? IS NULL OR c.registration_id = ?)",
                             "c.id", CardRow, company, student, student);
  json employees = PagedQuery(ctx.db(), paging, columns, from + " AND c.employee_id IS NOT NULL AND (? IS NULL OR c.employee_id = ?)",
                              "c.id", CardRow, company, employee, employee);
  return Ok({{"results", {{"students", Side(students, "cards", "totalResults")}, {"employees", Side(employees, "cards", "totalResults")}}}});
}

Response DeleteCard(Context& ctx) {
  int64_t company = ctx.CompanyId();
  int64_t id = RequireId(ctx, "id", "Kart belirtin.");
  Tx tx(ctx.db());
  // The ownership check must run before the delete, because the delete itself names only the id
  // and not the company.
  RequireOwn(ctx.db(), "device_cards", id, company, "Tanımlı kart bulunamadı.");
  // Logged taps stay, as they hold their own copy of the key. The next read of this card on a
  // reader that is not armed gives kUnknownCard.
  ctx.db().Run("DELETE FROM device_cards WHERE id = ?", id);
  tx.Commit();
  return Ok();
}

// Lists students with status 'certain' in an active period, ordered by name_key and then by id so
// that equal names keep a fixed order.
Response ReaderStudents(Context& ctx) {
  int64_t company = ctx.CompanyId();
  json out = json::array();
  auto s = ctx.db().Query(
      "SELECT r.id, r.name_lastname FROM registrations r JOIN periods p ON p.id = r.period_id"
      " WHERE r.company_id = ? AND r.status = 'certain' AND p.is_active = 1 ORDER BY r.name_key, r.id",
      company);
  while (s.Step()) out.push_back({{"id", s.Int(0)}, {"name_lastname", s.Text(1)}});
  return Ok(out);
}

// Test aid: many taps at once (for the benchmarks), spread over the days before now.
Response SeedTaps(Context& ctx) {
  int64_t company = ctx.CompanyId();
  int64_t device = RequireDevice(ctx, company, "product_id", false);
  int64_t count = RequireId(ctx, "count", "Adet belirtin.");
  int64_t days = OptionalId(ctx, "days").value_or(30);
  if (count > 200000 || days < 1) Fail(400, "Adet en fazla 200000 olabilir.");
  // Only student cards are collected, so the generated taps land on the students' side of the
  // history.
  std::vector<std::pair<int64_t, std::string>> cards;
  {
    auto s = ctx.db().Query("SELECT registration_id, unique_key FROM device_cards WHERE company_id = ? AND registration_id IS NOT NULL",
                            company);
    while (s.Step()) cards.emplace_back(s.Int(0), s.Text(1));
  }
  if (cards.empty()) Fail(400, "Tanımlı öğrenci kartı yok.");
  // One transaction around the whole loop avoids a commit for each row, which would make a large
  // count very slow.
  Tx tx(ctx.db());
  int64_t now = ctx.env().NowMillis();
  for (int64_t i = 0; i < count; ++i) {
    // Deals the taps out in turn: with three cards, taps 0 to 5 use cards 0, 1, 2, 0, 1, 2.
    const auto& card = cards[static_cast<size_t>(i) % cards.size()];
    // Steps back from now in even gaps. With count 4 and days 2 the offsets are 0, 43200000,
    // 86400000 and 129600000 ms, so the taps are 12 hours apart and the oldest is a day and a half
    // old. Multiplying before dividing keeps the gap from being rounded down at each step.
    int64_t at = now - (i * days * 86400000) / count;
    ctx.db().Run("INSERT INTO device_taps(device_id, registration_id, unique_key, purpose_of_usage, created_at) VALUES(?,?,?,?,?)",
                 device, card.first, card.second, "Öğrenci Kartı", FormatTime(at));
  }
  tx.Commit();
  return Ok({{"count", count}});
}

// Tap has no route here; it sits outside the anonymous namespace so that other code can call it.
void Routes(Registrar& r) {
  r.api.Get("/products/devices/list", Devices, Needs("ROLE_DEVICES"));
  r.api.Get("/products/devices/detail/list", History, Needs("ROLE_DEVICES_EDIT"));
  r.api.Post("/products/devices/detailed-report", Report, Needs("ROLE_DEVICES_EDIT"));
  r.api.Post("/products/card-identification", Identify, Needs("ROLE_DEVICES_EDIT"));
  r.api.Get("/products/card/list", Cards, Needs("ROLE_DEVICES_DEFINED_CARDS"));
  r.api.Post("/products/card/delete", DeleteCard, Needs("ROLE_DEVICES_DEFINED_CARDS"));
  r.api.Get("/esp8266/company/registration/list", ReaderStudents, Needs("ROLE_DEVICES"));
  r.api.Post("/sandbox/devices/taps", SeedTaps, Needs("ROLE_DEVICES_EDIT"));
}

// --- demo -------------------------------------------------------------------

void SeedDemo(Db& db, Env& env, const DemoSeed& demo) {
  std::string now = Now(env);
  int64_t company = demo.company_ids.front();
  struct Reader {
    const char* name;
    const char* purpose;
    const char* chip;
    const char* ip;
    const char* mdns;
  } readers[] = {
      {"Kart Okuyucu", "Ana Giriş Turnikesi", "A4CF12B3", "192.168.1.41", "tarvona-giris.local"},
      {"Kart Okuyucu", "Yemekhane Girişi", "A4CF12C9", "192.168.7.12", "tarvona-yemekhane.local"},
  };
  for (const auto& r : readers) {
    db.Run("INSERT INTO devices(company_id, name, purpose_of_usage, unique_key, local_ip, mdns_name, created_at) VALUES(?,?,?,?,?,?,?)",
           company, r.name, r.purpose, r.chip, r.ip, r.mdns, now);
  }
  // The cards' taps all go to the reader with the lowest id, so the other one starts with an empty
  // history.
  auto first = db.Query("SELECT id FROM devices WHERE company_id = ? ORDER BY id LIMIT 1", company);
  first.Step();
  int64_t device = first.Int(0);
  std::vector<int64_t> students, employees;
  {
    auto s = db.Query("SELECT id FROM registrations WHERE company_id = ? AND status = 'certain' ORDER BY id LIMIT 4", company);
    while (s.Step()) students.push_back(s.Int(0));
    auto e = db.Query("SELECT id FROM employees WHERE company_id = ? ORDER BY id LIMIT 2", company);
    while (e.Step()) employees.push_back(e.Int(0));
  }
  int n = 0;
  // Makes one card and five taps, one for each of the past five days. Exactly one of the two ids
  // is meant to be set, as in the loops below.
  auto card = [&](std::optional<int64_t> student, std::optional<int64_t> employee) {
    // The counter goes up here, so the time sum below already sees the new value. The first card
    // gets a key ending in 0 and taps one minute earlier in the day than now, the second a key
    // ending in 1 and taps two minutes earlier.
    std::string key = "04A1B2C3D" + std::to_string(n++);
    db.Run("INSERT INTO device_cards(company_id, registration_id, employee_id, unique_key, purpose_of_usage, created_at)"
           " VALUES(?,?,?,?,?,?)",
           company, student, employee, key, employee ? "Personel Kartı" : "Öğrenci Kartı", now);
    for (int day = 1; day <= 5; ++day) {
      db.Run("INSERT INTO device_taps(device_id, registration_id, employee_id, unique_key, purpose_of_usage, created_at)"
             " VALUES(?,?,?,?,?,?)",
             device, student, employee, key, employee ? "Personel Kartı" : "Öğrenci Kartı",
             FormatTime(env.NowMillis() - day * 86400000 - n * 60000));
    }
  };
  for (int64_t s : students) card(s, std::nullopt);
  for (int64_t e : employees) card(std::nullopt, e);
}

}  // namespace

// A const at namespace scope is local to its source file by default; extern makes this one visible
// to the code that gathers the modules.
extern const Module devices_module = {"devices", MigrateDevices, Routes, SeedDemo};

}  // namespace tarvona

// The staff register and the personnel files: what each reader sees, the
// form's rules, pictures, majors, the sensitive profile and the teaching load.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "db.h"
#include "modules/employee_days.h"
#include "test_server.h"

namespace tarvona::testing {
namespace {

// Exercises the staff register, the personnel files and the day-counting helpers behind leave.
// Forms go in as multipart bodies put together by hand, and the outcome is read back through the
// lists and detail routes, or straight from the database and its files where the service hides it.
// Most checks run as the admin, and accounts made on the spot with few or no keys show what is
// withheld from others. The last test calls the date functions directly, without a server.
constexpr const char* kBoundary = "----personelSinir";
// The PNG signature followed by plain text. It is no real picture, but the service goes by the
// leading bytes, so it is stored as a PNG.
const std::string kPng = std::string("\x89PNG\r\n\x1a\n", 8) + "resim";

// One part of a multipart form. A filename makes it a file upload; without one it is a plain text
// field.
struct Part {
  std::string name, value;
  std::optional<std::string> filename;
};

// Each part opens with the boundary line, and an empty line divides its headers from the value;
// the boundary with two trailing dashes closes the body. Values are inserted unescaped, so none
// may contain the boundary.
HttpResult Multipart(TestServer& s, const std::string& path, const std::vector<Part>& parts, const std::string& token) {
  std::string body;
  for (const Part& p : parts) {
    body += std::string("--") + kBoundary + "\r\nContent-Disposition: form-data; name=\"" + p.name + "\"";
    // The declared type is the same generic one for any file, so it gives the service no hint of
    // what a picture is.
    if (p.filename) body += "; filename=\"" + *p.filename + "\"\r\nContent-Type: application/octet-stream";
    body += "\r\n\r\n" + p.value + "\r\n";
  }
  body += std::string("--") + kBoundary + "--\r\n";
  return HttpCall(s.port(), "POST", path, body,
                  {{"Content-Type", std::string("multipart/form-data; boundary=") + kBoundary},
                   {"Authorization", "Bearer " + token}});
}

// Builds a form that is valid as it stands, so a test changes just the field it is about. An empty
// value sends an empty field, while "<absent>" leaves the part out: for the phone these two are
// different inputs, and the absent one has its own message.
std::vector<Part> Form(std::map<std::string, std::string> change = {}) {
  std::map<std::string, std::string> fields{{"name", "Deniz"},       {"surname", "Kaya"},
                                            {"phone", "5321234567"}, {"email", "deniz.kaya@example.com"},
                                            {"identity", "01234567891"}, {"job_id", "1"},
                                            {"major_id", "1"},       {"address", "Moda, İstanbul"},
                                            {"description", ""},     {"company_id", "1"}};
  // Keys that are not in the base form are added, which is how an update passes its id.
  for (auto& [k, v] : change) fields[k] = v;
  std::vector<Part> parts;
  for (auto& [k, v] : fields) {
    if (v != "<absent>") parts.push_back({k, v, std::nullopt});
  }
  return parts;
}

// A running server with an admin token and shortcuts for reading the register. The token is
// requested from the server, so it must be declared after it.
struct Register {
  TestServer s;
  std::string admin = s.Token(DemoUser::kAdmin);
  // Returns the first match, or null when nothing matches; tests use the null to show that an
  // employee is gone. The search text must already be URL-encoded.
  json Find(const std::string& query) {
    auto r = s.Get("/v1/employees/list?company_id=1&limit=100&" + query, admin);
    EXPECT_EQ(r.status, 200) << r.raw;
    return r.body["results"].empty() ? json() : r.body["results"][0];
  }
  // An empty token means the admin. The body must be a JSON object, since value() throws on other
  // types; an object without "results" gives null.
  json Detail(int64_t id, const std::string& token = "") {
    auto r = s.Post("/v1/employees/detail/list", {{"employee_id", id}, {"company_id", 1}}, token.empty() ? admin : token);
    EXPECT_EQ(r.status, 200) << r.raw;
    return r.body.value("results", json());
  }
  // Creates a user of company 1 holding just the given keys and returns its access token, so a
  // test can show what those keys open. An email is used once per test.
  std::string Limited(const std::string& email, json keys) {
    auto r = s.Post("/v1/sandbox/users", {{"company_id", 1}, {"email", email}, {"password", "Gizli.Parola1"}, {"keys", keys}},
                    admin);
    EXPECT_EQ(r.status, 200) << r.raw;
    return r.body["tokens"]["access"]["token"];
  }
};

TEST(Employees, ListIsOpenToTheCompanyScopedAndCarriesNoIdentity) {
  Register f;
  auto all = f.s.Get("/v1/employees/list?company_id=1&page=1&limit=1000", f.admin);
  ASSERT_EQ(all.status, 200) << all.raw;
  EXPECT_EQ(all.body["totalResults"], 40);
  json first = all.body["results"][0];
  EXPECT_EQ(first["name"], "Zeynep");
  EXPECT_EQ(first["unique_id"], "P-00001");
  EXPECT_FALSE(first.contains("identity"));
  // Positions 3 to 8 of the eleven digits are starred, which leaves the first three and the last
  // two to recognise a person by.
  EXPECT_EQ(first["identity_masked"].get<std::string>().substr(3, 6), "******");
  EXPECT_EQ(first["major_name"], "Matematik");
  EXPECT_EQ(first["job_name"], "Öğretmen");

  struct Case {
    std::string query;
    int expected;
  };
  json burak = f.Find("search=burak");
  for (const Case& c : std::vector<Case>{{"search=%C5%9Fah", 1},  // "şah", folded the Turkish way
                                         {"search=I%C5%9EIK", 2},   // "IŞIK": Işık and Işıklı
                                         {"search=p-00002", 1},
                                         {"search=" + f.Detail(1)["identity"].get<std::string>(), 1},
                                         {"search=" + f.Detail(1)["identity"].get<std::string>().substr(0, 6), 0},
                                         {"job_id=3", 2},
                                         {"search=yok", 0}}) {
    auto r = f.s.Get("/v1/employees/list?company_id=1&" + c.query, f.admin);
    ASSERT_EQ(r.status, 200) << c.query << r.raw;
    EXPECT_EQ(r.body["totalResults"], c.expected) << c.query;
  }
  EXPECT_FALSE(burak["major_isactive"]);  // the demo's one without a major

  // Any user of the company picks from it; without a company the caller's own.
  std::string nobody = f.Limited("bos@example.com", json::array());
  EXPECT_EQ(f.s.Get("/v1/employees/list?company_id=1", nobody).status, 200);
  EXPECT_EQ(f.s.Get("/v1/employees/list", nobody).body["totalResults"], 40);
  EXPECT_EQ(f.s.Get("/v1/majors/list/general", nobody).status, 200);
  EXPECT_EQ(f.s.Get("/v1/jobs/list", nobody).status, 200);
  // Even the admin is refused for another company: keys do not reach past the companies an account
  // belongs to.
  EXPECT_EQ(f.s.Get("/v1/employees/list?company_id=2", f.admin).status, 403);
  // The register's own reads need its keys.
  EXPECT_EQ(f.s.Post("/v1/employees/detail/list", {{"employee_id", 1}}, nobody).status, 403);
  EXPECT_EQ(f.s.Get("/v1/majors/list", nobody).status, 403);
  // The detail gives the whole identity to editors only.
  std::string reader = f.Limited("okur@example.com", {"ROLE_EMPLOYEES"});
  // The same employee is read twice: the reading key gets the detail without the identity field,
  // the admin gets its eleven digits.
  EXPECT_FALSE(f.Detail(1, reader).contains("identity"));
  EXPECT_EQ(f.Detail(1)["identity"].get<std::string>().size(), 11u);
  // Asked directly and not through Detail, because an unknown id has an empty body with no results
  // to take out.
  EXPECT_TRUE(f.s.Post("/v1/employees/detail/list", {{"employee_id", 9999}}, f.admin).body.empty());
}

TEST(Employees, FormRulesPictureAndSoftDelete) {
  Register f;
  struct Case {
    std::map<std::string, std::string> change;
    int status;
    std::string message;
  };
  // Each row spoils one field of a valid form, so the message can come from that field alone. The
  // last one sends the identity of employee 1, which is well formed and is refused as a duplicate,
  // hence 409 and not 400.
  for (const Case& c : std::vector<Case>{
           {{{"name", ""}}, 400, "Lütfen personel adını belirtin."},
           {{{"surname", "K"}}, 400, "Personel soyadını en az 2 karakter belirtin."},
           {{{"phone", "532123"}}, 400, "Lütfen geçerli bir telefon numarası belirtin."},
           {{{"phone", "<absent>"}}, 400, "Telefon numarasını belirtmeniz gerekmektedir."},
           {{{"email", ""}}, 400, "Lütfen geçerli bir e-posta adresi belirtin"},
           {{{"email", "deniz@"}}, 400, "Lütfen geçerli bir e-posta adresi belirtin."},
           {{{"identity", "1234567890"}}, 400, "Personel TC kimlik numarasını 11 karakter belirtin."},
           {{{"job_id", ""}}, 400, "Meslek seçimi zorunludur."},
           {{{"major_id", "<absent>"}}, 400, "Branş seçimi zorunludur."},
           {{{"major_id", "9"}}, 422, "Seçilen branş bulunamadı."},  // the other branch's
           {{{"address", "M"}}, 400, "Adresi en az 2 karakter belirtin."},
           {{{"identity", f.Detail(1)["identity"]}}, 409, "Bu TC kimlik numarasıyla kayıtlı bir personel var."},
       }) {
    auto r = Multipart(f.s, "/v1/employees/create", Form(c.change), f.admin);
    EXPECT_EQ(r.status, c.status) << r.raw;
    EXPECT_EQ(r.body["message"], c.message) << r.raw;
  }
  auto fake = Form();
  // The name claims a PNG but the content is SVG, so the upload is refused as an unsupported type.
  fake.push_back({"image", "<svg/>", "resim.png"});
  EXPECT_EQ(Multipart(f.s, "/v1/employees/create", fake, f.admin).status, 415);

  auto form = Form();
  form.push_back({"image", kPng, "vesikalik.jpg"});
  // This form has the identity that most refused forms above carried. It succeeds only if none of
  // them stored a row, since a second use of an identity is answered with 409.
  ASSERT_EQ(Multipart(f.s, "/v1/employees/create", form, f.admin).status, 200);
  json made = f.Find("search=deniz.kaya");
  std::string picture = made["image"];
  ASSERT_NE(picture.find("/uploads/"), std::string::npos);
  EXPECT_NE(picture.find(".png"), std::string::npos);  // by its bytes, not its name
  EXPECT_EQ(f.Detail(made["id"])["identity"], "01234567891");

  // The stored address sent back as text keeps the picture; so does no image part.
  auto update = Form({{"id", std::to_string(made["id"].get<int64_t>())}, {"name", "Derin"}});
  update.push_back({"image", picture, std::nullopt});
  ASSERT_EQ(Multipart(f.s, "/v1/employees/update", update, f.admin).status, 200);
  EXPECT_EQ(f.Find("search=deniz.kaya")["name"], "Derin");
  EXPECT_EQ(f.Find("search=deniz.kaya")["image"], picture);

  std::string viewer = f.Limited("izleyici@example.com", {"ROLE_EMPLOYEES"});
  // The key that lets this user read the register does not let it write. These refusals come
  // before the admin's delete, while the employee still exists.
  EXPECT_EQ(Multipart(f.s, "/v1/employees/update", update, viewer).status, 403);
  EXPECT_EQ(f.s.Post("/v1/employees/delete", {{"id", made["id"]}, {"company_id", 1}}, viewer).status, 403);
  ASSERT_EQ(f.s.Post("/v1/employees/delete", {{"id", made["id"]}, {"company_id", 1}}, f.admin).status, 200);
  EXPECT_TRUE(f.Find("search=deniz.kaya").is_null());
  // A second delete answers 404, so a deleted employee counts as missing for the service although
  // its row remains.
  EXPECT_EQ(f.s.Post("/v1/employees/delete", {{"id", made["id"]}, {"company_id", 1}}, f.admin).status, 404);
  // The row stays for the card passes and accounts that name it.
  auto db = Db::Open(f.s.data_dir() + "/sandbox.db");
  // Read from the database itself, since the service no longer shows the row.
  EXPECT_TRUE(db->Query("SELECT 1 FROM employees WHERE id = ? AND deleted_at IS NOT NULL", made["id"].get<int64_t>()).Step());
}

TEST(Employees, DeletingAMajorLeavesItsEmployeesNeedingAttention) {
  Register f;
  auto majors = f.s.Get("/v1/majors/list?company_id=1&search=fizik", f.admin);
  ASSERT_EQ(majors.status, 200) << majors.raw;
  json fizik = majors.body["results"][0];
  // At least two employees hold the major, so the deletion below acts on one that is in use.
  size_t holders = fizik["employees"].size();
  EXPECT_GE(holders, 2u);
  EXPECT_EQ(fizik["employees"][0]["employee_name"], "Ahmet");
  ASSERT_EQ(f.s.Post("/v1/majors/delete", {{"id", fizik["id"]}, {"company_id", 1}}, f.admin).status, 200);
  json ahmet = f.Find("search=ahmet.kara");
  // Deleting the major clears the reference and does not delete or block on its employees: Ahmet
  // is still found, with no major id and marked as having no active major.
  EXPECT_FALSE(ahmet["major_isactive"]);
  EXPECT_TRUE(ahmet["major_id"].is_null());
  auto general = f.s.Get("/v1/majors/list/general?company_id=1", f.admin).body;
  for (const json& m : general) EXPECT_NE(m["name"], "Fizik");

  // Majors are created through a multipart form as employees are, with plain fields only.
  auto created = Multipart(f.s, "/v1/majors/create", {{"name", "M", std::nullopt}, {"company_id", "1", std::nullopt}}, f.admin);
  EXPECT_EQ(created.body["message"], "Branş adını en az 2 karakter belirtin.");
  ASSERT_EQ(Multipart(f.s, "/v1/majors/create", {{"name", "Astronomi", std::nullopt}, {"company_id", "1", std::nullopt}}, f.admin).status, 200);
  EXPECT_EQ(f.s.Get("/v1/majors/list?company_id=1&search=astro", f.admin).body["results"][0]["employees"].size(), 0u);
}

TEST(EmployeeFiles, SensitiveValuesOnlyOnRequestSealedAtRestAndKeptUnlessSent) {
  Register f;
  auto profile = f.s.Get("/v1/hr/profile?company_id=1&employee_id=1", f.admin);
  ASSERT_EQ(profile.status, 200) << profile.raw;
  // The first four and last four characters stay readable; the rest is starred.
  EXPECT_EQ(profile.body["iban_masked"], "TR06******************1327");
  EXPECT_FALSE(profile.body.contains("iban"));
  EXPECT_FALSE(profile.body.contains("identity"));
  auto sensitive = f.s.Get("/v1/hr/profile/sensitive?company_id=1&employee_id=1", f.admin);
  ASSERT_EQ(sensitive.status, 200) << sensitive.raw;
  EXPECT_EQ(sensitive.body["iban"], "TR060006100519786457841327");
  EXPECT_EQ(sensitive.body["sgk_number"], "34123456789012");
  std::string reader = f.Limited("okur@example.com", {"ROLE_EMPLOYEES"});
  EXPECT_EQ(f.s.Get("/v1/hr/profile/sensitive?company_id=1&employee_id=1", reader).status, 403);
  // The reading key opens the ordinary profile, where the IBAN is masked, but not the sensitive
  // route.
  EXPECT_EQ(f.s.Get("/v1/hr/profile?company_id=1&employee_id=1", reader).status, 200);

  // A save without the sensitive fields keeps them; with them, they change.
  json body{{"company_id", 1}, {"employee_id", 1}, {"contract_type", "part_time"}, {"start_date", "2019-09-02"},
            {"certificates", {"A", "a", "B"}}};
  ASSERT_EQ(f.s.Post("/v1/hr/profile/save", body, f.admin).status, 200);
  EXPECT_EQ(f.s.Get("/v1/hr/profile/sensitive?company_id=1&employee_id=1", f.admin).body["iban"], "TR060006100519786457841327");
  // "A" and "a" count as one certificate. The first spelling is kept, and so is the order.
  EXPECT_EQ(f.s.Get("/v1/hr/profile?company_id=1&employee_id=1", f.admin).body["certificates"], json({"A", "B"}));
  struct Case {
    json change;
    std::string message;
  };
  // The refused IBAN changes the last digit but keeps the check digits 06, so its remainder by 97
  // is 28 and not the required 1. The end date is one day before the start date of 2019-09-02 in
  // the base body.
  for (const Case& c : std::vector<Case>{
           {{{"iban", "TR060006100519786457841328"}}, "Lütfen geçerli bir IBAN belirtin."},
           {{{"sgk_number", "34-12"}}, "SGK sicil no yalnızca rakamlardan oluşmalıdır."},
           {{{"end_date", "2019-09-01"}}, "İşten çıkış tarihi işe giriş tarihinden önce olamaz."},
           {{{"probation_end_date", "2019-01-01"}}, "Deneme süresi sonu işe giriş tarihinden önce olamaz."},
       }) {
    // A fresh copy for each case, so one bad value does not carry over into the next.
    json changed = body;
    changed.update(c.change);
    auto r = f.s.Post("/v1/hr/profile/save", changed, f.admin);
    EXPECT_EQ(r.status, 400) << c.change;
    EXPECT_EQ(r.body["message"], c.message) << c.change;
  }
  body["iban"] = "TR940001000999990123456789";
  // An explicit null clears the number, whereas leaving the field out, as in the first save, keeps
  // it.
  body["sgk_number"] = nullptr;
  ASSERT_EQ(f.s.Post("/v1/hr/profile/save", body, f.admin).status, 200);
  auto now = f.s.Get("/v1/hr/profile/sensitive?company_id=1&employee_id=1", f.admin).body;
  EXPECT_EQ(now["iban"], "TR940001000999990123456789");
  EXPECT_TRUE(now["sgk_number"].is_null());

  // No file of the data folder holds the IBAN in the clear.
  for (const char* file : {"/sandbox.db", "/sandbox.db-wal"}) {
    // Both files are searched because SQLite may still hold recent pages in its write-ahead log
    // and not yet in the main file. Binary mode keeps the bytes as they are.
    std::ifstream in(f.s.data_dir() + file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The digits are sought without the country code and check digits, so a copy stored without
    // that prefix would be found too. The replaced IBAN is sought as well as the new one, as old
    // page content can outlive an update.
    EXPECT_EQ(bytes.find("0001000999990123456789"), std::string::npos) << file;
    EXPECT_EQ(bytes.find("0006100519786457841327"), std::string::npos) << file;
  }
}

TEST(EmployeeFiles, OverviewWorkloadAndTheServiceWithoutItsHrPart) {
  Register f;
  auto overview = f.s.Get("/v1/hr/overview?company_id=1&employee_id=1", f.admin);
  ASSERT_EQ(overview.status, 200) << overview.raw;
  const json& o = overview.body;
  EXPECT_EQ(o["documents"]["missing"], json({"identity_copy"}));
  EXPECT_EQ(o["documents"]["expired"], 1);
  EXPECT_EQ(o["documents"]["expiring"], 1);
  EXPECT_EQ(o["assets"]["open"], 1);
  EXPECT_EQ(o["leave"]["entitlement"], 20);  // six years of service by the year's end
  EXPECT_EQ(o["leave"]["entitlement_source"], "seniority");
  EXPECT_GT(o["workload"]["weekly_hours"].get<int>(), 0);
  EXPECT_FALSE(o["upcoming"].empty());
  EXPECT_FALSE(o["recent"].empty());
  EXPECT_EQ(o["payments"]["period"], "2025-12");

  auto load = f.s.Get("/v1/hr/workload?company_id=1&employee_id=1", f.admin).body;
  // Two routes report the weekly hours, and they must agree for the same employee.
  EXPECT_EQ(load["weekly_hours"], o["workload"]["weekly_hours"]);
  EXPECT_FALSE(load["slots"].empty());
  // Five characters, as in "09:30": the time comes without seconds.
  EXPECT_EQ(load["slots"][0]["start_time"].get<std::string>().size(), 5u);
  // The limited teacher of the demo timetable.
  EXPECT_EQ(f.s.Get("/v1/hr/workload?company_id=1&employee_id=2", f.admin).body["weekly_limit"], 22);
  // An employee without lessons gets a load of zero and not an error.
  EXPECT_EQ(f.s.Get("/v1/hr/workload?company_id=1&employee_id=8", f.admin).body["weekly_hours"], 0);

  // The leaver is no longer an active teacher... and another branch's file is not this one's.
  EXPECT_FALSE(f.Find("search=kemal.aydin")["is_active"]);
  EXPECT_EQ(f.s.Get("/v1/hr/overview?company_id=1&employee_id=41", f.admin).status, 404);

  // The HR part is made to answer as not found and then as not implemented. The switch itself
  // keeps working while HR is off, which the second round depends on, and the staff list is
  // unaffected.
  for (int status : {404, 501}) {
    ASSERT_EQ(f.s.Post("/v1/sandbox/hr/availability", {{"company_id", 1}, {"status", status}}, f.admin).status, 200);
    for (const char* path : {"/v1/hr/overview", "/v1/hr/profile", "/v1/hr/workload", "/v1/hr/profile/sensitive"}) {
      EXPECT_EQ(f.s.Get(std::string(path) + "?company_id=1&employee_id=1", f.admin).status, status) << path;
    }
    EXPECT_EQ(f.s.Get("/v1/employees/list?company_id=1", f.admin).status, 200);
  }
}

TEST(EmployeeDays, WorkingDaysAndTheLeaveLadder) {
  struct Case {
    const char *start, *end;
    bool saturday;
    int expected;
  };
  // Both end days count: Friday 24 to Monday 27 April gives 2, or 3 when Saturday is worked. A
  // holiday inside a working week takes one day off. An impossible date or a reversed range gives
  // 0. The long range stops after 400 days, which is 57 weeks and a day: 286 weekdays, less 7
  // holidays, leaves 279.
  for (const Case& c : std::vector<Case>{{"2026-04-24", "2026-04-27", false, 2},  // Friday to Monday
                                         {"2026-04-24", "2026-04-27", true, 3},
                                         {"2026-10-26", "2026-10-30", false, 4},  // 29 October
                                         {"2026-04-20", "2026-04-24", false, 4},  // 23 April
                                         {"2024-02-26", "2024-03-01", false, 5},  // leap February
                                         {"2026-02-30", "2026-03-02", false, 0},
                                         {"2026-03-02", "2026-03-01", false, 0},
                                         {"2026-01-01", "2030-12-31", false, 279}}) {  // 400 days examined
    EXPECT_EQ(WorkingDays(c.start, c.end, c.saturday), c.expected) << c.start << " " << c.end;
  }
  // A year counts once its anniversary is reached: the day before gives 0, the day itself 1.
  EXPECT_EQ(ServiceYears("2024-03-15", "2025-03-14"), 0);
  EXPECT_EQ(ServiceYears("2024-03-15", "2025-03-15"), 1);
  struct Ladder {
    int years, age, days;
  };
  // The rows sit on the edges of the steps: nothing before one full year, 14 days from year 1, 20
  // from year 6, 26 from year 15. Ages 18 and 50 lift two years of service from 14 to 20, but 55
  // does not lower the 26 earned by twenty years. A negative age leaves the service rule alone to
  // decide.
  for (const Ladder& l : std::vector<Ladder>{{0, 30, 0}, {1, 30, 14}, {5, 30, 14}, {6, 30, 20}, {14, 30, 20},
                                             {15, 30, 26}, {2, 50, 20}, {2, 18, 20}, {20, 55, 26}, {3, -1, 14}}) {
    EXPECT_EQ(StatutoryLeaveDays(l.years, l.age), l.days) << l.years << " " << l.age;
  }
}

}  // namespace
}  // namespace tarvona::testing

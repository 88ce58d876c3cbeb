// The registration detail page's stores over loopback: notes, days, packages,
// the per-student file tree and the branch change, with their refusals.
#include <gtest/gtest.h>

#include <filesystem>

#include "test_server.h"

namespace tarvona::testing {
namespace {

// Drives the registration detail endpoints of a test server as the demo admin and reads the data
// back through the list endpoints to see what was stored. Fixture picks a student who has notes,
// and its helpers add the company and student ids, so a test spells out just what differs. Each
// test builds its own Fixture with its own server. Refusals are checked by status and often by a
// second read, which shows that nothing changed.
struct Fixture {
  TestServer s;
  // Members are initialised in declaration order, so s has to stay above token.
  std::string token = s.Token(DemoUser::kAdmin);
  int64_t student = 0;  // the demo's student with notes and files (Kadıköy)

  // Walks the whole list without stopping, so the last student with notes is taken. If none has
  // any, student stays 0, which the first test asserts against.
  Fixture() {
    json list = s.Get("/v1/registration/certain/list?id=1&page=1&limit=1000", token).body;
    for (const auto& row : list["results"]) {
      json notes = s.Get("/v1/registration/notes/list?company_id=1&student_id=" + std::to_string(row["id"].get<int64_t>()), token).body;
      if (!notes.empty()) student = row["id"];
    }
  }
  // extra is appended as it stands and has to bring its own leading "&".
  std::string Query(const std::string& path, const std::string& extra = "") {
    return path + "?company_id=1&student_id=" + std::to_string(student) + extra;
  }
  // company_id is overwritten each time, while student_id is filled in only when absent. That lets
  // a test name another student in the body, but another company only through the third argument.
  HttpResult Post(const std::string& path, json body, int64_t company = 1) {
    body["company_id"] = company;
    if (!body.contains("student_id")) body["student_id"] = student;
    return s.Post("/v1" + path, body, token);
  }
  HttpResult Upload(const std::vector<std::pair<std::string, std::string>>& files, const std::string& directory,
                    int64_t company = 1) {
    std::string boundary = "----tarvona-test", body;
    auto field = [&](const std::string& name, const std::string& value) {
      body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
    };
    field("company_id", std::to_string(company));
    field("student_id", std::to_string(student));
    field("directory", directory);
    // Each file becomes a part with the same field name, so one request can carry several. Names
    // go into the header unescaped, which lets the file manager test send names such as "a/b" just
    // as written.
    for (const auto& [name, data] : files) {
      body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"documents\"; filename=\"" + name +
              "\"\r\nContent-Type: application/octet-stream\r\n\r\n" + data + "\r\n";
    }
    body += "--" + boundary + "--\r\n";
    return HttpCall(s.port(), "POST", "/v1/file-manager/files-create", body,
                    {{"Authorization", "Bearer " + token}, {"Content-Type", "multipart/form-data; boundary=" + boundary}});
  }
  json Files(const std::string& directory, const std::string& search = "") {
    return s.Get(Query("/v1/file-manager/list", "&directory=" + directory + "&search=" + search), token).body;
  }
};

TEST(RegistrationDetail, NotesAreTheStudentsAndNeedText) {
  Fixture f;
  ASSERT_NE(f.student, 0);
  json before = f.s.Get(f.Query("/v1/registration/notes/list"), f.token).body;
  EXPECT_EQ(f.Post("/registration/notes/create", {{"note", "   "}}).status, 400);
  ASSERT_EQ(f.Post("/registration/notes/create", {{"note", "Veli aradı.\nYarın gelecek."}}).status, 200);
  json notes = f.s.Get(f.Query("/v1/registration/notes/list"), f.token).body;
  ASSERT_EQ(notes.size(), before.size() + 1);
  EXPECT_EQ(notes[0]["note"], "Veli aradı.\nYarın gelecek.");
  EXPECT_EQ(notes[0]["registration_application_id"], f.student);
  int64_t id = notes[0]["id"];
  EXPECT_EQ(f.Post("/registration/notes/update", {{"id", id}, {"note", "Geldi."}}).status, 200);
  // Another branch's session cannot reach the note; a foreign company is refused outright.
  EXPECT_EQ(f.Post("/registration/notes/update", {{"id", id}, {"note", "x"}}, 2).status, 403);
  // The note id is right but the student is not its owner, so the answer is 404 and the note is
  // still there for the delete that follows.
  EXPECT_EQ(f.Post("/registration/notes/delete", {{"id", id}, {"student_id", f.student + 1}}).status, 404);
  EXPECT_EQ(f.Post("/registration/notes/delete", {{"id", id}}).status, 200);
  EXPECT_EQ(f.s.Get(f.Query("/v1/registration/notes/list"), f.token).body.size(), before.size());
}

TEST(RegistrationDetail, ParticipationDaysAreOneToSeven) {
  Fixture f;
  // One bad entry refuses the whole list: 1 is a valid day, but 9 beside it is not.
  for (json days : {json{1, 9}, json{0}, json{"x"}, json{2.5}}) {
    EXPECT_EQ(f.Post("/registration/participation-days/create", {{"days", days}}).status, 400) << days;
  }
  // Days are stored sorted and without repeats in a single row, so 5, 1, 3, 3 reads back as 1, 3,
  // 5. Creating again replaces that row, and an empty list leaves none.
  ASSERT_EQ(f.Post("/registration/participation-days/create", {{"days", {5, 1, 3, 3}}}).status, 200);
  json rows = f.s.Get(f.Query("/v1/registration/participation-days/list"), f.token).body;
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["days"], json({1, 3, 5}));
  ASSERT_EQ(f.Post("/registration/participation-days/create", {{"days", json::array()}}).status, 200);
  EXPECT_TRUE(f.s.Get(f.Query("/v1/registration/participation-days/list"), f.token).body.empty());
}

TEST(RegistrationDetail, PackagesFollowTheirRulesOnAcademiesOnly) {
  Fixture f;
  // This sits on two limits that must pass: the package starts and ends on the same day, and the
  // price is text with two decimals. The cases below change one field of it at a time, so each
  // message has one cause.
  json good{{"name", "Kamp"},          {"lesson_count", 10},          {"price", "1250.50"},
            {"start_date", "2026-01-01"}, {"end_date", "2026-01-01"}, {"is_active", true}, {"description", ""}};
  EXPECT_EQ(f.Post("/registration/packages/create", good).status, 409) << "Kadıköy is no academy";
  EXPECT_EQ(f.s.Get(f.Query("/v1/registration/packages/list"), f.token).status, 409);
  ASSERT_EQ(f.s.Post("/v1/sandbox/flags", {{"company_id", 1}, {"is_specialized_academy", true}}, f.token).status, 200);

  // A name of one space is reported as missing and not as too short, so blanks are dropped before
  // the length is checked. 10.005 fails for its third decimal. A day that does not exist,
  // 2026-02-30, gets the same message as a missing date.
  struct Case {
    const char* field;
    json value;
    const char* message;
  } cases[] = {
      {"name", "K", "Paket adı en az 2 karakter olmalıdır."},
      {"name", " ", "Paket adı gereklidir."},
      {"lesson_count", 0, "Ders hakkı en az 1 olmalıdır."},
      {"lesson_count", 1.5, "Ders hakkı tam sayı olmalıdır."},
      {"lesson_count", nullptr, "Ders hakkı gereklidir."},
      {"price", -1, "Paket ücreti negatif olamaz."},
      {"price", "10.005", "Paket ücreti en fazla iki ondalık basamaklı bir tutar olmalıdır."},
      {"end_date", "2025-12-31", "Bitiş tarihi başlangıç tarihinden sonra olmalıdır."},
      {"start_date", "2026-02-30", "Başlangıç tarihi gereklidir."},
  };
  for (const auto& c : cases) {
    json body = good;
    body[c.field] = c.value;
    HttpResult r = f.Post("/registration/packages/create", body);
    EXPECT_EQ(r.status, 400) << c.field;
    EXPECT_EQ(r.body.value("message", ""), c.message) << c.field;
  }
  ASSERT_EQ(f.Post("/registration/packages/create", good).status, 200);
  json page = f.s.Get(f.Query("/v1/registration/packages/list"), f.token).body;
  ASSERT_EQ(page["totalResults"], 1);
  json row = page["results"][0];
  EXPECT_EQ(row["price"], 1250.5);
  // 1250.50 over 10 lessons is 125.05.
  EXPECT_EQ(row["price_per_lesson"], 125.05);
  good["id"] = row["id"];
  good["lesson_count"] = 3;
  good["price"] = 100;
  ASSERT_EQ(f.Post("/registration/packages/update", good).status, 200);
  row = f.s.Get(f.Query("/v1/registration/packages/list"), f.token).body["results"][0];
  // The update works the price out again: 100 / 3 = 33.333..., kept to two decimals as 33.33.
  EXPECT_EQ(row["price_per_lesson"], 33.33);
  EXPECT_EQ(f.Post("/registration/packages/delete", {{"id", row["id"]}, {"student_id", f.student + 1}}).status, 404);
  EXPECT_EQ(f.Post("/registration/packages/delete", {{"id", row["id"]}}).status, 200);
}

TEST(FileManager, HostileNamesAreRefusedAndNothingLeavesTheTree) {
  Fixture f;
  // Each name is tried as a folder and as an uploaded file, since the two arrive by different
  // routes: a JSON field and a multipart header.
  for (const char* name : {"..", ".", "a/b", "a\\b", "kötü\x01", "\x7f", "   "}) {
    EXPECT_EQ(f.Post("/file-manager/create", {{"folder_name", name}, {"directory", ""}}).status, 400) << name;
    EXPECT_EQ(f.Upload({{name, "data"}}, "").status, 400) << name;
  }
  for (const char* directory : {"..", "Sözleşmeler/..", "../..", "/", "Sözleşmeler//x", "Yok"}) {
    HttpResult r = f.Post("/file-manager/create", {{"folder_name", "Yeni"}, {"directory", directory}});
    // A malformed path and a well-formed one that names no folder ("Yok") may be refused
    // differently, so either status will do.
    EXPECT_TRUE(r.status == 400 || r.status == 404) << directory << " " << r.status;
    EXPECT_NE(f.Upload({{"a.txt", "x"}}, directory).status, 200) << directory;
  }
  // Only random names were ever written, all inside the module's folder.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(f.s.data_dir())) {
    // Looks at the disk and not at the API: a.txt was the name sent with the refused uploads, so
    // finding it would mean that a client's name had been used for a stored file.
    std::string name = entry.path().filename().string();
    EXPECT_EQ(name.find(".."), std::string::npos);
    EXPECT_NE(name, "a.txt");
  }
}

TEST(FileManager, TreeUploadSearchServeAndDelete) {
  Fixture f;
  ASSERT_EQ(f.Post("/file-manager/create", {{"folder_name", "Raporlar"}, {"directory", ""}}).status, 200);
  EXPECT_EQ(f.Post("/file-manager/create", {{"folder_name", "Raporlar"}, {"directory", ""}}).status, 409);
  ASSERT_EQ(f.Post("/file-manager/create", {{"folder_name", "İç"}, {"directory", "Raporlar"}}).status, 200);
  ASSERT_EQ(f.Upload({{"Işık Raporu.pdf", "%PDF-1.4"}, {"sayfa.html", "<script>alert(1)</script>"}}, "Raporlar").status, 200);
  // The second name is taken, which has to refuse the first file as well; the search below shows
  // that yeni.txt was not kept.
  EXPECT_EQ(f.Upload({{"yeni.txt", "x"}, {"sayfa.html", "again"}}, "Raporlar").status, 409);
  EXPECT_EQ(f.Files("Raporlar", "yeni").size(), 0u) << "a refused upload keeps none of its files";
  ASSERT_EQ(f.Upload({{"derin.txt", "derin"}}, "Raporlar/İç").status, 200);

  json all = f.Files("Raporlar");
  // The folder İç and two files. derin.txt lies one level down and is not counted, so a listing
  // covers direct children only.
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0]["name"], "İç");
  EXPECT_TRUE(all[0]["isDirectory"].get<bool>());
  EXPECT_FALSE(all[0].contains("url"));
  json found = f.Files("Raporlar", "IŞIK");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]["size"], 8);

  auto served = [&](const json& row) {
    // Cutting the URL down to its path sends the request to this test's port whatever host the URL
    // names. No token goes with it, so the link has to work by itself.
    std::string url = row["url"];
    std::string path = url.substr(url.find("/student-files/"));
    return HttpCall(f.s.port(), "GET", path);
  };
  HttpResult pdf = served(found[0]);
  EXPECT_EQ(pdf.status, 200);
  EXPECT_EQ(pdf.headers["content-type"], "application/pdf");
  EXPECT_EQ(pdf.headers["x-content-type-options"], "nosniff");
  HttpResult html = served(f.Files("Raporlar", "sayfa")[0]);
  // Uploaded HTML goes out as a plain download, so a browser saves it and does not run its script
  // under the server's origin.
  EXPECT_EQ(html.headers["content-type"], "application/octet-stream");
  EXPECT_NE(html.headers["content-disposition"].find("attachment"), std::string::npos);

  // Fetched before the delete, because afterwards the folder can no longer be listed to find the
  // URL.
  std::string deep = f.Files("Raporlar/İç")[0]["url"];
  ASSERT_EQ(f.Post("/file-manager/files-delete", {{"folder_name", "Raporlar"}, {"directory", ""}}).status, 200);
  EXPECT_EQ(f.s.Get(f.Query("/v1/file-manager/list", "&directory=Raporlar"), f.token).status, 404);
  EXPECT_EQ(HttpCall(f.s.port(), "GET", deep.substr(deep.find("/student-files/"))).status, 404);
  EXPECT_EQ(f.Post("/file-manager/create", {{"folder_name", "Raporlar"}, {"directory", ""}}).status, 200)
      << "nothing of the old subtree is left under the name";
  EXPECT_TRUE(f.Files("Raporlar").empty());
}

TEST(BranchChange, OnlyTheUsersBranchesAndTheTargetsLists) {
  Fixture f;
  json branches = f.s.Get("/v1/branches/change/list?company_id=1", f.token).body;
  ASSERT_EQ(branches.size(), 2u);
  int64_t target = branches[1]["id"];
  // Branch and company are separate arguments so that a mismatch can be sent: the target branch
  // asked for under company 1 gives 403.
  auto list = [&](const std::string& kind, int64_t branch, int64_t company) {
    return f.s.Get("/v1/branches/" + kind + "/list?branch_id=" + std::to_string(branch) + "&company_id=" + std::to_string(company),
                   f.token);
  };
  json classes = list("class", target, target).body, cbranches = list("branch", target, target).body,
       periods = list("period", target, target).body;
  ASSERT_FALSE(classes.empty());
  ASSERT_FALSE(cbranches.empty());
  ASSERT_FALSE(periods.empty());
  EXPECT_EQ(list("class", target, 1).status, 403);
  EXPECT_EQ(list("class", 999, 999).status, 403);
  EXPECT_EQ(f.s.Get("/v1/branches/change/list?company_id=1", f.s.Token(DemoUser::kFinance)).status, 403);

  // The class is taken from the chosen class branch and not from classes, so that the two belong
  // together in the move.
  int64_t klass = cbranches[0]["classes_id"], period = periods[0]["id"];
  json home = list("class", 1, 1).body;
  // The body starts with one wrong value. Each step below puts that right before spoiling the
  // next, so every refusal has a single cause: class, then period, then branch.
  json body{{"branch_id", target}, {"class", home[0]["id"]}, {"branch", cbranches[0]["id"]}, {"period", period}};
  EXPECT_EQ(f.Post("/branches/change/update", body).status, 422) << "Kadıköy's class in Çankaya";
  body["class"] = klass;
  body["period"] = list("period", 1, 1).body[0]["id"];
  EXPECT_EQ(f.Post("/branches/change/update", body).status, 422) << "Kadıköy's period in Çankaya";
  body["period"] = period;
  body["branch_id"] = 999;
  EXPECT_EQ(f.Post("/branches/change/update", body).status, 403);
  std::string detail = "/v1/registration/detail?student_id=" + std::to_string(f.student) + "&company_id=";
  EXPECT_EQ(f.s.Get(detail + "1", f.token).status, 200) << "refused moves leave the student";

  body["branch_id"] = target;
  ASSERT_EQ(f.Post("/branches/change/update", body).status, 200);
  EXPECT_EQ(f.s.Get(detail + "1", f.token).status, 404) << "the old branch has lost the student";
  // The student now belongs to the target branch, so reading the record there takes a token issued
  // for that branch.
  json cankaya = f.s.Post("/v1/auth/change/branch", {{"company_id", target}}, f.token).body;
  std::string there = cankaya["tokens"]["access"]["token"];
  json moved = f.s.Get(detail + std::to_string(target), there).body;
  EXPECT_EQ(moved["class"], klass);
  EXPECT_EQ(moved["class_branch"], cbranches[0]["id"]);
  EXPECT_EQ(f.s.Get("/v1/registration/notes/list?company_id=" + std::to_string(target) + "&student_id=" +
                        std::to_string(f.student), there).body.size(), 3u)
      << "the notes moved with the student";
}

}  // namespace
}  // namespace tarvona::testing

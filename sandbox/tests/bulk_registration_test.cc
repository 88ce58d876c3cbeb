// The bulk student import: the template, the upload's checks, the job that
// creates the rows in the background and the history it leaves.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "test_server.h"

namespace tarvona::testing {
namespace {

// The fixture builds import rows, uploads them and follows the job that handles them. Upload
// answers with an id at once, while the rows are created later, so a test calls WaitDone before it
// counts results. Hold keeps the job from running while a test looks at the unfinished state. The
// members initialise in order, as period and branch are read with the token that the server has
// just issued.
struct Fixture {
  TestServer s;
  std::string token = s.Token(DemoUser::kAdmin);
  int64_t period = s.Get("/v1/periods/list?company_id=1", token).body[0]["id"];
  json branch = s.Get("/v1/classesBranch/list?company_id=1", token).body[0];

  int rows = 0;
  // The counter gives each row its own name and email, so rows differ even when a test repeats an
  // identity on purpose. Keys in extra replace the defaults.
  json Row(const std::string& identity, json extra = json::object()) {
    std::string n = std::to_string(++rows);
    json row = {{"identity", identity}, {"name_lastname", "Toplu Öğrenci " + n},
                {"date_of_birth", "10.10.2011"}, {"email", "toplu" + n + "@ornek.test"},
                {"phone", "5465555555"}, {"class", branch["classes_id"]}, {"class_branch", branch["id"]},
                {"parent_identity", "33333333333"}, {"parent_name_lastname", "Veli Bey"}, {"address", "Moda"},
                {"parent_phone", "5461111111"}, {"parent_email", "veli@ornek.test"}, {"active_period", period},
                {"registration_fee", "25000"}, {"payment_method", 2}, {"payment_installment", 3},
                {"notification_permission", false}, {"notes", ""}};
    row.update(extra);
    return row;
  }
  // The company is a parameter so that a test can name one the token does not belong to.
  HttpResult Upload(const json& valid, const json& invalid = json::array(), int64_t company = 1) {
    return s.Post("/v1/bulk-transactions/registration/upload",
                  {{"company_id", company},
                   {"registrations", {{"validData", valid}, {"invalidData", invalid}, {"all", json::array()}}}},
                  token);
  }
  json History() { return s.Get("/v1/bulk-transactions/registration/list?company_id=1&page=1&limit=10", token).body; }
  json Hold(bool hold) { return s.Post("/v1/sandbox/bulk-transactions/hold", {{"company_id", 1}, {"hold", hold}}, token).body; }
  // Polls up to 200 times with 50 ms between, so about ten seconds plus the calls. The job runs on
  // a real thread, so real time has to pass. On a timeout it records a failure and returns null
  // instead of hanging.
  json WaitDone(int64_t id) {
    for (int i = 0; i < 200; ++i) {
      json d = s.Get("/v1/bulk-transactions/registration/detail?company_id=1&id=" + std::to_string(id), token).body;
      if (d["transaction_status"] == true) return d;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ADD_FAILURE() << "import " << id << " did not finish";
    return json();
  }
  int64_t Certain(const std::string& query = "") {
    return s.Get("/v1/registration/certain/list?id=1&page=1" + query, token).body["totalResults"];
  }
};

TEST(BulkRegistration, TemplateIsTheColumnsWithTheirExample) {
  Fixture f;
  auto r = f.s.Post("/v1/bulk-transactions/registration/download", {{"company_id", 1}}, f.token);
  ASSERT_EQ(r.status, 200);
  EXPECT_EQ(r.raw.substr(0, 2), "PK");
  // The name is given twice: filename for simple clients and filename* with its encoding stated.
  EXPECT_EQ(r.headers["content-disposition"],
            "attachment; filename=\"toplu_ogrenci_islemleri.xlsx\"; filename*=UTF-8''toplu_ogrenci_islemleri.xlsx");
  EXPECT_EQ(f.s.Post("/v1/bulk-transactions/registration/download", {{"company_id", 2}}, f.token).status, 403);
}

// Of the eight rows in validData the first two are good and six fail; the one in invalidData makes
// seven failures and a total of nine.
TEST(BulkRegistration, ImportCreatesTheGoodRowsAndCountsTheRest) {
  Fixture f;
  int64_t before = f.Certain();
  json foreign = f.s.Get("/v1/classesBranch/list?company_id=2", f.s.Token(DemoUser::kAdmin)).body;
  json valid = json::array({
      f.Row("40000000001"),
      f.Row("40000000002", {{"date_of_birth", "2011-02-28"}, {"registration_fee", "0"}}),
      f.Row("40000000003"), f.Row("40000000003"),                   // repeated in the file: both refused
      f.Row("40000000004", {{"class", 999999}}),                    // not a class of the company
      f.Row("40000000005", {{"date_of_birth", "31.02.2011"}}),       // no such day
      f.Row("40000000006", {{"registration_fee", "-5"}}),
      f.Row("4000000007"),                                          // ten digits
  });
  json invalid = json::array({f.Row("40000000009", {{"name_lastname", ""}})});
  // The hold has to come before the upload, or the job could finish before the running state is
  // read.
  f.Hold(true);
  auto r = f.Upload(valid, invalid);
  ASSERT_EQ(r.status, 200) << r.raw;
  int64_t id = r.body["id"];
  json running = f.History()["results"][0];
  EXPECT_EQ(running["id"], id);
  EXPECT_EQ(running["transaction_status"], false);
  EXPECT_EQ(running["total_transaction"], 9);
  // Nothing may be created while the job is held, although the upload has already been answered.
  EXPECT_EQ(f.Certain(), before);
  f.Hold(false);

  json done = f.WaitDone(id);
  EXPECT_EQ(done["successful_transaction"], 2);
  EXPECT_EQ(done["failed_transaction"], 7);
  EXPECT_EQ(done["total_transaction"], 9);
  // Row numbers start at 1 and follow the order in validData. The row from invalidData is counted
  // as failed but has no entry here, so six reasons stand against seven failures.
  std::vector<std::pair<int64_t, std::string>> reasons;
  for (const json& failure : done["failures"]) reasons.emplace_back(failure["row"], failure["message"]);
  EXPECT_EQ(reasons, (std::vector<std::pair<int64_t, std::string>>{
                         {3, "T.C kimlik numaraları benzersiz olmalı"},
                         {4, "T.C kimlik numaraları benzersiz olmalı"},
                         {5, "Sınıf bulunamadı."},
                         {6, "Doğum tarihi 2005-10-10 veya 10.10.2005 biçiminde olmalı."},
                         {7, "Kayıt ücreti 0 veya daha büyük bir tutar olmalı."},
                         {8, "T.C Kimlik numarası 11 haneli olmalıdır."}}));
  // Both copies of the repeated identity are refused, not just the second, so the total grows by
  // two.
  EXPECT_EQ(f.Certain(), before + 2);
  json list = f.s.Get("/v1/registration/certain/list?id=1&page=1&identity=40000000001", f.token).body["results"];
  ASSERT_EQ(list.size(), 1u);
  json detail = f.s.Get("/v1/registration/detail?company_id=1&student_id=" + std::to_string(list[0]["id"].get<int64_t>()), f.token).body;
  // The row said "10.10.2011"; the stored date is in ISO form.
  EXPECT_EQ(detail["date_of_birth"], "2011-10-10");
  EXPECT_EQ(detail["payment_method"]["id"], 2);
  EXPECT_EQ(detail["notification_permission"], false);
  // The rows carry neither a monthly day nor a first installment date, so the import has to fill
  // in both.
  EXPECT_EQ(detail["monthly_date"], "1");
  EXPECT_EQ(detail["first_installment_date"], "2026-01-01");

  // The same students again: already definite in that period.
  auto again = f.Upload(json::array({f.Row("40000000001")}));
  json second = f.WaitDone(again.body["id"]);
  // The identity was imported a moment ago for the same period, so the row fails, yet the job
  // itself still finishes and is recorded.
  EXPECT_EQ(second["successful_transaction"], 0);
  EXPECT_EQ(second["failures"][0]["message"], "Bu T.C kimlik numarasıyla bu dönemde kesin kaydı olan bir öğrenci var.");
  // The history lists the newest import first by default; sortBy=asc puts the first one on top.
  EXPECT_EQ(f.History()["results"][0]["id"], second["id"]);
  EXPECT_EQ(f.s.Get("/v1/bulk-transactions/registration/list?company_id=1&sortBy=asc", f.token).body["results"][0]["id"], id);
}

TEST(BulkRegistration, RefusesTheShapeTheLimitForeignCompaniesAndMissingKeys) {
  Fixture f;
  json rows = json::array();
  // The identities run from 51000000000 up, eleven digits and no repeats, so the number of rows is
  // what is wrong. 2000 valid + 1 invalid = 2001, so both lists count towards the limit.
  for (int i = 0; i < 2000; ++i) rows.push_back(f.Row(std::to_string(51000000000LL + i)));
  EXPECT_EQ(f.Upload(rows, json::array({f.Row("59999999999")})).status, 422);  // 2 001 rows
  EXPECT_EQ(f.Upload(json::array()).status, 422);
  // A value of the wrong type answers 400, whereas too many rows or none answer 422.
  EXPECT_EQ(f.s.Post("/v1/bulk-transactions/registration/upload", {{"company_id", 1}, {"registrations", "x"}}, f.token).status, 400);
  EXPECT_EQ(f.Upload(json::array({f.Row("40000000001")}), json::array(), 2).status, 403);
  // The refused uploads must leave no trace in the history.
  EXPECT_EQ(f.History()["totalResults"], 0);

  std::string teacher = f.s.Token(DemoUser::kTeacher);
  EXPECT_EQ(f.s.Get("/v1/bulk-transactions/registration/list?company_id=1", teacher).status, 403);
  // An empty object would fail the shape check, so the 403 shows that rights are judged first.
  EXPECT_EQ(f.s.Post("/v1/bulk-transactions/registration/upload", {{"company_id", 1}, {"registrations", json::object()}}, teacher).status, 403);
  EXPECT_EQ(f.s.Post("/v1/bulk-transactions/registration/download", {{"company_id", 1}}, teacher).status, 403);
}

}  // namespace
}  // namespace tarvona::testing

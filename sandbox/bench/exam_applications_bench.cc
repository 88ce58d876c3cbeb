// The bulk student import and the exam application list, each next to a
// baseline of the same run: a 2 000-row import (answered at once, then carried
// out by its job) against 2 000 single definite-registration calls, and the
// applications list with a name filter over 20 000 rows against the light read
// GET /release-notes/list.
#include <sodium.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "app.h"
#include "bench_client.h"
#include "http_server.h"
#include "text.h"

using bench::Clock;
using bench::Client;
using bench::PerSecond;
using bench::Seconds;
using bench::json;
namespace http = bench::http;

namespace {

// Builds one row of the import. The identity also goes into the name and the e-mail, so students
// stay distinct, while the parent is the same for all of them.
json Student(int64_t identity, int64_t period, int64_t klass, int64_t branch) {
  std::string n = std::to_string(identity);
  return {{"identity", n}, {"name_lastname", "Toplu Öğrenci " + n}, {"date_of_birth", "10.10.2011"},
          {"email", "t" + n + "@ornek.test"}, {"phone", "5465555555"}, {"class", klass}, {"class_branch", branch},
          {"parent_identity", "33333333333"}, {"parent_name_lastname", "Veli"}, {"address", "Moda"},
          {"parent_phone", "5461111111"}, {"parent_email", "veli@ornek.test"}, {"active_period", period},
          {"registration_fee", "25000"}, {"payment_method", 1}, {"payment_installment", 3},
          {"notification_permission", true}, {"notes", ""}};
}

}  // namespace

// Seeds the applications, then times single registrations, the import and the list reads in that
// order over one connection. The optional first argument sets the number of students for both
// registration ways, so they stay comparable.
int main(int argc, char** argv) {
  int rows = argc > 1 ? std::atoi(argv[1]) : 2000;
  if (sodium_init() < 0) return 1;
  std::string dir = (std::filesystem::temp_directory_path() / "tarvona-exam-bench").string();
  std::filesystem::remove_all(dir);
  tarvona::ServerOptions options;
  options.port = 0;
  // Creating the App first matters, since the inserts below expect the table to exist.
  tarvona::App app({dir, true, options.workers + options.hash_workers}, tarvona::Env::Default());
  {
    auto db = tarvona::Db::Open(dir + "/sandbox.db");
    tarvona::Tx tx(*db);
    for (int i = 0; i < 20000; ++i) {
      // Every 50th name carries the searched word, which makes 400 matches among the 20 000 rows.
      std::string name = (i % 50 == 0 ? "Aranan Öğrenci " : "Başvuran Öğrenci ") + std::to_string(i);
      db->Run("INSERT INTO exam_applications(company_id, name_lastname, name_key, parent_phone, created_at)"
              " VALUES(1, ?, ?, '5320000000', '2026-12-01 10:00:00')",
              name, tarvona::TurkishLower(name));
    }
    tx.Commit();
  }
  tarvona::HttpServer server(app, options);
  server.Start();
  Client client(server.port());
  client.SignInAsAdmin();
  // The first period and the first class branch of the company serve for all students; an empty
  // list would leave no ids to register with.
  int64_t period = client.Call(http::verb::get, "/v1/periods/list?company_id=1")[0]["id"];
  json branch = client.Call(http::verb::get, "/v1/classesBranch/list?company_id=1")[0];
  int64_t klass = branch["classes_id"], branch_id = branch["id"];

  std::printf("tarvona-sandbox exam bench: %u hardware threads, loopback, one client\n", std::thread::hardware_concurrency());
  // Baseline: the same students one call each, as the definite-registration dialog sends them.
  auto t0 = Clock::now();
  for (int i = 0; i < rows; ++i) {
    // Single calls count up from 60000000000 and the import from 61000000000, so the two sets
    // share no identity unless there are over a billion rows.
    json body = Student(60000000000LL + i, period, klass, branch_id);
    // update() replaces the date of birth with its year-first form and adds the fields that the
    // import rows do not have.
    body.update({{"registration_application_id", 1}, {"date_of_birth", "2011-10-10"}, {"monthly_date", "1"},
                 {"installment_maturity_range", 1}});
    client.Call(http::verb::post, "/v1/registration/certain/new/create", body.dump());
  }
  double singles = Seconds(t0);
  json valid = json::array();
  for (int i = 0; i < rows; ++i) valid.push_back(Student(61000000000LL + i, period, klass, branch_id));
  // The students are sent twice, under validData and under all, so the body is about double the
  // size of the list. json::array() is needed for an empty list, as plain empty braces would
  // become null.
  json upload{{"company_id", 1}, {"registrations", {{"validData", valid}, {"invalidData", json::array()}, {"all", valid}}}};
  // The clock restarts once the JSON value is built, but turning it into text with dump() still
  // counts, as it does for the single calls.
  t0 = Clock::now();
  int64_t id = client.Call(http::verb::post, "/v1/bulk-transactions/registration/upload", upload.dump())["id"];
  // Time until the upload is answered; the job may still be running then.
  double answered = Seconds(t0);
  json done;
  // Asks every 20 ms until the job reports that it is done, so the measured time can run over by
  // about one pause and one request.
  do {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    done = client.Call(http::verb::get, "/v1/bulk-transactions/registration/detail?company_id=1&id=" + std::to_string(id));
  } while (done["transaction_status"] != true);
  // Measured from the same start as the answer, so it includes the upload itself.
  double bulk = Seconds(t0);
  std::printf("%-46s %9.3f s (%d created)\n", "2 000 single /registration/certain/new/create", singles, rows);
  std::printf("%-46s %9.3f s (answered in %.3f s, %lld created, %lld failed)\n", "one 2 000-row import, until done", bulk,
              answered, static_cast<long long>(done["successful_transaction"].get<int64_t>()),
              static_cast<long long>(done["failed_transaction"].get<int64_t>()));
  // Below 1 the import is faster: 0.1 means a tenth of the time of the single calls.
  std::printf("import to single calls: %.3f of the time\n", bulk / singles);

  const int reads = 2000;
  auto rate = [&](const std::string& target) { return PerSecond(reads, [&] { client.Call(http::verb::get, target); }); };
  double base = rate("/v1/release-notes/list");
  double filtered = rate("/v1/exam/list?id=1&page=1&limit=10&name=aranan");
  // With 10 rows a page, page 37 lies behind 360 earlier rows, so this read shows the cost of a
  // deeper page without a filter.
  double unfiltered = rate("/v1/exam/list?id=1&page=37&limit=10");
  std::printf("%-46s %9.0f req/s\n", "baseline GET /release-notes/list", base);
  std::printf("%-46s %9.0f req/s\n", "GET /exam/list name filter (20 000 rows)", filtered);
  std::printf("%-46s %9.0f req/s\n", "GET /exam/list page 37, no filter", unfiltered);
  // Here rates are divided, not times, so a larger value is better, unlike the import ratio above.
  std::printf("ratio to baseline req/s: name-filtered list %.3f, plain page %.3f\n", filtered / base, unfiltered / base);
  // The server stops before its directory is deleted, so no request is served from files that are
  // being removed.
  server.Stop();
  std::filesystem::remove_all(dir);
  return 0;
}

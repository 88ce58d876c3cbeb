// The staff register and a personnel file, each next to a baseline of the same
// run: GET /employees/list with a search over 2 000 employees against the light
// read GET /release-notes/list, and the detail page's reads (detail, profile,
// overview, workload) for a file of 300 leaves, 60 documents and 240 payments
// against an empty file.
#include <sodium.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "app.h"
#include "bench_client.h"
#include "http_server.h"

using namespace bench;

// Fills a fresh database directly, then times reads through the real HTTP server. Both rates of a
// ratio come from the same process and machine, so the ratios carry over between machines better
// than the rates do.
int main() {
  if (sodium_init() < 0) return 1;
  std::string dir = (std::filesystem::temp_directory_path() / "tarvona-employees-bench").string();
  // A failed call exits the process without the cleanup at the end, so an earlier run may have
  // left its directory behind.
  std::filesystem::remove_all(dir);
  tarvona::ServerOptions options;
  // Port 0 lets the system pick a free port; the client asks the server for it after the start.
  options.port = 0;
  // Must come before the inserts below, which rely on tables that this function does not create.
  tarvona::App app({dir, true, options.workers + options.hash_workers}, tarvona::Env::Default());
  int64_t rich = 0, empty = 0;
  {
    auto db = tarvona::Db::Open(dir + "/sandbox.db");
    // One transaction for the whole fill spares a commit per row.
    tarvona::Tx tx(*db);
    for (int i = 0; i < 2000; ++i) {
      // Every 50th employee gets the searched name, so the search matches 40 of these 2000 rows
      // and a page of 10 is always full.
      std::string name = i % 50 == 0 ? "Aranan" : "Çalışan";
      db->Run("INSERT INTO employees(company_id, name, surname, phone, email, identity, job_id, major_id, created_at, updated_at)"
              " VALUES(1, ?, ?, '5320000000', ?, ?, 1, 1, '2026-01-01 10:00:00', '2026-01-01 10:00:00')",
              name, "Personel " + std::to_string(i), "p" + std::to_string(i) + "@ornek.test", std::to_string(30000000000LL + i));
      // The id has to be read before the next insert replaces it. The second employee gets no
      // personnel rows at all and serves as the empty file.
      if (i == 0) rich = db->LastInsertId();
      if (i == 1) empty = db->LastInsertId();
    }
    db->Run("INSERT INTO hr_profiles(employee_id, contract_type, start_date, updated_at) VALUES(?, 'full_time', '2015-09-01', '')", rich);
    for (int i = 0; i < 300; ++i) {
      // Months cycle through 01 to 12 and days through 10 to 18, so each date is valid: i = 13
      // gives 2026-02-14.
      std::string day = "2026-" + std::string(i % 12 < 9 ? "0" : "") + std::to_string(i % 12 + 1) + "-1" + std::to_string(i % 9);
      db->Run("INSERT INTO hr_leaves(employee_id, leave_type, start_date, end_date, day_count, status, created_at)"
              " VALUES(?, 'annual', ?, ?, 1, ?, ?)", rich, day, day, i % 3 == 0 ? "pending" : "approved", day + " 09:00:00");
    }
    for (int i = 0; i < 60; ++i) {
      db->Run("INSERT INTO hr_documents(employee_id, document_type, title, file_url, expiry_date, created_at)"
              " VALUES(?, 'other', ?, '', '2026-06-01', '2026-01-02 10:00:00')", rich, "Belge " + std::to_string(i));
    }
    for (int i = 0; i < 240; ++i) {
      // Twelve payments a year from 2006: i = 239 gives 2025-12, the last of 20 full years.
      std::string period = std::to_string(2006 + i / 12) + "-" + (i % 12 < 9 ? "0" : "") + std::to_string(i % 12 + 1);
      db->Run("INSERT INTO hr_payments(employee_id, kind, amount_kurus, payment_date, period, created_at) VALUES(?, 'salary', 4500000, ?, ?, ?)",
              rich, period + "-05", period, period + "-05 10:00:00");
    }
    // The rows must be committed before the server starts, or its own connections would not see
    // them.
    tx.Commit();
  }
  tarvona::HttpServer server(app, options);
  server.Start();
  Client client(server.port());
  client.SignInAsAdmin();

  std::printf("tarvona-sandbox employees bench: %u hardware threads, loopback, one client\n", std::thread::hardware_concurrency());
  const int reads = 1000;
  // One timed run reads all targets in turn, so for a file the result is pages a second, each page
  // being three requests.
  auto rate = [&](const std::vector<std::string>& targets) {
    return PerSecond(reads, [&] {
      for (const std::string& target : targets) client.Call(http::verb::get, target);
    });
  };
  auto file = [](int64_t id) {
    std::string q = "?company_id=1&employee_id=" + std::to_string(id);
    return std::vector<std::string>{"/v1/hr/profile" + q, "/v1/hr/overview" + q, "/v1/hr/workload" + q};
  };
  double base = rate({"/v1/release-notes/list"});
  double search = rate({"/v1/employees/list?company_id=1&page=1&limit=10&search=aranan"});
  double empty_file = rate(file(empty));
  double rich_file = rate(file(rich));
  std::printf("%-52s %9.0f req/s\n", "baseline GET /release-notes/list", base);
  std::printf("%-52s %9.0f req/s\n", "GET /employees/list search (2 040 employees)", search);
  std::printf("%-52s %9.0f pages/s\n", "detail reads of an empty file", empty_file);
  std::printf("%-52s %9.0f pages/s\n", "detail reads of 300 leaves, 60 documents, 240 payments", rich_file);
  // These are ratios of rates: a value below 1 means slower than the baseline, and 0.5 means twice
  // the time.
  std::printf("ratio: list search to baseline %.3f; rich file to empty file %.3f\n", search / base, rich_file / empty_file);
  server.Stop();
  std::filesystem::remove_all(dir);
  return 0;
}

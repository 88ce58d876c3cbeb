// A student's folder of 2 000 entries (half folders, half files) listed whole
// and searched, against the light read GET /release-notes/list of the same run.
#include <sodium.h>

#include <filesystem>
#include <thread>

#include "app.h"
#include "bench_client.h"
#include "http_server.h"
#include "text.h"

using namespace bench;

int main(int argc, char** argv) {
  int entries = argc > 1 ? std::atoi(argv[1]) : 2000;
  if (sodium_init() < 0) return 1;
  std::string dir = (std::filesystem::temp_directory_path() / "tarvona-file-manager-bench").string();
  // The seed rows must land in a new database, otherwise the row counts printed at the end would
  // include an earlier run's entries.
  std::filesystem::remove_all(dir);
  tarvona::ServerOptions options;
  options.port = 0;
  tarvona::App app({dir, true, options.workers + options.hash_workers}, tarvona::Env::Default());
  int64_t student = 0;
  {
    auto db = tarvona::Db::Open(dir + "/sandbox.db");
    {
      // Borrows a student who already has files, and gives up with exit code 1 when there is none.
      // The inner block finishes this statement before the transaction below begins.
      auto s = db->Query("SELECT registration_id FROM student_files ORDER BY id LIMIT 1");
      if (!s.Step()) return 1;
      student = s.Int(0);
    }
    tarvona::Tx tx(*db);
    for (int i = 0; i < entries; ++i) {
      bool folder = i % 2 == 0;
      // i % 40 == 0 implies an even i, so the "Işık Raporu" entries are always folders. For
      // example 0 gives "Işık Raporu 0", 2 gives "Klasör 2" and 3 gives "Belge 3.pdf".
      std::string name = (i % 40 == 0 ? "Işık Raporu " : folder ? "Klasör " : "Belge ") + std::to_string(i) + (folder ? "" : ".pdf");
      // 32 hex digits and the terminating zero. The digits are i itself, so no two files share a
      // stored name.
      char stored[33];
      std::snprintf(stored, sizeof stored, "%032x", i);
      // Folders pass empty optionals for stored name, content type and size, while file 3 gets a
      // size of 1027. name_key holds the Turkish lower-case form of the name.
      db->Run("INSERT INTO student_files(registration_id, directory, name, name_key, is_directory, stored_name, content_type,"
              " size, updated_at) VALUES(?, '', ?, ?, ?, ?, ?, ?, '2026-12-01 10:00:00')",
              student, name, tarvona::TurkishLower(name), folder, folder ? std::optional<std::string>() : std::string(stored),
              folder ? std::optional<std::string>() : std::string("application/pdf"),
              folder ? std::optional<int64_t>() : std::optional<int64_t>(1024 + i));
    }
    tx.Commit();
  }
  tarvona::HttpServer server(app, options);
  server.Start();
  Client client(server.port());
  client.SignInAsAdmin();

  const int reads = 300;
  // Each call overwrites *rows, so the row count printed is that of the last answer.
  auto rate = [&](const std::string& target, size_t* rows) {
    return PerSecond(reads, [&] { *rows = client.Call(http::verb::get, target).size(); });
  };
  // Ends in an open "directory=" so that both reads below can append their search parameter to it.
  std::string list = "/v1/file-manager/list?company_id=1&student_id=" + std::to_string(student) + "&directory=";
  size_t base_rows = 0, all_rows = 0, found_rows = 0;
  double base = rate("/v1/release-notes/list", &base_rows);
  double all = rate(list + "&search=", &all_rows);
  double found = rate(list + "&search=I%C5%9EIK", &found_rows);
  std::printf("tarvona-sandbox file-manager bench: %u hardware threads, loopback, one client, %d reads each\n",
              std::thread::hardware_concurrency(), reads);
  std::printf("%-46s %9.0f req/s\n", "baseline GET /release-notes/list", base);
  std::printf("%-46s %9.0f req/s (%zu rows)\n", "GET /file-manager/list, folder of 2 000", all, all_rows);
  std::printf("%-46s %9.0f req/s (%zu rows)\n", "GET /file-manager/list, Turkish-folded search", found, found_rows);
  std::printf("ratio to baseline req/s: whole folder %.3f, search %.3f\n", all / base, found / base);
  server.Stop();
  std::filesystem::remove_all(dir);
  return 0;
}

// The user list with an e-mail filter over 1 000 users of one branch, next to the light read
// GET /release-notes/list of the same run.
#include <sodium.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "app.h"
#include "bench_client.h"
#include "http_server.h"

using bench::Client;
using bench::PerSecond;
using bench::json;
namespace http = bench::http;

int main(int argc, char** argv) {
  int users = argc > 1 ? std::atoi(argv[1]) : 1000;
  if (sodium_init() < 0) return 1;
  std::string dir = (std::filesystem::temp_directory_path() / "tarvona-users-bench").string();
  // A folder left by an interrupted run would bring its old users along and change the row count.
  std::filesystem::remove_all(dir);
  tarvona::ServerOptions options;
  // Port 0 lets the system pick a free port, which is why the client asks server.port() after
  // Start.
  options.port = 0;
  // The App constructor creates the tables, so it must run before the inserts below. The
  // connection count equals both kinds of worker threads together.
  tarvona::App app({dir, true, options.workers + options.hash_workers}, tarvona::Env::Default());
  {
    auto db = tarvona::Db::Open(dir + "/sandbox.db");
    // One transaction for all rows; otherwise every insert would be its own commit and wait for
    // the disk.
    tarvona::Tx tx(*db);
    for (int i = 0; i < users; ++i) {
      // Every twentieth address matches the filter.
      std::string email = (i % 20 == 0 ? "aranan." : "personel.") + std::to_string(i) + "@bench.tarvona.test";
      db->Run("INSERT INTO users(institution_id, role_id, home_company_id, email, password_hash, name, surname, created_at)"
              " SELECT 1, id, 1, ?, 'x', 'Personel', 'Deneme', '2026-12-01 10:00:00' FROM roles WHERE authorization_name = 'Öğretmen'",
              email);
      // Reads the id of the user inserted just above, so no other insert may come between the two.
      db->Run("INSERT INTO user_companies(user_id, company_id) VALUES(?, 1)", db->LastInsertId());
    }
    tx.Commit();
  }
  tarvona::HttpServer server(app, options);
  server.Start();
  Client client(server.port());
  client.SignInAsAdmin();

  std::printf("tarvona-sandbox users bench: %u hardware threads, loopback, one client, %d extra users\n",
              std::thread::hardware_concurrency(), users);
  const int reads = 2000;
  auto rate = [&](const std::string& target) { return PerSecond(reads, [&] { client.Call(http::verb::get, target); }); };
  double base = rate("/v1/release-notes/list");
  // With 1000 users the filter matches i = 0, 20, ... 980, which is 50 rows, of which the page
  // asks for 10.
  double filtered = rate("/v1/company/users/list?id=1&page=1&limit=10&sortBy=&email=aranan");
  double plain = rate("/v1/company/users/list?id=1&page=1&limit=10&sortBy=");
  std::printf("%-46s %9.0f req/s\n", "baseline GET /release-notes/list", base);
  std::printf("%-46s %9.0f req/s\n", "GET /company/users/list e-mail filter", filtered);
  std::printf("%-46s %9.0f req/s\n", "GET /company/users/list first page", plain);
  // A ratio of 0.250 means the list answers a quarter as many requests per second as the baseline.
  std::printf("ratio to baseline req/s: e-mail filtered list %.3f, plain page %.3f\n", filtered / base, plain / base);
  // Serving ends before the folder with its database is deleted.
  server.Stop();
  std::filesystem::remove_all(dir);
  return 0;
}

// Load on loopback: requests per second and latency percentiles for sign-in
// and a paged list, each next to a light authenticated read as the baseline
// of the same run.
#include <sodium.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app.h"
#include "http_server.h"
#include "modules/movement_book.h"
#include "secrets.h"
#include "text.h"

namespace beast = boost::beast;
namespace http = beast::http;
namespace net = boost::asio;
using tcp = net::ip::tcp;
using json = nlohmann::json;
using Clock = std::chrono::steady_clock;

namespace {

// One request to send. An empty body means that Load sets no content type.
struct Call {
  http::verb method;
  std::string target;
  std::string body;
};

// What one Load measured. latencies_ms is sorted ascending, as Percentile needs, and includes the
// failed calls; failures counts the answers whose status was not 200. seconds is wall time until
// the last client finished, which can run past the time asked for.
struct Result {
  double seconds = 0;
  std::vector<double> latencies_ms;
  int failures = 0;
};

// `clients` keep-alive connections, each sending calls for `seconds`.
// With `max_calls`, each client stops after that many calls.
Result Load(uint16_t port, int clients, double seconds, const std::string& token,
            const std::function<Call(int client, int n)>& next, int max_calls = -1) {
  // One vector per client lets the threads record latencies without a lock; the failure counter is
  // the one value they all write, so it is atomic.
  std::vector<std::vector<double>> per_client(clients);
  std::atomic<int> failures{0};
  // Callers that want a fixed number of calls pass 1e9 seconds, about 31 years, so that max_calls
  // is what ends the loop.
  auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
  auto start = Clock::now();
  std::vector<std::thread> threads;
  for (int c = 0; c < clients; ++c) {
    // c is copied because the loop variable moves on while the thread runs. The rest can be
    // captured by reference, since the threads are joined before Load returns.
    threads.emplace_back([&, c] {
      net::io_context ioc;
      beast::tcp_stream stream(ioc);
      stream.connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), port));
      // Kept for the whole connection: a read may take in bytes past the end of one response, and
      // the next read has to find them.
      beast::flat_buffer buffer;
      // n starts at 0, so the default max_calls of -1 never matches and the deadline alone ends
      // the loop. The deadline is checked before a call, so a call under way is always finished
      // and counted.
      for (int n = 0; Clock::now() < deadline && n != max_calls; ++n) {
        // Called before the latency clock starts, so building a large body costs wall time but not
        // latency. The client threads call next at the same time, so it must only read what it
        // captures.
        Call call = next(c, n);
        // 11 stands for HTTP/1.1, where the connection stays open between requests by default.
        http::request<http::string_body> req{call.method, call.target, 11};
        req.set(http::field::host, "127.0.0.1");
        if (!token.empty()) req.set(http::field::authorization, "Bearer " + token);
        if (!call.body.empty()) req.set(http::field::content_type, "application/json");
        req.body() = call.body;
        // Sets Content-Length from the body, so it has to follow the assignment of the body.
        req.prepare_payload();
        auto t0 = Clock::now();
        http::write(stream, req);
        http::response<http::string_body> res;
        http::read(stream, buffer, res);
        // The time covers writing the request and reading the complete response, not connecting.
        per_client[c].push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        if (res.result_int() != 200) ++failures;
      }
    });
  }
  // per_client may be read only after all its writers have ended.
  for (auto& t : threads) t.join();
  Result r;
  r.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  // Merged and sorted once here, so that Percentile can simply index.
  for (auto& v : per_client) r.latencies_ms.insert(r.latencies_ms.end(), v.begin(), v.end());
  std::sort(r.latencies_ms.begin(), r.latencies_ms.end());
  r.failures = failures;
  return r;
}

// Takes the element at or below the wanted rank, without interpolation, and relies on ascending
// input. For 100 samples p = 0.99 gives 0.99 * 99 = 98.01, so index 98; p = 0.5 gives index 49. No
// samples give 0.
double Percentile(const std::vector<double>& sorted, double p) {
  if (sorted.empty()) return 0;
  size_t i = static_cast<size_t>(p * static_cast<double>(sorted.size() - 1));
  return sorted[i];
}

// Prints one table row and returns the rate for the ratios worked out later. The rate counts all
// answered calls, failed ones too, so the failed column has to be read with it.
double Print(const char* name, int clients, const Result& r) {
  double rps = static_cast<double>(r.latencies_ms.size()) / r.seconds;
  std::printf("%-34s %7d %9zu %10.0f %8.2f %8.2f %8d\n", name, clients, r.latencies_ms.size(), rps,
              Percentile(r.latencies_ms, 0.5), Percentile(r.latencies_ms, 0.99), r.failures);
  return rps;
}

// 50 000 movements of company 1 over its five demo accounts and a year, 20 000 of them in November 2026,
// the month the report scenario asks for. Returns the cash box whose ledger is paged.
std::string SeedMovements(tarvona::Db& db) {
  // Cash accounts are collected before bank accounts, so front() is the company's first cash box,
  // the one returned for the ledger scenario.
  std::vector<std::string> accounts;
  for (const char* sql : {"SELECT unique_id FROM cash_accounts WHERE company_id = 1 ORDER BY id",
                          "SELECT unique_id FROM bank_accounts WHERE company_id = 1 ORDER BY id"}) {
    auto s = db.Query(sql);
    while (s.Step()) accounts.push_back(s.Text(0));
  }
  // One transaction around all the bookings keeps SQLite from committing 50 000 times.
  tarvona::Tx tx(db);
  for (int i = 0; i < 50000; ++i) {
    // Ten characters of date and the terminating zero.
    char day[11];
    if (i < 20000) {
      std::snprintf(day, sizeof day, "2026-11-%02d", 1 + i % 30);
    } else {
      // Months 1 to 10 only, so none of these rows adds to November's 20 000. Days stop at 28,
      // which exists in every month: i = 20000 becomes 2026-01-09.
      std::snprintf(day, sizeof day, "2026-%02d-%02d", 1 + i % 10, 1 + i % 28);
    }
    tarvona::Movement m;
    m.company_id = 1;
    // Dealt out in turn, which spreads the movements evenly over the accounts.
    m.account = accounts[static_cast<size_t>(i) % accounts.size()];
    // Cycles through the enum values 0 to 3.
    m.ledger = static_cast<tarvona::Ledger>(i % 4);
    // Starting at a million and adding i gives each seeded movement a source id of its own.
    m.source_id = 1000000 + i;
    m.direction = i % 3 == 0 ? tarvona::Direction::kExpense : tarvona::Direction::kIncome;
    // Multiplying by a prime scatters the amounts without a random generator, so the book is the
    // same on each run. They lie between 100 and 500 099 kuruş; i = 1 gives 8 019, or 80.19 lira.
    // The product stays below 400 million and fits an int.
    m.kurus = 100 + (i * 7919) % 500000;
    m.transaction_date = day;
    m.description = "Hareket " + std::to_string(i);
    m.method = "Nakit";
    m.report_type = "Öğrenci Ödemesi";
    tarvona::Book(db, m, std::string(day) + " 10:00:00");
  }
  tx.Commit();
  return accounts.front();
}

// 20 000 payments of company 1 over a year (8 000 in November 2026), and one student whose plan has 36
// instalments settled by 100 payments. Returns that student.
int64_t SeedPayments(tarvona::Db& db) {
  std::vector<int64_t> students;
  {
    auto s = db.Query("SELECT id FROM registrations WHERE company_id = 1 AND status = 'certain' ORDER BY id");
    while (s.Step()) students.push_back(s.Int(0));
  }
  // The lowest id becomes the student with the large plan.
  int64_t heavy = students.front();
  tarvona::Tx tx(db);
  // json_set changes these two keys inside the stored terms and leaves the other keys of the plan
  // as they were.
  db.Run("UPDATE registrations SET terms = json_set(terms, '$.payment_installment', 36, '$.registration_fee', 360000.5)"
         " WHERE id = ?", heavy);
  // The first 8 000 rows fall in November and the other 12 000 in January to October, so a
  // November listing has a known length of 800 pages of ten.
  for (int i = 0; i < 20000; ++i) {
    char day[11];
    if (i < 8000) std::snprintf(day, sizeof day, "2026-11-%02d", 1 + i % 30);
    else std::snprintf(day, sizeof day, "2026-%02d-%02d", 1 + i % 10, 1 + i % 28);
    // The first 100 payments go to the heavy student. The rest rotate over all students, and only
    // these 100 get an allocation row.
    bool mine = i < 100;
    db.Run("INSERT INTO payments(company_id, registration_id, payment_method_id, kurus, payment_note, transaction_date,"
           " cash_id, created_at, updated_at) VALUES(1, ?, 1, ?, ?, ?, 'K-00001', ?, ?)",
           mine ? heavy : students[static_cast<size_t>(i) % students.size()], 10000 + i, "Ödeme " + std::to_string(i),
           day, std::string(day) + " 10:00:00", std::string(day) + " 10:00:00");
    if (mine) {
      // LastInsertId is evaluated before this insert runs, so it is still the payment's id. With i
      // from 0 to 99, 1 + i % 36 gives instalments 1 to 28 three payments each and 29 to 36 two
      // each: 84 + 16 = 100. The amount repeats the payment's, so each payment is allocated in
      // full.
      db.Run("INSERT INTO payment_allocations(payment_id, installment_no, kurus) VALUES(?, ?, ?)", db.LastInsertId(),
             1 + i % 36, 10000 + i);
    }
  }
  tx.Commit();
  return heavy;
}

// 5 000 created e-Arşiv invoices over 2026 on the Kadıköy test account (a year's listing), and 200-draft batches
// for signing, each with its own SMS operation whose code is "123456".
constexpr int kSignBatches = 40;
// Together 40 * 200 = 8 000 drafts. The signing load builds its uuids from this number too, so
// seed and load stay in step.
constexpr int kSignBatch = 200;
// Returns the operation ids in batch order: entry n goes with the drafts numbered from 5000 + n *
// kSignBatch.
std::vector<std::string> SeedGib(tarvona::Db& db) {
  std::vector<std::string> ops;
  tarvona::Tx tx(db);
  const std::string request = R"({"products":[],"productsTotalPrice":100,"calculatedVAT":20,"paymentPrice":120})";
  for (int i = 0; i < 5000 + kSignBatches * kSignBatch; ++i) {
    // Rows from 5000 on are the drafts to sign, the earlier ones make up the year's listing.
    bool batch = i >= 5000;
    char day[16], number[32], uuid[40];
    std::snprintf(day, sizeof day, "2026-%02d-%02d", 1 + i % 12, 1 + i % 28);
    std::snprintf(number, sizeof number, "GIB2026%09d", 900000 + i);
    // Eight digits padded with zeros, so row 5200 is "bench-00005200". The signing load rebuilds
    // the same text; if one format changes, the other has to change with it.
    std::snprintf(uuid, sizeof uuid, "bench-%08d", i);
    // Drafts are dated 2027-01-15, outside the 2026 range of the listing scenario, so they do not
    // swell its 5 000 rows. Drafts are unapproved, and so is every third listed invoice: 1 667 of
    // 5 000.
    db.Run("INSERT INTO gib_invoices(uuid, username, company_id, direction, document_number, issued_on, document_type,"
           " approval_status, tax_or_identity, party, request, total_kurus, created_at, updated_at)"
           " VALUES(?, '33330001', 1, 'created', ?, ?, 'SATIS', ?, '10000000146', ?, ?, 12000, ?, ?)",
           uuid, number, batch ? "2027-01-15" : day, batch || i % 3 == 0 ? "Onaylanmadı" : "Onaylandı",
           "Alıcı " + std::to_string(i % 700), request, "2026-12-01 10:00:00", "2026-12-01 10:00:00");
  }
  // One operation per batch, because the load makes one signing call for each, with its own
  // operation id.
  for (int b = 0; b < kSignBatches; ++b) {
    std::string op = "bench-op-" + std::to_string(b);
    // The code is stored as a hash, while the load sends it in plain form. The expiry, in
    // milliseconds since 1970, lies in the year 2096, so no run meets an expired operation.
    db.Run("INSERT INTO gib_sms_operations(operation_id, company_id, username, code_hash, expires_ms, tries_left)"
           " VALUES(?, 1, '33330001', ?, ?, 3)",
           op, tarvona::HashSecret("123456"), int64_t{4'000'000'000'000});
    ops.push_back(op);
  }
  tx.Commit();
  return ops;
}

// 5 000 homeworks of company 1 over its lessons and class branches, every fifth for two chosen students, each
// with two students (one handed in, one graded) so the rate and average columns read real rows.
void SeedHomeworks(tarvona::Db& db) {
  std::vector<int64_t> lessons, students;
  std::vector<std::pair<int64_t, int64_t>> branches;
  for (auto s = db.Query("SELECT id FROM lessons WHERE company_id = 1 ORDER BY id"); s.Step();) lessons.push_back(s.Int(0));
  for (auto s = db.Query("SELECT b.classes_id, b.id FROM class_branches b JOIN classes c ON c.id = b.classes_id"
                         " WHERE c.company_id = 1 ORDER BY b.id");
       s.Step();) {
    branches.emplace_back(s.Int(0), s.Int(1));
  }
  // The two lowest ids. Both students[0] and students[1] are read below, so the company needs at
  // least two definite registrations.
  for (auto s = db.Query("SELECT id FROM registrations WHERE company_id = 1 AND status = 'certain' ORDER BY id LIMIT 2");
       s.Step();) {
    students.push_back(s.Int(0));
  }
  std::string details = "<p>" + std::string(400, 'x') + "</p>";
  // Built once, since all individual homeworks name the same two students. The value is an array
  // of objects with "value" and "label", stored as text.
  std::string chosen = json::array({{{"value", students[0]}, {"label", "A"}}, {{"value", students[1]}, {"label", "B"}}}).dump();
  tarvona::Tx tx(db);
  for (int i = 0; i < 5000; ++i) {
    // 0, 5, 10 and so on: 1 000 of the 5 000.
    bool individual = i % 5 == 0;
    auto [klass, branch] = branches[static_cast<size_t>(i) % branches.size()];
    // Nineteen characters of date and time and the terminating zero.
    char day[20];
    std::snprintf(day, sizeof day, "2026-%02d-%02d 23:59:00", 1 + i % 12, 1 + i % 28);
    // An individual homework passes empty optionals for class and branch and lists its students;
    // the others carry class and branch and an empty list. Odd rows have a document, and every
    // third row is marked evaluated, which leaves 3 333 that are not.
    db.Run("INSERT INTO homeworks(company_id, lessons_id, classes_id, classes_branch_id, individual, registration_ids,"
           " homework_details, homework_time, documents, is_evaluated, created_at, updated_at)"
           " VALUES(1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
           lessons[static_cast<size_t>(i) % lessons.size()], individual ? std::optional<int64_t>() : klass,
           individual ? std::optional<int64_t>() : branch, individual ? 1 : 0, individual ? chosen : "[]", details, day,
           i % 2 ? R"(["https://cdn.example/odev.pdf"])" : std::optional<std::string>(), i % 3 == 0 ? 1 : 0, day, day);
    int64_t id = db.LastInsertId();
    // One statement adds both rows: the first student has a hand-in time and the grade 85, the
    // second has neither.
    db.Run("INSERT INTO homework_students(homework_id, registration_id, documents, handed_in_at, homework_grade)"
           " VALUES(?, ?, '[]', ?, '85'), (?, ?, NULL, NULL, '')",
           id, students[0], day, id, students[1]);
  }
  tx.Commit();
}

// 5 000 more definite registrations of company 1 with ten-instalment plans from October 2025, every other one
// with its first instalment paid: the overdue list computes all of them on every read.
void SeedDebtors(tarvona::Db& db) {
  // Stays 0 when the company has no active period.
  int64_t period = 0;
  {
    auto p = db.Query("SELECT id FROM periods WHERE company_id = 1 AND is_active = 1");
    if (p.Step()) period = p.Int(0);
  }
  tarvona::Tx tx(db);
  for (int i = 0; i < 5000; ++i) {
    std::string name = "Borçlu Öğrenci " + std::to_string(i);
    // Identities start at 20000000000, which keeps them at eleven digits and different from one
    // another. The terms make a plan of 45 000 lira in ten instalments, so 4 500 lira or 450 000
    // kuruş each, the exact amount paid below.
    db.Run("INSERT INTO registrations(company_id, status, identity, name_lastname, name_key, parent_phone, period_id,"
           " terms, created_at, updated_at) VALUES(1, 'certain', ?, ?, ?, '5421234567', ?, ?, '2025-09-01 09:00:00',"
           " '2025-09-01 09:00:00')",
           std::to_string(20000000000LL + i), name, tarvona::TurkishLower(name), period,
           R"({"registration_fee":45000,"payment_installment":10,"monthly_date":"5","installment_maturity_range":1,)"
           R"("first_installment_date":"2025-10-05"})");
    // Odd rows stay without a payment, so 2 500 of the 5 000 have paid their first instalment.
    if (i % 2 == 1) continue;
    // Kept before the payment is inserted, because that insert changes LastInsertId.
    int64_t student = db.LastInsertId();
    db.Run("INSERT INTO payments(company_id, registration_id, payment_method_id, kurus, payment_note, transaction_date,"
           " cash_id, created_at, updated_at) VALUES(1, ?, 1, 450000, 'Taksit', '2025-10-05', 'K-00001',"
           " '2025-10-05 10:00:00', '2025-10-05 10:00:00')",
           student);
    // Ties the payment just inserted to instalment 1 for its full amount.
    db.Run("INSERT INTO payment_allocations(payment_id, installment_no, kurus) VALUES(?, 1, 450000)", db.LastInsertId());
  }
  tx.Commit();
}

}  // namespace

// One current account of company 1 with 10 000 activities (credits and debits, which move no money).
int64_t SeedActivities(tarvona::Db& db) {
  tarvona::Tx tx(db);
  db.Run("INSERT INTO current_accounts(company_id, is_company, company_name, tax_office, tax_number, phone, email,"
         " address, created_at, updated_at) VALUES(1, 1, 'Yoğun Tedarikçi', 'Kadıköy', '0123456789', '2160000000',"
         " 'yogun@example.com', 'İstanbul', '2026-01-01 09:00:00', '2026-01-01 09:00:00')");
  // Every activity below refers to this id, so it is saved before their inserts replace it.
  int64_t account = db.LastInsertId();
  for (int i = 0; i < 10000; ++i) {
    char day[11];
    // Months 1 to 11 and days 1 to 28, so the string is a real date for any i.
    std::snprintf(day, sizeof day, "2026-%02d-%02d", 1 + i % 11, 1 + i % 28);
    // moves_money is 0 in all rows. Every third row, from i = 0 on, is a "Gider" and the others
    // are "Gelir". The amount uses the same prime scatter as the movements.
    db.Run("INSERT INTO current_account_activities(company_id, account_id, type, moves_money, method_id, description,"
           " kurus, transaction_date, created_at, updated_at) VALUES(1,?,?,0,4,?,?,?,?,?)",
           account, i % 3 ? "Gelir" : "Gider", "Hareket " + std::to_string(i), 100 + (i * 7919) % 500000, day,
           std::string(day) + " 10:00:00", std::string(day) + " 10:00:00");
  }
  tx.Commit();
  return account;
}

// 2 000 payment rows over the company's students, into its first cash box: what the import and the single
// creates both send.
std::vector<json> PaymentRows(tarvona::Db& db) {
  // Only reads the database; the rows are written later through the API by the two scenarios that
  // send them.
  std::vector<int64_t> students;
  for (auto s = db.Query("SELECT id FROM registrations WHERE company_id = 1 AND status = 'certain' ORDER BY id"); s.Step();) {
    students.push_back(s.Int(0));
  }
  // The statement is left standing on its row, as the loop below reads its text for each payment.
  auto cash = db.Query("SELECT unique_id FROM cash_accounts WHERE company_id = 1 ORDER BY id LIMIT 1");
  cash.Step();
  std::vector<json> rows;
  for (int i = 0; i < 2000; ++i) {
    // "__index" numbers the row for the import. The single creates remove it from their copy.
    rows.push_back({{"registration_id", students[static_cast<size_t>(i) % students.size()]}, {"payment_method_id", 1},
                    {"cash_id", cash.Text(0)}, {"transaction_date", "2026-12-01"}, {"price", "10"},
                    {"payment_note", "Toplu ödeme"}, {"__index", i}});
  }
  return rows;
}

// 100 000 taps on the demo's first reader over five months before 2026-12-01 (about 20 000 a month), by its
// student cards.
void SeedTaps(tarvona::Db& db) {
  // Cards without a registration are left out, so each tap can name a student.
  std::vector<std::pair<int64_t, std::string>> cards;
  {
    auto s = db.Query("SELECT registration_id, unique_key FROM device_cards WHERE registration_id IS NOT NULL");
    while (s.Step()) cards.emplace_back(s.Int(0), s.Text(1));
  }
  tarvona::Tx tx(db);
  const int64_t end = 1796083200000;  // 2026-12-01 00:00 UTC
  // Goes backwards from one millisecond before the end. 150 days over 100 000 taps is a step of
  // 129 600 ms, about 130 seconds, which puts 20 000 taps in the last 30 days. i is 64 bits wide
  // because the product before the division exceeds 10^15.
  for (int64_t i = 0; i < 100000; ++i) {
    const auto& card = cards[static_cast<size_t>(i) % cards.size()];
    db.Run("INSERT INTO device_taps(device_id, registration_id, unique_key, purpose_of_usage, created_at) VALUES(1,?,?,?,?)",
           card.first, card.second, "Öğrenci Kartı", tarvona::FormatTime(end - 1 - i * 150LL * 86400000 / 100000));
  }
  tx.Commit();
}

// 1 000 more read exams of company 1, each with 30 result rows (a third unmatched).
void SeedExams(tarvona::Db& db) {
  tarvona::Tx tx(db);
  for (int i = 0; i < 1000; ++i) {
    db.Run("INSERT INTO omr_exams(company_id, exam_name, booklet, state, created_at) VALUES(1, ?, 'A', 'Tamamlandı', '2026-11-01 10:00:00')",
           "Bench Denemesi " + std::to_string(i + 1));
    int64_t exam = db.LastInsertId();
    for (int r = 0; r < 30; ++r) {
      // r = 0, 3, 6 and so on have no registration, which makes 10 of the 30 rows unmatched; the
      // rest all point to registration 1.
      db.Run("INSERT INTO omr_exam_results(exam_id, registration_id, result, created_at) VALUES(?, ?, '{}', '2026-11-01 10:00:00')",
             exam, r % 3 == 0 ? std::nullopt : std::optional<int64_t>(1));
    }
  }
  tx.Commit();
}

int main(int argc, char** argv) {
  double seconds = argc > 1 ? std::atof(argv[1]) : 5.0;
  if (sodium_init() < 0) return 1;
  // A folder of this run's own: two runs at once must not share a database.
  std::string dir =
      (std::filesystem::temp_directory_path() / ("tarvona-sandbox-bench-" + std::to_string(getpid()))).string();
  // The process id may have belonged to an earlier run that never got to its cleanup.
  std::filesystem::remove_all(dir);
  tarvona::ServerOptions options;
  // The system chooses a free port, which is read back from the server after Start.
  options.port = 0;
  const int workers = options.workers;
  // Comes before any seeding: the folder is empty at this point, and the seeds look up accounts,
  // students and cards that they do not create.
  tarvona::App app({dir, true, options.workers + options.hash_workers}, tarvona::Env::Default());
  {
    // 5 000 notifications so that the paged list reads real pages.
    auto db = tarvona::Db::Open(dir + "/sandbox.db");
    tarvona::Tx tx(*db);
    for (int i = 0; i < 5000; ++i) {
      // Timestamps are one second apart, so no two notifications tie when sorted by date.
      db->Run("INSERT INTO notifications(company_id, title, content, created_at) VALUES(1,?,?,?)",
              "Bildirim " + std::to_string(i), "Örnek içerik " + std::to_string(i),
              tarvona::FormatTime(1766268000000 + i * 1000LL));
    }
    tx.Commit();
  }
  std::string ledger_account;
  int64_t heavy_student = 0;
  {
    // Each of these functions opens and commits its own transaction, so they run one after another
    // on this connection.
    auto db = tarvona::Db::Open(dir + "/sandbox.db");
    ledger_account = SeedMovements(*db);
    heavy_student = SeedPayments(*db);
    SeedHomeworks(*db);
    SeedTaps(*db);
    SeedExams(*db);
  }
  int64_t busy_account = 0;
  std::vector<json> payment_rows;
  {
    auto db = tarvona::Db::Open(dir + "/sandbox.db");
    busy_account = SeedActivities(*db);
    // Collected before SeedDebtors runs, so the payment rows do not touch the debtors' plans.
    payment_rows = PaymentRows(*db);
  }
  std::vector<std::string> sign_ops;
  {
    auto db = tarvona::Db::Open(dir + "/sandbox.db");
    sign_ops = SeedGib(*db);
    // Last among the seeds that deal with students. SeedPayments and PaymentRows pick from all
    // definite registrations, and running this earlier would hand payments to the debtors and
    // change who is overdue.
    SeedDebtors(*db);
  }
  // Started only after the seeding connections are closed, so no scenario competes with the
  // seeding for the database.
  tarvona::HttpServer server(app, options);
  server.Start();
  uint16_t port = server.port();

  json login{{"email", "yonetici@demo.tarvona.test"}, {"password", "Demo.Yonetici1"}};
  std::string token;
  {
    // A short warm-up by one client. Its result is dropped, so the first sign-in does not enter
    // any figure.
    Result warm = Load(port, 1, 0.01, "", [&](int, int) {
      return Call{http::verb::post, "/v1/auth/login", login.dump()};
    });
    (void)warm;
    // Sent by hand because Load discards response bodies, and the access token is needed here.
    net::io_context ioc;
    beast::tcp_stream stream(ioc);
    stream.connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), port));
    http::request<http::string_body> req{http::verb::post, "/v1/auth/login", 11};
    req.set(http::field::host, "127.0.0.1");
    req.set(http::field::content_type, "application/json");
    req.body() = login.dump();
    req.prepare_payload();
    http::write(stream, req);
    beast::flat_buffer buffer;
    http::response<http::string_body> res;
    http::read(stream, buffer, res);
    // If the answer holds no token, the conversion to a string throws, so the bench ends here and
    // does not go on to measure refused calls.
    token = json::parse(res.body())["tokens"]["access"]["token"];
  }

  std::printf("tarvona-sandbox bench: %u hardware threads, %d workers, %d password threads, %.1f s per scenario, loopback\n",
              std::thread::hardware_concurrency(), workers, options.hash_workers, seconds);
  std::printf("%-34s %7s %9s %10s %8s %8s %8s\n", "scenario", "clients", "requests", "req/s",
              "p50 ms", "p99 ms", "failed");
  const int clients = 16;
  // Used for the idle baseline and again during the flood, so that the two differ only in the load
  // beside them.
  auto light_read = [](int, int) { return Call{http::verb::get, "/v1/release-notes/list", ""}; };
  // The whole result is kept, not just its rate, because its percentiles are compared with the
  // flood's at the end.
  Result idle = Load(port, clients, seconds, token, light_read);
  double base = Print("baseline GET /release-notes/list", clients, idle);
  // Sent without a token, as a client that is signing in has none yet.
  double signin = Print("POST /auth/login (argon2id)", clients,
                        Load(port, clients, seconds, "", [&](int, int) {
                          return Call{http::verb::post, "/v1/auth/login", login.dump()};
                        }));
  double paged = Print("GET /notifications/list (paged)", clients,
                       Load(port, clients, seconds, token, [](int c, int n) {
                         // The two primes spread clients and calls over the pages, so neighbouring
                         // calls do not ask for the same one. Client 0 starts on page 1 and goes
                         // on to 230, client 1 starts on 170. The same formula serves the paged
                         // scenarios below, with their own page counts.
                         int page = 1 + (c * 7919 + n * 104729) % 250;  // 250 pages of 20
                         return Call{http::verb::get,
                                     "/v1/notifications/list?page=" + std::to_string(page) +
                                         "&limit=20&sortBy=desc&notifications_id=1",
                                     ""};
                       }));
  // Finance over 50 000 movements of one company: a ledger page, both account lists (each row's balance is a
  // sum over the book), and the end-of-day report of a month of 20 000 movements.
  int64_t cash_id = 0;
  {
    // The movements name the cash box by unique_id, but the ledger request takes the numeric id,
    // so it is looked up here.
    auto db = tarvona::Db::Open(dir + "/sandbox.db");
    auto s = db->Query("SELECT id FROM cash_accounts WHERE unique_id = ?", ledger_account);
    s.Step();
    cash_id = s.Int(0);
  }
  double ledger = Print("GET cash ledger page (50k book)", clients,
                        Load(port, clients, seconds, token, [&](int c, int n) {
                          // 500 pages of 5 cover 2 500 rows of this account's ledger.
                          int page = 1 + (c * 7919 + n * 104729) % 500;
                          return Call{http::verb::get,
                                      "/v1/cashes/cash-transaction/detail?company_id=1&limit=5&page=" +
                                          std::to_string(page) + "&id=" + std::to_string(cash_id),
                                      ""};
                        }));
  // Even calls ask for the cash list and odd ones for the bank list, so the rate is in single
  // requests, not in pairs.
  double accounts = Print("GET cashes+banks lists (50k book)", clients,
                          Load(port, clients, seconds, token, [](int, int n) {
                            return Call{http::verb::get,
                                        n % 2 ? "/v1/banks/list?company_id=1" : "/v1/cashes/list?company_id=1", ""};
                          }));
  // November is the month SeedMovements fills with 20 000 movements.
  json month{{"company_id", 1}, {"start_date", "2026-11-01"}, {"end_date", "2026-11-30"}};
  double report = Print("POST end-of-day report (20k month)", clients,
                        Load(port, clients, seconds, token, [&](int, int) {
                          return Call{http::verb::post, "/v1/payments/end-of-day-report", month.dump()};
                        }));
  std::printf("finance ratio to baseline req/s: ledger page %.3f, account lists %.3f, month report %.4f\n",
              ledger / base, accounts / base, report / base);
  double payments = Print("GET /payments/list (month, 20k)", clients,
                          Load(port, clients, seconds, token, [](int c, int n) {
                            int page = 1 + (c * 7919 + n * 104729) % 800;  // 800 pages of 10 in the month
                            return Call{http::verb::get,
                                        "/v1/payments/list?payment_id=1&limit=10&start_date=2026-11-01"
                                        "&end_date=2026-11-30&page=" + std::to_string(page),
                                        ""};
                          }));
  // The student whose plan SeedPayments raised to 36 instalments. The path is the same for each
  // call, so it is built once.
  std::string plan_path = "/v1/payments/installment/list?company_id=1&registration_id=" + std::to_string(heavy_student);
  double plan = Print("GET plan (36 instalments, 100 pay.)", clients,
                      Load(port, clients, seconds, token, [&](int, int) { return Call{http::verb::get, plan_path, ""}; }));
  std::printf("payments ratio to baseline req/s: dated list page %.3f, plan %.3f\n", payments / base, plan / base);
  // Always the first page, since the cost measured lies in working out the debts and not in
  // paging.
  double overdue = Print("GET overdue list (5 000 with plans)", clients,
                         Load(port, clients, seconds, token, [](int, int) {
                           return Call{http::verb::get, "/v1/payments/debt/list?company_id=1&page=1&limit=10", ""};
                         }));
  std::printf("follow-up ratio to baseline req/s: overdue list page %.4f\n", overdue / base);

  // E-Arşiv: the year's listing (5 000 rows, the portal login checked each time) and signing 200 drafts in one call.
  double year = Print("GET e-Arşiv year listing (5 000)", clients,
                      Load(port, clients, seconds, token, [](int, int) {
                        return Call{http::verb::get,
                                    "/v1/payments/gib/company/invoices?company_id=1&username=33330001"
                                    "&password=Portal.Kadikoy1&startDate=01/01/2026&endDate=31/12/2026&approvalStatus=all",
                                    ""};
                      }));
  // One client and exactly kSignBatches calls, so n runs from 0 to 39 and each operation and its
  // drafts are used once. More calls would run past the end of sign_ops.
  Result signing = Load(port, 1, 1e9, token, [&](int, int n) {
    json rows = json::array();
    // Pads the number to eight digits as SeedGib does: call 1 starts at 5000 + 200 = 5200, four
    // digits, so four zeros are put in front to give "bench-00005200".
    for (int i = 0; i < kSignBatch; ++i) rows.push_back({{"uuid", "bench-" + std::string(8 - std::to_string(5000 + n * kSignBatch + i).size(), '0') + std::to_string(5000 + n * kSignBatch + i)}});
    json body{{"company_id", 1}, {"username", "33330001"}, {"password", "Portal.Kadikoy1"}, {"sms_code", "123456"},
              {"operationId", sign_ops[static_cast<size_t>(n)]}, {"invoicesToBeSigned", rows}};
    return Call{http::verb::post, "/v1/payments/gib/draft-invoice-approve", body.dump()};
  }, kSignBatches);
  double sign = Print("POST sign 200 drafts (1 client)", 1, signing);
  std::printf("e-Arşiv ratio to baseline req/s: year listing %.4f, signing 200 drafts %.5f (p50 %.1f ms per call)\n",
              year / base, sign / base, Percentile(signing.latencies_ms, 0.5));

  // Homework over 5 000 of one company: the list page the teacher opens and the evaluation list's open tab.
  double homeworks = Print("GET /homeworks/list (5k)", clients,
                           Load(port, clients, seconds, token, [](int c, int n) {
                             int page = 1 + (c * 7919 + n * 104729) % 500;  // 500 pages of 10
                             return Call{http::verb::get,
                                         "/v1/homeworks/list?company_id=1&limit=10&sortBy=desc&page=" +
                                             std::to_string(page),
                                         ""};
                           }));
  double open = Print("GET /homeworks/list/open (5k)", clients,
                      Load(port, clients, seconds, token, [](int c, int n) {
                        // 300 pages of 10 ask for 3 000 rows, which stays within the 3 333
                        // homeworks the seed leaves unevaluated.
                        int page = 1 + (c * 7919 + n * 104729) % 300;
                        return Call{http::verb::get,
                                    "/v1/homeworks/list/open?company_id=1&limit=10&page=" + std::to_string(page) +
                                        "&tabState=%7B%22name%22%3A%22A%C3%A7%C4%B1k%20%C3%96devler%22%2C%22key%22%3A%22open%22%7D",
                                    ""};
                      }));
  std::printf("homework ratio to baseline req/s: list page %.3f, open evaluation page %.3f\n", homeworks / base,
              open / base);

  // Current accounts: a page of the activities of an account with 10 000 of them (with its two sums).
  double activities = Print("POST activities page (10k)", clients,
                            Load(port, clients, seconds, token, [&](int c, int n) {
                              int page = 1 + (c * 7919 + n * 104729) % 2000;  // 2 000 pages of 5
                              // The paging values travel in the body under "params", so the body
                              // is built anew for each page.
                              json body{{"params", {{"page", page}, {"limit", 5}, {"sortBy", ""}, {"search", ""},
                                                    {"account_id", busy_account}, {"company_id", 1}}}};
                              return Call{http::verb::post, "/v1/current-accounts/activities/detail/list", body.dump()};
                            }));
  std::printf("current accounts ratio to baseline req/s: activities page %.3f\n", activities / base);
  // The payment import of 2 000 rows in one call against the same rows as 2 000 single creates, one client.
  Result singles = Load(port, 1, 1e9, token, [&](int, int n) {
    json body = payment_rows[static_cast<size_t>(n)];
    // body is a copy. The import below needs the original rows with their "__index" still in
    // place.
    body.erase("__index");
    body.update({{"payment_id", 1}, {"differentPrice", true}});
    return Call{http::verb::post, "/v1/payments/create", body.dump()};
  }, 2000);
  // The import wraps the rows in three lists; here all of them count as valid and the other two
  // stay empty.
  json import{{"company_id", 1}, {"payments", {{"validData", payment_rows}, {"invalidData", json::array()}, {"all", json::array()}}}};
  Result bulk = Load(port, 1, 1e9, token, [&](int, int) {
    return Call{http::verb::post, "/v1/bulk-transactions/payments/upload", import.dump()};
  }, 1);
  // Compared by total seconds and not by rate, because the import is a single call standing for 2
  // 000.
  std::printf("payment import: 2 000 single creates %.2f s (%d failed), one 2 000-row import %.2f s (%d failed); "
              "import time to singles %.3f\n",
              singles.seconds, singles.failures, bulk.seconds, bulk.failures, bulk.seconds / singles.seconds);

  // A card reader with 100 000 taps: history pages of the students tab, and November's report (about 20 000 rows).
  double history = Print("GET device history (100k taps)", clients,
                         Load(port, clients, seconds, token, [](int c, int n) {
                           // 1 000 pages of 10 reach 10 000 of the 100 000 taps.
                           int page = 1 + (c * 7919 + n * 104729) % 1000;
                           return Call{http::verb::get,
                                       "/v1/products/devices/detail/list?company_id=1&limit=10&sortBy=desc&chip_id=A4CF12B3&id=1"
                                       "&page=" + std::to_string(page),
                                       ""};
                         }));
  // Covers the last 30 days of the seeded span, where SeedTaps puts its 20 000 taps for the month.
  json november{{"company_id", 1}, {"chip_id", "A4CF12B3"}, {"start_date", "2026-11-01"}, {"end_date", "2026-11-30"}};
  double tap_report = Print("POST tap report (month, ~20k taps)", clients,
                            Load(port, clients, seconds, token, [&](int, int) {
                              return Call{http::verb::post, "/v1/products/devices/detailed-report", november.dump()};
                            }));
  std::printf("card reader ratio to baseline req/s: history page %.3f, month report %.5f\n", history / base, tap_report / base);
  double exams = Print("GET OMR exam list (1 000 exams)", clients,
                       Load(port, clients, seconds, token, [](int c, int n) {
                         // 100 pages of 10 match the 1 000 seeded exams.
                         int page = 1 + (c * 7919 + n * 104729) % 100;
                         return Call{http::verb::get, "/omr/v1/omr/exams/list?company_id=1&limit=10&page=" + std::to_string(page), ""};
                       }));
  std::printf("exam list ratio to baseline req/s: %.3f\n", exams / base);

  // The same light read while 64 clients sign in as fast as they are let.
  const int flood_clients = 64;
  Result flood_logins;
  // Load blocks until its clients are done, so the flood needs a thread of its own to run beside
  // the reads. flood_logins is read only after the join.
  std::thread flood([&] {
    flood_logins = Load(port, flood_clients, seconds, "", [&](int, int) {
      return Call{http::verb::post, "/v1/auth/login", login.dump()};
    });
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // let the flood build up
  // Starts 0.2 s into the flood and lasts 0.4 s less, so it ends about 0.2 s before the flood
  // does: with 5 s it runs from 0.2 to 4.8. All reads thus begin under load. seconds must be above
  // 0.4, or no read is made.
  Result during = Load(port, clients, seconds - 0.4, token, light_read);
  flood.join();
  Print("GET /release-notes/list in flood", clients, during);
  Print("  beside it: POST /auth/login", flood_clients, flood_logins);
  // A refused sign-in must take as long for an unknown address as for a known
  // one with a wrong password (8 of each, under the per-address throttle).
  auto refusal_p50 = [&](const std::function<std::string(int)>& email) {
    Result r = Load(port, 1, 1e9, "", [&](int, int n) {
      return Call{http::verb::post, "/v1/auth/login", json{{"email", email(n)}, {"password", "yanlis"}}.dump()};
    }, 8);
    return Percentile(r.latencies_ms, 0.5);
  };
  double known = refusal_p50([](int) { return std::string("ogretmen@demo.tarvona.test"); });
  // A different address each time, whereas the known one repeats.
  double unknown = refusal_p50([](int n) { return "kimse" + std::to_string(n) + "@demo.tarvona.test"; });
  std::printf("refused sign-in p50: known address %.2f ms, unknown %.2f ms (ratio %.2f)\n", known, unknown,
              unknown / known);
  // The floor of sign-in: the password check alone on as many threads as workers.
  std::string hash = tarvona::HashPassword("Demo.Yonetici1");
  std::atomic<long> verified{0};
  auto until = Clock::now() + std::chrono::duration<double>(seconds);
  auto t0 = Clock::now();
  std::vector<std::thread> hashers;
  for (int i = 0; i < workers; ++i) {
    hashers.emplace_back([&] {
      while (Clock::now() < until) verified += tarvona::VerifyPassword(hash, "Demo.Yonetici1");
    });
  }
  for (auto& t : hashers) t.join();
  // The clock is read after the joins, because a check begun before the deadline still finishes
  // and counts.
  double argon = static_cast<double>(verified) / std::chrono::duration<double>(Clock::now() - t0).count();
  std::printf("%-34s %7d %9ld %10.0f\n", "argon2id verify alone (no HTTP)", workers, verified.load(), argon);
  // The last ratio sets the sign-in rate over HTTP against the bare password check: the closer to
  // 1, the less the rest of the request costs.
  std::printf("ratio to baseline req/s: sign-in %.3f, paged list %.3f; sign-in to argon2id alone %.2f\n",
              signin / base, paged / base, signin / argon);
  // The flood percentiles divided by the idle ones for the same read and the same number of
  // clients; 1.00x would mean the flood does not slow it at all.
  std::printf("light read during a sign-in flood to idle: p50 %.2fx, p99 %.2fx (aim <= 2x); "
              "refused sign-ins (429) count as failed\n",
              Percentile(during.latencies_ms, 0.5) / Percentile(idle.latencies_ms, 0.5),
              Percentile(during.latencies_ms, 0.99) / Percentile(idle.latencies_ms, 0.99));
  // The server stops before its database folder is removed.
  server.Stop();
  std::filesystem::remove_all(dir);
  return 0;
}

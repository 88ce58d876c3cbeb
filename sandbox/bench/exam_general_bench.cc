// Written exams: the exam list over 10 000 exams of one branch and the evaluation list of an exam with 500
// students (half graded), next to the light read GET /release-notes/list of the same run.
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

namespace {

// `exams` exams of company 1 on its first branch, and one more for a branch of `students` definite students.
int64_t Fill(tarvona::Db& db, int exams, int students) {
  // The inserts below share one transaction, so SQLite commits once at the end instead of once per
  // row.
  tarvona::Tx tx(db);
  // The class is taken from the same row as the branch, so the exams inserted below never pair a
  // branch with a foreign class.
  auto b = db.Query("SELECT id, classes_id FROM class_branches WHERE company_id = 1 ORDER BY id LIMIT 1");
  b.Step();
  int64_t branch = b.Int(0), class_id = b.Int(1);
  auto p = db.Query("SELECT id FROM periods WHERE company_id = 1 AND is_active = 1 LIMIT 1");
  p.Step();
  int64_t period = p.Int(0);
  for (int i = 0; i < exams; ++i) {
    db.Run("INSERT INTO general_exams(company_id, class_id, branch_id, registration_ids, exam_name, exam_description,"
           " exam_date, duration_minutes, documents, created_at, updated_at)"
           " VALUES(1, ?, ?, '[]', ?, '&lt;p&gt;Deneme&lt;/p&gt;', '2026-01-12 00:00:00', 40, '[\"/sample-documents/tyt-deneme-1.pdf\"]',"
           " '2026-01-01 10:00:00', '2026-01-01 10:00:00')",
           class_id, branch, "Sınav " + std::to_string(i));
  }
  // The new branch goes under the same class, which lets class_id serve the big exam and its
  // students too.
  db.Run("INSERT INTO class_branches(company_id, classes_id, name, created_at, updated_at) VALUES(1, ?, 'Bench', '', '')", class_id);
  // Read straight after the insert: the next INSERT moves LastInsertId on to the exam.
  int64_t big = db.LastInsertId();
  db.Run("INSERT INTO general_exams(company_id, class_id, branch_id, registration_ids, exam_name, exam_description,"
         " exam_date, duration_minutes, documents, created_at, updated_at)"
         " VALUES(1, ?, ?, '[]', 'Büyük Sınav', '&lt;p&gt;500&lt;/p&gt;', '2026-01-12 00:00:00', 40, '[]', '', '')",
         class_id, big);
  int64_t exam = db.LastInsertId();
  // The identity is 90000000000 + i, eleven digits and different for each student. name_key is
  // written here by hand as the plain lower-case form, "ogrenci 7" for "Öğrenci 7".
  for (int i = 0; i < students; ++i) {
    db.Run("INSERT INTO registrations(company_id, status, identity, name_lastname, name_key, class_id, class_branch_id,"
           " period_id, created_at, updated_at) VALUES(1, 'certain', ?, ?, ?, ?, ?, ?, '', '')",
           std::to_string(90000000000 + i), "Öğrenci " + std::to_string(i), "ogrenci " + std::to_string(i), class_id, big, period);
    // Must be taken before the evaluation insert, which would replace it with the evaluation's own
    // id.
    int64_t id = db.LastInsertId();
    // Even i gets an evaluation, so 500 students give 250 graded and 250 ungraded rows.
    if (i % 2 == 0) {
      db.Run("INSERT INTO general_exam_evaluations(exam_id, registration_id, company_id, evaluator_id, evaluation_note,"
             " evaluation_description, created_at, updated_at) VALUES(?, ?, 1, 1, 75, 'İyi', '', '')",
             exam, id);
    }
  }
  tx.Commit();
  return exam;
}

}  // namespace

int main(int argc, char** argv) {
  int exams = argc > 1 ? std::atoi(argv[1]) : 10000;
  int students = argc > 2 ? std::atoi(argv[2]) : 500;
  // sodium_init returns a negative number on failure, and 1 when the library was already
  // initialised, which is fine here.
  if (sodium_init() < 0) return 1;
  std::string dir = (std::filesystem::temp_directory_path() / "tarvona-exam-general-bench").string();
  // Clears what a run that ended early may have left behind, so the exam counts start from a fresh
  // database.
  std::filesystem::remove_all(dir);
  tarvona::ServerOptions options;
  // Port 0 lets the system pick a free port; the client asks the server for the real one after
  // Start.
  options.port = 0;
  // Has to come before the filling: the folder has just been emptied, and Fill reads company 1's
  // branch and active period without creating them.
  tarvona::App app({dir, true, options.workers + options.hash_workers}, tarvona::Env::Default());
  int64_t exam = 0;
  {
    // The block ends the filling connection before the server starts to serve.
    auto db = tarvona::Db::Open(dir + "/sandbox.db");
    exam = Fill(*db, exams, students);
  }
  tarvona::HttpServer server(app, options);
  server.Start();
  Client client(server.port());
  client.SignInAsAdmin();

  std::printf("tarvona-sandbox written exams bench: %u hardware threads, loopback, one client, %d exams, %d students\n",
              std::thread::hardware_concurrency(), exams, students);
  auto rate = [&](const std::string& target, int reads) { return PerSecond(reads, [&] { client.Call(http::verb::get, target); }); };
  double base = rate("/v1/release-notes/list", 2000);
  double first = rate("/v1/exam/general/list?company_id=1&page=1&limit=10&sortBy=desc", 2000);
  // With 10 000 exams this asks for page 1000 at ten rows a page, so the query has to reach deep
  // into the list, unlike page 1 above.
  double last = rate("/v1/exam/general/list?company_id=1&page=" + std::to_string(exams / 10) + "&limit=10&sortBy=desc", 2000);
  // Fewer reads than the 2 000 of the others, since one answer covers the whole big branch.
  double sheet = rate("/v1/exam/general/evaluation/list?exam_id=" + std::to_string(exam), 200);
  std::printf("%-46s %9.0f req/s\n", "baseline GET /release-notes/list", base);
  std::printf("%-46s %9.0f req/s\n", "GET /exam/general/list first page", first);
  std::printf("%-46s %9.0f req/s\n", "GET /exam/general/list last page", last);
  std::printf("%-46s %9.1f req/s\n", "GET /exam/general/evaluation/list (500)", sheet);
  // Dividing by the baseline of the same run takes much of the machine's own speed out of the
  // figures.
  std::printf("ratio to baseline req/s: exam list first page %.3f, last page %.3f, evaluation list of %d students %.4f\n",
              first / base, last / base, students, sheet / base);
  // Stopped first, so that no request is served from a folder that is being deleted.
  server.Stop();
  std::filesystem::remove_all(dir);
  return 0;
}

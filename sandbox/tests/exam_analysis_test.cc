// The exam analysis of a student over loopback: its results with what the
// panel scores from, and the stand-in analysis kept until a result arrives.
#include <gtest/gtest.h>

#include "db.h"
#include "test_server.h"

namespace tarvona::testing {
namespace {

// Follows one student's analysis through its life: made on the first request, served from the
// cache two days later, and made afresh once another result exists. The student is picked from the
// database, and the extra result is written there too, while the server runs on the same file. The
// closing requests check the refusals for another company, an unknown student and a teacher.
TEST(ExamAnalysis, ResultsWithTheirKeysAndACachedAnalysisRenewedByANewResult) {
  TestServer s;
  std::string token = s.Token(DemoUser::kAdmin);
  int64_t student = 0, exam = 0;
  {
    // The inner block closes the query and then the database before the first request is sent. The
    // student is chosen for having a result in company 1, so the analysis has something to work
    // on.
    auto db = Db::Open(s.data_dir() + "/sandbox.db");
    auto q = db->Query("SELECT r.registration_id, r.exam_id FROM omr_exam_results r JOIN omr_exams e ON e.id = r.exam_id"
                       " WHERE e.company_id = 1 AND r.registration_id IS NOT NULL ORDER BY r.id LIMIT 1");
    ASSERT_TRUE(q.Step());
    student = q.Int(0);
    exam = q.Int(1);
  }
  std::string path = "/omr/v1/omr/exams/result/detail/all-exams-analysis?company_id=1&student_id=" + std::to_string(student);
  HttpResult first = s.Get(path, token);
  ASSERT_EQ(first.status, 200);
  ASSERT_GE(first.body["total_exams"].get<int>(), 1);
  json sitting = first.body["student_exams"][0];
  EXPECT_TRUE(sitting["exam"]["name"].is_string());
  EXPECT_TRUE(sitting["answer_key"].is_array());
  EXPECT_TRUE(sitting["omr_forms"]["template_json"].is_object()) << "the panel scores from the form's template";
  EXPECT_FALSE(first.body["is_cached"].get<bool>());
  std::string text = first.body["ai_analysis"]["analysis"];
  EXPECT_EQ(text.rfind("1. Genel Değerlendirme:", 0), 0u);
  EXPECT_NE(text.find("<script>"), std::string::npos) << "one section carries markup for the panel to keep inert";

  // The extra second puts the age just past two full days.
  s.env().Advance(2 * 86400000LL + 1000);
  token = s.Token(DemoUser::kAdmin);  // the first one has lapsed meanwhile
  HttpResult again = s.Get(path, token);
  EXPECT_TRUE(again.body["is_cached"].get<bool>());
  EXPECT_EQ(again.body["cache_age_days"], 2);
  EXPECT_EQ(again.body["ai_analysis"]["analysis"], text);

  {
    auto db = Db::Open(s.data_dir() + "/sandbox.db");
    // The new result is for an exam the student already has, and it still adds one to the total
    // below.
    db->Run("INSERT INTO omr_exam_results(exam_id, registration_id, result, net_score, created_at)"
            " VALUES(?, ?, '{}', 1.5, '2026-01-05 10:00:00')", exam, student);
  }
  HttpResult renewed = s.Get(path, token);
  EXPECT_FALSE(renewed.body["is_cached"].get<bool>());
  EXPECT_EQ(renewed.body["cache_age_days"], 0);
  EXPECT_EQ(renewed.body["total_exams"], first.body["total_exams"].get<int>() + 1);

  EXPECT_EQ(s.Get("/omr/v1/omr/exams/result/detail/all-exams-analysis?company_id=2&student_id=" + std::to_string(student), token).status, 403);
  EXPECT_EQ(s.Get("/omr/v1/omr/exams/result/detail/all-exams-analysis?company_id=1&student_id=999999", token).status, 404);
  EXPECT_EQ(s.Get(path, s.Token(DemoUser::kTeacher)).status, 403);
}

}  // namespace
}  // namespace tarvona::testing

// GET /omr/exams/result/detail/all-exams-analysis: a student's exam results
// from the result store, as the panel scores them itself, with a stand-in for
// the outside analysis service: a deterministic Turkish text in numbered
// sections, kept per student and written again once a new result arrives.
#include <cmath>
#include <cstdio>

#include "module.h"
#include "text.h"
#include "validate.h"

namespace tarvona {
namespace {

// One row per student: registration_id is the primary key, so a later analysis replaces the
// earlier one instead of adding a second. The index is built on omr_exam_results, which this
// script does not create, so that table has to exist before this migration runs.
void Migrate(Db& db) {
  db.Exec(R"sql(
CREATE TABLE IF NOT EXISTS student_exam_analyses(
  registration_id INTEGER PRIMARY KEY REFERENCES registrations(id) ON DELETE CASCADE,
  fingerprint TEXT NOT NULL,
  analysis TEXT NOT NULL,
  created_ms INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS omr_exam_results_student ON omr_exam_results(registration_id, id);
)sql");
}

// Parses without exceptions: broken text comes back as a discarded value and is swapped for the
// fallback. Only the syntax is checked, so valid JSON of another type passes through; "5" yields a
// number even where the fallback is an array.
json ParsedOr(const std::string& text, json fallback) {
  json value = json::parse(text, nullptr, false);
  return value.is_discarded() ? fallback : value;
}

struct Sitting {
  std::string code, day;
  double net = 0;
};

// "12,50": the Turkish decimal comma, so a figure never reads as a section marker.
std::string Decimal(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", value);
  std::string text = buffer;
  // The comma is put in after formatting: 12.5 prints as "12.50" and becomes "12,50". The two
  // decimals are fixed, so whole nets read "12,00".
  for (char& c : text) {
    if (c == '.') c = ',';
  }
  return text;
}

// Section markers are "<digits>. " at the start of a line; the figures and
// codes inside never contain one. The last section carries markup on purpose:
// the panel must show it as text.
std::string AnalysisText(const std::string& name, const std::vector<Sitting>& sittings) {
  double sum = 0;
  // front() needs at least one sitting; the handler returns before this call when there are none.
  // The strict comparisons below keep the earliest sitting on a tie: nets 10, 12, 12 give the
  // second as best and the first as worst.
  const Sitting* best = &sittings.front();
  const Sitting* worst = &sittings.front();
  for (const auto& s : sittings) {
    sum += s.net;
    if (s.net > best->net) best = &s;
    if (s.net < worst->net) worst = &s;
  }
  double first = sittings.front().net, last = sittings.back().net;
  // Only the two ends count, not what lies between: nets 10, 30, 12 are rising because 12 > 10. A
  // single sitting is its own first and last, so it reads as steady.
  const char* trend = last > first ? "yükselişte" : last < first ? "düşüşte" : "sabit";
  std::string text;
  text += "1. Genel Değerlendirme:\n";
  text += name + " toplam " + std::to_string(sittings.size()) + " sınava katıldı; net ortalaması " +
          Decimal(sum / static_cast<double>(sittings.size())) + ".\n";
  text += "- İlk sınav neti " + Decimal(first) + ", son sınav neti " + Decimal(last) + ": gidişat " + trend + ".\n";
  text += "2. Güçlü Yönler:\n";
  text += "- En yüksek net " + Decimal(best->net) + " ile " + best->code + " kodlu sınavda (" + best->day + ").\n";
  text += "3. Gelişim Alanları:\n";
  text += "- En düşük net " + Decimal(worst->net) + " ile " + worst->code + " kodlu sınavda (" + worst->day + ").\n";
  text += "Yanlış yapılan konular deneme sonrasında tekrar edilmelidir.\n";
  text += "4. Öneriler:\n";
  text += "- Haftalık plan: <b>her gün</b> 30 dakika soru çözümü <script>alert('analiz')</script>\n";
  text += "- Boş bırakılan sorular için süre yönetimi çalışılmalı.\n";
  return text;
}

Response AllExamsAnalysis(Context& ctx) {
  int64_t company = ctx.CompanyId();
  int64_t student = RequireId(ctx, "student_id", "Öğrenci bilgisi eksik (student_id).");
  std::string name;
  {
    auto s = ctx.db().Query("SELECT name_lastname FROM registrations WHERE id = ? AND company_id = ?", student, company);
    if (!s.Step()) Fail(404, "Öğrenci bulunamadı.");
    name = s.Text(0);
  }
  json exams = json::array();
  std::vector<Sitting> sittings;
  int64_t newest = 0;
  {
    auto s = ctx.db().Query(
        "SELECT r.id, r.result, r.net_score, r.created_at, e.exam_name, k.exam_code, COALESCE(t.exam_type, k.exam_type),"
        " k.answer_key, k.correct_delete_count, t.template_json"
        " FROM omr_exam_results r JOIN omr_exams e ON e.id = r.exam_id"
        " LEFT JOIN omr_exam_keys k ON k.exam_id = e.id LEFT JOIN omr_form_templates t ON t.form_id = k.form_id"
        " WHERE r.registration_id = ? AND e.company_id = ? ORDER BY r.created_at, r.id",
        student, company);
    while (s.Step()) {
      // Rows arrive by created_at, so the last row need not hold the highest id; the maximum is
      // tracked separately for the fingerprint.
      newest = std::max(newest, s.Int(0));
      std::string code = s.OptText(5).value_or("");
      exams.push_back({{"id", s.Int(0)},
                       {"exam", {{"name", s.Text(4)}}},
                       {"exam_code", code},
                       {"omr_forms", {{"exam_type", s.IsNull(6) ? json(nullptr) : json(s.Text(6))},
                                      {"template_json", s.IsNull(9) ? json(nullptr) : ParsedOr(s.Text(9), nullptr)}}},
                       {"answer_key", s.IsNull(7) ? json::array() : ParsedOr(s.Text(7), json::array())},
                       {"correct_delete_count", s.OptText(8).value_or("4")},
                       {"result", ParsedOr(s.Text(1), json::object())},
                       {"net_score", s.Double(2)},
                       {"created_at", s.Text(3)}});
      sittings.push_back({code, s.Text(3).substr(0, 10), s.Double(2)});
    }
  }
  json answer{{"student_exams", exams}, {"total_exams", exams.size()}, {"cache_age_days", 0}, {"is_cached", false},
              {"ai_analysis", nullptr}};
  // Without results the answer goes out with a null analysis, and nothing is stored.
  if (sittings.empty()) return Ok(answer);

  // A new result changes the fingerprint, and the analysis is written again.
  std::string fingerprint = std::to_string(sittings.size()) + ":" + std::to_string(newest);
  int64_t now = ctx.env().NowMillis();
  std::optional<std::pair<std::string, int64_t>> cached;
  {
    // Both columns must match, so a row kept under an older fingerprint is treated like no row at
    // all and is overwritten by the upsert below.
    auto s = ctx.db().Query("SELECT analysis, created_ms FROM student_exam_analyses WHERE registration_id = ? AND fingerprint = ?",
                            student, fingerprint);
    if (s.Step()) cached.emplace(s.Text(0), s.Int(1));
  }
  if (!cached) {
    // Filling cached here lets the fresh and the stored case share the answer built at the end,
    // with the same timestamp that goes into the table.
    cached.emplace(AnalysisText(name, sittings), now);
    Tx tx(ctx.db());
    ctx.db().Run(
        "INSERT INTO student_exam_analyses(registration_id, fingerprint, analysis, created_ms) VALUES(?,?,?,?)"
        " ON CONFLICT(registration_id) DO UPDATE SET fingerprint = excluded.fingerprint, analysis = excluded.analysis,"
        " created_ms = excluded.created_ms",
        student, fingerprint, cached->first, now);
    tx.Commit();
  } else {
    answer["is_cached"] = true;
    // Integer division of milliseconds by one day gives whole days elapsed: 36 hours is 129600000
    // / 86400000 = 1.
    answer["cache_age_days"] = (now - cached->second) / 86400000;
  }
  answer["ai_analysis"] = {{"analysis", cached->first}, {"analysis_timestamp", FormatTime(cached->second)}};
  return Ok(answer);
}

void Routes(Registrar& r) {
  r.omr.Get("/omr/exams/result/detail/all-exams-analysis", AllExamsAnalysis, Needs("ROLE_APPLICATIONS"));
}

}  // namespace

extern const Module exam_analysis_module = {"exam_analysis", Migrate, Routes, nullptr};

}  // namespace tarvona

/*
 * Creates the exams of a reading and fills them in the background. StartReading inserts one exam
 * per booklet of the key, commits, and hands a self-contained Job to the shared runner. Run then
 * opens its own database connection, takes the sheets one by one from the order's source, matches
 * them to registrations, stores them under their booklet's exam, and finally sets counts and state
 * in one transaction. The exams must be committed before the job starts, because the job updates
 * them by id through another connection. The pace map is the state shared between requests and
 * jobs, and a mutex guards it.
 */
#include "modules/omr_reading_job.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <thread>
#include <mutex>

#include "log.h"
#include "modules/job_runner.h"
#include "modules/omr_exam_store.h"
#include "secrets.h"
#include "text.h"

namespace tarvona {
namespace {

constexpr const char* kSingleBooklet = "Tek Kitapçık";

JobRunner& Runner() {
  // Built on first use and shared by all readings of the process.
  static JobRunner runner;
  return runner;
}

// Guards pace_ms, which requests write while jobs read it.
std::mutex pace_mu;
std::map<int64_t, int> pace_ms;

int PaceOf(int64_t company) {
  std::lock_guard lock(pace_mu);
  // Uses find so that asking for a company without a pace adds no entry.
  auto it = pace_ms.find(company);
  return it == pace_ms.end() ? 0 : it->second;
}

std::string TextOf(const json& value) { return value.is_string() ? value.get<std::string>() : ""; }

// The booklets of the key in their first order.
std::vector<std::string> BookletsOf(const json& key) {
  std::vector<std::string> out;
  for (const json& row : key) {
    std::string b = TextOf(row.value("booklet", json()));
    // A row without a booklet counts as the booklet "". Rows for A, B, A give A, B, and the first
    // one matters: ExamOfBooklet falls back to it.
    if (std::find(out.begin(), out.end(), b) == out.end()) out.push_back(b);
  }
  return out;
}

// The list shows underscores as spaces.
std::string BookletColumn(const std::string& booklet) {
  std::string out = booklet;
  for (char& c : out) if (c == ' ') c = '_';
  return out;
}

// Concatenated digits of tc1..tc11, and the name letters with blanks as spaces.
std::string Joined(const json& result, const char* prefix, int count, const char* blank) {
  std::string out;
  for (int i = 1; i <= count; ++i) {
    std::string v = TextOf(result.value(prefix + std::to_string(i), json()));
    // With an empty blank a gap closes up, so an identity with one unread digit comes out 10 long
    // and fails the length test in MatchSheet. With a space as blank the gaps between names
    // survive, and Trim drops the unused boxes at the end.
    out += v.empty() ? blank : v;
  }
  return Trim(out);
}

// A registration is set only when there is exactly one candidate; the candidates are stored with
// the result either way.
struct Match {
  std::optional<int64_t> registration;
  json candidates = json::array();
  std::optional<int64_t> exam_record;
};

// By identity among the company's registrations, else by the read name; an
// exam record of that identity is kept for a sheet no registration takes.
Match MatchSheet(Db& db, int64_t company, const json& result) {
  Match m;
  std::string tc = Joined(result, "tc", 11, "");
  std::string name = Joined(result, "adisoyadi", 30, " ");
  while (name.find("  ") != std::string::npos) name.erase(name.find("  "), 1);
  if (tc.size() == 11 && IsDigits(tc)) {
    auto s = db.Query("SELECT id FROM registrations WHERE company_id = ? AND identity = ? ORDER BY id", company, tc);
    while (s.Step()) m.candidates.push_back(s.Int(0));
  }
  // The name is tried only when the identity found nobody, so a name never competes with an
  // identity match.
  if (m.candidates.empty() && !name.empty()) {
    auto s = db.Query("SELECT id FROM registrations WHERE company_id = ? AND tr_lower(name_lastname) = tr_lower(?) ORDER BY id",
                      company, name);
    while (s.Step()) m.candidates.push_back(s.Int(0));
  }
  // Two students of the same name leave this unset, but both ids stay in the candidates.
  if (m.candidates.size() == 1) m.registration = m.candidates[0].get<int64_t>();
  if (m.candidates.empty() && tc.size() == 11) {
    auto s = db.Query("SELECT id FROM exam_records WHERE company_id = ? AND identity = ? ORDER BY id LIMIT 1", company, tc);
    if (s.Step()) m.exam_record = s.Int(0);
  }
  return m;
}

// Owns copies of all it needs, since it runs after the request's context may be gone. Its time is
// the moment the reading was started, and the results and the notification carry it too.
struct Job {
  std::string db_path, now;
  ReadingOrder order;
  std::vector<std::pair<std::string, int64_t>> exams;  // booklet → exam
  size_t count = 0;
  SheetSource source;
};

int64_t ExamOfBooklet(const Job& job, const json& result) {
  // With a single exam the booklet marked on the sheet makes no difference. With several, a
  // booklet the key does not know goes to the first exam, like an unmarked one.
  if (job.exams.size() == 1) return job.exams.front().second;
  std::string read = Trim(TextOf(result.value("kitapcik1", json())));
  for (const auto& [booklet, exam] : job.exams) if (booklet == read) return exam;
  return job.exams.front().second;  // no booklet read: the key's first
}

void SetState(Db& db, const Job& job, const std::string& state) {
  for (const auto& [booklet, exam] : job.exams) db.Run("UPDATE omr_exams SET state = ? WHERE id = ?", state, exam);
}

void Notify(Db& db, const Job& job, const std::string& title, const std::string& content) {
  db.Run("INSERT INTO notifications(company_id, user_id, title, content, created_at) VALUES(?,?,?,?,?)", job.order.company,
         job.order.user, title, content, job.now);
}

void Run(const Job& job) {
  auto db = Db::Open(job.db_path);
  size_t read = 0, matched = 0;
  std::string first_error;
  std::map<int64_t, int64_t> per_exam;
  for (size_t i = 0; i < job.count; ++i) {
    // Looked up again for each sheet, so a changed pace takes effect in the middle of a reading.
    if (int pace = PaceOf(job.order.company); pace > 0) std::this_thread::sleep_for(std::chrono::milliseconds(pace));
    ReadSheetResult sheet;
    try {
      sheet = job.source(i);
    } catch (const ApiError& e) {
      sheet.error = e.message;
    }
    if (!sheet.error.empty()) {
      // Only the first failure is kept for the message, counted from 1: index 0 is reported as "1.
      // optik".
      if (first_error.empty()) first_error = std::to_string(i + 1) + ". optik: " + sheet.error;
      continue;
    }
    Match m = MatchSheet(*db, job.order.company, sheet.result);
    // Must happen before the result is dumped into the insert below, or the link would be lost.
    if (m.exam_record) sheet.result["exam_record_id"] = *m.exam_record;
    int64_t exam = ExamOfBooklet(job, sheet.result);
    // Runs outside the final transaction, so results already stored remain if a later sheet ends
    // the job.
    db->Run("INSERT INTO omr_exam_results(exam_id, registration_id, candidates, result, form_image, created_at)"
            " VALUES(?,?,?,?,?,?)",
            exam, m.registration, m.candidates.dump(), sheet.result.dump(),
            sheet.image.empty() ? std::nullopt : std::optional<std::string>(sheet.image), job.now);
    ++read;
    matched += m.registration.has_value();
    ++per_exam[exam];
  }
  // When nothing could be read, the exams are kept and their state carries the reason.
  if (read == 0) {
    std::string reason = "Hiçbir optik okunamadı" + (first_error.empty() ? std::string(".") : " (" + first_error + ").");
    SetState(*db, job, "Okunamadı: " + reason);
    Notify(*db, job, "Sınav okunamadı", job.order.name + " sınavı okunamadı: " + reason);
    return;
  }
  // Counts, deletions, Recompute and the final state take effect together, so no exam shows as
  // finished with half its figures.
  Tx tx(*db);
  for (const auto& [booklet, exam] : job.exams) {
    // A booklet no sheet was read with leaves no exam behind.
    if (per_exam[exam] == 0) {
      db->Run("DELETE FROM omr_exams WHERE id = ?", exam);
      continue;
    }
    db->Run("UPDATE omr_exams SET participant_count = ? WHERE id = ?", per_exam[exam], exam);
    Recompute(*db, exam);
  }
  // For the exams deleted above this update simply finds no row.
  SetState(*db, job, kReadState);
  tx.Commit();
  std::string content = job.order.name + " sınavının okunması tamamlandı: " + std::to_string(read) + " optik okundu, " +
                        std::to_string(matched) + " öğrenci eşleşti";
  if (read < job.count) content += ", " + std::to_string(job.count - read) + " optik okunamadı";
  // Sent after the commit, so the bell never announces a result that was rolled back.
  Notify(*db, job, "Sınav okuma tamamlandı", content + ".");
}

}  // namespace

std::vector<int64_t> StartReading(Context& ctx, const ReadingOrder& order, size_t count, SheetSource source) {
  Job job{ctx.services().data_dir + "/sandbox.db", Now(ctx), order, {}, count, std::move(source)};
  // One code for all booklets, which ties their exams together.
  std::string code = "EXAM-" + NewToken(ctx.env()).substr(0, 16);
  std::vector<int64_t> ids;
  {
    Tx tx(ctx.db());
    std::vector<std::string> booklets = BookletsOf(order.key);
    if (booklets.empty()) booklets.push_back(kSingleBooklet);
    for (const std::string& booklet : booklets) {
      ctx.db().Run("INSERT INTO omr_exams(company_id, exam_name, booklet, participant_count, state, created_at) VALUES(?,?,?,0,?,?)",
                   order.company, order.name, BookletColumn(booklet), kReadingState, job.now);
      int64_t exam = ctx.db().LastInsertId();
      // Each exam stores the whole key, not only the rows of its own booklet.
      ctx.db().Run("INSERT INTO omr_exam_keys(exam_id, exam_code, form_id, exam_type, answer_key, correct_delete_count)"
                   " VALUES(?,?,?,?,?,?)",
                   exam, code, order.form_id, order.exam_type, order.key.dump(), order.penalty);
      // Keeps the booklet as the key spells it, because ExamOfBooklet compares it with the sheet;
      // only the database column gets underscores.
      job.exams.emplace_back(booklet, exam);
      ids.push_back(exam);
    }
    tx.Commit();
  }
  Runner().Start(order.company, [job = std::move(job)] {
    try {
      Run(job);
    } catch (const std::exception& e) {
      LogLine("omr reading " + job.order.name + " failed: " + e.what());
      // The failed connection went away with Run, so a new one is opened. A second failure is
      // swallowed here to keep it from leaving the job's function.
      try {
        auto db = Db::Open(job.db_path);
        SetState(*db, job, "Okunamadı: beklenmeyen bir hata oluştu.");
      } catch (const std::exception&) {
      }
    }
  });
  return ids;
}

void SetReadingPace(int64_t company, int delay_ms) {
  std::lock_guard lock(pace_mu);
  pace_ms[company] = delay_ms;
}

std::string FoldedKey(std::string_view text) {
  static const std::pair<const char*, const char*> kFold[] = {
      {"ç", "c"}, {"ğ", "g"}, {"ı", "i"}, {"ö", "o"}, {"ş", "s"}, {"ü", "u"}, {"â", "a"}, {"î", "i"}, {"û", "u"}};
  std::string lower = TurkishLower(text), out;
  for (size_t i = 0; i < lower.size();) {
    bool folded = false;
    // Works on whole UTF-8 sequences, so "ışık" becomes "isik". Bytes that match no entry fall
    // through to the filter below.
    for (const auto& [from, to] : kFold) {
      size_t n = std::char_traits<char>::length(from);
      if (lower.compare(i, n, from) == 0) {
        out += to;
        i += n;
        folded = true;
        break;
      }
    }
    if (folded) continue;
    // isalnum is undefined for negative values, hence the unsigned char. Spaces, punctuation and
    // other non-alphanumeric bytes are dropped, so "fen-bilgisi 1" becomes "fenbilgisi1".
    unsigned char c = lower[i++];
    if (std::isalnum(c)) out += static_cast<char>(c);
  }
  return out;
}

}  // namespace tarvona

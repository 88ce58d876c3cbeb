// Written exams over loopback: create with documents and their refusals,
// update and delete, grading with its note range and parent notice, the
// edit key, and the practice papers on the OMR API.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "test_server.h"

namespace tarvona::testing {
namespace {

// Joined piece by piece: GCC 12 misreads chains of + on temporaries as overflowing copies.
std::string Cat(std::initializer_list<std::string_view> pieces) {
  std::string out;
  // The views may point into temporaries such as a std::to_string result. Those live until the
  // caller's full expression ends, and by then their bytes have been copied into out.
  for (auto p : pieces) out.append(p);
  return out;
}

// Small enough to compare whole: the first test expects the served file to equal these bytes
// exactly, so a change on the way in or out would show.
const std::string kPdf = "%PDF-1.4\n1 0 obj<</Type/Catalog>>endobj\ntrailer<</Root 1 0 R>>\n%%EOF\n";

// Each test builds its own server through this. The order of the fields matters: members are
// initialised as declared, and token is fetched from s, so s has to come first.
struct Fixture {
  TestServer s;
  std::string token = s.Token(DemoUser::kAdmin);

  // Gives back the body and drops the status, so a test that expects a 403 or 404 on a GET calls
  // s.Get itself. An empty who stands for the admin's token, which means a call without a token
  // cannot be made through here.
  json Get(const std::string& path, const std::string& who = "") { return s.Get("/v1" + path, who.empty() ? token : who).body; }
  HttpResult Post(const std::string& path, const json& body, const std::string& who = "") {
    return s.Post("/v1" + path, body, who.empty() ? token : who);
  }
  // Sends the admin's token with no way to pass another; the key test calls PostMultipart directly
  // for that reason.
  HttpResult Create(const std::vector<FormPart>& parts) { return PostMultipart(s.port(), "/v1/exam/general/create", parts, token); }

  // One request with a limit of 100. The lookup by name and the before and after counts see what
  // this one answer holds, so they rest on a test's exams fitting into it.
  json Exams() { return Get("/exam/general/list?company_id=1&limit=100")["results"]; }
  // The first match wins. Without a match the nullptr becomes a JSON null, which callers tell
  // apart with is_object() or is_null().
  json ExamNamed(const std::string& name) {
    for (const auto& e : Exams()) {
      if (e["exam_name"] == name) return e;
    }
    return nullptr;
  }
  json Evaluations(int64_t exam) { return Get("/exam/general/evaluation/list?exam_id=" + std::to_string(exam)); }

  // The demo's branch exam: its class and branch, and a branch of another class.
  json BranchExam() { return ExamNamed("Matematik 1. Yazılı"); }
  // Takes the first branch whose class differs from class_id. 0 means there was none, so the
  // caller has to check for it before using the result as an id.
  int64_t ForeignBranch(int64_t class_id) {
    for (const auto& b : Get("/classesBranch/list?company_id=1")) {
      if (b["classes_id"] != class_id) return b["id"];
    }
    return 0;
  }

  // A complete form that the server accepts, used as the base for the refusal cases. Class and
  // branch are read from the demo's exam, so they belong together whatever ids the server gave
  // them; dump() writes a numeric id as its digits, since form fields are text.
  std::vector<FormPart> ClassParts(const std::string& name = "Kimya 1. Yazılı") {
    json exam = BranchExam();
    return {{"company_id", "1"},
            {"class_id", exam["class_id"].dump()},
            {"branch_id", exam["branch_id"].dump()},
            {"registration_id", ""},
            {"individual_assignment", "false"},
            {"exam_name", name},
            {"exam_description", "<p>Mol kavramı <script>x()</script></p>"},
            {"exam_date", "2026-01-12"},
            {"duration_minutes", "40"}};
  }
};

// Works on a copy, so one base can feed many cases. It replaces the value of parts already in the
// form and adds none: a misspelt name would change nothing and leave the form valid.
std::vector<FormPart> With(std::vector<FormPart> parts, const std::string& name, const std::string& value) {
  for (auto& p : parts) {
    if (p.name == name) p.value = value;
  }
  return parts;
}

TEST(ExamGeneral, ClassExamWithAPdfIsStoredEscapedAndItsDocumentServed) {
  Fixture f;
  auto parts = f.ClassParts();
  // A file part carries four values: field name, bytes, file name and declared type. The plain
  // fields from ClassParts have the first two.
  parts.push_back({"documents", kPdf, "yazılı.pdf", "application/pdf"});
  auto made = f.Create(parts);
  ASSERT_EQ(made.status, 200) << made.raw;
  json exam = f.ExamNamed("Kimya 1. Yazılı");
  ASSERT_TRUE(exam.is_object());
  // Both the paragraph and the script tag come back as entities, so a page that prints the
  // description shows them as text and does not run them.
  EXPECT_EQ(exam["exam_description"], "&lt;p&gt;Mol kavramı &lt;script&gt;x()&lt;/script&gt;&lt;/p&gt;");
  // The form sent a date alone; it is answered with midnight added. In the same way the text 40
  // returns as a number and the empty registration_id as an empty array.
  EXPECT_EQ(exam["exam_date"], "2026-01-12 00:00:00");
  EXPECT_EQ(exam["duration_minutes"], 40);
  EXPECT_EQ(exam["registration_id"], json::array());
  ASSERT_EQ(exam["documents"].size(), 1u);
  std::string address = exam["documents"][0];
  std::string prefix = Cat({"http://127.0.0.1:", std::to_string(f.s.port())});
  // rfind with position 0 looks at the start alone, so the result is 0 when the address begins
  // with the prefix. This is an ASSERT because the substr below would throw on an address shorter
  // than the prefix.
  ASSERT_EQ(address.rfind(Cat({prefix, "/uploads/"}), 0), 0u) << address;
  // HttpCall takes a path, so the scheme, host and port are cut off first. The call passes no
  // token.
  auto file = HttpCall(f.s.port(), "GET", address.substr(prefix.size()));
  EXPECT_EQ(file.status, 200);
  EXPECT_EQ(file.raw, kPdf);
  // The branch's students are the exam's, none graded yet.
  json students = f.Evaluations(exam["id"])["students"];
  // Without this check the loop below would pass on an empty list and prove nothing.
  EXPECT_FALSE(students.empty());
  for (const auto& st : students) EXPECT_TRUE(st["evaluation"].is_null());
}

TEST(ExamGeneral, CreateRefusesWhatDoesNotBelongOrIsNotADocument) {
  Fixture f;
  json branch_exam = f.BranchExam();
  int64_t foreign_branch = f.ForeignBranch(branch_exam["class_id"]);
  // The helper's 0 would still be sent as a branch id, but the case would then no longer be about
  // a real branch of another class.
  ASSERT_NE(foreign_branch, 0);
  json own = f.Get("/registration/certain/list?id=1&page=1&limit=1500")["results"];
  int64_t last = 0;
  // Finds the highest id instead of trusting the order of the list. If the company's own ids end
  // at 40, the case below sends [41].
  for (const auto& r : own) last = std::max<int64_t>(last, r["id"].get<int64_t>());
  int64_t other_company_student = last + 1;  // the second branch's registrations follow the first's
  std::string one_own = own[0]["id"].dump();
  struct Case {
    const char* what;
    std::vector<FormPart> parts;
    int status;
  };
  // Every case starts from a form that is accepted and spoils one thing, so a refusal has one
  // cause.
  auto base = f.ClassParts();
  // An individual exam names its students in registration_id; class and branch are emptied so that
  // the list alone decides who sits it.
  auto individual = With(With(base, "individual_assignment", "true"), "class_id", "");
  individual = With(individual, "branch_id", "");
  auto text_as_pdf = base;
  // Name and declared type both say PDF, but the bytes do not. The expected 415 shows that the
  // content is looked at as well.
  text_as_pdf.push_back({"documents", "merhaba", "not.pdf", "application/pdf"});
  auto image = base;
  // The eight bytes that open every PNG file. The hex escape ends before the P because P is not a
  // hex digit.
  image.push_back({"documents", "\x89PNG\r\n\x1a\n", "resim.png", "image/png"});
  // 400 stands for a wrong field, 415 for a wrong kind of file and 403 for a company the caller
  // may not use. The short description has nine characters with its tags and two without, so its
  // 400 means that the tags do not count towards the length.
  const Case cases[] = {
      {"a branch of another class", With(base, "branch_id", std::to_string(foreign_branch)), 400},
      {"no branch", With(base, "branch_id", ""), 400},
      {"another company's registration", With(individual, "registration_id", Cat({"[", std::to_string(other_company_student), "]"})), 400},
      {"an empty list of registrations", With(individual, "registration_id", "[]"), 400},
      {"text named as a PDF", text_as_pdf, 415},
      {"an image", image, 415},
      {"a duration of 0", With(base, "duration_minutes", "0"), 400},
      {"a description of two letters", With(base, "exam_description", "<p>ab</p>"), 400},
      {"another company", With(base, "company_id", "2"), 403},
  };
  size_t before = f.Exams().size();
  for (const auto& c : cases) EXPECT_EQ(f.Create(c.parts).status, c.status) << c.what;
  // A refused create must leave nothing behind, so the count is compared after all the cases have
  // run.
  EXPECT_EQ(f.Exams().size(), before);
  // Two of the company's own students make an individual exam.
  auto ok = f.Create(With(individual, "registration_id", Cat({"[", one_own, ",", own[1]["id"].dump(), "]"})));
  ASSERT_EQ(ok.status, 200) << ok.raw;
  // Two students, as many as the ids sent, and not a whole branch as in a class exam.
  EXPECT_EQ(f.Evaluations(ok.body["id"])["students"].size(), 2u);
}

TEST(ExamGeneral, UpdateKeepsOnlyIssuedAddressesAndDeleteTakesTheEvaluations) {
  Fixture f;
  json exam = f.BranchExam();
  // Uploading and updating are separate steps: this route stores the file and answers an array of
  // addresses, and the update below then names the addresses the exam is to have.
  auto uploaded = PostMultipart(f.s.port(), "/v1/exam/general/documents/update",
                                {{"company_id", "1"}, {"documents", kPdf, "ek.pdf", "application/pdf"}}, f.token);
  ASSERT_EQ(uploaded.status, 200) << uploaded.raw;
  ASSERT_EQ(uploaded.body.size(), 1u);
  json body = {{"id", exam["id"]},           {"company_id", 1},
               {"class_id", exam["class_id"]}, {"branch_id", exam["branch_id"]},
               {"exam_name", "Matematik 1. Yazılı (güncel)"},
               {"exam_description", "<p>Fonksiyonlar ve grafikler</p>"},
               {"exam_date", "2026-01-15"},    {"duration_minutes", 50},
               {"individual_assignment", false}, {"registration_id", json::array()}};
  // One address the exam already had and one just issued. The comparison after the update is
  // between arrays, so their order has to survive too.
  body["documents"] = {exam["documents"][0], uploaded.body[0]};
  auto updated = f.Post("/exam/general/update", body);
  ASSERT_EQ(updated.status, 200) << updated.raw;
  json stored = f.ExamNamed("Matematik 1. Yazılı (güncel)");
  EXPECT_EQ(stored["documents"], body["documents"]);
  EXPECT_EQ(stored["duration_minutes"], 50);
  // An address on another host, a script scheme, and a path that starts with /uploads/ but climbs
  // out of it. The last one shows that comparing the beginning of the path is not enough.
  for (const char* address : {"https://baska.example/x.pdf", "javascript:alert(1)", "/uploads/../sandbox.db"}) {
    // The braces make an array of one element, which keeps the shape of the field valid and leaves
    // the address as the reason for the 400.
    body["documents"] = {address};
    EXPECT_EQ(f.Post("/exam/general/update", body).status, 400) << address;
  }
  // Graded students lose their evaluations with the exam.
  int64_t id = exam["id"];
  json students = f.Evaluations(id)["students"];
  // At least one student must be graded before the delete, or it would have no evaluations to take
  // along.
  ASSERT_TRUE(std::any_of(students.begin(), students.end(), [](const json& st) { return !st["evaluation"].is_null(); }));
  ASSERT_EQ(f.Post("/exam/general/delete", {{"id", id}, {"company_id", 1}}).status, 200);
  // Uses s.Get because the fixture's Get would hide the status.
  EXPECT_EQ(f.s.Get("/v1/exam/general/evaluation/list?exam_id=" + std::to_string(id), f.token).status, 404);
  EXPECT_TRUE(f.ExamNamed("Matematik 1. Yazılı (güncel)").is_null());
}

TEST(ExamGeneral, NotesAboveZeroAndAtMostAHundredReachTheParent) {
  Fixture f;
  json exam = f.ExamNamed("Kompozisyon Sınavı");
  int64_t id = exam["id"];
  json students = f.Evaluations(id)["students"];
  ASSERT_EQ(students.size(), 3u);
  json open;
  json without_id;
  // Picks the first student without an evaluation and one whose evaluation lacks an id. The null
  // test has to stand before the [0]: indexing a const null value throws.
  for (const auto& st : students) {
    if (st["evaluation"].is_null() && open.is_null()) open = st;
    if (!st["evaluation"].is_null() && !st["evaluation"][0].contains("id")) without_id = st;
  }
  ASSERT_TRUE(open.is_object());
  ASSERT_TRUE(without_id.is_object()) << "the demo answers one evaluation without its id";
  // A body that is right apart from its note. It is changed step by step below, so the order of
  // the calls matters.
  json body = {{"company_id", 1},      {"exam_id", id},       {"registration_id", open["id"]},
               {"evaluation_note", 0}, {"evaluation_description", "İyi"}, {"evaluator_id", 0},
               {"is_finalized", true}};
  // 0 and 100.5 lie just outside the accepted range on either side, -1 and 101 further out, and
  // the last two are not numbers at all. The upper end itself, 100, is accepted in the update
  // below.
  for (const json& note : {json(0), json(-1), json(100.5), json(101), json("abc"), json(nullptr)}) {
    body["evaluation_note"] = note;
    EXPECT_EQ(f.Post("/exam/general/evaluation/create", body).status, 400) << note;
  }
  // The note is made valid first, so the next 400 can come from the blank description alone.
  body["evaluation_note"] = 72.25;
  body["evaluation_description"] = "  ";
  EXPECT_EQ(f.Post("/exam/general/evaluation/create", body).status, 400);
  body["evaluation_description"] = "Çok iyi";
  // Counted after the refused calls and right before the one that succeeds.
  size_t lines = OutboxLines(f.s).size();
  ASSERT_EQ(f.Post("/exam/general/evaluation/create", body).status, 200);
  // The same student cannot be graded twice through create. The outbox is read after this call, so
  // the single new line also shows that the 409 sent no second notice.
  EXPECT_EQ(f.Post("/exam/general/evaluation/create", body).status, 409);
  auto outbox = OutboxLines(f.s);
  ASSERT_EQ(outbox.size(), lines + 1);
  EXPECT_EQ(outbox.back()["channel"], "push");
  EXPECT_NE(outbox.back()["text"].get<std::string>().find("Not: 72.25."), std::string::npos);

  // Only after gets the answer here; saved starts as null and stays so if the student is not
  // found, which the ASSERT below catches.
  json saved, after = f.Evaluations(id);
  for (const auto& st : after["students"]) {
    if (st["id"] == open["id"]) saved = st["evaluation"][0];
  }
  ASSERT_TRUE(saved.is_object());
  // Plain equality is exact here: 72.25 is 289/4, which a double holds without rounding.
  EXPECT_EQ(saved["evaluation_note"], 72.25);
  EXPECT_EQ(saved["evaluator"]["name"], "Ayşe");
  EXPECT_TRUE(saved["is_finalized"]);
  body["id"] = saved["id"];
  // A number written as text is accepted, unlike the letters above, and 100 is the highest note.
  body["evaluation_note"] = "100";
  EXPECT_EQ(f.Post("/exam/general/evaluation/update", body).status, 200);
  // Another student's evaluation cannot be rewritten under this one's id.
  body["registration_id"] = without_id["id"];
  EXPECT_EQ(f.Post("/exam/general/evaluation/update", body).status, 400);
}

TEST(ExamGeneral, EachRouteChecksItsKey) {
  Fixture f;
  // This user gets two keys, enough to read exams and evaluations but not to change them. The
  // answer already carries an access token, so no login is needed.
  auto made = f.Post("/sandbox/users", {{"company_id", 1}, {"email", "okur@demo.tarvona.test"}, {"password", "Sinav.Okur1"},
                                        {"keys", {"ROLE_EXAMS", "ROLE_EXAMS_GENERAL"}}});
  ASSERT_EQ(made.status, 200) << made.raw;
  std::string reader = made.body["tokens"]["access"]["token"];
  json exam = f.BranchExam();
  int64_t id = exam["id"];
  // The two reads come first: their 200 proves that the token works, so each 403 below is about a
  // missing key.
  EXPECT_EQ(f.s.Get("/v1/exam/general/list?company_id=1", reader).status, 200);
  EXPECT_EQ(f.s.Get("/v1/exam/general/evaluation/list?exam_id=" + std::to_string(id), reader).status, 200);
  json student = f.Evaluations(id)["students"][0];
  // A complete body for a real student of this exam, leaving the key as the reason for the
  // refusal.
  json body = {{"company_id", 1}, {"exam_id", id}, {"registration_id", student["id"]}, {"evaluation_note", 80},
               {"evaluation_description", "İyi"}, {"evaluator_id", 0}, {"is_finalized", true}};
  EXPECT_EQ(f.Post("/exam/general/evaluation/create", body, reader).status, 403);
  body["id"] = 1;
  EXPECT_EQ(f.Post("/exam/general/evaluation/update", body, reader).status, 403);
  EXPECT_EQ(f.Post("/exam/general/delete", {{"id", id}, {"company_id", 1}}, reader).status, 403);
  EXPECT_EQ(PostMultipart(f.s.port(), "/v1/exam/general/create", f.ClassParts(), reader).status, 403);
  // Another company's exam is not found by its id.
  EXPECT_EQ(f.s.Get(Cat({"/v1/exam/general/evaluation/list?exam_id=", std::to_string(id), "&company_id=2"}), f.token).status, 403);
}

TEST(ExamGeneral, PracticePapersAreFoundWithTurkishLettersAndServed) {
  Fixture f;
  // The text goes into the URL as it is, so callers have to percent-encode what is not plain
  // ASCII.
  auto list = [&](const std::string& search) {
    return f.s.Get(Cat({"/omr/v1/omr/exams/essays/list?company_id=1&search=", search}), f.token).body;
  };
  json all = list("");
  // Has to hold before all[3] is read. An empty search returns every folder, the one without files
  // included.
  ASSERT_EQ(all.size(), 4u);
  EXPECT_TRUE(all[3]["children"].empty()) << "a folder without files is answered empty";
  // The capital İ is C4 B0 in UTF-8. Lowering ASCII letters alone would leave those bytes as they
  // are and miss the folder, whose name goes on in small letters.
  json english = list("%C4%B0NG%C4%B0L%C4%B0ZCE");  // "İNGİLİZCE"
  ASSERT_EQ(english.size(), 1u);
  EXPECT_EQ(english[0]["name"], "İngilizce Seviye Sınavları");
  json answers = list("cevap");
  ASSERT_EQ(answers.size(), 1u);
  ASSERT_EQ(answers[0]["children"].size(), 1u);
  json file = answers[0]["children"][0];
  EXPECT_EQ(file["file_type"], "docx");
  std::string prefix = Cat({"http://127.0.0.1:", std::to_string(f.s.port())});
  auto served = HttpCall(f.s.port(), "GET", file["file_url"].get<std::string>().substr(prefix.size()));
  ASSERT_EQ(served.status, 200);
  // A docx is a zip archive, and these four bytes open its first entry. They show that a real
  // archive is served and not an error page.
  EXPECT_EQ(served.raw.substr(0, 4), "PK\x03\x04");
  auto pdf = HttpCall(f.s.port(), "GET", all[0]["children"][0]["file_url"].get<std::string>().substr(prefix.size()));
  EXPECT_EQ(pdf.raw.substr(0, 5), "%PDF-");
  // The same request with a role that lacks the right; its token is valid but the answer is 403.
  EXPECT_EQ(f.s.Get("/omr/v1/omr/exams/essays/list?company_id=1", f.s.Token(DemoUser::kFinance)).status, 403);
}

}  // namespace
}  // namespace tarvona::testing

// Answer keys, achievements, reading templates, DAT/FMT files and the stored
// exam results whose nets and ranks follow the key.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "db.h"
#include "test_server.h"

namespace tarvona::testing {
namespace {

// Exercises the key, template and DAT/FMT routes, with a fresh server and its demo data for every
// test. PostFiles sends file pairs as a multipart body, while Sheets goes past the API and reads
// stored results from the database, so the update test can work out nets and ranks itself and
// compare. Both refusal tests walk a table of requests with an expected status and, where it
// matters, the exact message.
constexpr const char* kOmr = "/omr/v1/omr";

// Binary mode keeps the bytes as they are, which the Windows-1254 file depends on. A missing file
// gives an empty string, not an error.
std::string DemoFile(const std::string& name) {
  std::ifstream in(std::string(TARVONA_SANDBOX_TESTS_DIR) + "/../demo/" + name, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A part absent from the map is absent from the request, which is how the refusal cases drop a
// file or the branch. Apart from company_id, each entry becomes a file part.
HttpResult PostFiles(TestServer& s, const std::string& token, const std::map<std::string, std::string>& parts) {
  const std::string boundary = "----sinav";
  std::string body;
  for (const auto& [name, data] : parts) {
    body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"";
    if (name != "company_id") body += "; filename=\"" + name + ".txt\"\r\nContent-Type: application/octet-stream";
    body += "\r\n\r\n" + data + "\r\n";
  }
  body += "--" + boundary + "--\r\n";
  return HttpCall(s.port(), "POST", std::string(kOmr) + "/exams/dat-fmt/result", body,
                  {{"Authorization", "Bearer " + token}, {"Content-Type", "multipart/form-data; boundary=" + boundary}});
}

// A fixed-width line: each value padded to its column's width.
std::string DatLine(const std::vector<std::pair<std::string, size_t>>& values) {
  std::string line;
  // A width must not be below its value's length in bytes: the subtraction is unsigned and would
  // wrap to a huge count.
  for (const auto& [value, width] : values) line += value + std::string(width - value.size(), ' ');
  return line;
}

TEST(OmrKeys, CatalogueDefinedKeysAndTemplates) {
  TestServer s;
  std::string admin = s.Token(DemoUser::kAdmin);
  auto gains = s.Get(std::string(kOmr) + "/gains/list", admin);
  ASSERT_EQ(gains.status, 200) << gains.raw;
  bool numeric_code = false, graded = false;
  // The two flags collect over the whole list because one row with a numeric gain_code and one of
  // this lesson are enough; the id must be a number in every row.
  for (const json& g : gains.body) {
    EXPECT_TRUE(g["id"].is_number());
    numeric_code = numeric_code || g["gain_code"].is_number();
    graded = graded || g["lesson"] == "Fen Bilimleri.8";
  }
  EXPECT_TRUE(numeric_code && graded);

  auto keys = s.Get(std::string(kOmr) + "/answer_keys", admin);
  ASSERT_EQ(keys.body.size(), 2u);
  EXPECT_EQ(keys.body[0]["answer_key"]["answer_key_and_achievements"].size(), 180u);

  auto lgs = s.Get(std::string(kOmr) + "/form/template_json?company_id=1&form_id=2", admin);
  ASSERT_EQ(lgs.status, 200) << lgs.raw;
  EXPECT_EQ(lgs.body["exam_type"], "lgs");
  EXPECT_EQ(lgs.body["template_json"]["fieldBlocks"]["fen_block3"]["fieldLabels"][0], "fenbilimleri1..20");
  // Blocks come in the template's order, not sorted by name.
  EXPECT_LT(lgs.raw.find("turkce_block1"), lgs.raw.find("fen_block3"));
  // Positions in the raw text show the order whatever the parsed object does with its keys.
  // Sorting by name would give din, fen, turkce, the reverse of what is expected.
  EXPECT_LT(lgs.raw.find("fen_block3"), lgs.raw.find("din_block4"));

  EXPECT_EQ(s.Get(std::string(kOmr) + "/form/template_json?company_id=1&form_id=99", admin).status, 404);
  EXPECT_EQ(s.Get(std::string(kOmr) + "/form/template_json?company_id=2&form_id=2", admin).status, 403);
  EXPECT_EQ(s.Get(std::string(kOmr) + "/gains/list", s.Token(DemoUser::kTeacher)).status, 403);
}

TEST(OmrKeys, DatFmtFilesAreReadIntoRowsAndColumns) {
  TestServer s;
  std::string admin = s.Token(DemoUser::kAdmin);
  auto res = PostFiles(s, admin, {{"dat_file", DemoFile("lgs-aralik.dat")}, {"fmt_file", DemoFile("lgs-aralik.fmt")}, {"company_id", "1"}});
  ASSERT_EQ(res.status, 200) << res.raw;
  const json& rows = res.body["datResult"];
  ASSERT_EQ(rows.size(), 8u);
  EXPECT_EQ(rows[0]["kitapçık türü"], "A");
  // The first row has a booklet but no name, and the blank column must come back as an empty
  // string, not as its padding.
  EXPECT_EQ(rows[0]["adı soyadı"], "");
  EXPECT_EQ(rows[0]["türkçe"].get<std::string>().size(), 20u);
  EXPECT_EQ(rows[2]["adı soyadı"], "AYŞE YILMAZ");
  // A row that lost its trailing spaces is padded: the last lesson keeps its width.
  EXPECT_EQ(rows[2]["ingilizce"].get<std::string>().size(), 10u);
  // Columns are keyed by their number as text; one without options has empty values.
  EXPECT_EQ(res.body["fmtResult"]["fmt"]["4"]["values"], "ABCD");
  EXPECT_EQ(res.body["fmtResult"]["fmt"]["1"]["values"], "");
  EXPECT_LT(res.raw.find("\"öğrenci no\""), res.raw.find("\"adı soyadı\""));

  auto legacy = PostFiles(s, admin, {{"dat_file", DemoFile("lgs-aralik-anahtarsiz.dat")}, {"fmt_file", DemoFile("lgs-aralik.fmt")}, {"company_id", "1"}});
  ASSERT_EQ(legacy.status, 200) << legacy.raw;
  EXPECT_EQ(legacy.body["datResult"].size(), 6u);
  EXPECT_EQ(legacy.body["datResult"][4]["adı soyadı"], "IŞIL DOĞAN");  // Windows-1254
}

std::string Repeat(const std::string& text, int times) {
  std::string out;
  while (times-- > 0) out += text;
  return out;
}

TEST(OmrKeys, DatFmtRefusals) {
  TestServer s;
  std::string admin = s.Token(DemoUser::kAdmin);
  // The columns span 10 + 5 = 15 characters, the limit that the too-long message quotes.
  const std::string fmt = "ad;1;10;\nturkce;11;5;ABCD\n";
  const std::string good = DatLine({{"ALİ", 10}, {"ABCDA", 5}}) + "\n";
  // A null message means that only the status is checked. The third DAT line has 15 + 3 = 18
  // characters against a limit of 15. The binary case passes its length of 10, since the string
  // would otherwise stop at the first zero byte. The 413 case is tiny as sent, 30 lines of one
  // letter, but padding each to 999999 columns would make about 30 million characters.
  struct Case {
    const char* what;
    std::map<std::string, std::string> parts;
    int status;
    const char* message;
  } cases[] = {
      {"empty DAT", {{"dat_file", "\n \n"}, {"fmt_file", fmt}, {"company_id", "1"}}, 400, "DAT dosyası boş ya da seçilmedi."},
      {"no FMT", {{"dat_file", good}, {"company_id", "1"}}, 400, "FMT dosyası boş ya da seçilmedi."},
      {"binary DAT", {{"dat_file", std::string("\x89PNG\r\n\x1a\n\0\0", 10)}, {"fmt_file", fmt}, {"company_id", "1"}}, 415, nullptr},
      {"FMT line without length", {{"dat_file", good}, {"fmt_file", "ad;1;10;\nturkce;11;ABCD\n"}, {"company_id", "1"}}, 422,
       "FMT dosyasının 2. satırı okunamadı: \"ad;başlangıç;uzunluk;şıklar\" biçiminde olmalı."},
      {"FMT start zero", {{"dat_file", good}, {"fmt_file", "ad;0;10;\n"}, {"company_id", "1"}}, 422, nullptr},
      {"DAT line too long", {{"dat_file", good + good + std::string(15, 'A') + "XYZ\n"}, {"fmt_file", fmt}, {"company_id", "1"}}, 422,
       "DAT dosyasının 3. satırı okunamadı: 18 karakter; FMT'ye göre en çok 15 olmalı."},
      {"a width that would blow every short line up", {{"dat_file", Repeat("x\n", 30)}, {"fmt_file", "ad;1;999999;\n"}, {"company_id", "1"}}, 413, nullptr},
      {"another branch", {{"dat_file", good}, {"fmt_file", fmt}, {"company_id", "2"}}, 403, nullptr},
      {"no branch", {{"dat_file", good}, {"fmt_file", fmt}}, 400, nullptr},
  };
  for (const Case& c : cases) {
    auto res = PostFiles(s, admin, c.parts);
    EXPECT_EQ(res.status, c.status) << c.what << ": " << res.raw;
    if (c.message) EXPECT_EQ(res.body["message"], c.message) << c.what;
  }
  // A JSON body on the upload route is refused for its type.
  EXPECT_EQ(s.Post(std::string(kOmr) + "/exams/dat-fmt/result", {{"company_id", 1}}, admin).status, 415);
}

// One stored result row. `result` holds the marks by field name, such as turkce1 or kitapcik1.
struct Sheet {
  int64_t exam;
  double net;
  int64_t rank;
  json result;
};

std::vector<Sheet> Sheets(TestServer& s) {
  auto db = Db::Open(s.data_dir() + "/sandbox.db");
  std::vector<Sheet> out;
  // The order by id lets the update test compare a sheet with itself at the same index before and
  // after.
  auto q = db->Query("SELECT exam_id, net_score, rank, result FROM omr_exam_results ORDER BY id");
  while (q.Step()) out.push_back({q.Int(0), q.Double(1), q.Int(2), json::parse(q.Text(3))});
  return out;
}

TEST(OmrKeys, AnUpdateScoresEveryExamOfTheCodeAgain) {
  TestServer s;
  std::string admin = s.Token(DemoUser::kAdmin);
  // Demo: exam 2 and its second sitting (3) share a code; exam 1 (TYT) has its own.
  std::vector<Sheet> before = Sheets(s);
  // The whole new key is one question for booklet A, so a net in exams 2 and 3 can only be 1, 0 or
  // minus a third.
  json key = json::array({{{"booklet", "A"}, {"answer_key_and_achievements", {{"turkce1", "A"}, {"gains", 1}}}}});
  auto res = s.Post(std::string(kOmr) + "/exams/answer-key-and-achievement-update",
                    {{"company_id", 1}, {"exam_id", 2}, {"answer_key", key}}, admin);
  ASSERT_EQ(res.status, 200) << res.raw;
  EXPECT_EQ(res.body["exams"], json::array({2, 3}));

  std::vector<Sheet> after = Sheets(s);
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) {
    const Sheet& sheet = after[i];
    if (sheet.exam == 1) {
      EXPECT_EQ(sheet.net, before[i].net);
      continue;
    }
    std::string read = sheet.result.value("turkce1", "");
    // Another booklet or a blank scores 0. On booklet A a read "A" gives 1 and a "B" gives -1/3,
    // as three wrong answers cancel one right.
    double expected = sheet.result["kitapcik1"] != "A" || read.empty() ? 0 : read == "A" ? 1 : -1.0 / 3;  // penalty "3"
    EXPECT_DOUBLE_EQ(sheet.net, expected) << i;
    int64_t higher = 0;
    // Counts strictly higher nets within the same exam, so ties share a rank and the next one is
    // skipped: nets 1, 1, 0 rank 1, 1, 3.
    for (const Sheet& other : after) higher += other.exam == sheet.exam && other.net > sheet.net;
    EXPECT_EQ(sheet.rank, higher + 1) << i;
  }
  auto second = s.Get(std::string(kOmr) + "/exams/answer-key-and-achievement-edit?company_id=1&exam_id=3", admin);
  // Changed through exam 2 and read back through exam 3: exams that share a code share the key.
  EXPECT_EQ(second.body["answer_key"], key);
}

TEST(OmrKeys, UpdateRefusals) {
  TestServer s;
  std::string admin = s.Token(DemoUser::kAdmin);
  auto row = [](json booklet, json entry) { return json{{"booklet", booklet}, {"answer_key_and_achievements", entry}}; };
  // Rows in the messages count from 1, so the bad booklet G in second place is reported as row 2.
  // An answer of just a space is refused, and so are gains that name no known achievement, such as
  // 9999, or that come as an object.
  struct Case {
    const char* what;
    json body;
    int status;
    const char* message;
  } cases[] = {
      {"no key", {{"company_id", 1}, {"exam_id", 2}}, 422, "Cevap anahtarı eksik (answer_key)."},
      {"two questions in a row", {{"company_id", 1}, {"exam_id", 2}, {"answer_key", {row("A", {{"turkce1", "A"}, {"turkce2", "B"}, {"gains", 0}})}}}, 422,
       "Cevap anahtarının 1. satırı geçersiz: bir satırda tek soru olmalı."},
      {"unknown booklet", {{"company_id", 1}, {"exam_id", 2}, {"answer_key", {row("A", {{"turkce1", "A"}}), row("G", {{"turkce1", "A"}})}}}, 422,
       "Cevap anahtarının 2. satırı geçersiz: kitapçık türü \"Tek Kitapçık\" ya da A-F olmalı."},
      {"unknown achievement", {{"company_id", 1}, {"exam_id", 2}, {"answer_key", {row("A", {{"turkce1", "A"}, {"gains", 9999}})}}}, 422,
       "Cevap anahtarının 1. satırı geçersiz: kazanım bulunamadı."},
      {"achievement as an object", {{"company_id", 1}, {"exam_id", 2}, {"answer_key", {row("A", {{"turkce1", "A"}, {"gains", {{"id", 1}}}})}}}, 422, nullptr},
      {"empty answer", {{"company_id", 1}, {"exam_id", 2}, {"answer_key", {row("B", {{"turkce1", " "}})}}}, 422, nullptr},
      {"another branch", {{"company_id", 2}, {"exam_id", 2}, {"answer_key", json::array()}}, 403, nullptr},
      {"unknown exam", {{"company_id", 1}, {"exam_id", 999}, {"answer_key", json::array()}}, 404, "Sınav bulunamadı."},
  };
  // Taken before the cases run, so the comparison after them shows that no refused update changed
  // the key.
  auto stored = s.Get(std::string(kOmr) + "/exams/answer-key-and-achievement-edit?company_id=1&exam_id=2", admin).body;
  for (const Case& c : cases) {
    auto res = s.Post(std::string(kOmr) + "/exams/answer-key-and-achievement-update", c.body, admin);
    EXPECT_EQ(res.status, c.status) << c.what << ": " << res.raw;
    if (c.message) EXPECT_EQ(res.body["message"], c.message) << c.what;
  }
  EXPECT_EQ(s.Get(std::string(kOmr) + "/exams/answer-key-and-achievement-edit?company_id=1&exam_id=2", admin).body, stored);
  // Reading a key needs the exams right; changing it the edit right.
  std::string teacher = s.Token(DemoUser::kTeacher);
  EXPECT_EQ(s.Get(std::string(kOmr) + "/exams/answer-key-and-achievement-edit?company_id=1&exam_id=2", teacher).status, 403);
  EXPECT_EQ(s.Post(std::string(kOmr) + "/exams/answer-key-and-achievement-update", {{"company_id", 1}, {"exam_id", 2}, {"answer_key", json::array()}}, teacher).status, 403);
}

}  // namespace
}  // namespace tarvona::testing

// Reading exams over loopback: the scanner's pairing on the event socket, the
// two start requests with their refusals, and the background reading from
// "İşleniyor" to done with matched, awaiting and unmatched sheets.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "db.h"
#include "omr/sheet.h"
#include "socket_peer.h"
#include "test_server.h"

namespace tarvona::testing {
namespace {

// Drives exam reading from outside, over HTTP, the event socket and the server's database file,
// with a fresh server for every test. SheetOf renders a sheet image, Upload posts it, and the JSON
// array that comes back goes unchanged into the start request as opticalForms. An accepted start
// answers while the reading still runs, so FinishedExams polls the exam list before result rows
// are queried. Scanner uploads also need a phone and a panel paired over the socket first.
constexpr const char* kBoundary = "sinavOkuma7";

// Ends in CRLF without the closing delimiter, so parts join by plain concatenation and Multipart
// closes the body once. A filename makes it a file part; the value goes in unescaped and must not
// contain the boundary.
std::string Part(const std::string& name, const std::string& value, const std::string& filename = "") {
  std::string out = std::string("--") + kBoundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"";
  if (!filename.empty()) out += "; filename=\"" + filename + "\"\r\nContent-Type: application/octet-stream";
  return out + "\r\n\r\n" + value + "\r\n";
}

HttpResult Multipart(TestServer& s, const std::string& path, const std::string& parts, const std::string& token) {
  return HttpCall(s.port(), "POST", "/omr/v1" + path, parts + "--" + kBoundary + "--\r\n",
                  {{"Authorization", "Bearer " + token}, {"Content-Type", std::string("multipart/form-data; boundary=") + kBoundary}});
}

// The seed's random marks come first and the booklet and identity are written over them, since
// assigning spec.marks replaces the whole map and would wipe earlier entries.
std::string SheetOf(const std::string& identity, uint64_t seed) {
  omr::Layout layout = omr::StandardLayout();
  omr::SheetSpec spec;
  spec.seed = seed;
  spec.marks = omr::RandomMarks(layout, seed);
  spec.marks["kitapcik1"] = "A";
  // A short identity leaves the remaining columns blank: "99999999990" puts 9 in tc1 to tc10 and 0
  // in tc11, while "" blanks all eleven.
  for (size_t i = 0; i < 11; ++i) spec.marks["tc" + std::to_string(i + 1)] = i < identity.size() ? identity.substr(i, 1) : "";
  return omr::RenderSheet(layout, spec).bytes;
}

// A non-empty `extra` adds ready-made parts and also switches the route from form upload to
// scanner upload. Success returns the server's body; any status but 200 returns an object with
// status and message, so callers check is_array() or read the status.
json Upload(TestServer& s, const std::string& token, const std::vector<std::string>& sheets, const std::string& extra = "") {
  std::string parts = Part("company_id", "1") + extra;
  for (size_t i = 0; i < sheets.size(); ++i) parts += Part("images", sheets[i], "optik" + std::to_string(i) + ".png");
  HttpResult r = Multipart(s, extra.empty() ? "/omr/form/upload" : "/omr/scanner/upload", parts, token);
  return r.status == 200 ? r.body : json{{"status", r.status}, {"message", r.body.value("message", "")}};
}

int64_t FormNamed(TestServer& s, const std::string& token, const std::string& name) {
  for (const json& f : s.Get("/omr/v1/omr/designer/form/list?company_id=1", token).body) {
    if (f["name"] == name) return f["id"];
  }
  return 0;
}

// KeyRow("A", "turkce1", "A") gives
// {"booklet":"A","answer_key_and_achievements":{"turkce1":"A","gains":0}}: the question's name is
// itself a key, next to gains.
json KeyRow(const std::string& booklet, const std::string& question, const std::string& option) {
  return {{"booklet", booklet}, {"answer_key_and_achievements", {{question, option}, {"gains", 0}}}};
}

// The exams the list finds by `name` (URL-safe), once none of them reads any more.
json FinishedExams(TestServer& s, const std::string& token, const std::string& name) {
  // 400 tries 50 ms apart wait at least 20 seconds. After that the result is JSON null, whose size
  // is 0, so the callers' size assertion fails instead of the test hanging.
  for (int i = 0; i < 400; ++i) {
    json list = s.Get("/omr/v1/omr/exams/list?company_id=1&limit=100&exam_name=" + name, token).body["results"];
    // An empty list counts as still reading, so an exam that is not listed yet is not taken for a
    // finished one.
    bool reading = list.empty();
    for (const json& e : list) reading |= e["exam_state"] == "İşleniyor";
    if (!reading) return list;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return nullptr;
}

// The panel connects without a session, the phone signs in for company 1 and the stranger for
// company 2; the fourth socket has no session but tries to pair. Refusals come first, so the first
// event the panel reads must be the successful pairing.
TEST(OmrScanner, PairsOnlyWithinTheCompanyAndRelaysSheetsToThePairOnly) {
  TestServer s;
  json kadikoy = s.SignIn(DemoUser::kAdmin, DemoPassword(DemoUser::kAdmin));
  std::string token = kadikoy["tokens"]["access"]["token"];
  json user = kadikoy["user"];
  user["company_id"] = 2;
  std::string cankaya = s.Post("/v1/auth/change/branch", user, s.Token(DemoUser::kAdmin)).body["tokens"]["access"]["token"];

  RawPeer panel(s.port()), phone(s.port()), stranger(s.port()), anonymous(s.port());
  std::string panel_id = Connect(panel);
  std::string phone_id = Connect(phone, token);
  Connect(stranger, cankaya);
  Connect(anonymous);
  auto payload = [&](int company, const std::string& socket) {
    return json::array({"webQrCode", {{"company_id", company}, {"uniqueKey", "token_12345678901234567890"}, {"webQrSocketId", socket}, {"name", "Ayşe"}}});
  };
  // Frames follow Socket.IO over Engine.IO: 2 is a ping, 42 an event, and cutting those two
  // characters leaves the array of name and argument. The later 421 adds an acknowledgement id,
  // which the server repeats in 431.
  auto refusal = [](RawPeer& peer) { return json::parse(peer.ReadSkipping('2').substr(2)); };

  // Refused: no session, another company's phone, a payload of another company, an unknown socket.
  anonymous.Write("42" + payload(1, panel_id).dump());
  EXPECT_EQ(refusal(anonymous)[0], "webQrCodeError");
  stranger.Write("42" + payload(1, panel_id).dump());
  EXPECT_EQ(refusal(stranger)[1]["message"], "Bu QR kodu başka bir kuruma ait; kendi kurumunuzun panelindeki kodu okutun.");
  phone.Write("42" + payload(2, panel_id).dump());
  EXPECT_EQ(refusal(phone)[0], "webQrCodeError");
  phone.Write("42" + payload(1, "bilinmeyen").dump());
  EXPECT_EQ(refusal(phone)[1]["message"], "Panel bağlantısı bulunamadı; paneldeki QR kodunu yenileyip yeniden okutun.");

  // Unpaired sheets are refused and nothing reaches the panel.
  std::string sheet = SheetOf("", 3);
  json unpaired = Upload(s, token, {sheet}, Part("socket_id", phone_id));
  EXPECT_EQ(unpaired["status"], 409);
  // The refused upload also raises an event on the phone. It has to be read here, or the next read
  // would find it in place of the pairing's acknowledgement.
  EXPECT_EQ(refusal(phone)[0], "webQrCodeError");

  phone.Write("421" + payload(1, panel_id).dump());
  EXPECT_EQ(phone.ReadSkipping('2'), "431[{\"ok\":true}]");
  EXPECT_EQ(panel.ReadSkipping('2'), "42[\"listenWebQrCode\",{\"uniqueKey\":\"token_12345678901234567890\"}]");

  // Another company's user cannot send through this phone's pair.
  EXPECT_EQ(Upload(s, cankaya, {sheet}, Part("socket_id", phone_id))["status"], 403);
  // Two sheets make the progress visible: 1 of 2 is 50 percent, 2 of 2 is 100. The images follow,
  // equal to the upload's own response, and then loading turns false.
  json sent = Upload(s, token, {sheet, sheet}, Part("socket_id", phone_id));
  ASSERT_TRUE(sent.is_array()) << sent;
  EXPECT_EQ(panel.ReadSkipping('2'), "42[\"loadingWeb\",{\"loading\":true,\"percent\":50}]");
  EXPECT_EQ(panel.ReadSkipping('2'), "42[\"loadingWeb\",{\"loading\":true,\"percent\":100}]");
  EXPECT_EQ(json::parse(panel.ReadSkipping('2').substr(2)), json::array({"webDocumentScannerImages", sent}));
  EXPECT_EQ(panel.ReadSkipping('2'), "42[\"loadingWeb\",{\"loading\":false,\"percent\":100}]");

  // The pair ends when the phone leaves: a new connection of it is unpaired.
  phone.Write("41");
  // 41 is the Socket.IO disconnect and brings no reply to wait for, so the pause gives the server
  // time to drop the pair.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  RawPeer again(s.port());
  std::string again_id = Connect(again, token);
  EXPECT_EQ(Upload(s, token, {sheet}, Part("socket_id", again_id))["status"], 409);
  EXPECT_EQ(Upload(s, token, {sheet}, Part("socket_id", phone_id))["status"], 409);
}

// Each case replaces one field of an otherwise complete request, so its status can be tied to that
// field. A sheet path that climbs out of uploads to the database gets the same 422 as an empty
// sheet list.
TEST(OmrReading, StartRefusalsNameTheReason) {
  TestServer s;
  std::string token = s.Token(DemoUser::kAdmin);
  int64_t form = FormNamed(s, token, "Tarvona Standart Optik Form");
  json sheets = Upload(s, token, {SheetOf("", 1)});
  json good = {{"company_id", 1}, {"exam_type", "optical"}, {"name", "Aralık Denemesi"}, {"form_id", form},
               {"dat_file", nullptr}, {"fmt_file", nullptr}, {"opticalForms", sheets},
               {"answer_key_and_achievements", json::array({KeyRow("A", "turkce1", "A")})}, {"correct_delete_count", "4"}};
  struct Case {
    const char* field;
    json value;
    int status;
  } cases[] = {
      {"name", "  ", 422},
      {"correct_delete_count", "6", 422},
      {"form_id", FormNamed(s, token, "Deneme Formu (Taslak)"), 409},
      {"opticalForms", json::array(), 422},
      {"opticalForms", json::array({{{"path", "uploads/../sandbox.db"}}}), 422},
      {"answer_key_and_achievements", json::array(), 422},
      {"answer_key_and_achievements", json::array({KeyRow("G", "turkce1", "A")}), 422},
      {"company_id", 2, 403},
  };
  for (const Case& c : cases) {
    json body = good;
    body[c.field] = c.value;
    HttpResult r = s.Post("/omr/v1/omr/form/exam/reading", body, token);
    EXPECT_EQ(r.status, c.status) << c.field << " " << r.raw;
    EXPECT_TRUE(r.body.contains("message")) << c.field;
  }
  // Another company's upload is not a sheet of this one.
  json user = s.SignIn(DemoUser::kAdmin, DemoPassword(DemoUser::kAdmin))["user"];
  user["company_id"] = 2;
  std::string cankaya = s.Post("/v1/auth/change/branch", user, s.Token(DemoUser::kAdmin)).body["tokens"]["access"]["token"];
  // Upload is fixed to company 1, so this request is put together by hand and sent with the other
  // company's token.
  std::string parts = Part("company_id", "2") + Part("images", SheetOf("", 2), "x.png");
  json theirs = Multipart(s, "/omr/form/upload", parts, cankaya).body;
  json body = good;
  body["opticalForms"] = theirs;
  EXPECT_EQ(s.Post("/omr/v1/omr/form/exam/reading", body, token).status, 422);
  EXPECT_EQ(s.Post("/omr/v1/omr/form/exam/reading", good, s.Token(DemoUser::kTeacher)).status, 403);
  // Aral%C4%B1k is "Aralık" in percent-encoded UTF-8. Zero results show that no refused start left
  // an exam behind.
  EXPECT_EQ(s.Get("/omr/v1/omr/exams/list?company_id=1&exam_name=Aral%C4%B1k", token).body["totalResults"], 0);
}

// The three sheets cover three outcomes: an identity with one registration is matched, one with
// two stays unmatched with two candidates, and an unknown one has no candidates. In the stored
// rows that reads {1, 1}, {0, 2}, {0, 0}.
TEST(OmrReading, ReadsScansInTheBackgroundAndMatchesStudents) {
  TestServer s;
  std::string token = s.Token(DemoUser::kAdmin);
  json students = s.Get("/v1/registration/certain/list?id=1&page=1&limit=2", token).body["results"];
  std::string first = students[0]["identity"], second = students[1]["identity"];
  {
    // A second registration of the second identity: that sheet awaits a choice.
    auto db = Db::Open(s.data_dir() + "/sandbox.db");
    // Alters only the name in the copied columns, because the shared identity is what makes the
    // sheet ambiguous.
    db->Run("INSERT INTO registrations(company_id, status, identity, name_lastname, name_key, created_at, updated_at)"
            " SELECT company_id, status, identity, name_lastname || ' (2)', name_key, created_at, updated_at"
            " FROM registrations WHERE identity = ?", second);
  }
  json sheets = Upload(s, token, {SheetOf(first, 1), SheetOf(second, 2), SheetOf("99999999990", 3)});
  ASSERT_TRUE(sheets.is_array()) << sheets;
  json key = json::array();
  for (int q = 1; q <= 5; ++q) key.push_back(KeyRow("Tek Kitapçık", "turkce" + std::to_string(q), "A"));
  // The delay keeps the reading busy while the next requests look at it; without it they could
  // find the exam already done, and the delete would not meet its 409.
  ASSERT_EQ(s.Post("/omr/v1/sandbox/omr/reading-pace", {{"delay_ms", 150}}, token).status, 200);
  HttpResult started = s.Post("/omr/v1/omr/form/exam/reading",
                              {{"company_id", 1}, {"exam_type", "optical"}, {"name", "Aralık Taraması"},
                               {"form_id", FormNamed(s, token, "Tarvona Standart Optik Form")}, {"opticalForms", sheets},
                               {"answer_key_and_achievements", key}, {"correct_delete_count", "4"}},
                              token);
  ASSERT_EQ(started.status, 200) << started.raw;
  json running = s.Get("/omr/v1/omr/exams/list?company_id=1&exam_name=Tarama", token).body["results"];
  ASSERT_EQ(running.size(), 1u);
  EXPECT_EQ(running[0]["exam_state"], "İşleniyor");
  EXPECT_EQ(s.Post("/omr/v1/omr/exams/delete", {{"company_id", 1}, {"exam_id", running[0]["id"]}}, token).status, 409);

  json done = FinishedExams(s, token, "Tarama");
  ASSERT_EQ(done.size(), 1u) << done;
  EXPECT_EQ(done[0]["exam_state"], "Tamamlandı");
  EXPECT_EQ(done[0]["match_count"], 1);
  EXPECT_EQ(done[0]["booklet"], "Tek_Kitapçık");
  auto db = Db::Open(s.data_dir() + "/sandbox.db");
  auto rows = db->Query("SELECT registration_id IS NOT NULL, json_array_length(candidates), rank FROM omr_exam_results WHERE exam_id = ? ORDER BY id",
                        done[0]["id"].get<int64_t>());
  std::vector<std::pair<int64_t, int64_t>> got;
  while (rows.Step()) got.push_back({rows.Int(0), rows.Int(1)});
  EXPECT_EQ(got, (std::vector<std::pair<int64_t, int64_t>>{{1, 1}, {0, 2}, {0, 0}}));
  // The bell of the user who started it, no one else's.
  EXPECT_EQ(s.Get("/v1/notifications/list?notifications_id=1&limit=1", token).body["results"][0]["content"],
            "Aralık Taraması sınavının okunması tamamlandı: 3 optik okundu, 1 öğrenci eşleşti.");
  EXPECT_NE(s.Get("/v1/notifications/list?notifications_id=1&limit=1", s.Token(DemoUser::kTeacher)).body["results"][0]["title"],
            "Sınav okuma tamamlandı");
  EXPECT_EQ(s.Post("/omr/v1/omr/exams/delete", {{"company_id", 1}, {"exam_id", done[0]["id"]}}, token).status, 200);
}

TEST(OmrReading, DatFmtReadingTakesRowsUnderTheKeysLessons) {
  TestServer s;
  std::string token = s.Token(DemoUser::kAdmin);
  json student = s.Get("/v1/registration/certain/list?id=1&page=1&limit=1", token).body["results"][0];
  // Each line gives a name, a start counted from 1, a width and the options: name 1-20, identity
  // 21-31, booklet 32, Türkçe 33-36, Matematık 37-40.
  std::string fmt = "adı soyadı;1;20;\ntc kimlik no;21;11;\nkitapçık türü;32;1;\nTürkçe;33;4;ABCD\nMatematık;37;4;ABCD\n";
  auto line = [](std::string name, const std::string& tc, const std::string& booklet, const std::string& answers) {
    name.resize(20, ' ');
    std::string t = tc;
    t.resize(11, ' ');
    return name + t + booklet + answers + "\n";
  };
  // The first row has neither name nor identity and yields no result of its own: the query at the
  // end finds one row for each booklet, from the other two lines.
  std::string dat = line("", "", "A", "ABCDABCD") + line("OKUNMAYAN OGRENCI", "99999999990", "A", "ABCD DCB") +
                    line("X", student["identity"], "B", "ABCAABCD");
  json key = json::array();
  for (int q = 1; q <= 4; ++q) {
    // Indexing "ABCD" by q - 1 makes the right answers A, B, C, D for questions 1 to 4. Booklet B
    // gets no matematik rows, which matters for its net below.
    key.push_back(KeyRow("A", "turkce" + std::to_string(q), std::string(1, "ABCD"[q - 1])));
    key.push_back(KeyRow("B", "turkce" + std::to_string(q), std::string(1, "ABCD"[q - 1])));
    key.push_back(KeyRow("A", "matematik" + std::to_string(q), std::string(1, "ABCD"[q - 1])));
  }
  auto start = [&](const std::string& dat_text, const json& k) {
    return Multipart(s, "/omr/form/exam/dat-fmt/reading",
                     Part("company_id", "1") + Part("exam_type", "dat-fmt") + Part("name", "DAT Denemesi") +
                         Part("correct_delete_count", "4") + Part("answer_key_and_achievements", k.dump()) +
                         Part("dat_file", dat_text, "sonuc.dat") + Part("fmt_file", fmt, "sonuc.fmt"),
                     token);
  };
  EXPECT_EQ(start("\x01\x02", key).status, 415);
  EXPECT_EQ(start(dat, json::array({KeyRow("A", "fizik1", "A")})).status, 422);
  HttpResult started = start(dat, key);
  ASSERT_EQ(started.status, 200) << started.raw;
  EXPECT_EQ(started.body["exam_ids"].size(), 2u);  // booklets A and B

  json done = FinishedExams(s, token, "DAT");
  ASSERT_EQ(done.size(), 2u) << done;
  auto db = Db::Open(s.data_dir() + "/sandbox.db");
  auto rows = db->Query(
      "SELECT e.booklet, r.net_score, r.registration_id IS NOT NULL, json_extract(r.result, '$.turkce4'),"
      " json_extract(r.result, '$.matematik1') FROM omr_exam_results r JOIN omr_exams e ON e.id = r.exam_id"
      " WHERE e.exam_name = 'DAT Denemesi' ORDER BY e.booklet");
  ASSERT_TRUE(rows.Step());
  // Booklet A: turkce "ABCD" all right; "Matematık" folds to the key's matematik: " DCB" one right, two wrong.
  EXPECT_EQ(rows.Text(0), "A");
  // Against ABCD, " DCB" is blank, wrong, right, wrong. With four right in turkce that makes 5
  // right and 2 wrong; at a quarter off for each wrong one the net is 4.5, and the blank costs
  // nothing.
  EXPECT_DOUBLE_EQ(rows.Double(1), 5 - 2 * 0.25);
  EXPECT_EQ(rows.Int(2), 0);
  EXPECT_EQ(rows.Text(4), "");
  ASSERT_TRUE(rows.Step());
  EXPECT_EQ(rows.Text(0), "B");
  // ABCA against ABCD is 3 right and 1 wrong, so 2.75. The matematik answers add nothing, since
  // booklet B's key has no such questions.
  EXPECT_DOUBLE_EQ(rows.Double(1), 3 - 1 * 0.25);
  EXPECT_EQ(rows.Int(2), 1);
  EXPECT_EQ(rows.Text(3), "A");
  EXPECT_FALSE(rows.Step());
}

}  // namespace
}  // namespace tarvona::testing

// Card readers over loopback: devices, identification arming the stand-in
// reader for ten seconds, taps, history, report, cards, and the reader's
// maintenance commands, preflight and unreachable states.
#include <gtest/gtest.h>

#include "fake_reader.h"
#include "test_server.h"

namespace tarvona::testing {
namespace {

constexpr const char* kGate = "tarvona-giris.local";
constexpr const char* kCanteen = "tarvona-yemekhane.local";

// The member order matters: the reader is built from the server's data folder and clock, so the
// server must be constructed before it and destroyed after it. The token is an admin's, and the
// reader starts listening in the constructor.
struct Fixture {
  TestServer s;
  std::string token = s.Token(DemoUser::kAdmin);
  FakeReader reader{s.data_dir(), s.env(), FakeReaderOptions{"127.0.0.1", 0, 10, 3000}};

  Fixture() { reader.Start(); }

  // Readers share one port and are told apart by the Host header, which is set last and so
  // replaces one the caller passed. An exception from the call becomes a default result, which the
  // tests read as status 0.
  HttpResult AtReader(const char* host, const std::string& method, const std::string& path, const std::string& body = "{}",
                      std::map<std::string, std::string> headers = {}) {
    headers["Host"] = host;
    try {
      return HttpCall(reader.port(), method, path, body, headers);
    } catch (const std::exception&) {
      return {};  // dropped unanswered, as an unreachable reader is: status 0
    }
  }
  // Plays a card held to the reader. The result field of the answer tells what became of it:
  // "defined", "logged" or "unknown".
  HttpResult TapCard(const std::string& key, const char* host = kGate) {
    return AtReader(host, "POST", "/sandbox/tap", json{{"unique_key", key}}.dump());
  }
  json Cards(const std::string& query = "") {
    return s.Get("/v1/products/card/list?company_id=1&page=1&limit=50&sortBy=desc" + query, token).body["results"];
  }
  // The query is appended to a fixed one that already has parameters, so extra filters must begin
  // with "&".
  json History(const std::string& query = "") {
    return s.Get("/v1/products/devices/detail/list?company_id=1&page=1&limit=10&sortBy=desc&chip_id=A4CF12B3&id=1" + query, token)
        .body["results"];
  }
};

TEST(Devices, IdentificationArmsTheReaderForTenSecondsThenTapsAreLogged) {
  Fixture f;
  json students = f.s.Get("/v1/esp8266/company/registration/list?company_id=1", f.token).body;
  ASSERT_GE(students.size(), 2u);
  // The second student is taken, which is why at least two are required above.
  int64_t student = students[1]["id"];
  auto armed = f.s.Post("/v1/products/card-identification",
                        {{"company_id", 1}, {"product_id", 1}, {"registration_id", student}, {"name_lastname", "x"}}, f.token);
  ASSERT_EQ(armed.status, 200) << armed.raw;
  EXPECT_EQ(armed.body, json({{"mdns_name", kGate}}));
  // Both requests send "x" as the name, yet the page shows the registered one: the reader looks
  // the student up and does not echo what it was sent.
  EXPECT_NE(f.AtReader(kGate, "GET", "/?id=1&employee_id=undefined&name_lastname=x").raw.find(students[1]["name_lastname"].get<std::string>() + " için kart bekleniyor"),
            std::string::npos);

  EXPECT_EQ(f.TapCard("NEWCARD01").body["result"], "defined");
  json cards = f.Cards("&registration_id=" + std::to_string(student))["students"];
  ASSERT_EQ(cards["totalResults"], 1);
  EXPECT_EQ(cards["cards"][0]["card_info"]["unique_key"], "NEWCARD01");

  // Counted after the defining tap, so the difference of one below belongs to the second tap
  // alone.
  int64_t before = f.History()["students"]["count"];
  EXPECT_EQ(f.TapCard("NEWCARD01").body["result"], "logged") << "the arming is spent by the first card";
  EXPECT_EQ(f.History()["students"]["count"], before + 1);
  EXPECT_EQ(f.TapCard("NOSUCHCARD").body["result"], "unknown");

  f.s.Post("/v1/products/card-identification", {{"company_id", 1}, {"product_id", 1}, {"registration_id", student}}, f.token);
  // One millisecond past the ten seconds. The clock is moved, not waited for, and the card is one
  // that was never defined, so without the arming it can only be unknown.
  f.s.env().Advance(10001);
  EXPECT_EQ(f.TapCard("OTHERCARD").body["result"], "unknown") << "past ten seconds the reader no longer waits";
}

TEST(Devices, HistoryFiltersReportAndCardDeleteWithTheirRefusals) {
  Fixture f;
  json all = f.History();
  ASSERT_GT(all["students"]["count"].get<int>(), 0);
  ASSERT_GT(all["employees"]["count"].get<int>(), 0);
  int64_t someone = all["students"]["records"][0]["registration"]["id"];
  json one = f.History("&registration_id=" + std::to_string(someone))["students"];
  // A strict comparison: it needs passes by more than one student in the history, or the filter
  // would have nothing to leave out.
  EXPECT_LT(one["count"].get<int>(), all["students"]["count"].get<int>());
  for (const auto& r : one["records"]) EXPECT_EQ(r["registration"]["id"], someone);
  // Timestamps written year first in a fixed width sort as text in time order, so comparing
  // strings shows the newest record comes first. Equal times are allowed.
  EXPECT_GE(all["students"]["records"][0]["created_at"].get<std::string>(), all["students"]["records"][1]["created_at"].get<std::string>());
  EXPECT_EQ(f.s.Get("/v1/products/devices/detail/list?company_id=1&page=1&limit=10&chip_id=WRONG&id=1", f.token).status, 404);

  auto report = f.s.Post("/v1/products/devices/detailed-report",
                         {{"company_id", 1}, {"chip_id", "A4CF12B3"}, {"start_date", "2025-12-01"}, {"end_date", "2025-12-31"}}, f.token);
  ASSERT_EQ(report.status, 200);
  // "PK" opens a ZIP container, so the report arrives as a file and not as JSON.
  EXPECT_EQ(report.raw.substr(0, 2), "PK");
  auto backwards = f.s.Post("/v1/products/devices/detailed-report",
                            {{"company_id", 1}, {"chip_id", "A4CF12B3"}, {"start_date", "2025-12-31"}, {"end_date", "2025-12-01"}}, f.token);
  EXPECT_EQ(backwards.body["message"], "Başlangıç tarihi bitiş tarihinden sonra olamaz");

  int64_t card = f.Cards()["employees"]["cards"][0]["id"];
  // The order carries the test: the refusal for the other company must leave the card in place for
  // the delete that follows, and the repeat finds it gone.
  EXPECT_EQ(f.s.Post("/v1/products/card/delete", {{"company_id", 2}, {"id", card}}, f.token).status, 403);
  EXPECT_EQ(f.s.Post("/v1/products/card/delete", {{"company_id", 1}, {"id", card}}, f.token).status, 200);
  EXPECT_EQ(f.s.Post("/v1/products/card/delete", {{"company_id", 1}, {"id", card}}, f.token).status, 404);
  EXPECT_EQ(f.s.Post("/v1/products/card-identification", {{"company_id", 1}, {"product_id", 0}}, f.token).body["message"],
            "Tanımlanamayan cihaz bilgisi.");
  EXPECT_EQ(f.s.Get("/v1/products/devices/list?company_id=1", f.s.Token(DemoUser::kTeacher)).status, 403);
}

TEST(Devices, ReaderAnswersPreflightAndCommandsAndIsUnreachableWhenOffRestartingOrReset) {
  Fixture f;
  auto preflight = f.AtReader(kGate, "OPTIONS", "/rfid/device/restart", "",
                              {{"Origin", "tarvona://localhost"}, {"Access-Control-Request-Method", "POST"},
                               {"Access-Control-Request-Headers", "content-type,access-control-allow-origin,access-control-allow-methods"}});
  EXPECT_EQ(preflight.status, 204);
  // The origin and the requested header names come back exactly as they were sent, which is what a
  // browser compares before it lets the real request through.
  EXPECT_EQ(preflight.headers["access-control-allow-origin"], "tarvona://localhost");
  EXPECT_EQ(preflight.headers["access-control-allow-headers"], "content-type,access-control-allow-origin,access-control-allow-methods");

  // A null body stands for a reply that is not JSON. The HTTP status is 200 in the three cases, so
  // a failed update shows only in the body.
  struct Case {
    const char* reply;
    json body;
  } cases[] = {{"OK", {{"status", "OK"}, {"message", "Cihaz yazılımı güncellendi."}}},
               {"ERROR", {{"status", "ERROR"}, {"message", "Güncelleme dosyası indirilemedi."}}},
               {"text", nullptr}};
  for (const auto& c : cases) {
    ASSERT_EQ(f.AtReader(kGate, "POST", "/sandbox/update-reply", json{{"reply", c.reply}}.dump()).status, 200);
    auto update = f.AtReader(kGate, "POST", "/rfid/device/update");
    EXPECT_EQ(update.status, 200) << c.reply;
    EXPECT_EQ(update.body, c.body) << c.reply;
  }

  EXPECT_EQ(f.AtReader(kCanteen, "POST", "/rfid/device/restart").status, 0) << "the canteen reader is on another network";
  EXPECT_EQ(f.AtReader(kGate, "POST", "/rfid/device/restart").status, 200);
  EXPECT_EQ(f.AtReader(kGate, "POST", "/rfid/device/update").status, 0) << "restarting";
  // The restart ends exactly at 3000 milliseconds, so the reader answers again at that moment.
  f.s.env().Advance(3000);
  EXPECT_EQ(f.AtReader(kGate, "GET", "/").status, 200);

  EXPECT_EQ(f.AtReader(kGate, "POST", "/rfid/device/reset-internet").status, 200);
  // Unlike a restart, a reset does not run out: a minute later the reader is still silent, until
  // the sandbox call puts it online.
  f.s.env().Advance(60000);
  EXPECT_EQ(f.AtReader(kGate, "GET", "/").status, 0) << "reset until set up again";
  f.AtReader(kGate, "POST", "/sandbox/online");
  EXPECT_EQ(f.AtReader(kGate, "GET", "/").status, 200);
  f.AtReader(kGate, "POST", "/sandbox/offline");
  EXPECT_EQ(f.AtReader(kGate, "POST", "/rfid/device/update").status, 0);
  // A host that names no reader gets a real 404, which differs from the status 0 of a reader that
  // is switched off.
  EXPECT_EQ(f.AtReader("elsewhere.local", "GET", "/").status, 404);
}

}  // namespace
}  // namespace tarvona::testing

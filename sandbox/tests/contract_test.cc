// What every endpoint keeps: bodies, limits, CORS, verbatim texts, concurrency.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "http_util.h"
#include "test_server.h"

namespace tarvona::testing {
namespace {

// HttpCall sends the text as it is, which a body built as json could not do for the first case: it
// breaks off after the colon. The other two are valid JSON, but an array and a string, so they get
// the second message.
TEST(Contract, MalformedAndNonObjectBodiesAreRefusedWithAMessage) {
  TestServer s;
  struct Case {
    const char* body;
    const char* message;
  } cases[] = {{"{\"email\": ", "İstek gövdesi geçerli bir JSON değil."},
               {"[1,2]", "İstek gövdesi bir JSON nesnesi olmalıdır."},
               {"\"metin\"", "İstek gövdesi bir JSON nesnesi olmalıdır."}};
  for (const auto& c : cases) {
    auto res = HttpCall(s.port(), "POST", "/v1/auth/login", c.body);
    EXPECT_EQ(res.status, 400) << c.body;
    EXPECT_EQ(res.body["message"], c.message);
  }
  EXPECT_EQ(s.Get("/v1/yok/boyle").status, 404);
  EXPECT_EQ(s.Get("/v1/auth/login").status, 405);
  // %ZZ is not a percent escape. The call has no token and still gets 400, not 401, so the query
  // is decoded before the session is checked.
  EXPECT_EQ(s.Get("/v1/periods/list?company_id=%ZZ").status, 400);
}

TEST(Contract, OversizedBodyIsRefusedWithAMessage) {
  TestServer s;
  // Appended, not "literal" + string: GCC 12 misreads that as an overflowing copy (-Wstringop-overflow).
  std::string big = "{\"email\":\"";
  // The text is closed properly, so it would parse as JSON; its 3 MiB against the limit of 2 MB
  // are the only reason for the refusal.
  big.append(3 * 1024 * 1024, 'a').append("\"}");
  auto res = HttpCall(s.port(), "POST", "/v1/auth/login", big);
  EXPECT_EQ(res.status, 413);
  EXPECT_EQ(res.body["message"], "İstek gövdesi çok büyük (en fazla 2 MB).");
  // The server still answers afterwards.
  EXPECT_EQ(s.Get("/v1/release-notes/list").status, 401);
}

TEST(Contract, CorsForThePanelOriginsOnly) {
  TestServer s;
  struct Case {
    const char* origin;
    bool allowed;
  } cases[] = {{"tarvona://localhost", true},      {"http://127.0.0.1:5173", true},
               {"http://localhost:8080", true},     {"http://localhost", true},
               {"https://evil.example", false},     {"http://localhost.evil.example", false},
               {"http://127.0.0.1:80x", false},     {"tarvona://localhost.evil", false}};
  // Each origin is tried twice, on the function itself and through a real preflight, so the rule
  // and its use in the server cannot drift apart. The refused ones are near misses: a longer host
  // that begins with localhost, and a port that is not a number.
  for (const auto& c : cases) {
    EXPECT_EQ(AllowedOrigin(c.origin), c.allowed) << c.origin;
    auto preflight = HttpCall(s.port(), "OPTIONS", "/v1/periods/list",
                              "", {{"Origin", c.origin}, {"Access-Control-Request-Method", "GET"},
                                   {"Access-Control-Request-Headers", "authorization"}});
    // A refused origin gets 204 as well; what tells the browser no is the missing allow-origin
    // header.
    EXPECT_EQ(preflight.status, 204);
    EXPECT_EQ(preflight.headers.count("access-control-allow-origin") == 1, c.allowed) << c.origin;
    if (c.allowed) {
      EXPECT_EQ(preflight.headers["access-control-allow-origin"], c.origin);
      EXPECT_NE(preflight.headers["access-control-allow-headers"].find("Authorization"),
                std::string::npos);
    }
  }
  auto answer = HttpCall(s.port(), "GET", "/v1/periods/list", "", {{"Origin", "tarvona://localhost"}});
  EXPECT_EQ(answer.status, 401);  // errors carry CORS too, so the panel can read them
  EXPECT_EQ(answer.headers["access-control-allow-origin"], "tarvona://localhost");
}

TEST(Contract, SqlMetacharactersAndTurkishLettersRoundTripVerbatim) {
  TestServer s;
  std::string token = s.Token(DemoUser::kAdmin);
  const std::vector<std::string> texts = {
      "Robert'); DROP TABLE companies;--", "ĞÜŞİÖÇ ğüşıöç İstanbul", "%_\\ \" ' ` ; -- /* */",
      "  boşluklu  ", "emoji 🎓 ve \u0130"};
  // The texts hold quotes, SQL comments, LIKE wildcards, outer spaces and letters of several
  // bytes. Names must come back byte for byte, so trimming them as the registration e-mail is
  // trimmed would fail here.
  for (const auto& text : texts) {
    json branch{{"company_name", text}, {"contact_name", text}, {"contact_surname", text},
                {"contact_phone", "5321112233"}, {"company_id", 1}};
    auto created = s.Post("/v1/branches/create", branch, token);
    ASSERT_EQ(created.status, 200) << text << " " << created.raw;
    EXPECT_EQ(created.body["company_name"], text);
    EXPECT_EQ(created.body["contact_name"], text);
    EXPECT_EQ(created.body["contact_surname"], text);

    ASSERT_EQ(s.Post("/v1/periods/create", {{"name", text}, {"company_id", 1}}, token).status, 200);
    // The period just created is expected at index 0, so this list puts the newest first; the
    // branches below are read in order of creation.
    EXPECT_EQ(s.Get("/v1/periods/list?company_id=1", token).body[0]["name"], text);
  }
  auto branches = s.Get("/v1/branches/list?company_id=1", token).body;
  // Two branches exist beforehand, so the five texts make seven rows, and text i stands at index 2
  // + i.
  ASSERT_EQ(branches.size(), 2 + texts.size());
  for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(branches[2 + i]["company_name"], texts[i]);
  // Registration's texts: the new user and institution read back as sent.
  ASSERT_EQ(s.Post("/v1/company/register/phone-code", {{"contact_phone", "5559998877"}}).status, 200);
  // web_site, is_invite and invitation_code are left out, which shows that registration does not
  // require them.
  json registration{{"contact_name", "O'Brien\"; --"}, {"contact_surname", "Çağlayan % _ \\"},
                    {"contact_phone", "5559998877"},    {"email", "obrien@ornek.example"},
                    {"tax_number", "1234567890"},       {"company_name", "Işık'; DROP TABLE users;--"},
                    {"password", "Guclu.Sifre1"},       {"changepassword", "Guclu.Sifre1"},
                    {"phone_code", s.LastCode("5559998877")}};
  auto registered = s.Post("/v1/company/create", registration);
  ASSERT_EQ(registered.status, 200) << registered.raw;
  EXPECT_EQ(registered.body["user"]["name"], registration["contact_name"]);
  EXPECT_EQ(registered.body["user"]["surname"], registration["contact_surname"]);
  EXPECT_EQ(registered.body["user"]["company"]["company_name"], registration["company_name"]);
  EXPECT_EQ(registered.body["user"]["company"]["contact_name"], registration["contact_name"]);
  // Texts through the query string too.
  auto exams = s.Get("/omr/v1/omr/exams/list?company_id=1&exam_name=%27%20OR%20%271%27%3D%271", token);
  // The parameter decodes to ' OR '1'='1. Pasted into the SQL it would match every exam; as a
  // plain value it matches none.
  EXPECT_EQ(exams.body["totalResults"], 0);
}

TEST(Contract, TwoHundredConcurrentRequestsAreAllAnsweredCorrectly) {
  TestServer s;
  std::string token = s.Token(DemoUser::kAdmin);
  constexpr int kClients = 200;
  // Sized before the threads start: each thread writes its own element, so no lock is needed and
  // nothing is reallocated under them.
  std::vector<HttpResult> results(kClients);
  std::vector<std::thread> threads;
  for (int i = 0; i < kClients; ++i) {
    // i is captured by value because the loop goes on changing it while the threads run.
    threads.emplace_back([&, i] {
      if (i % 2 == 0) {
        results[i] = s.Post("/v1/periods/create",
                            {{"name", "Dönem " + std::to_string(i)}, {"company_id", 1}}, token);
      } else {
        results[i] = s.Get("/v1/notifications/list?page=1&limit=2&notifications_id=1", token);
      }
    });
  }
  // The results may be read only after every join; the checks therefore stand in a second loop.
  for (auto& t : threads) t.join();
  for (int i = 0; i < kClients; ++i) {
    ASSERT_EQ(results[i].status, 200) << i << " " << results[i].raw;
    // The total is 3 although limit=2, so it counts all matches and not the rows of the page.
    if (i % 2 == 1) EXPECT_EQ(results[i].body["totalResults"], 3);
  }
  auto periods = s.Get("/v1/periods/list?company_id=1", token).body;
  // Two periods exist at the start and the even indexes add 100, so 102 are expected; a lost or
  // doubled write changes the count.
  EXPECT_EQ(periods.size(), 2u + kClients / 2);
}

// Decoding comes after splitting: a%26b stays one value, a&b. A plus becomes a space, repeated
// keys are all kept, and a key without "=" gets an empty value. An escape cut short, such as %2,
// fails the whole query.
TEST(HttpUtil, QueryDecoding) {
  std::multimap<std::string, std::string> q;
  ASSERT_TRUE(ParseQuery("search=Ali+Veli&ids[]=1&ids[]=2&t=x:y,z&q=a%26b&e=&f", &q));
  EXPECT_EQ(q.find("search")->second, "Ali Veli");
  EXPECT_EQ(q.count("ids[]"), 2u);
  EXPECT_EQ(q.find("t")->second, "x:y,z");
  EXPECT_EQ(q.find("q")->second, "a&b");
  EXPECT_EQ(q.find("e")->second, "");
  EXPECT_EQ(q.find("f")->second, "");
  EXPECT_FALSE(ParseQuery("a=%2", &q));
  EXPECT_EQ(PercentDecode("%C5%9Fah", false), "şah");
  // With false as the second argument a plus stays a plus.
  EXPECT_EQ(PercentDecode("a+b", false), "a+b");
}

}  // namespace
}  // namespace tarvona::testing

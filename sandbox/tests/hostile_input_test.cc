// Requests an attacker would send: each gets its refusal, and the server
// still answers afterwards.
#include <gtest/gtest.h>

#include "json_parse.h"
#include "test_server.h"
#include "text.h"

namespace tarvona::testing {
namespace {

// Gives `depth` opening brackets and as many closing ones, so the text is twice `depth` bytes
// long: Nested(200000) is 400 000 bytes. From depth 1 up it is well-formed JSON; Nested(0) is an
// empty string, which is not.
std::string Nested(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// A registration that passes the form checks, with both password fields equal. The tests change
// one field of it, so a refusal can be laid to that field. The phone code is one the server
// refuses, and WebSiteShapeKeepsItsRule needs that: it takes the phone-code message as the sign
// that the web site passed.
json ValidRegistration() {
  return {{"contact_name", "Fatma"},       {"contact_surname", "Karaağaç"},
          {"contact_phone", "5551234567"}, {"email", "fatma@ornek-kurs.example"},
          {"tax_number", "1234567890"},    {"company_name", "Örnek Kurs Merkezi"},
          {"password", "Guclu.Sifre1"},    {"changepassword", "Guclu.Sifre1"},
          {"phone_code", "000000"}};
}

TEST(HostileInput, EachIsRefusedAndTheServerKeepsAnswering) {
  TestServer s;
  std::string token = s.Token(DemoUser::kAdmin);
  json long_site = ValidRegistration();
  // 50 001 letters and ".com" make 50 005 bytes in the outline of a domain name. The expected
  // answer is the web-site rule's own message, not a refusal of the body's size.
  long_site["web_site"] = std::string(50001, 'a') + ".com";
  std::map<std::string, std::string> signed_in{{"Authorization", "Bearer " + token}};
  // These headers carry no Authorization, so the cases that use them run without a session and
  // turn on the content type.
  auto with_type = [](const std::string& type) { return std::map<std::string, std::string>{{"Content-Type", type}}; };

  struct Case {
    const char* what;
    // Three strings in a row: a table row with target and body swapped would still compile, so
    // keep the order method, target, body.
    std::string method, target, body;
    std::map<std::string, std::string> headers;
    int status;
    std::string message;
  } cases[] = {
      {"arrays nested 200 000 deep in a field", "POST", "/v1/periods/create",
       R"({"company_id":1,"name":)" + Nested(200000) + "}", signed_in, 400,
       "İstek gövdesi çok derin iç içe yapılar içeriyor."},
      {"the same 400 KB without a session is not read", "POST", "/v1/auth/login",
       R"({"email":"a@b.co","password":)" + Nested(200000) + "}", {}, 401, "Bu işlem için giriş yapmalısınız."},
      {"a large body with a made-up token is not read", "POST", "/v1/upload", std::string(100 * 1024, 'x'),
       {{"Authorization", "Bearer uydurma"}, {"Content-Type", "multipart/form-data; boundary=b"}}, 401,
       "Oturumunuzun süresi doldu. Lütfen yeniden giriş yapın."},
      {"objects nested past the limit", "POST", "/v1/auth/login",
       [] {
         std::string body;
         // `<=` opens one object more than the limit: with a limit of 3 it runs for 0, 1, 2 and 3
         // and nests four deep, matched by the kMaxJsonDepth + 1 closing braces. The next case
         // nests one object and kMaxJsonDepth - 1 arrays, exactly the limit; getting the password
         // rule's message shows that it was parsed.
         for (int i = 0; i <= kMaxJsonDepth; ++i) body += R"({"a":)";
         return body + "1" + std::string(kMaxJsonDepth + 1, '}');
       }(),
       {}, 400, "İstek gövdesi çok derin iç içe yapılar içeriyor."},
      {"nesting at the limit is read", "POST", "/v1/auth/login",
       R"({"email":"a@b.co","password":)" + Nested(kMaxJsonDepth - 1) + "}", {}, 400, "Şifre zorunludur"},
      {"a 50 000-character web site", "POST", "/v1/company/create", long_site.dump(), {}, 403,
       "Lütfen geçerli bir web sitesi belirtin."},
      {"a 50 000-character e-mail", "POST", "/v1/auth/forgot-password",
       json{{"email", std::string(50000, 'a') + "@b.co"}}.dump(), {}, 400, "Geçersiz email adresi girdiniz"},
      {"invalid UTF-8 in a body text", "POST", "/v1/auth/forgot-password",
       "{\"email\":\"a\xC3(@b.co\"}", {}, 400, "İstek gövdesi geçerli UTF-8 metni değil."},
      {"an overlong form in a body text", "POST", "/v1/auth/forgot-password",
       "{\"email\":\"a\xC0\xAF@b.co\"}", {}, 400, "İstek gövdesi geçerli UTF-8 metni değil."},
      {"invalid UTF-8 in the query", "GET", "/v1/search/global?company_id=1&q=%FF%FE", "", signed_in, 400,
       "Sorgu parametreleri geçerli UTF-8 metni değil."},
      {"a surrogate in the path", "GET", "/v1/%ED%A0%80", "", {}, 400, "İstek adresi çözümlenemedi."},
      {"JSON sent as text/plain", "POST", "/v1/auth/login", R"({"email":"a@b.co","password":"x"})",
       with_type("text/plain"), 415, "İstek gövdesi application/json biçiminde gönderilmelidir."},
      {"a form post", "POST", "/v1/auth/login", "email=a%40b.co&password=x",
       with_type("application/x-www-form-urlencoded"), 415,
       "İstek gövdesi application/json biçiminde gönderilmelidir."},
      {"JSON with a charset parameter is read", "POST", "/v1/auth/login",
       R"({"email":"yok@b.co","password":"x"})", with_type("Application/JSON; charset=utf-8"), 401,
       "Email adresi veya şifre hatalı."},
      {"an id past int64", "POST", "/v1/periods/create",
       R"({"company_id":18446744073709551615,"name":"x"})", signed_in, 400, "Kurum bilgisi eksik (company_id)."},
      {"a non-finite-looking id", "POST", "/v1/periods/create", R"({"company_id":1e300,"name":"x"})",
       signed_in, 400, "Kurum bilgisi eksik (company_id)."},
      {"a fractional id", "POST", "/v1/periods/create", R"({"company_id":1.5,"name":"x"})", signed_in, 400,
       "Kurum bilgisi eksik (company_id)."},
      {"an id of 20 digits in the query", "GET", "/v1/periods/list?company_id=99999999999999999999", "",
       signed_in, 400, "Kurum bilgisi eksik (company_id)."},
      {"a 40 KB header", "GET", "/v1/release-notes/list", "", {{"X-Pad", std::string(40 * 1024, 'x')}}, 431,
       "İstek başlıkları çok büyük."},
      {"a 10 KB address", "GET", "/v1/release-notes/list?q=" + std::string(10 * 1024, 'x'), "", {}, 414,
       "İstek adresi çok uzun."},
  };
  for (const auto& c : cases) {
    auto res = HttpCall(s.port(), c.method, c.target, c.body, c.headers);
    EXPECT_EQ(res.status, c.status) << c.what;
    EXPECT_EQ(res.body["message"], c.message) << c.what;
    // ASSERT ends the test here, since once the server stops answering the later cases would fail
    // for that same reason. The label names the request sent just before.
    ASSERT_EQ(s.Get("/v1/release-notes/list", token).status, 200) << "after " << c.what;
  }
}

TEST(HostileInput, WebSiteShapeKeepsItsRule) {
  TestServer s(false);
  struct Case {
    const char* field;
    std::string value;
    bool accepted;
  } cases[] = {
      {"web_site", "ornek.com", true},
      {"web_site", "HTTPS://Ornek-Kurs.COM.tr:8080/yol?x=1", true},
      {"web_site", "http://a.com/", true},
      {"web_site", "ornek", false},
      {"web_site", "-a.com", false},
      {"web_site", "a-.com", false},
      {"web_site", "a..com", false},
      {"web_site", "a.c", false},
      {"web_site", "a.c0m", false},
      {"web_site", "ftp://a.com", false},
      {"web_site", "a.com:80x", false},
      {"web_site", "a.com/ yol", false},
  };
  for (const auto& c : cases) {
    json body = ValidRegistration();
    body[c.field] = c.value;
    // The conversion to std::string throws if the answer has no text message. Accepted sites are
    // refused as well, for their phone code, so the message tells the two outcomes apart and the
    // status is not compared.
    std::string message = s.Post("/v1/company/create", body).body["message"];
    // An accepted shape gets as far as the phone code, checked last.
    EXPECT_EQ(message.find("Doğrulama kodu") != std::string::npos, c.accepted) << c.value << ": " << message;
  }
}

// Decoded loosely, C0 AF and E0 80 AF would both come to 2F, the slash; ED A0 80 to D800, a
// surrogate; and F4 90 80 80 to 110000, one past the last code point. Strict decoding has to
// refuse them.
TEST(Utf8, StrictDecoding) {
  struct Case {
    std::string text;
    bool valid;
  } cases[] = {
      {"", true},
      {"Kadıköy Şubesi", true},
      {"\xF0\x9F\x93\x9A", true},  // U+1F4DA, four bytes
      {"\xC3", false},             // cut short
      {"\xC3(", false},            // continuation missing
      {"\x80", false},             // stray continuation
      {"\xC0\xAF", false},         // overlong "/"
      {"\xE0\x80\xAF", false},     // overlong in three bytes
      {"\xED\xA0\x80", false},     // surrogate
      {"\xF4\x90\x80\x80", false},  // past U+10FFFF
      {"\xF5\x80\x80\x80", false},
  };
  // PrintToString quotes and escapes the bytes, so a failing row stays legible where its text is
  // not valid UTF-8.
  for (const auto& c : cases) EXPECT_EQ(IsValidUtf8(c.text), c.valid) << ::testing::PrintToString(c.text);
}

}  // namespace
}  // namespace tarvona::testing

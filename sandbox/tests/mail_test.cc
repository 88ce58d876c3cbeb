// The mail store's MIME reading and search criteria, and the inbox endpoints over it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "api.h"
#include "mime.h"
#include "test_server.h"

namespace tarvona::testing {
namespace {

TEST(Mime, ReadsHeadersAndBodiesInEveryEncoding) {
  // For `html` and `text`, nullopt means the mail has no such part, which is not the same as an
  // empty one.
  struct Case {
    const char* name;
    std::string raw;
    std::string subject, from;
    std::optional<std::string> html, text;
    size_t attachments;
  } cases[] = {
      {"plain UTF-8", "From: Ali <ali@x.example>\r\nSubject: Merhaba\r\n\r\nÇay saati", "Merhaba", "Ali <ali@x.example>",
       std::nullopt, "Çay saati", 0},
      {"Latin-5 quoted-printable, encoded words",
       "From: =?ISO-8859-9?Q?=DEule?= <s@x.example>\r\nSubject: =?ISO-8859-9?Q?=DEubat_?=\r\n =?UTF-8?B?dGFrc2l0aQ==?=\r\n"
       "Content-Type: text/plain; charset=ISO-8859-9\r\nContent-Transfer-Encoding: quoted-printable\r\n\r\nyat=FDr=\r\nd=FDm",
       "Şubat taksiti", "Şule <s@x.example>", std::nullopt, "yatırdım", 0},
      {"alternative with base64 HTML",
       "Subject: Servis\r\nContent-Type: multipart/alternative; boundary=\"b\"\r\n\r\n--b\r\nContent-Type: text/plain\r\n\r\n"
       "düz\r\n--b\r\nContent-Type: text/html; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\nPGI+a2FsxLFuPC9iPg==\r\n--b--\r\n",
       "Servis", "", "<b>kalın</b>", "düz\r", 0},
      {"mixed with an attachment",
       "Subject: Rapor\r\nContent-Type: multipart/mixed; boundary=ek\r\n\r\n--ek\r\nContent-Type: text/html\r\n\r\n<p>ek</p>\r\n"
       "--ek\r\nContent-Type: application/pdf\r\nContent-Disposition: attachment; filename=\"r.pdf\"\r\n"
       "Content-Transfer-Encoding: base64\r\n\r\nJVBERi0=\r\n--ek--\r\n",
       "Rapor", "", "<p>ek</p>\r", std::nullopt, 1},
      {"folded header, no type", "Subject: uzun\r\n konu\n\nmetin", "uzun konu", "", std::nullopt, "metin", 0},
  };
  for (const auto& c : cases) {
    // In ISO-8859-9, =DE is "Ş" and =FD is "ı". An underscore in an encoded word is a space, the
    // break between two encoded words vanishes, and "=" at a line end joins the lines. Parts of a
    // multipart mail keep the CR before the delimiter, hence "düz\r".
    ParsedMail mail = ParseMail(c.raw);
    EXPECT_EQ(mail.subject, c.subject) << c.name;
    EXPECT_EQ(mail.from, c.from) << c.name;
    EXPECT_EQ(mail.html, c.html) << c.name;
    EXPECT_EQ(mail.text, c.text) << c.name;
    EXPECT_EQ(mail.attachments.size(), c.attachments) << c.name;
  }
  // A round trip: a subject outside ASCII has to survive being written by BuildMail and read back
  // by ParseMail.
  EXPECT_EQ(ParseMail(BuildMail({"a@x.example", "b@y.example", "", "Öğrenci kaydı", "satır\nsatır", "d"})).subject, "Öğrenci kaydı");
  // Escaping has to come before the line breaks are turned into tags, or the added <br/> would be
  // escaped as well.
  EXPECT_EQ(TextAsHtml("<b>\nx"), "<p>&lt;b&gt;<br/>x</p>");
}

// The panel's session against the demo: the administrator's account and a helper for the list.
struct Inbox {
  // The members below are initialised in this order and each uses earlier ones: the token needs
  // the server, and the account needs both the token and the user id. Reordering them breaks the
  // setup.
  TestServer s;
  std::string token = s.Token(DemoUser::kAdmin);
  int64_t user = s.SignIn(DemoUser::kAdmin, DemoPassword(DemoUser::kAdmin))["user"]["id"];
  json account = s.Get("/v1/email/email-accounts?company_id=1&user_id=" + std::to_string(user), token).body[0];

  HttpResult List(const std::string& box, const std::string& criteria, int limit = 50) {
    // The account, box and criteria hold JSON, spaces or Turkish letters, so they are
    // percent-encoded before they go into the query.
    return s.Get("/v1/email/inbox-list?company_id=1&user_id=" + std::to_string(user) + "&page=1&limit=" + std::to_string(limit) +
                     "&account_id=" + account["id"].dump() + "&account=" + Encode(account.dump()) + "&box=" + Encode(box) +
                     "&search_criteria=" + Encode(criteria),
                 token);
  }
  HttpResult Post(const std::string& path, json body) {
    // `body` is a copy, so the caller's object stays as it was. These three fields overwrite any
    // the caller set.
    body["company_id"] = 1;
    body["user_id"] = user;
    body["account_id"] = account["id"];
    return s.Post(path, body, token);
  }
  static std::string Encode(const std::string& text) {
    std::string out;
    // The bytes are read as unsigned because std::isalnum must not get a negative value, which a
    // UTF-8 byte would be in a signed char. "ö" is C3 B6 and comes out as %C3%B6.
    for (unsigned char c : text) {
      if (std::isalnum(c) || c == '-' || c == '_' || c == '.') out += static_cast<char>(c);
      else {
        // Room for "%", two hex digits and the closing null.
        char hex[4];
        std::snprintf(hex, sizeof hex, "%%%02X", c);
        out += hex;
      }
    }
    return out;
  }
};

TEST(MailInbox, CriteriaSelectAsTheServerWould) {
  Inbox in;
  ASSERT_EQ(in.account["user_email"], "yonetici@bilgeposta.example") << in.account;
  EXPECT_EQ(in.account.count("password"), 0u);
  struct Case {
    const char* criteria;
    int status;
    int total;
  } cases[] = {
      {R"(["ALL"])", 200, 10},
      {R"(["FLAGGED"])", 200, 2},
      {R"(["UNSEEN"])", 200, 8},
      {R"(["ALL",["OR",["HEADER","FROM","kötü"],["HEADER","SUBJECT","kötü"]]])", 200, 5},
      {R"(["FLAGGED",["OR",["HEADER","FROM","SERVİS"],["HEADER","SUBJECT","servis"]]])", 200, 1},
      {R"(["ALL",["OR",["HEADER","FROM","%"],["HEADER","SUBJECT","%"]]])", 200, 0},
      {R"(["DROP TABLE"])", 400, 0},
      {R"(["HEADER","FROM"])", 400, 0},
      {R"({"ALL":1})", 400, 0},
      {R"([[[[[[[[[["ALL"]]]]]]]]]])", 400, 0},
      {"not json", 400, 0},
  };
  // "%" must be taken literally: as a wildcard it would match the whole inbox instead of nothing.
  // An unknown word, a HEADER without its value, an object, ten nested arrays and text that is not
  // JSON must each end in a 400.
  for (const auto& c : cases) {
    auto res = in.List("INBOX", c.criteria);
    EXPECT_EQ(res.status, c.status) << c.criteria << " " << res.raw.substr(0, 200);
    if (c.status == 200) EXPECT_EQ(res.body["totalResults"], c.total) << c.criteria;
  }
  auto folders = in.List("inbox", R"(["ALL"])").body["boxesArray"];
  std::vector<std::string> paths;
  for (const auto& f : folders) paths.push_back(f["path"]);
  EXPECT_NE(std::find(paths.begin(), paths.end(), "Arşiv/Veli Yazışmaları 2025"), paths.end());
  EXPECT_EQ(in.List("Gönderilmiş Öğeler", R"(["ALL"])").body["totalResults"], 1);
  // An unknown folder is an error and not an empty list.
  EXPECT_EQ(in.List("Yok", R"(["ALL"])").status, 404);
}

TEST(MailInbox, PositionsAreTheServersNowAndShiftWithNewMail) {
  Inbox in;
  // `index` is the position in the list, counted from 1 with the newest mail first. `uid` belongs
  // to the mail and stays with it.
  auto first = in.List("INBOX", R"(["ALL"])").body["results"][0];
  EXPECT_EQ(first["index"], 1);
  ASSERT_EQ(in.s.Post("/v1/sandbox/mail/deliver", {{"company_id", 1}, {"to", "yonetici@bilgeposta.example"}, {"subject", "Yeni"}, {"text", "x"}}, in.token).status, 200);
  auto rows = in.List("INBOX", R"(["ALL"])").body["results"];
  EXPECT_EQ(rows[0]["subject"], "Yeni");
  // The delivery pushes the former first row from position 1 to 2, while its uid stays the same.
  EXPECT_EQ(rows[1]["uid"], first["uid"]);
  EXPECT_EQ(rows[1]["index"], 2);

  // Read, unread and delete reach the rows at those positions now.
  ASSERT_EQ(in.Post("/v1/email/mark-read", {{"uids", {1}}, {"box", "INBOX"}}).status, 200);
  EXPECT_EQ(in.List("INBOX", R"(["ALL"])").body["results"][0]["flag"], json({"Seen"}));
  ASSERT_EQ(in.Post("/v1/email/mark-unread", {{"uids", {1}}, {"box", "INBOX"}}).status, 200);
  EXPECT_EQ(in.List("INBOX", R"(["ALL"])").body["results"][0]["flag"], json::array());
  // Despite the field's name, `uids` carries positions. Both are meant as they stood when the
  // request came in: deleting 1 first and then looking up 2 afresh would remove the third row
  // instead of the second.
  ASSERT_EQ(in.Post("/v1/email/delete", {{"uids", {1, 2}}, {"box", "INBOX"}}).status, 200);
  auto after = in.List("INBOX", R"(["ALL"])").body;
  // Ten demo mails and one delivered, less the two deleted, leave 9.
  EXPECT_EQ(after["totalResults"], 9);
  EXPECT_EQ(after["results"][0]["uid"], rows[2]["uid"]);
}

TEST(MailInbox, MessagesAreReadIntoTheClientsFields) {
  Inbox in;
  auto rows = in.List("INBOX", R"(["ALL"])").body["results"];
  // Looks a mail up by subject, so the test does not depend on its place in the list. 0 means that
  // no row matched.
  auto find = [&](const std::string& subject) {
    for (const auto& row : rows) {
      if (row["subject"] == subject) return row["uid"].get<int64_t>();
    }
    return int64_t{0};
  };
  // Unlike the mark and delete calls, details takes the mail's uid and not its position.
  auto detail = [&](int64_t uid) {
    return in.s.Get("/v1/email/details?company_id=1&user_id=" + std::to_string(in.user) + "&box=INBOX&account_id=" +
                        in.account["id"].dump() + "&email_id=" + std::to_string(uid),
                    in.token);
  };
  auto text_only = detail(find("Şubat taksiti"));
  ASSERT_EQ(text_only.status, 200) << text_only.raw;
  // A mail without an HTML part answers with a literal false here, and its text comes in
  // `textAsHtml` instead.
  EXPECT_EQ(text_only.body["html"], false);
  EXPECT_EQ(text_only.body["textAsHtml"], "<p>Şubat taksitini bu hafta yatıracağım.</p>");
  EXPECT_EQ(text_only.body["from"]["html"], "<span>Şule Doğan</span> &lt;<a href=\"mailto:sule.dogan@veli.example\">sule.dogan@veli.example</a>&gt;");
  auto report = detail(find("Aralık raporu"));
  EXPECT_EQ(report.body["html"], "<p>Rapor ektedir.</p>\r");
  EXPECT_EQ(report.body["attachments"][0]["filename"], "rapor.pdf");
  // Reading marks the mail seen.
  EXPECT_EQ(in.List("INBOX", R"(["UNSEEN"])").body["totalResults"], 7);
  EXPECT_EQ(detail(99999).status, 404);
}

TEST(MailAccounts, ConnectChecksTheServerAndKeepsThePasswordSealed) {
  TestServer s;
  std::string token = s.Token(DemoUser::kTeacher);
  int64_t user = s.SignIn(DemoUser::kTeacher, DemoPassword(DemoUser::kTeacher))["user"]["id"];
  std::string who = "company_id=1&user_id=" + std::to_string(user);
  EXPECT_EQ(s.Get("/v1/email/email-accounts?" + who, token).body, json::array());
  // This body starts with a wrong password. The cases below change copies of it, and the correct
  // password goes in only after them.
  json body{{"user", "ogretmen@bilgeposta.example"}, {"password", "Yanlis.Sifre1"}, {"host", "imap.bilgeposta.example"},
            {"port", "993"}, {"tls", true}, {"rejectUnauthorized", true}, {"type", "gmail"}, {"company_id", 1}};
  struct Case {
    const char* field;
    json value;
    int status;
    const char* message;
  } cases[] = {
      {"password", "Yanlis.Sifre1", 422, "Posta kutusu adresi veya şifresi hatalı."},
      {"port", "143", 422, "Posta sunucusuna bağlanılamadı."},
      {"host", "imap.baska.example", 422, "Posta sunucusuna bağlanılamadı."},
      {"port", "x", 400, "Lütfen port numarasını belirtin."},
      {"user", "ogretmen", 400, "Lütfen geçerli bir email adresi belirtin."},
  };
  for (const auto& c : cases) {
    json sent = body;
    sent[c.field] = c.value;
    // The other cases need the right password, or a refusal could come from the password instead
    // of the field under test.
    if (std::string(c.field) != "password") sent["password"] = "Posta.Ogretmen1";
    auto res = s.Post("/v1/email/connect", sent, token);
    EXPECT_EQ(res.status, c.status) << c.field;
    EXPECT_EQ(res.body["message"], c.message) << c.field;
  }
  body["password"] = "Posta.Ogretmen1";
  // The port arrives as text, and blanks around it must not matter: this connect has to succeed.
  body["port"] = " 993 ";
  ASSERT_EQ(s.Post("/v1/email/connect", body, token).status, 200);
  json accounts = s.Get("/v1/email/email-accounts?" + who, token).body;
  ASSERT_EQ(accounts.size(), 1u);
  EXPECT_EQ(accounts[0].count("password"), 0u);
  // Connecting the same mailbox a second time is a conflict and must not create a second account.
  EXPECT_EQ(s.Post("/v1/email/connect", body, token).status, 409);

  // Nowhere in the data folder is the password in the clear.
  for (const auto& file : std::filesystem::recursive_directory_iterator(s.data_dir())) {
    if (!file.is_regular_file()) continue;
    // Read as raw bytes, so the search also covers files that are not text.
    std::ifstream in(file.path(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.find("Posta.Ogretmen1"), std::string::npos) << file.path();
  }

  // Another user's account is refused, as is another user's name.
  std::string admin = s.Token(DemoUser::kAdmin);
  // Being an administrator does not help here: the list is open only to the user it belongs to.
  EXPECT_EQ(s.Get("/v1/email/email-accounts?company_id=1&user_id=" + std::to_string(user), admin).status, 403);
  json update = body;
  update["id"] = accounts[0]["id"];
  EXPECT_EQ(s.Post("/v1/email/update", update, admin).status, 403);

  // A changed mailbox password or a host down fails the list, until the account is updated.
  json acc = accounts[0];
  // The criteria in this address are ["ALL"], already encoded. Encode is static, so it can be used
  // without building an Inbox and with it a second server.
  auto list = [&] {
    return s.Get("/v1/email/inbox-list?" + who + "&page=1&limit=10&box=INBOX&search_criteria=%5B%22ALL%22%5D&account_id=" +
                     acc["id"].dump() + "&account=" + Inbox::Encode(acc.dump()),
                 token);
  };
  EXPECT_EQ(list().status, 200);
  // This changes the password on the mail server's side only. The stored account still has the old
  // one, so the list fails with 422 until the update below.
  ASSERT_EQ(s.Post("/v1/sandbox/mail/password", {{"company_id", 1}, {"address", "ogretmen@bilgeposta.example"}, {"password", "Yeni.Posta1"}}, token).status, 200);
  EXPECT_EQ(list().status, 422);
  update["password"] = "Yeni.Posta1";
  ASSERT_EQ(s.Post("/v1/email/update", update, token).status, 200);
  EXPECT_EQ(list().status, 200);
  ASSERT_EQ(s.Post("/v1/sandbox/mail/host", {{"company_id", 1}, {"host", "imap.bilgeposta.example"}, {"down", true}}, token).status, 200);
  // A host that is down gives 502, which keeps it apart from the 422 for a wrong password.
  EXPECT_EQ(list().status, 502);
  EXPECT_EQ(list().body["message"], "Posta sunucusuna şu anda ulaşılamıyor.");
}

TEST(MailSend, OneRecipientCopiesAndNoHeaderInjection) {
  Inbox in;
  json mail{{"to", "ogretmen@bilgeposta.example"}, {"cc", "muhasebe@bilgeposta.example, veli@ornek.example"},
            {"subject", "Toplantı"}, {"body", "Yarın 10:00"}};
  // A line break inside a header value would start a new header, here a hidden Bcc recipient. All
  // three fields that end up in headers are tried.
  for (const char* field : {"to", "cc", "subject"}) {
    json bad = mail;
    bad[field] = bad[field].get<std::string>() + "\r\nBcc: gizli@saldiri.example";
    auto refused = in.Post("/v1/email/send", bad);
    EXPECT_EQ(refused.status, 400) << field;
  }
  // `to` takes one address, while `cc` in the mail above holds a comma-separated list that is
  // accepted.
  json two = mail;
  two["to"] = "a@x.example, b@y.example";
  EXPECT_EQ(in.Post("/v1/email/send", two).status, 400);
  ASSERT_EQ(in.Post("/v1/email/send", mail).status, 200);
  // The demo starts with one sent mail, so 2 shows that this mail was filed and that the four
  // refused ones left nothing behind.
  EXPECT_EQ(in.List("Gönderilmiş Öğeler", R"(["ALL"])").body["totalResults"], 2);
  std::ifstream outbox(in.s.data_dir() + "/outbox.jsonl");
  std::string lines((std::istreambuf_iterator<char>(outbox)), std::istreambuf_iterator<char>());
  EXPECT_NE(lines.find("\"purpose\":\"mail\""), std::string::npos);
  EXPECT_NE(lines.find("veli@ornek.example"), std::string::npos);
}

}  // namespace
}  // namespace tarvona::testing

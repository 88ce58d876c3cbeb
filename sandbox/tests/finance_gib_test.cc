// E-Arşiv over the portal stand-in: the arithmetic to the kuruş, the company's
// login sealed at rest, drafts refused as the portal refuses them, SMS-code
// signing, deleting and cancelling, the documents, the payment's draft in the
// payment's transaction, a student's invoices, scoping and the outage switch.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "finance_fixture.h"
#include "modules/gib_amounts.h"

namespace tarvona::testing {
namespace {

// Checks the invoice arithmetic directly, then drives the e-Arşiv endpoints over HTTP through the
// Gib fixture. Nearly all request bodies start from Login, which carries the portal credentials;
// Draft adds a valid invoice, NewDraft posts it, and Invoices and Row read its state back. Signing
// has a fixed order: create the drafts, call SendCode for an operation id, read the code with
// LastCode, then pass both to Sign. Connect saves the login for the company, which a payment with
// an invoice needs first. Tests that use Gib each build their own, with their own server.
constexpr const char* kUser = "33330001";
constexpr const char* kPassword = "Portal.Kadikoy1";
// The number the signing codes go to until the company profile's phone is changed; LastCode looks
// them up by it.
constexpr const char* kPortalPhone = "5320000001";

TEST(GibAmounts, LinesAndTotalsRoundHalfUpFromTheDecimalDigits) {
  // Unit and quantity are json because both numbers and strings must be read. The expected results
  // are whole kuruş, and each step rounds before the next: 2.675 becomes 268, twice that is 536,
  // and 20 % of it is 107.2, so 107.
  struct Case {
    json unit, quantity;
    int64_t rate, unit_kurus, amount, vat;
  };
  const Case cases[] = {
      {33.335, 3, 20, 3334, 10002, 2000},  // 33.335 is 33.334999… as a double: read from its digits
      {0.125, 1, 10, 13, 13, 1},
      {1.005, 1, 0, 101, 101, 0},
      {2.675, 2, 20, 268, 536, 107},       // 107.2
      {33.33, 1.5, 10, 3333, 5000, 500},   // 49.995 → 50.00
      {"19.99", "0.5", 1, 1999, 1000, 10},  // 9.995 → 10.00; 0.1 → 0.10
      {0.05, 1, 10, 5, 5, 1},               // 0.005 VAT: an exact half kuruş rounds up
  };
  for (const Case& c : cases) {
    // The price is scaled to hundredths and the quantity to millionths, so 33.33 × 1.5 is 3333 ×
    // 1500000 / 1000000 = 4999.5, rounded up to 5000. The results are dereferenced unchecked, so a
    // new case must use values that ScaledDecimal accepts.
    InvoiceLine line{*ScaledDecimal(c.unit, 2), *ScaledDecimal(c.quantity, 6), c.rate, 0, 0};
    PriceLine(line);
    EXPECT_EQ(line.unit_kurus, c.unit_kurus) << c.unit;
    EXPECT_EQ(line.amount_kurus, c.amount) << c.unit;
    EXPECT_EQ(line.vat_kurus, c.vat) << c.unit;
  }
  // The total adds the VAT already rounded on each line. 10 % of 13 is 1.3, so 1 per line and 2
  // together; taking 10 % of the sum 26 would give 2.6 and round to 3.
  InvoiceLine a{13, kQuantityScale, 10, 0, 0};
  PriceLine(a);
  EXPECT_EQ(Total({a, a}).vat_kurus, 2);
  // A decimal comma, an exponent far out of range, a boolean and an empty string yield no value
  // instead of a zero or a guess.
  for (json bad : {json("12,5"), json("1e400"), json(true), json("")}) EXPECT_FALSE(ScaledDecimal(bad, 2)) << bad;
}

// A valid 11-digit identity (its checksum holds) and one that fails it.
constexpr const char* kIdentity = "10000000146";
// The last digit must equal the sum of the first ten modulo 10. Here that is 1 + 1 + 4 = 6, so an
// ending of 7 fails while the length stays right.
constexpr const char* kBadIdentity = "10000000147";

// The helpers merge their extra argument last, so a test can replace any top-level field of a
// valid body. The merge is shallow: passing products replaces the whole array. Most helpers check
// the status with EXPECT, so a failure is reported and the test runs on.
struct Gib : Finance {
  json Login(json extra = json::object()) {
    json body{{"username", kUser}, {"password", kPassword}, {"company_id", 1}};
    body.update(extra);
    return body;
  }
  // ASSERT needs a void function and leaves only this one on failure, not the calling test.
  void Connect() { ASSERT_EQ(s.Post("/v1/company/gib/verifyandsave", Login(), token).status, 200); }

  // One line, quantity 3 at 33.34 (33.335 rounded before sending), 20 %.
  json Draft(json extra = json::object()) {
    // The sums must agree with each other: 3 × 33.34 = 100.02, 20 % of that is 20.004 and so
    // 20.00, together 120.02. Overrides are not recalculated, so a test that changes a price or a
    // rate must supply matching totals too.
    json body = Login({{"date", "2025-12-20"}, {"time", "10:15:00"}, {"buyerFirstName", "Deniz"},
                       {"buyerLastName", "Yıldız"}, {"taxOrIdentityNumber", kIdentity}, {"fullAddress", "Moda"},
                       {"city", "İstanbul"}, {"district", "Kadıköy"}, {"country", "Türkiye"}, {"email", ""},
                       {"phoneNumber", 0}, {"note", "Kasım"}, {"base", 20}, {"invoiceType", "SATIS"},
                       {"currency", "TRY"},
                       {"products", {{{"name", "Etüt"}, {"quantity", 3}, {"unitPrice", 33.34}, {"unitType", "C62"},
                                      {"vatRate", 20}, {"totalAmount", 100.02}, {"vatAmount", 20.0},
                                      {"price", 100.02}}}},
                       {"productsTotalPrice", 100.02}, {"calculatedVAT", 20.0},
                       {"includedTaxesTotalPrice", 120.02}, {"paymentPrice", 120.02}});
    body.update(extra);
    return body;
  }
  json NewDraft(json extra = json::object()) {
    auto r = s.Post("/v1/payments/gib/draft-invoice", Draft(extra), token);
    EXPECT_EQ(r.status, 200) << r.raw;
    return r.body;
  }
  // Status "1" asks for signed invoices, "0" for drafts and "all" for both; path selects the tab.
  // The date window is fixed and takes in the 20 December of Draft. An invoice dated outside it
  // would not be found by Row either.
  json Invoices(const std::string& status = "all", const std::string& path = "invoices") {
    auto r = s.Get("/v1/payments/gib/company/" + path + "?company_id=1&username=" + kUser + "&password=" + kPassword +
                       "&startDate=01/11/2025&endDate=21/12/2025&approvalStatus=" + status,
                   token);
    EXPECT_EQ(r.status, 200) << r.raw;
    return r.body;
  }
  // Fetches the list anew on each call, so it shows the state after the latest request; null if
  // the uuid is not listed.
  json Row(const std::string& uuid) { return Find(Invoices(), "uuid", uuid); }
  // Returns the operation id that ties the later signing to this code. The code itself has to be
  // read with LastCode.
  std::string SendCode() {
    auto r = s.Post("/v1/payments/gib/draft-invoice-send-sms", Login(), token);
    EXPECT_EQ(r.status, 200) << r.raw;
    return r.body.value("operationId", "");
  }
  // The rows are an array of objects with a uuid, all signed in one request under one code.
  HttpResult Sign(const std::string& op, const std::string& code, json rows) {
    return s.Post("/v1/payments/gib/draft-invoice-approve",
                  Login({{"operationId", op}, {"sms_code", code}, {"invoicesToBeSigned", rows}}), token);
  }
  // Accepts a uuid or a document number. The default "auto" leaves the approval status open, while
  // 0 or "1" also requires the invoice to be in that state.
  HttpResult Document(const std::string& kind, const std::string& uuid, json code = "auto") {
    return s.Post("/v1/payments/gib/company/invoice-" + kind,
                  {{"username", kUser}, {"password", kPassword}, {"invoiceOrUuid", uuid}, {"approvalStatus", code}},
                  token);
  }
};

TEST(Gib, LoginCheckedSavedSealedAndForgotten) {
  Gib f;
  // Wrong credentials are the portal's refusal, not the session's: never a 401.
  auto wrong = f.s.Post("/v1/company/gib/auth", f.Login({{"password", "yanlış"}}), f.token);
  EXPECT_EQ(wrong.status, 422);
  EXPECT_EQ(wrong.body["message"], "GİB kullanıcı kodu veya şifresi hatalı.");
  // This call only checks the credentials and echoes them. The control query after it is still
  // empty, and saving takes the separate call in Connect.
  auto checked = f.s.Post("/v1/company/gib/auth", f.Login(), f.token);
  ASSERT_EQ(checked.status, 200) << checked.raw;
  EXPECT_EQ(checked.body, json({{"username", kUser}, {"password", kPassword}}));
  EXPECT_TRUE(f.s.Get("/v1/company/gib/control?company_id=1", f.token).body.empty());
  f.Connect();
  json status = f.s.Get("/v1/company/gib/control?company_id=1", f.token).body;
  EXPECT_EQ(status["result"]["data"], kUser);
  // The saved login comes back in plain form, so the sealing must be reversible and cannot be a
  // hash.
  EXPECT_EQ(f.s.Get("/v1/payments/gib/auth?company_id=1", f.token).body,
            json({{"username", kUser}, {"password", kPassword}}));
  // At rest the password is sealed: the database files never hold it.
  for (const char* file : {"/sandbox.db", "/sandbox.db-wal"}) {
    // SQLite in WAL mode writes changes to the -wal file before they reach the main database, so
    // both are searched for the plain password.
    std::ifstream in(f.s.data_dir() + file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.find(kPassword), std::string::npos) << file;
  }
  // The foreign company is tried first, while the login still exists. The second call, with the
  // same id and the right company, shows that the refusal deleted nothing.
  EXPECT_EQ(f.s.Post("/v1/company/gib/delete", {{"id", status["result"]["id"]}, {"company_id", 2}}, f.token).status, 403);
  EXPECT_EQ(f.s.Post("/v1/company/gib/delete", {{"id", status["result"]["id"]}, {"company_id", 1}}, f.token).status, 200);
  EXPECT_TRUE(f.s.Get("/v1/company/gib/control?company_id=1", f.token).body.empty());
  EXPECT_TRUE(f.s.Get("/v1/payments/gib/auth?company_id=1", f.token).body.empty());
}

TEST(Gib, DraftsRefusedAsThePortalRefusesThem) {
  Gib f;
  // Counted beforehand, so that the comparison after the loop proves that no refused draft was
  // stored.
  size_t stored = f.Invoices().size();
  struct Case {
    json change;
    const char* message;
  };
  // Each entry changes a valid draft just enough to break one rule. A ten-digit number counts as a
  // company's and therefore needs a title. The changed VAT agrees with its own totals, 100.02 +
  // 20.01 = 120.03, and is refused all the same, because the VAT is recomputed from the lines.
  const Case cases[] = {
      {{{"taxOrIdentityNumber", kBadIdentity}}, "Alıcının T.C. kimlik numarası geçersiz."},
      {{{"taxOrIdentityNumber", "123456789"}}, "Vergi numarası 10, T.C. kimlik numarası 11 haneli olmalıdır."},
      {{{"taxOrIdentityNumber", "1234567890"}}, "Kurumsal faturada alıcı ünvanı gerekli."},
      {{{"invoiceType", "HEDIYE"}}, "Fatura tipi geçersiz."},
      {{{"products", json::array()}}, "Faturada en az bir ürün/hizmet olmalıdır."},
      // The unrounded screen total instead of the recomputed one.
      {{{"paymentPrice", 120.021}}, "Fatura tutarları tutarsız."},
      {{{"calculatedVAT", 20.01}, {"includedTaxesTotalPrice", 120.03}, {"paymentPrice", 120.03}},
       "Fatura tutarları tutarsız."},
      {{{"password", "yanlış"}}, "GİB kullanıcı kodu veya şifresi hatalı."},
  };
  for (const Case& c : cases) {
    auto r = f.s.Post("/v1/payments/gib/draft-invoice", f.Draft(c.change), f.token);
    EXPECT_EQ(r.status, 422) << c.change;
    EXPECT_EQ(r.body["message"], c.message) << c.change;
  }
  EXPECT_EQ(f.Invoices().size(), stored);
  // Two drafts in a row are needed to see the numbering advance by one.
  json first = f.NewDraft(), second = f.NewDraft();
  EXPECT_EQ(first["message"], "Taslak faturanız başarıyla oluşturuldu. Faturanızı imzalamanız gerekmektedir.");
  EXPECT_EQ(first["uuid"].get<std::string>().size(), 36u);
  // Yearly numbers continue after the seeded ones.
  std::string a = first["documentNumber"], b = second["documentNumber"];
  // The first seven characters are the prefix and the year; the rest is the running number, which
  // is compared as an integer.
  EXPECT_EQ(a.substr(0, 7), "GIB2025");
  EXPECT_EQ(std::stoll(b.substr(7)), std::stoll(a.substr(7)) + 1);
  // The list joins first and last name and turns the date sent as 2025-12-20 into 20-12-2025.
  json row = f.Row(first["uuid"]);
  EXPECT_EQ(row["approvalStatus"], "Onaylanmadı");
  EXPECT_EQ(row["titleOrFullName"], "Deniz Yıldız");
  EXPECT_EQ(row["documentDate"], "20-12-2025");
  // The other filters and the other tab.
  EXPECT_TRUE(Find(f.Invoices("1"), "uuid", first["uuid"]).is_null());
  // A new draft must be missing under "1" and present under "0", so the filter is checked from
  // both sides.
  EXPECT_FALSE(Find(f.Invoices("0"), "uuid", first["uuid"]).is_null());
  json received = f.Invoices("all", "listing-invoices");
  ASSERT_FALSE(received.empty());
  EXPECT_TRUE(received[0].contains("buyerTitleOrFullName"));
}

TEST(Gib, SigningWithTheOutboxCodeIsAllOrNone) {
  Gib f;
  json one = f.NewDraft(), two = f.NewDraft();
  std::string signed_uuid;
  // Any signed invoice from the demo data will do; the loop keeps the last one.
  for (const json& row : f.Invoices("1")) signed_uuid = row["uuid"];
  ASSERT_FALSE(signed_uuid.empty());

  std::string op = f.SendCode();
  std::string code = f.s.LastCode(kPortalPhone);
  ASSERT_EQ(code.size(), 6u);
  // The code is not known in advance, so the wrong one is chosen to differ from it for certain.
  std::string wrong = code == "000000" ? "111111" : "000000";
  // A signed invoice among the drafts: nothing is signed.
  auto mixed = f.Sign(op, code, {{{"uuid", one["uuid"]}}, {{"uuid", signed_uuid}}});
  EXPECT_EQ(mixed.status, 422);
  EXPECT_EQ(f.Row(one["uuid"])["approvalStatus"], "Onaylanmadı");
  auto refused = f.Sign(op, wrong, {{{"uuid", one["uuid"]}}});
  EXPECT_EQ(refused.status, 422);
  EXPECT_EQ(refused.body["message"], "SMS kodu hatalı.");
  // The same code still works after the refused mix and one wrong try, so neither has used it up.
  // Only this success spends it.
  auto ok = f.Sign(op, code, {{{"uuid", one["uuid"]}}, {{"uuid", two["uuid"]}}});
  ASSERT_EQ(ok.status, 200) << ok.raw;
  EXPECT_EQ(ok.body["message"], "Fatura başarıyla imzalandı.");
  EXPECT_EQ(f.Row(one["uuid"])["approvalStatus"], "Onaylandı");
  EXPECT_EQ(f.Row(two["uuid"])["approvalStatus"], "Onaylandı");
  EXPECT_EQ(f.Sign(op, code, {{{"uuid", one["uuid"]}}}).status, 422);  // spent

  // Three wrong tries spend a code; so do ten minutes.
  json three = f.NewDraft();
  std::string op2 = f.SendCode(), code2 = f.s.LastCode(kPortalPhone);
  // After three wrong tries even the right code is refused, with a message that asks for a new
  // one.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(f.Sign(op2, code2 == "000000" ? "111111" : "000000", {{{"uuid", three["uuid"]}}}).status, 422);
  EXPECT_EQ(f.Sign(op2, code2, {{{"uuid", three["uuid"]}}}).body["message"],
            "SMS kodunun süresi doldu veya deneme hakkı bitti. Lütfen yeniden kod isteyin.");
  std::string op3 = f.SendCode(), code3 = f.s.LastCode(kPortalPhone);
  // One millisecond past the ten minutes, 600001 in all, puts the right code just beyond its
  // limit.
  f.s.env().Advance(10 * 60 * 1000 + 1);
  EXPECT_EQ(f.Sign(op3, code3, {{{"uuid", three["uuid"]}}}).status, 422);
  EXPECT_EQ(f.Row(three["uuid"])["approvalStatus"], "Onaylanmadı");
}

TEST(Gib, DeletingADraftAndCancellingASignedInvoiceLeaveDeleted) {
  Gib f;
  json draft = f.NewDraft();
  // Relies on the demo data holding at least one signed invoice.
  std::string signed_uuid = f.Invoices("1")[0]["uuid"];
  // The uuid sits inside billing_information, while the reason stands at the top level beside the
  // login.
  auto remove = [&](const std::string& uuid, const std::string& reason) {
    return f.s.Post("/v1/payments/gib/draft-invoice-delete",
                    f.Login({{"reason_for_deletion", reason},
                             {"billing_information", {{"uuid", uuid}, {"username", kUser}, {"password", kPassword}}}}),
                    f.token);
  };
  // A reason of blanks counts as missing. The draft survives this attempt, as the next line still
  // deletes it.
  EXPECT_EQ(remove(draft["uuid"], "  ").body["message"], "Lütfen fatura silme nedenini belirtin.");
  EXPECT_EQ(remove(draft["uuid"], "Hatalı tutar").body["message"], "Taslak fatura başarıyla silindi.");
  EXPECT_EQ(remove(signed_uuid, "Mükerrer").body["message"], "Fatura başarıyla silindi.");
  // Deleting keeps the row and changes its status, so both invoices can still be listed. Deleting
  // one again is a conflict and not a second success.
  EXPECT_EQ(f.Row(draft["uuid"])["approvalStatus"], "Silinmiş");
  EXPECT_EQ(f.Row(signed_uuid)["approvalStatus"], "Silinmiş");
  EXPECT_EQ(remove(signed_uuid, "Mükerrer").status, 409);
  // The other branch's administrator cannot reach this branch's invoices.
  std::string other = f.OtherBranchToken();
  // No company is sent, so the token alone decides the branch. The draft is created with the home
  // branch's token, which stays valid there. The answer is 404, as for an invoice that does not
  // exist.
  EXPECT_EQ(f.s.Post("/v1/payments/gib/draft-invoice-delete",
                     {{"username", kUser}, {"password", kPassword}, {"reason_for_deletion", "x"},
                      {"billing_information", {{"uuid", f.NewDraft()["uuid"]}}}},
                     other)
                .status,
            404);
}

TEST(Gib, DocumentsOfAStoredInvoice) {
  Gib f;
  // A name with angle brackets, an ampersand and quotes must reach the XML as text. If it were not
  // escaped, it would break the document's structure.
  json draft = f.NewDraft({{"buyerFirstName", "<b>Ali & \"Veli\""}});
  std::string uuid = draft["uuid"];
  auto xml = f.Document("xml", uuid, 0);
  ASSERT_EQ(xml.status, 200) << xml.raw;
  EXPECT_NE(xml.raw.find("<Name>&lt;b&gt;Ali &amp; &quot;Veli&quot; Yıldız</Name>"), std::string::npos) << xml.raw;
  EXPECT_EQ(f.Document("xml", uuid, "1").status, 404);  // asked as signed, but a draft
  auto html = f.Document("html", draft["documentNumber"]);
  ASSERT_EQ(html.status, 200);
  EXPECT_NE(html.raw.find("<script>"), std::string::npos);
  EXPECT_NE(html.raw.find("120.02"), std::string::npos);
  auto zip = f.Document("zip", uuid);
  ASSERT_EQ(zip.status, 200);
  EXPECT_EQ(zip.headers["content-type"], "application/zip");
  // A ZIP archive opens with the signature of its first local file header. Entry names are stored
  // uncompressed, so they can be searched for in the raw bytes.
  EXPECT_EQ(zip.raw.substr(0, 4), std::string("PK\x03\x04", 4));
  EXPECT_NE(zip.raw.find(uuid + ".xml"), std::string::npos);
  EXPECT_NE(zip.raw.find(uuid + ".html"), std::string::npos);
  // The end-of-archive record is 22 bytes long when there is no archive comment, so its signature
  // starts exactly 22 bytes before the end.
  EXPECT_EQ(zip.raw.substr(zip.raw.size() - 22, 4), std::string("PK\x05\x06", 4));
  auto url = f.Document("download-url", uuid);
  std::string address = url.body["url"];
  EXPECT_EQ(address.rfind("http://127.0.0.1:", 0), 0u) << address;
  // The address is absolute with the server's port, so only its path is passed on. It is fetched
  // without handing over a token.
  auto served = f.s.Get(address.substr(address.find("/gib-documents/")));
  EXPECT_EQ(served.status, 200);
  EXPECT_NE(served.raw.find("GIB2025"), std::string::npos);
  EXPECT_EQ(f.Document("xml", "yok").status, 404);
}

TEST(Gib, PaymentDraftInThePaymentsTransaction) {
  Gib f;
  // Period and class are taken from the demo data's lists, so the registration refers to ids that
  // exist.
  int64_t period = f.s.Get("/v1/periods/list?company_id=1", f.token).body[0]["id"];
  json branch = f.s.Get("/v1/classesBranch/list?company_id=1", f.token).body[0];
  // Registers a student and returns the new id. Only the identity varies, which lets one student
  // pass the portal's check and the other fail it.
  auto student = [&](const char* identity) {
    json body = {{"registration_application_id", 1}, {"identity", identity}, {"name_lastname", "Ayşe Nur Kaya"},
                 {"date_of_birth", "2011-02-03"}, {"email", "ayse@ornek.test"}, {"phone", "5559876543"},
                 {"active_period", period}, {"class", branch["classes_id"]}, {"class_branch", branch["id"]},
                 {"address", "Moda, İstanbul"}, {"registration_fee", 1000}, {"payment_method", 1},
                 {"payment_installment", 1}, {"monthly_date", 1}, {"installment_maturity_range", 1},
                 {"first_installment_date", "2026-01-01"}};
    auto r = f.s.Post("/v1/registration/certain/new/create", body, f.token);
    EXPECT_EQ(r.status, 200) << r.raw;
    return r.body[0]["id"].get<int64_t>();
  };
  std::string cash = f.Cash("Merkez Kasa")["unique_id"];
  // Pays a free amount of 333.33 with no instalment selected. invoicePermission is what asks for
  // the draft along with the payment.
  auto pay = [&](int64_t id) {
    return f.s.Post("/v1/payments/create",
                    {{"payment_id", 1}, {"registration_id", id}, {"payment_method_id", 1},
                     {"transaction_date", "2025-12-20"}, {"payment_note", "Kayıt ücreti"}, {"expiration_date", ""},
                     {"cash_id", cash}, {"bank_id", nullptr}, {"differentPrice", true}, {"price", 333.33},
                     {"selectedInstallments", json::array()}, {"invoicePermission", true},
                     {"deduct_from_installment", false}},
                    f.token);
  };
  // Counts the stored payments, to show whether a refused draft also took its payment back.
  auto payments = [&](int64_t id) {
    return f.s.Get("/v1/payments/list?payment_id=1&page=1&limit=10&registration_id=" + std::to_string(id), f.token)
        .body["totalResults"];
  };
  int64_t good = student(kIdentity), bad = student(kBadIdentity);
  // Tried before Connect on purpose: without a saved login a payment with an invoice is a
  // conflict.
  EXPECT_EQ(pay(good).status, 409);  // no verified login yet
  f.Connect();
  auto refused = pay(bad);
  EXPECT_EQ(refused.status, 422);
  EXPECT_EQ(refused.body["message"], "Alıcının T.C. kimlik numarası geçersiz.");
  // The payment itself was valid; it is missing because the draft and the payment succeed or fail
  // together.
  EXPECT_EQ(payments(bad), 0);
  ASSERT_EQ(f.s.Post("/v1/sandbox/gib/outage", {{"on", true}}, f.token).status, 200);
  // The valid student is used, so only the outage can be the cause. It answers 502, in contrast to
  // the 422 of a refusal by the portal.
  auto down = pay(good);
  EXPECT_EQ(down.status, 502);
  EXPECT_EQ(down.body["message"], "GİB e-Arşiv portalına şu anda ulaşılamıyor.");
  EXPECT_EQ(payments(good), 0);
  EXPECT_EQ(f.s.Get("/v1/payments/gib/company/invoices?company_id=1&username=33330001&password=Portal.Kadikoy1"
                    "&startDate=01/11/2025&endDate=21/12/2025",
                    f.token)
                .status,
            502);
  f.s.Post("/v1/sandbox/gib/outage", {{"on", false}}, f.token);
  // The identical payment goes through once the portal is back, so the failed tries left nothing
  // in its way.
  auto ok = pay(good);
  ASSERT_EQ(ok.status, 200) << ok.raw;
  json listed = f.s.Get("/v1/payments/list?payment_id=1&page=1&limit=10&registration_id=" + std::to_string(good), f.token)
                    .body["results"][0];
  // The draft's number is stored on the payment and leads to the document and to the student's
  // invoice list.
  std::string number = listed["invoice_number"];
  // The portal's recomputation of 333.33 with 10 % VAT gives back the payment.
  json html = f.Document("html", number).raw;
  // 333.33 includes the VAT: 303.03 net plus 10 %, 30.30 when rounded, adds up to 333.33 again.
  EXPECT_NE(html.get<std::string>().find("333.33"), std::string::npos);
  json invoices = f.s.Get("/v1/payments/gib/student/invoices?company_id=1&student_id=" + std::to_string(good), f.token).body;
  ASSERT_EQ(invoices["invoices"].size(), 1u) << invoices;
  EXPECT_EQ(invoices["invoices"][0]["documentNumber"], number);
  EXPECT_EQ(invoices["invoices"][0]["approvalStatus"], "Onaylanmadı");
  EXPECT_EQ(invoices["invoices"][0]["buyer"], "Ayşe Nur Kaya");
  EXPECT_EQ(invoices["invoices"][0]["payment_price"], 333.33);
  EXPECT_TRUE(invoices["warnings"].empty());
  // Forgotten login: the portal is not scanned, and the card says so.
  int64_t login_id = f.s.Get("/v1/company/gib/control?company_id=1", f.token).body["result"]["id"];
  // Removing the login does not fail the student's list. It comes back empty with one warning,
  // though the invoice was listed a moment ago.
  f.s.Post("/v1/company/gib/delete", {{"id", login_id}, {"company_id", 1}}, f.token);
  json unscanned = f.s.Get("/v1/payments/gib/student/invoices?company_id=1&student_id=" + std::to_string(good), f.token).body;
  EXPECT_TRUE(unscanned["invoices"].empty());
  EXPECT_EQ(unscanned["warnings"].size(), 1u);
}

TEST(Gib, KeysCompanyAndLookups) {
  Gib f;
  f.Connect();
  // A teacher is refused for both the saved login and new drafts, even with correct portal
  // credentials in the body.
  std::string teacher = f.s.Token(DemoUser::kTeacher);
  EXPECT_EQ(f.s.Get("/v1/payments/gib/auth?company_id=1", teacher).status, 403);
  EXPECT_EQ(f.s.Post("/v1/payments/gib/draft-invoice", f.Draft(), teacher).status, 403);
  // The administrator is signed in to company 1, so company 2 is refused whether it is named in
  // the query or in the body.
  EXPECT_EQ(f.s.Get("/v1/payments/gib/auth?company_id=2", f.token).status, 403);
  EXPECT_EQ(f.s.Post("/v1/payments/gib/draft-invoice", f.Draft({{"company_id", 2}}), f.token).status, 403);
  json types = f.s.Get("/v1/payments/gib/types?company_id=1", f.token).body;
  for (const char* list : {"countries", "currencies", "invoiceTypes", "unitTypes"}) EXPECT_FALSE(types[list].empty());
  json records = f.s.Get("/v1/payments/gib/records?company_id=1", f.token).body["results"];
  EXPECT_FALSE(Find(records, "company_name", "Moda Kırtasiye Ltd. Şti.").is_null());
  EXPECT_EQ(Find(records, "name_lastname", "Kemal Aydın")["is_current_account"], true);  // the staff member's account
  // The profile: only the sent fields are replaced.
  auto info = [&] {
    return f.s.Get(std::string("/v1/payments/gib/company/info?company_id=1&username=") + kUser + "&password=" + kPassword,
                   f.token)
        .body;
  };
  // The whole profile is kept and compared again after the update, with only the city changed in
  // the copy. A field lost or reset by the partial update would show up as a difference.
  json before = info();
  EXPECT_EQ(before.size(), 21u);
  auto updated = f.s.Post("/v1/payments/gib/company/info/update", f.Login({{"city", "Ankara"}}), f.token);
  EXPECT_EQ(updated.body["message"], "E-Arşiv kurum bilgileri başarıyla güncellendi.");
  before["city"] = "Ankara";
  EXPECT_EQ(info(), before);
  // The signing code follows the profile's phone.
  f.s.Post("/v1/payments/gib/company/info/update", f.Login({{"phoneNumber", "5321112233"}}), f.token);
  // The login is unchanged here, so a code found under the new number proves that the phone is
  // read from the profile.
  EXPECT_FALSE(f.SendCode().empty());
  EXPECT_EQ(f.s.LastCode("5321112233").size(), 6u);
}

}  // namespace
}  // namespace tarvona::testing

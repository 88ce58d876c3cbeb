// Payments against instalment plans: the plan in kuruş, the create rules,
// booking with every write, the refusals of moved and online money, bulk
// counts, the virman lock and invoice files.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "finance_fixture.h"

namespace tarvona::testing {
namespace {

// Drives the payment endpoints over HTTP and checks account balances, plan rows and list rows
// afterwards. The usual path is NewStudent, then Plan to read the instalments, then Body and
// Create to pay some of them, with Plan or Payment called again to see the effect. The tests build
// their own Payments object and work through its server, session token and cash and bank accounts.
// Expected dates and delays take 2025-12-20 as today, so they hold only while the server's clock
// stands at that day.
struct Payments : Finance {
  // Member initialisers run after the Finance base is built, so its Cash and Bank helpers can be
  // called here. Payments refer to these accounts by unique_id.
  std::string cash = Cash("Merkez Kasa")["unique_id"];
  std::string bank = Bank("Ziraat Tahsilat Hesabı")["unique_id"];

  // A new student: 1 000,01 TL in four monthly instalments on the 29th, the first already late.
  int64_t NewStudent() {
    int64_t period = s.Get("/v1/periods/list?company_id=1", token).body[0]["id"];
    json branch = s.Get("/v1/classesBranch/list?company_id=1", token).body[0];
    json body = {{"registration_application_id", 1}, {"identity", 98765432101LL}, {"name_lastname", "Deniz Yeni"},
                 {"date_of_birth", "2011-02-03"}, {"email", "deniz@ornek.test"}, {"phone", "5559876543"},
                 {"active_period", period}, {"class", branch["classes_id"]}, {"class_branch", branch["id"]},
                 {"address", "Moda, İstanbul"}, {"registration_fee", 1000.01}, {"payment_method", 1},
                 {"payment_installment", 4}, {"monthly_date", 29}, {"installment_maturity_range", 1},
                 {"first_installment_date", "2025-11-29"}};
    auto r = s.Post("/v1/registration/certain/new/create", body, token);
    // ASSERT_ macros need a void function, so a failed registration is only recorded here and the
    // helper still goes on to read the id.
    EXPECT_EQ(r.status, 200) << r.raw;
    return r.body[0]["id"];
  }
  json Plan(int64_t student) {
    auto r = s.Get("/v1/payments/installment/list?company_id=1&registration_id=" + std::to_string(student), token);
    EXPECT_EQ(r.status, 200) << r.raw;
    return r.body;
  }
  json Body(int64_t student, json extra = json::object()) {
    json body{{"payment_id", 1},         {"registration_id", student}, {"payment_method_id", 1},
              {"transaction_date", "2025-12-20"}, {"payment_note", "Taksit ödemesi"}, {"expiration_date", ""},
              {"cash_id", cash},         {"bank_id", nullptr},          {"differentPrice", false},
              {"invoicePermission", false}, {"deduct_from_installment", false}};
    // Keys in extra replace the defaults of the same name, so a test states just what differs from
    // a cash payment dated today. The defaults hold neither price nor selectedInstallments; the
    // caller has to add them.
    body.update(extra);
    return body;
  }
  HttpResult Create(json body) { return s.Post("/v1/payments/create", body, token); }
  json List(const std::string& query = "") {
    // The query is appended after the fixed parameters and must start with "&". A caller that
    // passes its own limit sends that key twice.
    auto r = s.Get("/v1/payments/list?payment_id=1&page=1&limit=100" + query, token);
    EXPECT_EQ(r.status, 200) << r.raw;
    return r.body;
  }
  json Payment(int64_t id) {
    // Looks only through the default page of up to 100 rows, so a payment beyond it would seem not
    // to exist.
    json rows = List()["results"];
    for (const json& row : rows) {
      if (row["id"] == id) return row;
    }
    // Converts to a JSON null, which is how the tests recognise a deleted payment.
    return nullptr;
  }
  // Any demo payment of the kind asked for.
  json DemoPayment(bool online, bool transferred) {
    json rows = List("&limit=1500")["results"];
    for (const json& row : rows) {
      // Online payments are told apart by the marketplace key being present at all, whatever its
      // value.
      if (row.contains("marketplace") == online && row["is_transfered"] == transferred) return row;
    }
    return nullptr;
  }
};

// The fee is 100001 kuruş: 100001 / 4 gives 25000 with 1 left over, so three instalments are
// 250.00 and the last takes 250.01.
TEST(Payments, PlanInKurusWithTheRemainderLastAndLateDays) {
  Payments f;
  json plan = f.Plan(f.NewStudent());
  ASSERT_EQ(plan.size(), 4u);
  // Due dates stay on the 29th where the month has one; February 2026 ends on the 28th, so that
  // instalment falls on its last day.
  const char* dues[] = {"29.11.2025", "29.12.2025", "29.01.2026", "28.02.2026"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(plan[i]["installmentNo"], i + 1);
    EXPECT_EQ(plan[i]["lastPaymentDate"], dues[i]);
    EXPECT_EQ(plan[i]["isPay"], false);
    // Comparing the serialised text catches what a numeric comparison would let through, such as
    // an integer 250 or a rounding tail behind 250.01.
    EXPECT_EQ(plan[i]["installmentAmount"].dump(), i == 3 ? "250.01" : "250.0");
  }
  EXPECT_EQ(plan[0]["delay"], true);
  // From 29 November to 20 December is 21 days. The second instalment, due on 29 December, is
  // still ahead and so not late.
  EXPECT_EQ(plan[0]["delayDays"], 21);
  EXPECT_EQ(plan[1]["delay"], false);

  // Method 9 is the one the refusal test uses for deferred payments with a due date.
  json methods = f.s.Get("/v1/paymentmethod/list", f.token).body;
  EXPECT_EQ(methods.back()["id"], 9);
  EXPECT_EQ(f.s.Get("/v1/paymentinstallment/list", f.token).body.size(), 12u);
  // With a start position of 0, rfind can match only at the very beginning, so a result of 0 means
  // the id starts with "S-".
  EXPECT_EQ(f.s.Get("/v1/registration/certain/list?id=1&page=1", f.token).body["results"][0]["unique_id"]
                .get<std::string>()
                .rfind("S-", 0),
            0u);
}

TEST(Payments, PickedInstalmentsSettleInPickingOrderAndBook) {
  Payments f;
  int64_t student = f.NewStudent();
  json plan = f.Plan(student);
  // Balances are compared with this starting value, so the test doesn't depend on what the account
  // already holds.
  double cash0 = f.Balance(f.cash);

  // The two picked instalments add up to 500, so a price of 250 without differentPrice is refused.
  auto mismatch = f.Create(f.Body(student, {{"price", 250}, {"selectedInstallments", {plan[2], plan[1]}}}));
  EXPECT_EQ(mismatch.status, 400);
  // The price may come as text as well as a number. The third instalment is picked before the
  // second, and the first stays open although it is older.
  auto created = f.Create(f.Body(student, {{"price", "500.00"}, {"selectedInstallments", {plan[2], plan[1]}}}));
  ASSERT_EQ(created.status, 200) << created.raw;
  EXPECT_DOUBLE_EQ(f.Balance(f.cash), cash0 + 500);
  json after = f.Plan(student);
  EXPECT_EQ(after[0]["isPay"], false);
  EXPECT_EQ(after[1]["isPay"], true);
  EXPECT_EQ(after[2]["isPay"], true);
  // A paid instalment cannot be settled twice.
  EXPECT_EQ(f.Create(f.Body(student, {{"price", 250}, {"selectedInstallments", {plan[1]}}})).status, 409);

  // A different amount settles the oldest open instalments first.
  auto different = f.Create(f.Body(student, {{"price", 300}, {"differentPrice", true}, {"selectedInstallments", json::array()}}));
  // Instalments 2 and 3 are already paid, so 300 fills the first with 250 and leaves 50 on the
  // fourth.
  ASSERT_EQ(different.status, 200) << different.raw;
  after = f.Plan(student);
  EXPECT_EQ(after[0]["isPay"], true);
  EXPECT_EQ(after[3]["paidAmount"].dump(), "50.0");

  json row = f.Payment(created.body["id"]);
  EXPECT_EQ(row["registration"]["name_lastname"], "Deniz Yeni");
  EXPECT_EQ(row["registration"]["address"], "Moda, İstanbul");
  EXPECT_EQ(row["payment_method"]["name"], "Nakit");
  EXPECT_EQ(row["cash_id"], f.cash);
  EXPECT_TRUE(row["bank_id"].is_null());
  EXPECT_EQ(f.s.Get("/v1/registration/payments/list?company_id=1&registration_id=" + std::to_string(student), f.token)
                .body["totalResults"],
            2);

  // Opted-in users hear of it.
  std::ifstream outbox(f.s.data_dir() + "/outbox.jsonl");
  // The file is read once without waiting, so the notice has to be written by the time the
  // requests above have answered.
  std::stringstream text;
  text << outbox.rdbuf();
  EXPECT_NE(text.str().find("Deniz Yeni adlı öğrenciden 500,00 TL"), std::string::npos);

  // Deleting takes the 500 back out of the account and reopens its instalments, while the separate
  // payment of 300 stays booked.
  ASSERT_EQ(f.s.Post("/v1/payments/delete", {{"payment_id", 1}, {"id", created.body["id"]}}, f.token).status, 200);
  EXPECT_DOUBLE_EQ(f.Balance(f.cash), cash0 + 300);
  EXPECT_EQ(f.Plan(student)[1]["isPay"], false);
}

// The change in each case is laid over a valid payment, so the refusal can be traced to that
// change. Balances and the plan are checked once after all cases, which would show a booking left
// behind by any of them.
TEST(Payments, CreateRefusalsBookNothing) {
  Payments f;
  int64_t student = f.NewStudent();
  json first = f.Plan(student)[0];
  double cash0 = f.Balance(f.cash), bank0 = f.Balance(f.bank);
  struct Case {
    json change;
    int status;
    const char* message;
  };
  const Case cases[] = {
      {{{"registration_id", nullptr}}, 400, "Öğrenci seçin."},
      {{{"payment_method_id", nullptr}}, 400, "Ödeme yöntemi belirtin."},
      {{{"transaction_date", "2025-12-21"}}, 400, "Bugünkü tarihten sonra bir tarih seçilemez."},
      {{{"payment_note", "ab"}}, 400, "Ödeme notu belirtin."},
      {{{"price", 0.5}, {"differentPrice", true}}, 400, "Lütfen ödeme tutarını belirtin."},
      {{{"price", "10.005"}, {"differentPrice", true}}, 400, nullptr},
      {{{"selectedInstallments", json::array()}}, 400,
       "Lütfen bir taksit seçin veya alt kısımdaki farklı bir tutar seçeneğini aktif edin."},
      {{{"payment_method_id", 9}, {"cash_id", nullptr}}, 400, "Lütfen vade tarihini belirtin."},
      {{{"payment_method_id", 9}, {"expiration_date", "2025-12-19"}}, 400,
       "Lütfen vade tarihini gelecek tarih olarak belirtin."},
      {{{"cash_id", nullptr}}, 400, "Lütfen kasa seçin."},
      {{{"cash_id", f.bank}}, 400, "Lütfen kasa seçin."},
      {{{"payment_method_id", 3}}, 400, "Lütfen banka seçin."},
      {{{"selectedInstallments", {{{"installmentNo", 9}}}}}, 400, nullptr},
      {{{"selectedInstallments", {first, first}}, {"price", 500}}, 400, nullptr},
      {{{"invoicePermission", true}}, 409, nullptr},
  };
  for (const Case& c : cases) {
    // 250 matches the first instalment exactly, so this body would pass without the change. The
    // case that picks the same instalment twice also raises the price to 500, so the sum agrees
    // and the refusal must come from the duplicate.
    json body = f.Body(student, {{"price", 250}, {"selectedInstallments", {first}}});
    body.update(c.change);
    auto r = f.Create(body);
    EXPECT_EQ(r.status, c.status) << c.change.dump() << " " << r.raw;
    // A null message means that only the status is checked.
    if (c.message) EXPECT_EQ(r.body["message"], c.message) << c.change.dump();
  }
  EXPECT_DOUBLE_EQ(f.Balance(f.cash), cash0);
  EXPECT_DOUBLE_EQ(f.Balance(f.bank), bank0);
  EXPECT_EQ(f.Plan(student)[0]["isPay"], false);

  // Deferred with today's due date passes and moves no money.
  auto deferred = f.Create(f.Body(student, {{"price", 250}, {"selectedInstallments", {first}}, {"payment_method_id", 9},
                                            {"cash_id", nullptr}, {"expiration_date", "2025-12-20"}}));
  EXPECT_EQ(deferred.status, 200) << deferred.raw;
  EXPECT_DOUBLE_EQ(f.Balance(f.cash), cash0);
  // Another branch's session cannot write here.
  EXPECT_EQ(f.s.Post("/v1/payments/create", f.Body(student, {{"price", 250}, {"selectedInstallments", {first}}}),
                     f.OtherBranchToken())
                .status,
            403);
}

// The edit must undo the old booking and make the new one, even across accounts. After that, the
// same payment is locked to show that update, delete and the bulk calls leave it alone.
TEST(Payments, EditRebooksAndMovedOrOnlineMoneyIsRefused) {
  Payments f;
  int64_t student = f.NewStudent();
  auto created = f.Create(f.Body(student, {{"price", 250}, {"selectedInstallments", {f.Plan(student)[0]}}}));
  ASSERT_EQ(created.status, 200);
  json row = f.Payment(created.body["id"]);
  // Read after the payment was created, so cash0 already contains its 250.
  double cash0 = f.Balance(f.cash), bank0 = f.Balance(f.bank);

  // Starts from the row as listed and overwrites the changed fields, so the update must accept the
  // list's own format with its extra keys.
  json edit = row;
  edit.update({{"payment_id", 1}, {"payment_method_id", 3}, {"bank_id", f.bank}, {"cash_id", nullptr},
               {"transaction_date", "2025-12-25"}, {"price", 100}});
  ASSERT_EQ(f.s.Post("/v1/payments/update", edit, f.token).status, 200);
  // The whole 250 leaves the cash account and the new 100 goes to the bank; the instalment's paid
  // amount follows the new price, not the old one.
  EXPECT_DOUBLE_EQ(f.Balance(f.cash), cash0 - 250);
  EXPECT_DOUBLE_EQ(f.Balance(f.bank), bank0 + 100);
  EXPECT_EQ(f.Plan(student)[0]["paidAmount"].dump(), "100.0");
  edit["price"] = 0;
  EXPECT_EQ(f.s.Post("/v1/payments/update", edit, f.token).status, 400);

  auto lock = [&](json id) { return f.s.Post("/v1/transfers/locking", {{"company_id", 1}, {"id", id}}, f.token); };
  ASSERT_EQ(lock(row["id"]).status, 200);
  EXPECT_EQ(lock(row["id"]).status, 409);
  // The price is made valid again, so the next refusal is due to the lock and not to the zero
  // amount, which gave 400.
  edit["price"] = 100;
  EXPECT_EQ(f.s.Post("/v1/payments/update", edit, f.token).status, 409);
  EXPECT_EQ(f.s.Post("/v1/payments/delete", {{"payment_id", 1}, {"id", row["id"]}}, f.token).status, 409);
  EXPECT_EQ(f.Payment(row["id"])["is_transfered"], true);

  json online = f.DemoPayment(true, false);
  ASSERT_FALSE(online.is_null());
  EXPECT_EQ(lock(online["id"]).status, 409);
  EXPECT_EQ(f.s.Post("/v1/payments/delete", {{"payment_id", 1}, {"id", online["id"]}}, f.token).status, 409);

  // Bulk calls skip both and count what they changed.
  json plain = f.DemoPayment(false, false);
  // One locked, one online, one ordinary and one unknown id. Only the ordinary payment may change,
  // hence the counts of 1 below. It can't be the payment made above, because that one is now
  // marked as transferred and DemoPayment passes over it.
  json ids = {row["id"], online["id"], plain["id"], 999999};
  auto moved = f.s.Post("/v1/payments/bulk-update-method",
                        {{"payment_id", 1}, {"ids", ids}, {"payment_method_id", 3}, {"bank_id", f.bank}, {"cash_id", nullptr}},
                        f.token);
  ASSERT_EQ(moved.status, 200) << moved.raw;
  EXPECT_EQ(moved.body["updatedCount"], 1);
  EXPECT_EQ(f.Payment(plain["id"])["bank_id"], f.bank);
  auto deleted = f.s.Post("/v1/payments/bulk-delete", {{"payment_id", 1}, {"ids", ids}}, f.token);
  EXPECT_EQ(deleted.body["deletedCount"], 1);
  EXPECT_TRUE(f.Payment(plain["id"]).is_null());
  EXPECT_FALSE(f.Payment(online["id"]).is_null());
}

TEST(Payments, ListFiltersAndDemo) {
  Payments f;
  json all = f.List("&limit=1500");
  EXPECT_GT(all["totalResults"].get<int>(), 40);
  int online = 0, moved = 0, invoices = 0;
  // The booleans add up as 0 or 1, giving the number of rows of each kind.
  for (const json& row : all["results"]) {
    online += row.contains("marketplace");
    moved += row["is_transfered"].get<bool>();
    invoices += !row["invoice_url"].is_null();
  }
  EXPECT_EQ(online, 3);
  EXPECT_EQ(moved, 2);
  EXPECT_EQ(invoices, 2);

  // Equal start and end dates must still return that day's payments, so both ends of the range are
  // inclusive.
  json day = f.List("&start_date=2025-10-05&end_date=2025-10-05");
  for (const json& row : day["results"]) EXPECT_EQ(row["transaction_date"], "2025-10-05");
  EXPECT_GT(day["totalResults"].get<int>(), 0);
  EXPECT_LT(day["totalResults"], all["totalResults"]);
  // Filters sent with an empty value are accepted and don't cause the 400 that an unreadable date
  // gets.
  json cash = f.List("&payment_method_id=1&start_date=&end_date=&expiration_date=");
  for (const json& row : cash["results"]) EXPECT_EQ(row["payment_method_id"], 1);
  EXPECT_EQ(f.List("&is_active_expire_date=true")["totalResults"], 0);
  EXPECT_EQ(f.s.Get("/v1/payments/list?payment_id=1&start_date=dün", f.token).status, 400);
  EXPECT_EQ(f.s.Get("/v1/payments/list?payment_id=2", f.token).status, 403);
  EXPECT_EQ(f.s.Get("/v1/payments/list?payment_id=1", f.s.Token(DemoUser::kTeacher)).status, 403);
  EXPECT_TRUE(f.s.Get("/v1/company/gib/control?company_id=1", f.token).body.empty());
}

// The file name is always f.pdf, so only the content can make the difference between the refused
// and the accepted upload.
TEST(Payments, InvoiceFilesByTheirFirstBytes) {
  Payments f;
  int64_t id = f.DemoPayment(false, false)["id"];
  auto upload = [&](const std::string& bytes, int64_t company) {
    const std::string b = "XyZ";
    // Written out by hand as multipart form data: a boundary line, the part's header, an empty
    // line, then the value. The final boundary needs the trailing "--" to close the form.
    std::string body = "--" + b + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"f.pdf\"\r\n\r\n" + bytes +
                       "\r\n--" + b + "\r\nContent-Disposition: form-data; name=\"payment_id\"\r\n\r\n" + std::to_string(id) +
                       "\r\n--" + b + "\r\nContent-Disposition: form-data; name=\"company_id\"\r\n\r\n" +
                       std::to_string(company) + "\r\n--" + b + "--\r\n";
    return HttpCall(f.s.port(), "POST", "/v1/payments/invoice/upload", body,
                    {{"Authorization", "Bearer " + f.token}, {"Content-Type", "multipart/form-data; boundary=" + b}});
  };
  EXPECT_EQ(upload("<html>not a pdf</html>", 1).status, 415);
  // A proper PDF, sent for a company other than the session's, is refused for access and not for
  // its type.
  EXPECT_EQ(upload("%PDF-1.4 x", 2).status, 403);
  ASSERT_EQ(upload("%PDF-1.4 x", 1).status, 200);
  std::string url = f.Payment(id)["invoice_url"];
  // Cuts off everything before the path, since the test client takes a path on its own server.
  std::string path = url.substr(url.find("/payment-invoices/"));
  auto served = f.s.Get(path);
  EXPECT_EQ(served.raw, "%PDF-1.4 x");
  EXPECT_EQ(served.headers["content-type"], "application/pdf");

  // Deleting clears the link on the payment and also removes the served file. A second delete
  // finds no invoice and answers 404.
  ASSERT_EQ(f.s.Post("/v1/payments/invoice/delete", {{"company_id", 1}, {"payment_id", id}}, f.token).status, 200);
  EXPECT_TRUE(f.Payment(id)["invoice_url"].is_null());
  EXPECT_EQ(f.s.Get(path).status, 404);
  EXPECT_EQ(f.s.Post("/v1/payments/invoice/delete", {{"company_id", 1}, {"payment_id", id}}, f.token).status, 404);
}

}  // namespace
}  // namespace tarvona::testing

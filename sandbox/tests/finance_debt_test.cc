// Following payments up: the debt summary, the overdue list from the plans
// with the sandbox clock, notices through their stand-ins, the completed list
// and the sub-merchant record.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "finance_fixture.h"

namespace tarvona::testing {
namespace {

struct Debt : Finance {
  json Overdue(const std::string& query = "") {
    auto r = s.Get("/v1/payments/debt/list?company_id=1&page=1&limit=100" + query, token);
    EXPECT_EQ(r.status, 200) << r.raw;
    return r.body;
  }
  json Row(const std::string& name, const std::string& query = "") { return Find(Overdue(query)["results"], "name_lastname", name); }
  std::string Outbox() {
    std::ifstream in(s.data_dir() + "/outbox.jsonl");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

// The demo clock stands at 2025-12-20; plans fall due on the 5th from October.
TEST(DebtList, OverdueFromThePlansWithStatsSortAndFoldedSearch) {
  // Three instalments of 4500 are due by the clock's date, those of October, November and
  // December. Ece Koç has paid none, so 3 × 4500 = 13500. Burak Şahin has paid 5250.5, which
  // leaves 13500 − 5250.5 = 8249.5 and makes the second instalment the first open one.
  Debt f;
  json all = f.Overdue();
  ASSERT_EQ(all["totalResults"], 4) << all.dump();
  json never = f.Row("Ece Koç");
  EXPECT_EQ(never["balance"], 13500);
  EXPECT_EQ(never["firtinstallmentno"], "1");
  EXPECT_EQ(never["paidamount"], "0");
  // Days are counted from the registration while nothing has been paid, and from the last payment
  // afterwards: 21 + 31 + 30 + 20 = 102 here, 25 + 20 = 45 for Burak.
  EXPECT_EQ(never["day_difference"], 102);  // since the registration of 09.09.2025
  json part = f.Row("Burak Şahin");
  EXPECT_EQ(part["balance"], 8249.5);
  EXPECT_EQ(part["firtinstallmentno"], "2");
  EXPECT_EQ(part["day_difference"], 45);  // since the last payment of 05.11.2025
  EXPECT_EQ(all["stats"]["total_balance"], 39749.5);
  EXPECT_EQ(all["stats"]["never_paid_count"], 2);
  EXPECT_EQ(all["stats"]["avg_delay"], 73);

  // Only the first row is compared, so each query must put a known student on top. The search term
  // arrives percent-encoded and in mixed case, and must still match the Turkish letters of the
  // stored name.
  struct Case {
    std::string query;
    std::string first;
  } cases[] = {{"", "Ece Koç"},
               {"&sort_by=day_difference&sort_dir=asc", "Can Öztürk"},
               {"&sort_by=balance&sort_dir=desc", "Ece Koç"},
               {"&sort_by=balance&sort_dir=asc", "Can Öztürk"},
               {"&search=%C3%B6ZT%C3%9CRK", "Can Öztürk"}};  // "öZTÜRK"
  for (const Case& c : cases) EXPECT_EQ(f.Overdue(c.query)["results"][0]["name_lastname"], c.first) << c.query;
  EXPECT_EQ(f.Overdue("&search=kerem")["totalResults"], 1);
  // Sort column and direction are held to accepted values; anything else is a 400 and does not
  // fall back to the default order.
  for (const char* bad : {"&sort_by=name", "&sort_dir=up", "&sort_by=balance;DROP"}) {
    EXPECT_EQ(f.s.Get(std::string("/v1/payments/debt/list?company_id=1") + bad, f.token).status, 400) << bad;
  }
  EXPECT_EQ(f.s.Get("/v1/payments/debt/list?company_id=1", f.s.Token(DemoUser::kTeacher)).status, 403);
}

TEST(DebtNotice, PushOrSmsRefusedLandlineNothingOverdueAndHistory) {
  Debt f;
  // Sends the list row itself back as the request body, adding only the company.
  auto send = [&](const std::string& name) {
    json row = f.Row(name);
    // A student without overdue debt has no row, so a bare registration id stands in and the
    // refusal has to come from the server.
    if (row.is_null()) row = {{"registration_id", 1}};
    row["company_id"] = 1;
    return f.s.Post("/v1/payments/debt/notice/create", row, f.token);
  };
  auto sms = send("Can Öztürk");
  ASSERT_EQ(sms.status, 200) << sms.raw;
  EXPECT_NE(f.Outbox().find("\"channel\":\"sms\""), std::string::npos);
  EXPECT_NE(f.Outbox().find("5421234567"), std::string::npos);
  // Ece Koç's parent has a landline: the SMS stand-in cannot deliver and says why.
  auto landline = send("Ece Koç");
  EXPECT_EQ(landline.status, 502);
  EXPECT_NE(landline.body["message"].get<std::string>().find("2165550101"), std::string::npos);
  // The first demo student has paid everything due.
  EXPECT_EQ(send("Ali Yıldız").status, 409);

  // Looked up again from the list, because the history is filtered by registration. One entry is
  // expected: the notice to Can, with the days overdue that the list shows.
  int64_t can = f.Row("Can Öztürk")["registration_id"];
  auto history = f.s.Get("/v1/payments/debt/notice/list?company_id=1&page=1&limit=10&registration_id=" + std::to_string(can), f.token);
  ASSERT_EQ(history.status, 200);
  ASSERT_EQ(history.body["totalResults"], 1);
  EXPECT_EQ(history.body["results"][0]["notice_type"], "SMS");
  EXPECT_EQ(history.body["results"][0]["day_difference"], 45);
}

// Here the whole fee counts, not just what is due: 45000 − 5250.5 = 39749.5. That equals the
// overdue list's total_balance only by the choice of seed data. The 5250.5 covers one instalment
// of 4500 in full, and the remaining 750.5 does not count as a second.
TEST(DebtInquiry, SummaryOfThePlanWithThePaymentsPagedAndNothingBeforeAPayment) {
  Debt f;
  int64_t burak = f.Row("Burak Şahin")["registration_id"];
  // A limit of 1 separates the page from the total: two payments exist, one is returned.
  auto r = f.s.Post("/v1/payments/debt/inquiry", {{"payment_id", 1}, {"registration_id", burak}, {"page", 1}, {"limit", 1}}, f.token);
  ASSERT_EQ(r.status, 200) << r.raw;
  json summary = r.body["results"];
  EXPECT_EQ(summary["total_amount_paid"], 5250.5);
  EXPECT_EQ(summary["registration_fee"], 45000);
  EXPECT_EQ(summary["remaining_debt"], 39749.5);
  EXPECT_EQ(summary["payment_installment"], 10);
  EXPECT_EQ(summary["number_of_installments_paid"], 1);
  EXPECT_EQ(summary["remaining_installments"], 9);
  EXPECT_EQ(summary["installment_amount"], 4500);
  EXPECT_EQ(summary["all_payments"]["totalResults"], 2);
  EXPECT_EQ(summary["all_payments"]["results"].size(), 1u);
  int64_t ece = f.Row("Ece Koç")["registration_id"];
  // Without a payment the answer is an empty object, not a summary of zeros; page and limit may be
  // left out.
  auto none = f.s.Post("/v1/payments/debt/inquiry", {{"payment_id", 1}, {"registration_id", ece}}, f.token);
  ASSERT_EQ(none.status, 200);
  EXPECT_EQ(none.body, json::object());
}

TEST(CompletedList, FullyPaidStudentsWithFeeAndCountFilters) {
  Debt f;
  auto list = [&](const std::string& query) {
    auto r = f.s.Get("/v1/payments/completed/list?company_id=1&page=1&limit=10" + query, f.token);
    EXPECT_EQ(r.status, 200) << r.raw;
    return r.body;
  };
  json all = list("");
  ASSERT_EQ(all["totalResults"], 1);  // Ali Yıldız, ten instalments
  EXPECT_EQ(all["results"][0]["payment_count"], 10);
  EXPECT_EQ(all["results"][0]["total_paid"], 45000);
  // The bounds are inclusive. A count of 10 fails a minimum of 11 and a fee of 45000 fails a
  // maximum of 44999, while limits equal to the student's own values keep the row.
  EXPECT_EQ(list("&min_payment_count=11")["totalResults"], 0);
  EXPECT_EQ(list("&max_fee=44999")["totalResults"], 0);
  EXPECT_EQ(list("&min_fee=45000&max_payment_count=10")["totalResults"], 1);
  EXPECT_EQ(f.s.Get("/v1/payments/completed/list?company_id=1&min_fee=abc", f.token).status, 400);
}

TEST(SubMerchant, CheckedAgainSavedUnderTheCompanyAndOneIbanRefusedByTheProvider) {
  Debt f;
  EXPECT_TRUE(f.s.Get("/v1/iyzipay/market-place/workplace-inquiry?company_id=1", f.token).body.is_null());
  std::string tax = "1234567890";  // the demo company's
  json body{{"company_id", 1}, {"name", "Demo Koleji"}, {"gsmNumber", "5321112233"}, {"taxOffice", "Kadıköy"},
            {"taxNumber", tax}, {"legalCompanyTitle", "Demo Eğitim A.Ş."}, {"email", "muhasebe@demo.test"},
            {"address", "Caferağa Mah. Moda Cad. No: 1"}, {"iban", "TR320010009999901234567890"}};
  // Each case spoils one field of an otherwise valid body, so the status belongs to that field.
  // The first IBAN differs in its last digit, which breaks its check digits, and the tax number is
  // not the demo company's. 400 marks the form's own checks, 422 the provider's refusal.
  struct Case {
    const char* field;
    json value;
    int status;
  } cases[] = {{"iban", "TR320010009999901234567891", 400}, {"email", "posta", 400}, {"gsmNumber", "53211", 400},
               {"address", "Kısa", 400}, {"taxNumber", "1111111111", 400},
               {"iban", "TR330006100519786457841326", 422}};
  for (const Case& c : cases) {
    json bad = body;
    bad[c.field] = c.value;
    EXPECT_EQ(f.s.Post("/v1/iyzipay/market-place/create", bad, f.token).status, c.status) << c.field;
  }
  // None of the refused attempts may leave a record behind.
  EXPECT_TRUE(f.s.Get("/v1/iyzipay/market-place/workplace-inquiry?company_id=1", f.token).body.is_null());
  auto saved = f.s.Post("/v1/iyzipay/market-place/create", body, f.token);
  ASSERT_EQ(saved.status, 200) << saved.raw;
  json record = f.s.Get("/v1/iyzipay/market-place/workplace-inquiry?company_id=1", f.token).body;
  EXPECT_EQ(record["iban"], "TR320010009999901234567890");
  EXPECT_EQ(record["gsmNumber"], "5321112233");
  // The second branch sees no record, since the saved one belongs to company 1.
  EXPECT_TRUE(f.s.Get("/v1/iyzipay/market-place/workplace-inquiry?company_id=2", f.OtherBranchToken()).body.is_null());
  EXPECT_EQ(f.s.Post("/v1/iyzipay/market-place/create", body, f.s.Token(DemoUser::kTeacher)).status, 403);
}

}  // namespace
}  // namespace tarvona::testing

// The bulk payment import: each valid row through the payment rules on its
// own, both date forms, the outcome counted in the history.
#include <gtest/gtest.h>

#include "finance_fixture.h"

namespace tarvona::testing {
namespace {

// An upload is checked from three sides: the counts in its answer, the student's payments and cash
// balance before and after, and the history record. Rows stand alone, so the two refused ones in
// validData must not undo the two that were paid.
TEST(BulkPayments, ValidRowsArePaidAndEveryOutcomeIsCounted) {
  Finance f;
  auto tpl = f.s.Post("/v1/bulk-transactions/payments/download", {{"company_id", 1}}, f.token);
  ASSERT_EQ(tpl.status, 200);
  EXPECT_EQ(tpl.raw.substr(0, 2), "PK");  // a real workbook

  json students = f.s.Get("/v1/registration/certain/list?id=1&page=1&limit=100", f.token).body["results"];
  int64_t student = students[2]["id"];
  std::string cash = f.Cash("Merkez Kasa")["unique_id"];
  double before = f.Balance(cash);
  // limit=1 keeps the page small; totalResults still counts all of the student's payments.
  auto count = [&] {
    return f.s.Get("/v1/payments/list?payment_id=1&limit=1&registration_id=" + std::to_string(student), f.token)
        .body["totalResults"].get<int>();
  };
  int paid_before = count();
  // Prices arrive as text. In "1.250,50" the dot groups thousands and the comma marks decimals, so
  // it reads as 1250.50, and "02.12.2025" is day first.
  json valid = json::array({
      {{"registration_id", student}, {"payment_method_id", 1}, {"cash_id", cash}, {"transaction_date", "2025-12-01"},
       {"price", "100"}, {"__index", 0}},
      {{"registration_id", student}, {"payment_method_id", 1}, {"cash_id", cash}, {"transaction_date", "02.12.2025"},
       {"price", "1.250,50"}, {"payment_note", "Ekstre"}, {"__index", 1}},
      // A bank method without a bank: refused by the payment rules, the others stay.
      {{"registration_id", student}, {"payment_method_id", 3}, {"transaction_date", "2025-12-03"}, {"price", "10"},
       {"__index", 2}},
      {{"registration_id", 999999}, {"payment_method_id", 1}, {"cash_id", cash}, {"transaction_date", "2025-12-03"},
       {"price", "10"}, {"__index", 3}},
  });
  // Rows the client has already rejected are not tried, but they count as failed: 2 from validData
  // + 1 here = 3.
  json invalid = json::array({{{"payment_method_id", 1}, {"__index", 4}}});
  auto r = f.s.Post("/v1/bulk-transactions/payments/upload",
                    {{"company_id", 1}, {"payments", {{"validData", valid}, {"invalidData", invalid}, {"all", json::array()}}}},
                    f.token);
  ASSERT_EQ(r.status, 200) << r.raw;
  EXPECT_EQ(r.body["successful_transaction"], 2);
  EXPECT_EQ(r.body["failed_transaction"], 3);
  EXPECT_EQ(count(), paid_before + 2);
  // 100 + 1250.50 = 1350.50; the refused rows add nothing.
  EXPECT_DOUBLE_EQ(f.Balance(cash), before + 1350.5);

  json history = f.s.Get("/v1/bulk-transactions/payments/list?company_id=1&sortBy=desc", f.token).body["results"];
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history[0]["total_transaction"], 5);
  EXPECT_EQ(history[0]["successful_transaction"], 2);
  // The status is already true straight after the upload, so no waiting is needed here, unlike
  // with the student import.
  EXPECT_EQ(history[0]["transaction_status"], true);
}

TEST(BulkPayments, LimitsAndKeys) {
  Finance f;
  json rows = json::array();
  // All 2001 rows stand in invalidData, so the size check has to count that list too.
  for (int i = 0; i < 2001; ++i) rows.push_back({{"__index", i}});
  auto big = f.s.Post("/v1/bulk-transactions/payments/upload",
                      {{"company_id", 1}, {"payments", {{"validData", json::array()}, {"invalidData", rows}}}}, f.token);
  EXPECT_EQ(big.status, 400);
  std::string finance = f.s.Token(DemoUser::kFinance);  // no bulk keys
  EXPECT_EQ(f.s.Get("/v1/bulk-transactions/payments/list?company_id=1", finance).status, 403);
  // The payments object is empty, yet the answer is 403: rights are judged before the content.
  EXPECT_EQ(f.s.Post("/v1/bulk-transactions/payments/upload", {{"company_id", 1}, {"payments", json::object()}}, finance).status, 403);
  // The admin holds the keys, so this refusal is for the foreign company.
  EXPECT_EQ(f.s.Post("/v1/bulk-transactions/payments/download", {{"company_id", 2}}, f.token).status, 403);
}

}  // namespace
}  // namespace tarvona::testing

// Cash boxes, bank accounts, their balances and ledgers from the movement
// book, the end-of-day report, and the two test aids.
#include <gtest/gtest.h>

#include "finance_fixture.h"

namespace tarvona::testing {
namespace {

// A body the server accepts; the refusal cases spoil one field of it at a time. The IBAN has 26
// characters without its blanks: TR, two check digits and 22 more. It also sends a blockage
// although is_pos is false, to show that the value is then dropped.
json ValidBank() {
  return {{"company_id", 1},      {"bank_id", 4},         {"account_name", "Akbank Burs Hesabı"},
          {"account_no", "12345"}, {"bank_branch", "Moda"}, {"iban", "TR33 0006 1005 1978 6457 8413 26"},
          {"is_pos", false},       {"blockage_day", 12}};
}

TEST(FinanceAccounts, DemoHasCashBoxesBanksAndLogos) {
  Finance f;
  json cashes = f.Cashes();
  ASSERT_EQ(cashes.size(), 2u);
  EXPECT_EQ(cashes[0]["unique_id"].get<std::string>().substr(0, 2), "K-");
  json banks = f.Banks();
  ASSERT_EQ(banks.size(), 3u);
  int terminals = 0;
  for (const json& b : banks) {
    EXPECT_EQ(b["unique_id"].get<std::string>().substr(0, 2), "B-");
    // Comparing with true also works on a null, which counts as no terminal. Blocked days belong
    // to terminals alone, so the other accounts have to answer null.
    if (b["is_pos"] == true) {
      ++terminals;
      EXPECT_EQ(b["blockage_day"], 7);
    } else {
      EXPECT_TRUE(b["blockage_day"].is_null());
    }
  }
  EXPECT_EQ(terminals, 1);
  // The demo transfers leave balances of every sign; the demo's collections come on top.
  json merkez = f.Cash("Merkez Kasa");
  double collected = f.s.Get("/v1/cashes/cash-transaction/detail?company_id=1&page=1&id=" +
                                 std::to_string(merkez["id"].get<int64_t>()), f.token)
                         .body["totalIncome"];
  // If nothing had been collected, the sum below would hold even with the collections left out of
  // the balance.
  EXPECT_GT(collected, 0);
  // So do the demo's current-account activities and income/expense entries.
  double others = 0;
  // These two ledgers can hold income and expense, so their signed net is added, while the
  // collections add their income.
  for (const char* ledger : {"currentaccount_activities", "income-expenses"}) {
    others += f.s.Get(std::string("/v1/cashes/") + ledger + "/detail?company_id=1&page=1&id=" +
                          std::to_string(merkez["id"].get<int64_t>()), f.token)
                  .body["totalBalance"].get<double>();
  }
  // The fixed part is 12500.75 - 5000 - 320.5 = 7180.25. The rest is read from the ledgers, so the
  // test compares the balance with the book and does not depend on how much the demo enters there.
  EXPECT_DOUBLE_EQ(merkez["bakiye"].get<double>(), 12500.75 - 5000 - 320.5 + collected + others);
  EXPECT_DOUBLE_EQ(f.Bank("Kuveyt Türk Maaş Hesabı")["bakiye"].get<double>(), 0);

  json all = f.s.Get("/v1/banks/all-list", f.token).body;
  ASSERT_GE(all.size(), 10u);
  // Both banks are listed with a logo address, but the file behind the second one does not exist:
  // a client has to cope with a logo that answers 404.
  std::string ok = Find(all, "name", "Akbank")["logo"], missing = Find(all, "name", "Kuveyt Türk")["logo"];
  std::string origin = "http://127.0.0.1:" + std::to_string(f.s.port());
  // Checks that the address begins with the origin before it is cut off below.
  ASSERT_EQ(ok.rfind(origin, 0), 0u);
  auto logo = f.s.Get(ok.substr(origin.size()));
  EXPECT_EQ(logo.status, 200);
  EXPECT_EQ(logo.headers["content-type"], "image/svg+xml");
  EXPECT_EQ(f.s.Get(missing.substr(origin.size())).status, 404);
}

TEST(FinanceAccounts, CashBoxCreateUpdateDelete) {
  Finance f;
  // A name made of blanks counts as empty.
  EXPECT_EQ(f.s.Post("/v1/cashes/create", {{"company_id", 1}, {"name", "  "}}, f.token).body["message"],
            "Kasa adı belirtin.");
  auto created = f.s.Post("/v1/cashes/create", {{"company_id", 1}, {"name", "Etüt Kasası"}}, f.token);
  ASSERT_EQ(created.status, 200) << created.raw;
  json row = f.Cash("Etüt Kasası");
  EXPECT_EQ(row["unique_id"], created.body["unique_id"]);
  // A new box starts at zero. That is also what lets it be deleted below, since a box with money
  // on it answers 409.
  EXPECT_EQ(row["bakiye"], 0);
  // Changes the listed row and sends it back whole, as a form would. update() overwrites the keys
  // given, adds company_id and keeps the rest, the id among them.
  row.update({{"company_id", 1}, {"name", "Etüt Kasası 2"}, {"description", "Akşam"}});
  ASSERT_EQ(f.s.Post("/v1/cashes/update", row, f.token).status, 200);
  EXPECT_EQ(f.Cash("Etüt Kasası 2")["description"], "Akşam");
  ASSERT_EQ(f.s.Post("/v1/cashes/delete", {{"company_id", 1}, {"id", row["id"]}}, f.token).status, 200);
  EXPECT_TRUE(f.Cash("Etüt Kasası 2").is_null());
  // row still holds the id of the deleted box, which is no longer found.
  EXPECT_EQ(f.s.Post("/v1/cashes/delete", {{"company_id", 1}, {"id", row["id"]}}, f.token).status, 404);
}

TEST(FinanceAccounts, BankRulesAreCheckedAgain) {
  Finance f;
  struct Case {
    const char* field;
    json value;
    const char* message;
  };
  // The values sit close to the rule they break: 12 and Mo are one character short of three, and
  // 12a45 is long enough but not all digits, so it gets the other message. In the first IBAN the
  // check digits alone differ, 34 for 33, which makes the remainder by 97 come out as 2 where 1 is
  // required.
  const Case cases[] = {
      {"bank_id", 999, "Banka seçin."},
      {"account_name", "", "Hesap adı belirtin."},
      {"account_no", "12a45", "Hesap numarası belirtin."},
      {"account_no", "12", "Hesap numarası en az 3 karakter olarak belirtin."},
      {"bank_branch", "Mo", "Hesap banka şubesini en az 3 karakter belirtin."},
      {"iban", "TR34 0006 1005 1978 6457 8413 26", "Lütfen geçerli bir iban belirtin."},  // check digits
      {"iban", "TR33000610051978645784132", "Lütfen geçerli bir iban belirtin."},        // 23 digits
  };
  for (const Case& c : cases) {
    // Built anew for each case, so that exactly one field is wrong.
    json body = ValidBank();
    body[c.field] = c.value;
    auto r = f.s.Post("/v1/banks/create", body, f.token);
    EXPECT_EQ(r.status, 400) << c.field;
    EXPECT_EQ(r.body["message"], c.message) << c.field;
  }
  // One below and one above what is allowed; 365 is accepted in the update further down. is_pos
  // has to be true here, because without it the days are not looked at.
  for (int days : {0, 366}) {
    json body = ValidBank();
    body.update({{"is_pos", true}, {"blockage_day", days}});
    EXPECT_EQ(f.s.Post("/v1/banks/create", body, f.token).body["message"], "Geçersiz gün sayısı girdiniz.");
  }
  // Switch off: any blockage is ignored; the IBAN is kept compact.
  ASSERT_EQ(f.s.Post("/v1/banks/create", ValidBank(), f.token).status, 200);
  json row = f.Bank("Akbank Burs Hesabı");
  EXPECT_TRUE(row["blockage_day"].is_null());
  EXPECT_EQ(row["is_pos"], false);
  // Stored without the blanks it was typed with, so every IBAN has one form.
  EXPECT_EQ(row["iban"], "TR330006100519786457841326");
  EXPECT_EQ(row["bank_info"]["name"], "Akbank");

  // An update without account_no keeps the stored one; the terminal switch sets the blockage.
  row.update({{"company_id", 1}, {"account_no", nullptr}, {"is_pos", true}, {"blockage_day", 365}});
  // The row goes back as it was listed, bank_info and all, with the changed fields on top.
  ASSERT_EQ(f.s.Post("/v1/banks/update", row, f.token).status, 200);
  json updated = f.Bank("Akbank Burs Hesabı");
  EXPECT_EQ(updated["account_no"], "12345");
  EXPECT_EQ(updated["blockage_day"], 365);
  EXPECT_EQ(updated["is_pos"], true);
}

TEST(FinanceAccounts, BalancesAndLedgersFollowTheBook) {
  Finance f;
  // A box of its own, so its balance comes from the movements booked below and nothing of the
  // demo's is mixed in.
  auto r = f.s.Post("/v1/cashes/create", {{"company_id", 1}, {"name", "Deneme"}}, f.token);
  std::string cash = r.body["unique_id"];
  int64_t id = r.body["id"];
  // Floating sums of these are inexact; the book adds kuruş.
  f.Book(cash, "payments", "Gelir", "0.1", {{"display", {{"payment_method", {{"name", "Nakit"}}}}}});
  // A price may be a number or text; the entry before this one was sent as text.
  f.Book(cash, "payments", "Gelir", 0.2);
  // Book returns the id under which the movement was entered. It is kept to take this expense out
  // of the book again later.
  int64_t expense = f.Book(cash, "income-expenses", "Gider", "0.30", {{"display", {{"type", {{"type_name", "Kırtasiye"}}}}}});
  f.Book(cash, "current-account-activities", "Gelir", "10");
  f.Book(cash, "transfers", "Gider", "1.05", {{"display", {{"source", cash}, {"target", f.Cash("Merkez Kasa")["unique_id"]}}}});

  // 0.1 + 0.2 - 0.30 + 10 - 1.05 = 8.95: all five movements count in the balance, the transfer
  // too.
  EXPECT_DOUBLE_EQ(f.Cash("Deneme")["bakiye"].get<double>(), 8.95);
  std::string q = "?company_id=1&id=" + std::to_string(id);
  json detail = f.s.Get("/v1/cashes/detail" + q, f.token).body;
  EXPECT_EQ(detail["cash_info"]["name"], "Deneme");
  EXPECT_DOUBLE_EQ(detail["balance_info"]["bakiye"].get<double>(), 8.95);
  // 0.1 + 0.2 + 10 = 10.3. Income less expense is therefore 10, and the transfer of 1.05 explains
  // the gap to the balance of 8.95.
  EXPECT_DOUBLE_EQ(detail["balance_info"]["gelir"].get<double>(), 10.3);  // transfers left out
  EXPECT_DOUBLE_EQ(detail["balance_info"]["gider"].get<double>(), 0.3);

  json payments = f.s.Get("/v1/cashes/cash-transaction/detail" + q + "&page=1&limit=5", f.token).body;
  ASSERT_EQ(payments["results"].size(), 2u);
  // Compared as text on purpose: adding 0.1 and 0.2 as doubles would print 0.30000000000000004, a
  // difference that EXPECT_DOUBLE_EQ would let pass.
  EXPECT_EQ(payments["totalIncome"].dump(), "0.3");
  // The later booking is listed first, so the first one, with its payment method, is at index 1.
  EXPECT_EQ(payments["results"][1]["payment_method"]["name"], "Nakit");
  EXPECT_EQ(payments["results"][0]["cash_id"], cash);

  json entries = f.s.Get("/v1/cashes/income-expenses/detail" + q, f.token).body;
  // The answer joins the direction of the movement with the type name booked in display.
  EXPECT_EQ(entries["results"][0]["type"], json({{"type", "Gider"}, {"type_name", "Kırtasiye"}}));
  // A ledger's balance is signed: with one expense and no income it is below zero.
  EXPECT_DOUBLE_EQ(entries["totalBalance"].get<double>(), -0.3);
  // Typed from the current account's side.
  json activities = f.s.Get("/v1/cashes/currentaccount_activities/detail" + q, f.token).body;
  EXPECT_EQ(activities["results"][0]["type"], "Gider");
  // Booked as income of the box and labelled as expense in the row, yet the total still counts it
  // as income. The change of side touches the label alone.
  EXPECT_DOUBLE_EQ(activities["totalIncome"].get<double>(), 10);
  json transfers = f.s.Get("/v1/cashes/transfers/detail" + q, f.token).body;
  // The booking named both boxes by unique_id; the ledger answers with their details, so a client
  // needs no second lookup.
  EXPECT_EQ(transfers["results"][0]["source_cash_info"]["name"], "Deneme");
  EXPECT_EQ(transfers["results"][0]["target_cash_info"]["name"], "Merkez Kasa");

  // Money on it: the account stays.
  EXPECT_EQ(f.s.Post("/v1/cashes/delete", {{"company_id", 1}, {"id", id}}, f.token).status, 409);
  // Unbooking an owner's row takes its movements away.
  auto removed = f.s.Post("/v1/sandbox/finance/movements/delete",
                          {{"company_id", 1}, {"kind", "income-expenses"}, {"source_id", expense}}, f.token);
  // Kind and source id together name what to remove. One movement goes, and the balance rises by
  // its 0.30, from 8.95 to 9.25.
  EXPECT_EQ(removed.body["removed"], 1);
  EXPECT_DOUBLE_EQ(f.Cash("Deneme")["bakiye"].get<double>(), 9.25);

  // An unknown account reads as empty, not as an error.
  EXPECT_EQ(f.s.Get("/v1/cashes/detail?company_id=1&id=999", f.token).body, json::object());
}

TEST(FinanceAccounts, AmountsKeepTwoDecimalsAtMost) {
  Finance f;
  std::string cash = f.Cash("Merkez Kasa")["unique_id"];
  // Three decimals as text and as a number, a negative, an exponent, a decimal comma, an empty
  // text and zero. 1e3 would be a whole 1000, but this way of writing it is not accepted.
  for (json price : {json("1.234"), json(0.001), json("-5"), json("1e3"), json("12,5"), json(""), json(0)}) {
    // BookRaw hands back the response, so a refusal can be checked; Book returns the id of a
    // booking that went through.
    EXPECT_EQ(f.BookRaw({{"account", cash}, {"kind", "payments"}, {"direction", "Gelir"}, {"price", price}}).status,
              400)
        << price.dump();
  }
}

TEST(FinanceAccounts, RightsArePerRoute) {
  Finance f;
  // One token is used for all the calls. The 200 on the list shows that it is valid, so the 403s
  // are about rights.
  std::string teacher = f.s.Token(DemoUser::kTeacher);
  EXPECT_EQ(f.s.Get("/v1/cashes/list?company_id=1", teacher).status, 200);  // a lookup of other screens
  EXPECT_EQ(f.s.Get("/v1/cashes/detail?company_id=1&id=1", teacher).status, 403);
  EXPECT_EQ(f.s.Get("/v1/banks/transfers/detail?company_id=1&id=1", teacher).status, 403);
  EXPECT_EQ(f.s.Post("/v1/cashes/create", {{"company_id", 1}, {"name", "X"}}, teacher).status, 403);
  EXPECT_EQ(f.s.Post("/v1/payments/end-of-day-report",
                     {{"company_id", 1}, {"start_date", "2025-12-01"}, {"end_date", "2025-12-31"}}, teacher)
                .status,
            403);
}

TEST(FinanceAccounts, EndOfDayReportReadsTheRange) {
  Finance f;
  std::string cash = f.Cash("Kantin Kasası")["unique_id"];
  std::string bank = f.Bank("Kuveyt Türk Maaş Hesabı")["unique_id"];
  // Too early for the report's rows and totals, but part of the balance at the end of the range.
  f.Book(cash, "payments", "Gelir", "100.10", {{"transaction_date", "2025-11-30"}});  // before the range
  f.Book(cash, "payments", "Gelir", "200.20", {{"transaction_date", "2025-12-01"}, {"description", "Taksit"}});
  f.Book(bank, "income-expenses", "Gider", "50.05",
         {{"transaction_date", "2025-12-02"}, {"report_type", "Kira"}, {"method", "Kuveyt Türk"}});
  // A transfer inside the range. It appears in neither report, as the single rows below show, but
  // it does lower the balance of the box.
  f.Book(cash, "transfers", "Gider", "20", {{"transaction_date", "2025-12-02"}});
  f.Book(bank, "payments", "Gelir", "1", {{"transaction_date", "2025-12-03"}});  // after the range

  auto r = f.s.Post("/v1/payments/end-of-day-report",
                    {{"company_id", 1}, {"start_date", "2025-12-01"}, {"end_date", "2025-12-02"}}, f.token);
  ASSERT_EQ(r.status, 200) << r.raw;
  // The answer is an array, with the report as its first element.
  json report = r.body[0];
  ASSERT_EQ(report["incomeReport"].size(), 1u);
  EXPECT_EQ(report["incomeReport"][0]["description"], "Taksit");
  // No report_type was given for this payment, so the label comes from its kind; the expense was
  // booked with its own.
  EXPECT_EQ(report["incomeReport"][0]["type"], "Öğrenci Ödemesi");
  ASSERT_EQ(report["expenseReport"].size(), 1u);
  EXPECT_EQ(report["expenseReport"][0]["method"], "Kuveyt Türk");
  // The text form shows that no rounding error is left in the total: 200.20 prints as 200.2. The
  // 100.10 from the day before is not in it.
  EXPECT_EQ(report["totalIncome"].dump(), "200.2");
  EXPECT_EQ(report["totalExpense"].dump(), "50.05");
  json kantin = Find(report["cashesReport"], "name", "Kantin Kasası")["cash_infos"][0];
  EXPECT_EQ(kantin["income"].dump(), "200.2");
  EXPECT_EQ(kantin["expense"], 0);  // the transfer moves the balance only
  // The balance at the range's end: the demo's later transfers are not in it yet.
  EXPECT_DOUBLE_EQ(kantin["balance"].get<double>(), 100.10 + 200.20 - 20);
  json kuveyt = Find(report["banksReport"], "account_name", "Kuveyt Türk Maaş Hesabı")["bank_infos"][0];
  // The 1 booked on 3 December comes after the end of the range. If it were counted, this would be
  // -49.05.
  EXPECT_DOUBLE_EQ(kuveyt["balance"].get<double>(), -50.05);

  auto reversed = f.s.Post("/v1/payments/end-of-day-report",
                           {{"company_id", 1}, {"start_date", "2025-12-02"}, {"end_date", "2025-12-01"}}, f.token);
  EXPECT_EQ(reversed.status, 400);
  EXPECT_EQ(reversed.body["message"], "Başlangıç tarihi, bitiş tarihinden büyük olamaz");
  // February has no 30th day. The two dates are in order when compared as text, so a check of the
  // order alone would let this range through.
  EXPECT_EQ(f.s.Post("/v1/payments/end-of-day-report",
                     {{"company_id", 1}, {"start_date", "2025-02-30"}, {"end_date", "2025-03-01"}}, f.token)
                .status,
            400);
}

TEST(SandboxFaults, NextCallsOfAPathFailForTheCompanyOnly) {
  Finance f;
  // The method may be in small letters and the path may leave out /v1; the answer shows the full
  // path that will fail. With times set to 2, the fault is used up after two matching calls.
  auto set = f.s.Post("/v1/sandbox/faults",
                      {{"method", "get"}, {"path", "/cashes/list"}, {"status", 503}, {"message", "Bakımda"},
                       {"times", 2}},
                      f.token);
  ASSERT_EQ(set.status, 200) << set.raw;
  EXPECT_EQ(set.body["path"], "/v1/cashes/list");
  // Another company's session is not touched.
  std::string other = f.OtherBranchToken();
  // Has to come while the fault is still waiting. The two failures that follow also show that this
  // call did not use one of them up.
  EXPECT_EQ(f.s.Get("/v1/cashes/list?company_id=2", other).status, 200);
  for (int i = 0; i < 2; ++i) {
    auto r = f.s.Get("/v1/cashes/list?company_id=1", f.token);
    EXPECT_EQ(r.status, 503);
    EXPECT_EQ(r.body["message"], "Bakımda");
  }
  // The third call passes, so the fault ends by itself and needs no reset.
  EXPECT_EQ(f.s.Get("/v1/cashes/list?company_id=1", f.token).status, 200);
  // A fault has to be an error, so 200 is not accepted as its status.
  EXPECT_EQ(f.s.Post("/v1/sandbox/faults", {{"path", "/x"}, {"status", 200}}, f.token).status, 400);
}

TEST(SandboxFaults, ANarrowedFaultIsTakenOnlyByTheCallsCarryingItsFields) {
  Finance f;
  json range{{"company_id", 1}, {"start_date", "2025-01-01"}, {"end_date", "2025-01-31"}};
  // Neither a method nor times is given here. The fault still takes the POST below, and takes it
  // once.
  ASSERT_EQ(f.s.Post("/v1/sandbox/faults",
                     {{"path", "/payments/end-of-day-report"}, {"status", 503}, {"when", {{"start_date", "2025-01-01"}}}},
                     f.token)
                .status,
            200);
  // For a GET the fields of when are looked for in the query. The 7 is a number here and text in
  // the URL, and the two still match.
  ASSERT_EQ(f.s.Post("/v1/sandbox/faults",
                     {{"method", "GET"}, {"path", "/cashes/list"}, {"status", 502}, {"when", {{"probe", 7}}}}, f.token)
                .status,
            200);
  // Other calls of the same paths pass while the faults wait.
  json other = range;
  // One field differs from what the fault waits for, and that is enough for the call to pass.
  other["start_date"] = "2025-01-02";
  EXPECT_EQ(f.s.Post("/v1/payments/end-of-day-report", other, f.token).status, 200);
  EXPECT_EQ(f.s.Get("/v1/cashes/list?company_id=1&probe=8", f.token).status, 200);
  EXPECT_EQ(f.s.Post("/v1/payments/end-of-day-report", range, f.token).status, 503);
  EXPECT_EQ(f.s.Get("/v1/cashes/list?company_id=1&probe=7", f.token).status, 502);
  // The same call as two steps before. It now succeeds, because the fault was used up by the first
  // one that matched.
  EXPECT_EQ(f.s.Post("/v1/payments/end-of-day-report", range, f.token).status, 200);
  // when has to be an object of fields and values; a bare text is refused, so a mistyped condition
  // cannot turn into a fault for every call.
  EXPECT_EQ(f.s.Post("/v1/sandbox/faults", {{"path", "/x"}, {"when", "probe"}}, f.token).status, 400);
}

}  // namespace
}  // namespace tarvona::testing

// Transfers between accounts: both balances follow every write, and the
// refusals of the form are the service's too.
#include <gtest/gtest.h>

#include "finance_fixture.h"

namespace tarvona::testing {
namespace {

// Checks that a transfer takes its amount from one account and adds it to the other, and that
// updating or deleting it undoes the earlier movement first. The Finance fixture supplies the
// server, a token, demo accounts looked up by name and their balances by unique_id. Balances are
// read before the first write and later ones compared with them, so the demo amounts themselves do
// not matter. Refused writes must leave both figures where they were.
TEST(Transfer, CreateUpdateDeleteMoveBothBalances) {
  Finance f;
  std::string cash = f.Cash("Merkez Kasa")["unique_id"], bank = f.Bank("Kuveyt Türk Maaş Hesabı")["unique_id"];
  std::string other = f.Cash("Kantin Kasası")["unique_id"];
  double cash0 = f.Balance(cash), bank0 = f.Balance(bank), other0 = f.Balance(other);

  // source and target give the kind of account, kasa for cash and banka for a bank, while
  // source_id and target_id carry the unique_id. Kind and id have to agree; the refusals below
  // include a mismatch.
  auto created = f.s.Post("/v1/transfers/create",
                          {{"company_id", 1}, {"source", "kasa"}, {"source_id", cash}, {"target", "banka"},
                           {"target_id", bank}, {"price", "1000.10"}, {"description", "Yatırma"}},
                          f.token);
  ASSERT_EQ(created.status, 200) << created.raw;
  int64_t id = created.body["id"];
  EXPECT_DOUBLE_EQ(f.Balance(cash), cash0 - 1000.10);
  EXPECT_DOUBLE_EQ(f.Balance(bank), bank0 + 1000.10);

  json list = f.s.Get("/v1/transfers/list?company_id=1&page=1&limit=10&sortBy=desc", f.token).body;
  // With sortBy=desc the transfer just created comes first, so no search for it is needed.
  json row = list["results"][0];
  EXPECT_EQ(row["id"], id);
  // In a request source is the kind of account, but in a list row it is the account's unique_id,
  // with the details beside it in source_cash_infos.
  EXPECT_EQ(row["source"], cash);
  EXPECT_EQ(row["source_cash_infos"]["name"], "Merkez Kasa");
  EXPECT_EQ(row["target_bank_infos"]["account_name"], "Kuveyt Türk Maaş Hesabı");
  // Comparing the dumped text pins the type as well: the string "1000.10" was sent, and a number
  // must come back, not a quoted string.
  EXPECT_EQ(row["price"].dump(), "1000.1");
  json oldest = f.s.Get("/v1/transfers/list?company_id=1&sortBy=asc", f.token).body["results"][0];
  EXPECT_EQ(oldest["description"], "Vezne için nakit çekimi");

  // The stored amount comes back as a number on an untouched update; the target moves.
  auto updated = f.s.Post("/v1/transfers/update",
                          {{"company_id", 1}, {"id", id}, {"source", "kasa"}, {"source_id", cash}, {"target", "kasa"},
                           {"target_id", other}, {"price", 1000.1}, {"description", "Yatırma"}},
                          f.token);
  ASSERT_EQ(updated.status, 200) << updated.raw;
  // The old target falls back to its opening balance and the new one gains 1000.10, while the
  // source stays one withdrawal down: cash0 - 2000.20 would mean the old movement was not undone.
  EXPECT_DOUBLE_EQ(f.Balance(bank), bank0);
  EXPECT_DOUBLE_EQ(f.Balance(other), other0 + 1000.10);
  EXPECT_DOUBLE_EQ(f.Balance(cash), cash0 - 1000.10);

  ASSERT_EQ(f.s.Post("/v1/transfers/delete", {{"company_id", 1}, {"id", id}}, f.token).status, 200);
  EXPECT_DOUBLE_EQ(f.Balance(cash), cash0);
  EXPECT_DOUBLE_EQ(f.Balance(other), other0);
  // The second delete finds no transfer, so the amount cannot be returned twice.
  EXPECT_EQ(f.s.Post("/v1/transfers/delete", {{"company_id", 1}, {"id", id}}, f.token).status, 404);
}

TEST(Transfer, RefusalsLeaveBalancesAlone) {
  Finance f;
  std::string cash = f.Cash("Merkez Kasa")["unique_id"], bank = f.Bank("Ziraat Tahsilat Hesabı")["unique_id"];
  // A real account of company 2, read with that branch's token. It must give 403, where an id that
  // exists nowhere gives 404.
  std::string foreign = Find(f.s.Get("/v1/cashes/list?company_id=2", f.OtherBranchToken()).body, "name",
                             "Merkez Kasa (Çankaya)")["unique_id"];
  // An empty id would be answered as a missing target with 400, and the company check would go
  // untested.
  ASSERT_FALSE(foreign.empty());
  double cash0 = f.Balance(cash), bank0 = f.Balance(bank);
  struct Case {
    const char* what;
    json change;
    int status;
    // Null where only the status is pinned.
    const char* message;
  };
  const Case cases[] = {
      {"same account", {{"target", "kasa"}, {"target_id", cash}}, 400, "Kaynak ve hedef aynı hesap olamaz."},
      {"zero", {{"price", "0"}}, 400, "Tutar 0'dan büyük olmalıdır."},
      {"zero number", {{"price", 0.0}}, 400, "Tutar 0'dan büyük olmalıdır."},
      {"negative", {{"price", "-5"}}, 400, nullptr},
      {"three decimals", {{"price", "10.005"}}, 400, nullptr},
      {"no amount", {{"price", ""}}, 400, "Lütfen tutarı giriniz."},
      {"no source", {{"source_id", nullptr}}, 400, "Kaynak seçin."},
      {"no target", {{"target_id", ""}}, 400, "Hedef seçin."},
      {"kind of the other account", {{"source", "banka"}}, 400, nullptr},
      {"unknown account", {{"target_id", "B-99999"}}, 404, nullptr},
      {"another company's account", {{"target", "kasa"}, {"target_id", foreign}}, 403, nullptr},
  };
  for (const Case& c : cases) {
    json body{{"company_id", 1}, {"source", "kasa"}, {"source_id", cash}, {"target", "banka"},
              {"target_id", bank}, {"price", "10"}};
    // update() overwrites just the keys in change: "zero" replaces the price of 10 and keeps both
    // valid accounts.
    body.update(c.change);
    auto r = f.s.Post("/v1/transfers/create", body, f.token);
    EXPECT_EQ(r.status, c.status) << c.what << ": " << r.raw;
    if (c.message) EXPECT_EQ(r.body["message"], c.message) << c.what;
  }
  // One look after the loop is enough, since an amount moved by any of the cases would still show.
  EXPECT_DOUBLE_EQ(f.Balance(cash), cash0);
  EXPECT_DOUBLE_EQ(f.Balance(bank), bank0);
  // An update is checked the same way.
  int64_t first = f.s.Get("/v1/transfers/list?company_id=1", f.token).body["results"][0]["id"];
  EXPECT_EQ(f.s.Post("/v1/transfers/update",
                     {{"company_id", 1}, {"id", first}, {"source_id", cash}, {"target_id", cash}, {"price", 5}}, f.token)
                .status,
            400);
  EXPECT_EQ(f.s.Post("/v1/transfers/create",
                     {{"company_id", 1}, {"source_id", cash}, {"target_id", bank}, {"price", 5}},
                     f.s.Token(DemoUser::kTeacher))
                .status,
            403);
}

TEST(Transfer, AccountWithTransfersCannotBeDeleted) {
  Finance f;
  json bank = f.Bank("Ziraat Tahsilat Hesabı");  // a demo transfer reached it
  auto r = f.s.Post("/v1/banks/delete", {{"company_id", 1}, {"id", bank["id"]}}, f.token);
  EXPECT_EQ(r.status, 409);
  // The 409 alone does not prove that the account survived, so it is read again.
  EXPECT_FALSE(f.Bank("Ziraat Tahsilat Hesabı").is_null());
}

}  // namespace
}  // namespace tarvona::testing

// Income/expense types and entries: Turkey-local times kept in UTC, booking
// by the type, and types in use kept.
#include <gtest/gtest.h>

#include "finance_fixture.h"

namespace tarvona::testing {
namespace {

// Adds two helpers for company 1 to the finance fixture, using its server `s` and its `token`.
// Both check the status with EXPECT, so a failed call is reported and the test goes on with what
// came back.
struct Entries : Finance {
  int64_t Type(const char* kind, const char* name) {
    auto r = s.Post("/v1/incomeExpenses/type/create", {{"type", kind}, {"type_name", name}, {"company_id", 1}}, token);
    EXPECT_EQ(r.status, 200) << r.raw;
    // An answer object without an id gives 0, which the later requests would then send as the
    // type.
    return r.body.value("id", 0);
  }
  // `query` is appended as it stands to an address that already has parameters, so it must begin
  // with "&".
  json List(const std::string& query = "") {
    auto r = s.Get("/v1/incomeExpenses/list?company_id=1&limit=100" + query, token);
    EXPECT_EQ(r.status, 200) << r.raw;
    return r.body["results"];
  }
};

TEST(IncomeExpenses, EntriesBookByTheirTypeWithLocalTimesKeptInUtc) {
  Entries f;
  int64_t income = f.Type("Gelir", "Bağış");
  int64_t expense = f.Type("Gider", "Temizlik");
  std::string cash = f.Cash("Merkez Kasa")["unique_id"];
  // The balance is compared with this starting value throughout, so the test does not depend on
  // what the demo data booked to the cash desk.
  double before = f.Balance(cash);
  // The same body serves the create and, after a few changes, the update. Here `type_id` is text
  // and `price` a number; in the update it is the other way round, so both spellings are covered
  // for both fields.
  json body{{"type_id", std::to_string(income)}, {"cash_bank", "cash"}, {"description", "Veli bağışı"},
            {"transaction_date", "2025-12-20T01:30"}, {"bank_id", ""}, {"cash_id", cash}, {"price", 250},
            {"company_id", 1}};
  ASSERT_EQ(f.s.Post("/v1/incomeExpenses/create", body, f.token).status, 200);
  EXPECT_DOUBLE_EQ(f.Balance(cash), before + 250);

  // 01:30 in Turkey is 22:30 UTC of the day before; the local day filters it.
  json row = Find(f.List(), "description", "Veli bağışı");
  EXPECT_EQ(row["transaction_date"], "2025-12-19 22:30:00");
  EXPECT_EQ(row["type_infos"]["type_name"], "Bağış");
  EXPECT_EQ(f.List("&start_date=2025-12-20&end_date=2025-12-20&type_id=" + std::to_string(income)).size(), 1u);
  // The stored UTC text begins with 2025-12-19, so a filter comparing that text would find the
  // entry. Zero rows shows that the end date is taken as a local day. The type filter keeps the
  // demo's entries out of the count.
  EXPECT_EQ(f.List("&end_date=2025-12-19&type_id=" + std::to_string(income)).size(), 0u);

  // Changing the type's kind turns the entry's booking.
  ASSERT_EQ(f.s.Post("/v1/incomeExpenses/type/update", {{"id", income}, {"type", "Gider"}, {"type_name", "Bağış"}, {"company_id", 1}}, f.token).status, 200);
  // The entry itself was not touched: its 250 goes from income to expense, which moves the balance
  // by 500.
  EXPECT_DOUBLE_EQ(f.Balance(cash), before - 250);
  body["id"] = row["id"];
  body["type_id"] = expense;
  body["price"] = "99.90";
  ASSERT_EQ(f.s.Post("/v1/incomeExpenses/update", body, f.token).status, 200);
  // The update takes back the 250 booked before and books 99.90 under the other type, so the two
  // amounts do not add up.
  EXPECT_DOUBLE_EQ(f.Balance(cash), before - 99.9);

  // The entry now uses this type, hence 409. Once the entry is deleted the same request succeeds,
  // so the order of these calls matters.
  EXPECT_EQ(f.s.Post("/v1/incomeExpenses/type/delete", {{"id", expense}, {"company_id", 1}}, f.token).status, 409);
  ASSERT_EQ(f.s.Post("/v1/incomeExpenses/delete", {{"id", row["id"]}, {"company_id", 1}}, f.token).status, 200);
  EXPECT_DOUBLE_EQ(f.Balance(cash), before);
  EXPECT_EQ(f.s.Post("/v1/incomeExpenses/type/delete", {{"id", expense}, {"company_id", 1}}, f.token).status, 200);
}

TEST(IncomeExpenses, FormRulesAndKeysAreCheckedAgain) {
  Entries f;
  int64_t type = f.Type("Gider", "Kırtasiye");
  std::string cash = f.Cash("Merkez Kasa")["unique_id"], bank = f.Banks()[0]["unique_id"];
  struct Case {
    json change;
    std::string message;
  };
  for (const Case& c : std::vector<Case>{
           {{{"type_id", ""}}, "Lütfen gelir/gider tipini seçin"},
           {{{"cash_bank", ""}}, "Lütfen kasa/banka tipini seçin"},
           {{{"cash_id", ""}}, "Lütfen kasa seçin."},
           {{{"cash_id", bank}}, "Lütfen kasa seçin."},
           {{{"cash_bank", "bank"}}, "Lütfen banka seçin."},
           {{{"transaction_date", ""}}, "Lütfen işlem tarihini belirtin."},
           {{{"transaction_date", "2025-13-01T10:00"}}, "Lütfen geçerli bir işlem tarihi belirtin."},
           {{{"price", ""}}, "Lütfen ödeme tutarını belirtin."},
           {{{"price", "-5"}}, "Tutar en fazla iki ondalıklı, geçerli bir sayı olmalıdır."},
           {{{"description", "ab"}}, "Gelir/gider başlığı en az 3 karakter belirtin."},
       }) {
    json body{{"type_id", type}, {"cash_bank", "cash"}, {"description", "Toner"}, {"transaction_date", "2025-12-20T10:00"},
              {"bank_id", ""}, {"cash_id", cash}, {"price", 10}, {"company_id", 1}};
    // Overwrites the named fields of a body that is otherwise complete for a cash entry, so each
    // row breaks one thing. With `cash_bank` set to "bank", the empty `bank_id` becomes the
    // missing field; a bank's id in `cash_id` is answered like an empty one.
    body.update(c.change);
    auto r = f.s.Post("/v1/incomeExpenses/create", body, f.token);
    EXPECT_EQ(r.status, 400) << c.change;
    EXPECT_EQ(r.body["message"], c.message) << c.change;
  }
  EXPECT_EQ(f.s.Post("/v1/incomeExpenses/type/create", {{"type", "Kâr"}, {"type_name", "X"}, {"company_id", 1}}, f.token).status, 400);
  std::string teacher = f.s.Token(DemoUser::kTeacher);
  EXPECT_EQ(f.s.Get("/v1/incomeExpenses/type/list?company_id=1", teacher).status, 403);
  EXPECT_EQ(f.s.Get("/v1/incomeExpenses/list?company_id=1", teacher).status, 403);
  EXPECT_EQ(f.s.Get("/v1/incomeExpenses/list?company_id=2", f.token).status, 403);
  // Demo: both kinds of type, with entries.
  json types = f.s.Get("/v1/incomeExpenses/type/list?company_id=1", f.token).body;
  EXPECT_FALSE(Find(types, "type", "Gelir").is_null());
  EXPECT_FALSE(Find(types, "type", "Gider").is_null());
  // The creates above were all refused and the new type has no entries, so these rows come from
  // the demo data.
  EXPECT_GE(f.List().size(), 3u);
}

}  // namespace
}  // namespace tarvona::testing

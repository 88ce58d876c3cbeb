// Current accounts and their activities: the form's rules, links to students
// and staff, and how each kind of activity moves (or does not move) money.
#include <gtest/gtest.h>

#include "finance_fixture.h"

namespace tarvona::testing {
namespace {

// A personal account that passes every form rule. update() replaces whole top-level keys, so a
// test names just the fields it changes. The phone goes out as a JSON number and the identity as
// text with a leading zero, since a number could not keep that zero.
json Individual(json extra = json::object()) {
  json body{{"isCompany", "Personal"}, {"unique_id", ""},          {"name", "Deniz"},
            {"surname", "Kaya"},       {"company_name", ""},       {"identity", "01234567891"},
            {"tax_office", ""},        {"tax_number", ""},         {"phone", 5321234567},
            {"email", "deniz@example.com"}, {"address", "Moda, İstanbul"}, {"description", ""},
            {"is_company", false},     {"company_id", 1}};
  body.update(extra);
  return body;
}

// Adds the calls for accounts to the finance fixture, using its server and its token for company
// 1.
struct Accounts : Finance {
  // query is appended as it stands, so it must begin with "&" and be percent-encoded. The limit of
  // 100 keeps lookups from missing a row on a later page. EXPECT is used since gtest's ASSERT
  // cannot stand in a function that returns a value.
  json List(const std::string& query = "") {
    auto r = s.Get("/v1/current-accounts/list?company_id=1&limit=100" + query, token);
    EXPECT_EQ(r.status, 200) << r.raw;
    return r.body["results"];
  }
  // Gives null when no account has the e-mail, which the tests use to prove a deletion.
  json ByEmail(const std::string& email) { return Find(List(), "email", email); }
  // Takes the numeric id, while creating an activity names the account by its unique_id. The whole
  // body is returned because the totals stand beside the rows in "results".
  json Activities(int64_t id) {
    auto r = s.Post("/v1/current-accounts/activities/detail/list",
                    {{"params", {{"page", 1}, {"limit", "50"}, {"sortBy", ""}, {"search", ""}, {"account_id", id},
                                 {"company_id", 1}}}},
                    token);
    EXPECT_EQ(r.status, 200) << r.raw;
    return r.body;
  }
  HttpResult Activity(const std::string& path, json body) {
    return s.Post("/v1/current-accounts/activities/" + path, body, token);
  }
};

TEST(CurrentAccounts, FormRulesAreCheckedAgainAndNumbersStayDigitTexts) {
  Accounts f;
  struct Case {
    json change;
    std::string message;
  };
  // Each case spoils the valid body just enough to reach one rule, so the exact message shows
  // which rule answered. The corporate cases leave is_company at false: isCompany alone decides
  // which set of rules applies. The first of them has a tax office and a short number, the second
  // a full number and no office.
  for (const Case& c : std::vector<Case>{
           {{{"phone", "53212"}}, "Lütfen geçerli bir telefon numarası belirtin."},
           {{{"phone", ""}}, "Telefon numarasını belirtmeniz gerekmektedir."},
           {{{"email", "deniz"}}, "Lütfen geçerli bir e-posta adresi belirtin."},
           {{{"address", "M"}}, "Adresi en az 2 karakter belirtin."},
           {{{"name", ""}}, "Lütfen cari hesap adını belirtin."},
           {{{"surname", "K"}}, "Cari hesap soyadını en az 2 karakter belirtin."},
           {{{"identity", "1234"}}, "Cari hesap TC kimlik numarasını 11 karakter belirtin."},
           {{{"isCompany", "Corporate"}, {"company_name", "Ac Ltd"}, {"tax_office", "Moda"}, {"tax_number", "12345"}},
            "Cari hesap vergi numarasını 10 karakter belirtin."},
           {{{"isCompany", "Corporate"}, {"company_name", "Ac Ltd"}, {"tax_office", ""}, {"tax_number", "0123456789"}},
            "Lütfen cari hesap vergi dairesini belirtin."},
       }) {
    auto r = f.s.Post("/v1/current-accounts/create", Individual(c.change), f.token);
    EXPECT_EQ(r.status, 400) << c.change;
    EXPECT_EQ(r.body["message"], c.message) << c.change;
  }
  ASSERT_EQ(f.s.Post("/v1/current-accounts/create", Individual(), f.token).status, 200);
  json corporate = Individual({{"isCompany", "Corporate"}, {"is_company", true}, {"company_name", "Ege Temizlik A.Ş."},
                               {"tax_office", "Moda"}, {"tax_number", "0987654321"}, {"email", "ege@example.com"}});
  ASSERT_EQ(f.s.Post("/v1/current-accounts/create", corporate, f.token).status, 200);

  json person = f.ByEmail("deniz@example.com");
  EXPECT_EQ(person["identity"], "01234567891");  // the leading zero survives
  // Sent as a number, read back as text.
  EXPECT_EQ(person["phone"], "5321234567");
  EXPECT_EQ(person["unique_id"].get<std::string>().substr(0, 2), "C-");
  EXPECT_EQ(f.ByEmail("ege@example.com")["tax_number"], "0987654321");
  EXPECT_EQ(f.List("&accountType=2").size(), f.List("&accountType=2&search=ege").size() + 1);  // demo supplier too
  // The search has to fold the Turkish capital İ to i; lowercasing ASCII letters alone would leave
  // its two bytes as they are and find nothing.
  EXPECT_EQ(f.List("&search=DEN%C4%B0Z").size(), 1u);  // "DENİZ"

  person["name"] = "Derin";
  // The row goes back whole, as the list gave it, with the name changed and the company set.
  person["company_id"] = 1;
  ASSERT_EQ(f.s.Post("/v1/current-accounts/update", person, f.token).status, 200);
  EXPECT_EQ(f.ByEmail("deniz@example.com")["name"], "Derin");
  auto detail = f.s.Post("/v1/current-accounts/detail/list", {{"current_account_id", person["id"]}}, f.token);
  EXPECT_EQ(detail.body["results"]["name"], "Derin");
  // Without a company the session's own is meant: another branch's session finds nothing.
  auto elsewhere = f.s.Post("/v1/current-accounts/detail/list", {{"current_account_id", person["id"]}}, f.OtherBranchToken());
  // The answer is an empty object, not an error.
  EXPECT_EQ(elsewhere.body["results"], json::object());
  ASSERT_EQ(f.s.Post("/v1/current-accounts/delete", {{"id", person["id"]}}, f.token).status, 200);
  EXPECT_TRUE(f.ByEmail("deniz@example.com").is_null());
}

TEST(CurrentAccounts, LinksNameTheCompanysOwnRecordOnceAndAreNotEditedHere) {
  Accounts f;
  json students = f.s.Get("/v1/registration/certain/list?id=1&page=1&limit=100", f.token).body["results"];
  json employees = f.s.Get("/v1/employees/list?company_id=1&limit=100", f.token).body["results"];
  // The demo links the first student and the last employee; take others.
  std::string student = students[1]["unique_id"], employee = employees[0]["unique_id"];
  ASSERT_EQ(f.s.Post("/v1/current-accounts/create", Individual({{"unique_id", student}}), f.token).status, 200);
  // The e-mail differs from the first account's, so the link is what the two have in common and
  // what causes the 409.
  auto twice = f.s.Post("/v1/current-accounts/create", Individual({{"unique_id", student}, {"email", "x@example.com"}}), f.token);
  EXPECT_EQ(twice.status, 409);
  // S-99999 has the form of a student's id but matches nobody, hence 404; X-1 has a prefix of no
  // known kind, hence 400.
  EXPECT_EQ(f.s.Post("/v1/current-accounts/create", Individual({{"unique_id", "S-99999"}}), f.token).status, 404);
  EXPECT_EQ(f.s.Post("/v1/current-accounts/create", Individual({{"unique_id", "X-1"}}), f.token).status, 400);
  std::string other_branch_employee =
      f.s.Get("/v1/employees/list?company_id=2", f.OtherBranchToken()).body["results"][0]["unique_id"];
  // An employee of another branch gets the same 404 as one who does not exist.
  EXPECT_EQ(f.s.Post("/v1/current-accounts/create", Individual({{"unique_id", other_branch_employee}}), f.token).status, 404);
  // The register lists no identity numbers; an employee's account takes the whole one from it.
  EXPECT_FALSE(employees[0].contains("identity"));
  // The identity is sent empty, which the form rules let pass here because the link supplies it.
  ASSERT_EQ(f.s.Post("/v1/current-accounts/create",
                     Individual({{"unique_id", employee}, {"email", "p@example.com"}, {"identity", ""}}), f.token)
                .status,
            200);
  // The employee's detail shows the identity that the list leaves out, so it serves as the
  // expected value.
  json admin_detail = f.s.Post("/v1/employees/detail/list", {{"employee_id", employees[0]["id"]}},
                               f.token).body["results"];
  EXPECT_EQ(Find(f.List(), "unique_id", employee)["identity"], admin_detail["identity"]);

  json linked = Find(f.List(), "unique_id", student);
  // Without this check a failed lookup would go unnoticed: assigning a key to a null json turns it
  // into an object.
  ASSERT_FALSE(linked.is_null());
  // Name and identity of a linked account belong to the linked record, so changing the name here
  // is a conflict.
  linked["name"] = "Başka";
  EXPECT_EQ(f.s.Post("/v1/current-accounts/update", linked, f.token).status, 409);
}

TEST(CurrentAccounts, AreBuyersOfTheInvoiceFormAsTheyStandNow) {
  Accounts f;
  // Fetches anew on each call, so every check below sees the buyers as they are after the step
  // before it.
  auto records = [&] { return f.s.Get("/v1/payments/gib/records?company_id=1", f.token).body["results"]; };
  json firm = Find(records(), "company_name", "Kırtasiye Dünyası Ltd. Şti.");
  EXPECT_EQ(firm["is_company"], true);
  EXPECT_EQ(firm["is_current_account"], true);
  EXPECT_EQ(firm["tax_number"], "0123456789");

  ASSERT_EQ(f.s.Post("/v1/current-accounts/create", Individual(), f.token).status, 200);
  json account = f.ByEmail("deniz@example.com");
  json buyer = Find(records(), "email", "deniz@example.com");
  // The buyer id is a text with a prefix: account 7 would be "current-account-7".
  EXPECT_EQ(buyer["id"], "current-account-" + std::to_string(account["id"].get<int64_t>()));
  EXPECT_EQ(buyer["name_lastname"], "Deniz Kaya");
  EXPECT_EQ(buyer["is_current_account"], true);
  EXPECT_EQ(buyer["is_company"], false);
  EXPECT_EQ(buyer["identity"], "01234567891");
  EXPECT_EQ(buyer["address"], "Moda, İstanbul");
  EXPECT_EQ(buyer["phone"], "5321234567");

  account["surname"] = "Yılmaz";
  account["company_id"] = 1;
  ASSERT_EQ(f.s.Post("/v1/current-accounts/update", account, f.token).status, 200);
  // The buyer's name follows the account's new surname without any further call.
  EXPECT_EQ(Find(records(), "email", "deniz@example.com")["name_lastname"], "Deniz Yılmaz");
  ASSERT_EQ(f.s.Post("/v1/current-accounts/delete", {{"id", account["id"]}}, f.token).status, 200);
  EXPECT_TRUE(Find(records(), "email", "deniz@example.com").is_null());
}

TEST(CurrentAccounts, FourKindsMoveTheBookOrOnlyTheAccount) {
  Accounts f;
  ASSERT_EQ(f.s.Post("/v1/current-accounts/create", Individual(), f.token).status, 200);
  json account = f.ByEmail("deniz@example.com");
  std::string uid = account["unique_id"];
  std::string cash = f.Cash("Merkez Kasa")["unique_id"];
  // Balances are compared with this starting value, so the test does not depend on what the demo
  // data put in the box.
  double before = f.Balance(cash);
  // Builds a valid cash activity of 100.50, with the price as text; extra replaces single fields,
  // and some calls send the price as a number.
  auto activity = [&](const char* type, json extra = json::object()) {
    json body{{"type", type}, {"method_id", 1}, {"bank_id", ""}, {"cash_id", cash}, {"description", ""},
              {"price", "100.50"}, {"transaction_date", "2025-12-20"}, {"expiration_date", ""}, {"account_id", uid}};
    body.update(extra);
    return body;
  };
  // A payment to the account leaves the box; a collection comes in.
  ASSERT_EQ(f.Activity("create", activity("Gelir")).status, 200);
  // The types are meant from the account's side: "Gelir" is income for the account and so takes
  // money out of the box.
  EXPECT_DOUBLE_EQ(f.Balance(cash), before - 100.5);
  ASSERT_EQ(f.Activity("create", activity("Gider", {{"price", 40}})).status, 200);
  // 100.5 went out and 40 came in: -100.5 + 40 = -60.5.
  EXPECT_DOUBLE_EQ(f.Balance(cash), before - 60.5);
  // Crediting and debiting change what the account is owed only.
  ASSERT_EQ(f.Activity("payee-debit", activity("Gelir", {{"price", 1000}, {"description", "Cariyi Alacaklandırma"}})).status, 200);
  ASSERT_EQ(f.Activity("payee-debit", activity("Gider", {{"price", 300}, {"description", "Cariyi Borçlandırma"}})).status, 200);
  // Both bodies still carried the cash method and the box's id; the payee-debit path has to ignore
  // them for the balance.
  EXPECT_DOUBLE_EQ(f.Balance(cash), before - 60.5);

  json listed = f.Activities(account["id"]);
  // Gelir is 100.5 + 1000 = 1100.5 and gider is 40 + 300 = 340. The account's balance is their
  // difference, 760.5, so all four activities count here although two of them moved no cash.
  EXPECT_DOUBLE_EQ(listed["results"]["gelir"].get<double>(), 1100.5);
  EXPECT_DOUBLE_EQ(listed["results"]["gider"].get<double>(), 340);
  EXPECT_DOUBLE_EQ(f.ByEmail("deniz@example.com")["bakiye"].get<double>(), 760.5);
  json rows = listed["results"]["activities"];
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0]["account_id"], uid);
  EXPECT_EQ(rows[0]["method_name"], "Nakit");

  // The cash box's ledger shows the activity with its own type.
  json ledger = f.s.Get("/v1/cashes/currentaccount_activities/detail?company_id=1&limit=50&id=" +
                            std::to_string(f.Cash("Merkez Kasa")["id"].get<int64_t>()), f.token).body;
  json payment = Find(ledger["results"], "type", "Gelir");
  ASSERT_FALSE(payment.is_null()) << ledger;
  EXPECT_EQ(payment["current_account_info"]["name"], "Deniz");

  // An edit rebooks; a delete unbooks; the account then goes only without activities.
  json first;
  // Finds the payment by its price, which makes the test independent of the row order. 100.5 has
  // an exact binary form, so comparing with == is sound.
  for (const json& row : rows) {
    if (row["price"] == 100.5) first = row;
  }
  json edited = first;
  edited["price"] = 10;
  // The update names the box by its unique_id, as creation does.
  edited["cash_id"] = cash;
  ASSERT_EQ(f.Activity("update", edited).status, 200);
  // The old 100.5 must be given back before the new 10 is taken: -10 + 40 = +30. Booking the edit
  // on top of the old amount would give -70.5.
  EXPECT_DOUBLE_EQ(f.Balance(cash), before + 30);
  EXPECT_EQ(f.s.Post("/v1/current-accounts/delete", {{"id", account["id"]}}, f.token).status, 409);
  // The rows were read before the edit, so their ids must survive it. Deleting the payment returns
  // 10 and deleting the collection takes 40, which leads back to the starting balance; the two
  // payee-debit rows change nothing.
  for (const json& row : rows) ASSERT_EQ(f.Activity("delete", {{"id", row["id"]}}).status, 200);
  EXPECT_DOUBLE_EQ(f.Balance(cash), before);
  EXPECT_EQ(f.s.Post("/v1/current-accounts/delete", {{"id", account["id"]}}, f.token).status, 200);
}

TEST(CurrentAccounts, ActivityRulesFollowTheMethodsFlags) {
  Accounts f;
  json account = Find(f.List(), "company_name", "Kırtasiye Dünyası Ltd. Şti.");
  std::string bank = f.Banks()[0]["unique_id"], cash = f.Cash("Merkez Kasa")["unique_id"];
  struct Case {
    json change;
    int status;
    std::string message;
  };
  // Method 1 asks for a cash box and method 2 for a bank, while method 7 is refused altogether. A
  // bank's id given as cash_id counts as no box chosen. "1.234" fails for its third decimal and is
  // not read as a thousands separator. 2025-12-20 is accepted and the day after is not, so today
  // is the 20th on the test's clock.
  for (const Case& c : std::vector<Case>{
           {{{"method_id", 1}, {"cash_id", ""}}, 400, "Lütfen kasa seçiniz."},
           {{{"method_id", 1}, {"cash_id", bank}}, 400, "Lütfen kasa seçiniz."},
           {{{"method_id", 2}, {"bank_id", ""}}, 400, "Lütfen banka seçiniz."},
           {{{"method_id", 4}, {"bank_id", ""}, {"cash_id", ""}}, 200, ""},  // neither flag: neither account
           {{{"method_id", 9}, {"expiration_date", "2026-02-01"}}, 200, ""},
           {{{"price", ""}}, 400, "İşlem tutarını belirtmeniz gerekmektedir."},
           {{{"price", "1.234"}}, 400, "Tutar en fazla iki ondalıklı, geçerli bir sayı olmalıdır."},
           {{{"transaction_date", "2025-12-21"}}, 400, "Bugünkü tarihten sonra bir tarih seçilemez."},
           {{{"method_id", 7}}, 400, "Ödeme yöntemi belirtin."},
       }) {
    // The base names both a bank and a box, so a case has to blank or replace one to reach the
    // rule about it.
    json body{{"type", "Gelir"}, {"method_id", 3}, {"bank_id", bank}, {"cash_id", cash}, {"description", "x"},
              {"price", 10}, {"transaction_date", "2025-12-20"}, {"expiration_date", ""},
              {"account_id", account["unique_id"]}};
    body.update(c.change);
    auto r = f.Activity("create", body);
    EXPECT_EQ(r.status, c.status) << c.change << r.raw;
    // Accepted cases have an empty message, and for them the status is enough.
    if (!c.message.empty()) EXPECT_EQ(r.body["message"], c.message) << c.change;
  }
  // A method with neither flag books nothing on either kind of account.
  json rows = f.Activities(account["id"])["results"]["activities"];
  json cheque = Find(rows, "method_name", "Çek / Senet");
  // An account that was not booked reads back as null, not as an empty text.
  EXPECT_TRUE(cheque["bank_id"].is_null());
  EXPECT_TRUE(cheque["cash_id"].is_null());
}

TEST(CurrentAccounts, RightsAreTheRoutesKeysAndCompaniesStayApart) {
  Accounts f;
  std::string teacher = f.s.Token(DemoUser::kTeacher);
  EXPECT_EQ(f.s.Get("/v1/current-accounts/list?company_id=1", teacher).status, 403);
  // The body lacks most parameters and still gets 403, so the right is checked before the content.
  EXPECT_EQ(f.s.Post("/v1/current-accounts/activities/detail/list", {{"params", {{"account_id", 1}}}}, teacher).status, 403);
  EXPECT_EQ(f.s.Post("/v1/current-accounts/create", Individual(), teacher).status, 403);
  EXPECT_EQ(f.s.Post("/v1/current-accounts/activities/delete", {{"id", 1}}, teacher).status, 403);
  // The session's rights do not reach into company 2, even for a plain list.
  EXPECT_EQ(f.s.Get("/v1/current-accounts/list?company_id=2", f.token).status, 403);
  // The accountant has the keys.
  std::string finance = f.s.Token(DemoUser::kFinance);
  EXPECT_EQ(f.s.Post("/v1/current-accounts/create", Individual(), finance).status, 200);
  // Another branch's activity is not found from here.
  json rows = f.Activities(Find(f.List(), "company_name", "Kırtasiye Dünyası Ltd. Şti.")["id"])["results"]["activities"];
  // Makes sure there is a real activity to name; the 404 below then comes from the branch and not
  // from an unknown id.
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(f.s.Post("/v1/current-accounts/activities/delete", {{"id", rows[0]["id"]}}, f.OtherBranchToken()).status, 404);
  // Global search finds accounts by name.
  auto found = f.s.Get("/v1/search/global?company_id=1&q=k%C4%B1rtasiye", f.token);
  ASSERT_EQ(found.status, 200);
  // The query is "kırtasiye" in lower case with a dotless ı, and it has to match the capital K of
  // the stored name.
  ASSERT_EQ(found.body["current_accounts"].size(), 1u);
  EXPECT_EQ(found.body["current_accounts"][0]["name"], "Kırtasiye Dünyası Ltd. Şti.");
}

}  // namespace
}  // namespace tarvona::testing

// Following payments up: a student's debt summary, the overdue list computed
// from the plans with the sandbox clock, overdue notices to parents (a push
// line for a parent with the mobile application, else an SMS), the students
// who paid their fee in full, and the institution's card-payment
// sub-merchant record.
#include <algorithm>
#include <map>
#include <optional>

#include "module.h"
#include "modules/movement_book.h"
#include "modules/payment_methods.h"
#include "modules/payment_plan.h"
#include "outbox.h"
#include "paging.h"
#include "sms_provider.h"
#include "text.h"
#include "validate.h"

namespace tarvona {
namespace {

// Both tables are created only when absent, so a column changed here does not reach a database
// that already has them. The CHECK on notice_type has to stay in step with the two literals
// NoticeCreate stores, and the primary key on company_id in sub_merchants is what the upsert in
// WorkplaceCreate conflicts on.
void Migrate(Db& db) {
  db.Exec(R"sql(
CREATE TABLE IF NOT EXISTS payment_notices(
  id INTEGER PRIMARY KEY,
  company_id INTEGER NOT NULL REFERENCES companies(id),
  registration_id INTEGER NOT NULL REFERENCES registrations(id),
  notice_type TEXT NOT NULL CHECK(notice_type IN ('Mobil', 'SMS')),
  day_difference INTEGER NOT NULL,
  created_at TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS payment_notices_student ON payment_notices(registration_id, id);
CREATE TABLE IF NOT EXISTS sub_merchants(
  company_id INTEGER PRIMARY KEY REFERENCES companies(id),
  name TEXT NOT NULL, gsm_number TEXT NOT NULL, tax_office TEXT NOT NULL, tax_number TEXT NOT NULL,
  legal_company_title TEXT NOT NULL, email TEXT NOT NULL, address TEXT NOT NULL, iban TEXT NOT NULL,
  created_at TEXT NOT NULL, updated_at TEXT NOT NULL);
)sql");
}

// --- the company's students with their plans -------------------------------------------

struct Debtor {
  // A period_id of 0 means the registration has no period.
  int64_t id = 0, period_id = 0;
  // An empty push_token means the terms hold none, which sends NoticeCreate down the SMS path.
  std::string name, name_key, parent_phone, created_at, period_name, push_token;
  json terms;
  std::vector<Instalment> plan;
  // paid is in kurus and payments is a row count. Both stay 0 for a student without payments,
  // because the grouped query returns no row for them.
  int64_t paid = 0, payments = 0;
  std::string last_payment;  // yyyy-MM-dd, empty when never paid
};

// Every definite registration of the company (optionally one), read with three queries whatever their number.
std::vector<Debtor> Debtors(Db& db, int64_t company, std::optional<int64_t> only = std::nullopt) {
  std::vector<Debtor> out;
  // Maps a registration id to its position in out. Positions stay valid while push_back
  // reallocates the vector, which pointers would not.
  std::map<int64_t, size_t> index;
  {
    // The filter value is bound twice: when it is null the first test passes every row, otherwise
    // the second keeps one student. The LEFT JOIN keeps registrations without a period, and the
    // order by id is the one later lists fall back on.
    auto s = db.Query(
        "SELECT r.id, r.name_lastname, r.name_key, r.parent_phone, r.terms, r.created_at, COALESCE(r.period_id, 0),"
        " COALESCE(pe.name, '') FROM registrations r LEFT JOIN periods pe ON pe.id = r.period_id"
        " WHERE r.company_id = ? AND r.status = 'certain' AND (? IS NULL OR r.id = ?) ORDER BY r.id",
        company, only, only);
    while (s.Step()) {
      Debtor d;
      d.id = s.Int(0), d.period_id = s.Int(6);
      d.name = s.Text(1), d.name_key = s.Text(2), d.parent_phone = s.Text(3), d.created_at = s.Text(5);
      d.period_name = s.Text(7);
      // Parsing runs with exceptions off, so broken text gives a discarded value instead of a
      // throw. That value is not an object, so the next line replaces it with an empty one, and
      // later calls to contains and value on the terms stay valid.
      d.terms = json::parse(s.Text(4), nullptr, false);
      if (!d.terms.is_object()) d.terms = json::object();
      if (d.terms.contains("push_token") && d.terms["push_token"].is_string()) d.push_token = d.terms["push_token"];
      // The size is taken before the push_back, so it equals the position d is about to get.
      index[d.id] = out.size();
      out.push_back(std::move(d));
    }
  }
  // Kurus already allocated, by registration id and then by instalment number.
  std::map<int64_t, std::map<int64_t, int64_t>> allocated;
  {
    auto s = db.Query(
        "SELECT p.registration_id, a.installment_no, SUM(a.kurus) FROM payment_allocations a"
        " JOIN payments p ON p.id = a.payment_id WHERE p.company_id = ? AND (? IS NULL OR p.registration_id = ?)"
        " GROUP BY p.registration_id, a.installment_no",
        company, only, only);
    while (s.Step()) allocated[s.Int(0)][s.Int(1)] = s.Int(2);
  }
  {
    auto s = db.Query(
        "SELECT registration_id, SUM(kurus), COUNT(*), MAX(transaction_date) FROM payments"
        " WHERE company_id = ? AND (? IS NULL OR registration_id = ?) GROUP BY registration_id",
        company, only, only);
    while (s.Step()) {
      auto it = index.find(s.Int(0));
      // The payments query does not look at the registration's status, so it can return students
      // the first query left out; those are skipped.
      if (it == index.end()) continue;
      Debtor& d = out[it->second];
      d.paid = s.Int(1), d.payments = s.Int(2), d.last_payment = s.Text(3);
    }
  }
  // Plans are built last because they need the allocations. For a student without any, operator[]
  // inserts an empty map, so the plan is still computed.
  for (Debtor& d : out) d.plan = PlanOfTerms(d.terms, d.created_at, allocated[d.id]);
  return out;
}

// balance is in kurus, and first_no is the number of the first overdue instalment in plan order.
struct Overdue {
  int64_t balance = 0, days = 0, first_no = 0;
};

// What is due before today and still open, and the days since the last payment (or the registration).
std::optional<Overdue> OverdueOf(const Debtor& d, const std::string& today) {
  Overdue o;
  for (const Instalment& row : d.plan) {
    // Dates are compared as text, which works only while both sides use the same year-first,
    // zero-padded layout. An instalment due today is not overdue yet, and a partly paid one counts
    // with its remainder.
    if (row.due >= today || row.remaining() == 0) continue;
    // Zero doubles as "none found yet", so only the first match sets the number.
    if (o.first_no == 0) o.first_no = row.no;
    o.balance += row.remaining();
  }
  if (o.balance == 0) return std::nullopt;
  // The count runs from the last payment, not from the due date. With an instalment due on
  // 2026-03-01, a last payment on 2026-02-10 and today 2026-03-11, it gives 29 days, not 10. A
  // payment dated after today would give a negative count, which is raised to 0.
  o.days = std::max<int64_t>(DaysBetween(d.last_payment.empty() ? d.created_at : d.last_payment, today), 0);
  return o;
}

// "0", "4500", "750.5": the service sends these amounts as text.
std::string AmountText(int64_t kurus) {
  std::string whole = std::to_string(kurus / 100);
  if (kurus % 100 == 0) return whole;
  // Adding 100 keeps the leading zero of small remainders: 75005 leaves 5, which becomes "105",
  // then "05", giving "750.05". For 75050 the text is "50", and dropping the final zero gives
  // "750.5".
  std::string cents = std::to_string(100 + kurus % 100).substr(1);
  if (cents.back() == '0') cents.pop_back();
  return whole + "." + cents;
}

// The date falls back to the day part of created_at for a student who never paid, the same
// starting point OverdueOf uses for day_difference, so the two fields agree. paidamount and
// firtinstallmentno are sent as text, while balance goes through KurusJson.
json OverdueRow(const Debtor& d, const Overdue& o) {
  json row{{"registration_id", d.id},
           {"name_lastname", d.name},
           {"parent_phone", d.parent_phone},
           {"lastpaymentdate", ShortDate(d.last_payment.empty() ? d.created_at.substr(0, 10) : d.last_payment)},
           {"firtinstallmentno", std::to_string(o.first_no)},
           {"paidamount", AmountText(d.paid)},
           {"balance", KurusJson(o.balance)},
           {"day_difference", o.days}};
  // The key is always present, with null standing for a student without a token.
  row["notification_token"] = d.push_token.empty() ? json(nullptr) : json(d.push_token);
  return row;
}

// --- debt summary -------------------------------------------------------------------------

Response DebtInquiry(Context& ctx) {
  int64_t company = ctx.CompanyId("payment_id");
  int64_t student = RequireId(ctx, "registration_id", "Öğrenci seçin.");
  Paging paging = ReadPaging(ctx);
  auto debtors = Debtors(ctx.db(), company, student);
  // The lookup is limited to the company and to definite registrations, so another company's
  // student gets the same 404 as an unknown id.
  if (debtors.empty()) Fail(404, "Öğrenci bulunamadı.");
  const Debtor& d = debtors.front();
  // A student who has not paid yet gets an empty object without the results key, even when a plan
  // exists.
  if (d.payments == 0) return Ok(json::object());
  int64_t fee = FeeKurus(d.terms), remaining = 0, open = 0;
  for (const Instalment& row : d.plan) {
    // The debt is summed from the plan's open instalments, not computed as fee minus paid.
    remaining += row.remaining();
    if (row.remaining() > 0) ++open;
  }
  // The lambda reads columns by position, so the column list and the indexes must change together.
  // The trailing company and student fill the two placeholders in that order.
  json all = PagedQuery(
      ctx.db(), paging, "id, payment_method_id, kurus, payment_note, transaction_date, updated_at",
      " FROM payments WHERE company_id = ? AND registration_id = ?", "id",
      [](Stmt& s) {
        // A method id that is not found gives an empty name instead of failing the whole list.
        const PaymentMethod* m = FindPaymentMethod(s.Int(1));
        return json{{"id", s.Int(0)},
                    {"payment_method", {{"name", m ? m->name : ""}}},
                    {"price", KurusJson(s.Int(2))},
                    {"payment_note", s.Text(3)},
                    {"transaction_date", s.Text(4)},
                    {"updated_at", s.Text(5)}};
      },
      company, student);
  // A partly paid instalment counts as remaining: with 10 instalments of which 3 have something
  // open, 7 are reported as paid. installment_amount is taken from the first instalment alone, and
  // is null when the plan is empty.
  json results{{"total_amount_paid", KurusJson(d.paid)},
               {"registration_fee", KurusJson(fee)},
               {"remaining_debt", KurusJson(remaining)},
               {"payment_installment", d.plan.size()},
               {"remaining_installments", open},
               {"number_of_installments_paid", static_cast<int64_t>(d.plan.size()) - open},
               {"monthly_date", d.terms.value("monthly_date", json(nullptr))},
               {"installment_amount", d.plan.empty() ? json(nullptr) : KurusJson(d.plan.front().amount)},
               {"all_payments", all}};
  return Ok({{"results", results}});
}

// --- overdue list ------------------------------------------------------------------------

struct OverdueQuery {
  // When set, this takes precedence over active_only.
  std::optional<int64_t> period;
  bool active_only = true;
  std::string search;
  bool by_balance = false, descending = true;
};

OverdueQuery ReadOverdueQuery(Context& ctx) {
  OverdueQuery q;
  q.period = OptionalId(ctx, "active_period");
  q.active_only = OptionalBool(ctx, "is_active_period", true);
  // The search text is folded here because DebtList matches it against name_key with a plain
  // substring find; name_key must be stored in the same folding for a match. Blank text ends up
  // empty and switches the filter off.
  q.search = TurkishLower(Trim(OptionalText(ctx, "search").value_or("")));
  std::string by = OptionalText(ctx, "sort_by").value_or("day_difference");
  std::string dir = OptionalText(ctx, "sort_dir").value_or("desc");
  // Unknown sort values are refused, so the two comparisons below can map the remaining choices to
  // plain flags.
  if (by != "day_difference" && by != "balance") Fail(400, "sort_by: day_difference veya balance olmalıdır.");
  if (dir != "asc" && dir != "desc") Fail(400, "sort_dir: asc veya desc olmalıdır.");
  q.by_balance = by == "balance", q.descending = dir == "desc";
  return q;
}

// If several periods are marked active, the one with the highest id wins.
std::optional<int64_t> ActivePeriod(Db& db, int64_t company) {
  auto s = db.Query("SELECT id FROM periods WHERE company_id = ? AND is_active = 1 ORDER BY id DESC LIMIT 1", company);
  if (!s.Step()) return std::nullopt;
  return s.Int(0);
}

Response DebtList(Context& ctx) {
  int64_t company = ctx.CompanyId();
  Paging paging = ReadPaging(ctx, 10, 100000);
  OverdueQuery q = ReadOverdueQuery(ctx);
  std::optional<int64_t> period = q.period;
  // An explicit period comes first, then the active one. If the company has no active period, or
  // is_active_period is false, period stays empty and students of all periods are listed.
  if (!period && q.active_only) period = ActivePeriod(ctx.db(), company);
  std::string today = Today(ctx);
  // The pointers refer to elements of debtors, so that vector must not grow or be reordered once
  // rows is being filled.
  std::vector<std::pair<const Debtor*, Overdue>> rows;
  auto debtors = Debtors(ctx.db(), company);
  int64_t total = 0, days = 0, never = 0;
  for (const Debtor& d : debtors) {
    if (period && d.period_id != *period) continue;
    if (!q.search.empty() && d.name_key.find(q.search) == std::string::npos) continue;
    auto o = OverdueOf(d, today);
    if (!o) continue;
    // The totals are gathered before paging, so the stats describe the whole filtered list and not
    // just the page returned.
    total += o->balance, days += o->days;
    if (d.payments == 0) ++never;
    rows.emplace_back(&d, *o);
  }
  // Stability keeps students with equal values in id order in both directions, so page boundaries
  // do not shift between identical requests. The comparisons must stay strict, as the sort
  // requires.
  std::stable_sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) {
    int64_t x = q.by_balance ? a.second.balance : a.second.days, y = q.by_balance ? b.second.balance : b.second.days;
    return q.descending ? x > y : x < y;
  });
  json page = json::array();
  // An offset beyond the last row skips the loop and yields an empty page.
  for (size_t i = static_cast<size_t>(paging.offset()); i < rows.size() && page.size() < static_cast<size_t>(paging.limit); ++i) {
    page.push_back(OverdueRow(*rows[i].first, rows[i].second));
  }
  json out = PagedResult(std::move(page), static_cast<int64_t>(rows.size()), paging);
  // The average is rounded half up in integers by adding half the row count first: delays of 10
  // and 15 days give (25 + 1) / 2 = 13. The empty case is handled apart to avoid dividing by zero.
  out["stats"] = {{"total_balance", KurusJson(total)},
                  {"avg_delay", rows.empty() ? 0 : (days + static_cast<int64_t>(rows.size()) / 2) / static_cast<int64_t>(rows.size())},
                  {"never_paid_count", never}};
  return Ok(out);
}

// --- notices -------------------------------------------------------------------------------

Response NoticeCreate(Context& ctx) {
  // The steps run in a fixed order: confirm that something is overdue, send the message, then
  // record it. The list is computed afresh here, so a student who has paid since the overdue list
  // was read gets a 409.
  int64_t company = ctx.CompanyId();
  int64_t student = RequireId(ctx, "registration_id", "Öğrenci bulunamadı.");
  auto debtors = Debtors(ctx.db(), company, student);
  if (debtors.empty()) Fail(404, "Öğrenci bulunamadı.");
  const Debtor& d = debtors.front();
  auto o = OverdueOf(d, Today(ctx));
  if (!o) Fail(409, "Bu öğrencinin gecikmiş ödemesi bulunmuyor.");
  std::string text = d.name + " için " + AmountText(o->balance) + " TL tutarında, " + std::to_string(o->days) +
                     " gündür gecikmiş ödemeniz bulunmaktadır.";
  // These values are stored as notice_type and must be ones the table's CHECK accepts.
  const char* type = "Mobil";
  if (!d.push_token.empty()) {
    ctx.outbox().Send({"push", d.push_token, "overdue-notice", "", text});
  } else {
    // The number is tested before sending, so an undeliverable one ends in a 502 with nothing sent
    // and no notice recorded. A student with a push token never reaches this test.
    if (auto reason = UndeliverableReason(d.parent_phone)) Fail(502, *reason);
    ctx.outbox().Send({"sms", d.parent_phone, "overdue-notice", "", text});
    type = "SMS";
  }
  // day_difference stores the count as it was at sending, so later payments do not alter the
  // notice history.
  ctx.db().Run("INSERT INTO payment_notices(company_id, registration_id, notice_type, day_difference, created_at)"
               " VALUES(?,?,?,?,?)",
               company, student, type, o->days, Now(ctx));
  return Ok();
}

// Unlike NoticeCreate, this does not look the student up first; the company condition in the query
// is what keeps other companies' notices out.
Response NoticeList(Context& ctx) {
  int64_t company = ctx.CompanyId();
  int64_t student = RequireId(ctx, "registration_id", "Öğrenci bulunamadı.");
  Paging paging = ReadPaging(ctx);
  return Ok(PagedQuery(
      ctx.db(), paging, "id, notice_type, day_difference, created_at",
      " FROM payment_notices WHERE company_id = ? AND registration_id = ?", "id",
      [](Stmt& s) {
        return json{{"id", s.Int(0)}, {"notice_type", s.Text(1)}, {"day_difference", s.Int(2)}, {"created_at", s.Text(3)}};
      },
      company, student));
}

// --- completed payments ----------------------------------------------------------------------

std::optional<int64_t> OptionalKurus(const Context& ctx, const char* name) {
  const json& v = ctx.Field(name);
  // Null and blank text both mean "no limit", so a form can submit its empty fields. Any other
  // value must parse as an amount or the request fails.
  if (v.is_null() || (v.is_string() && Trim(v.get<std::string>()).empty())) return std::nullopt;
  auto k = ParseKurus(v);
  if (!k) Fail(400, std::string(name) + ": geçerli bir tutar olmalıdır.");
  return k;
}

Response CompletedList(Context& ctx) {
  int64_t company = ctx.CompanyId();
  Paging paging = ReadPaging(ctx);
  auto period = OptionalId(ctx, "active_period");
  auto min_fee = OptionalKurus(ctx, "min_fee"), max_fee = OptionalKurus(ctx, "max_fee");
  auto min_count = OptionalId(ctx, "min_payment_count"), max_count = OptionalId(ctx, "max_payment_count");
  json rows = json::array();
  int64_t total = 0;
  for (const Debtor& d : Debtors(ctx.db(), company)) {
    int64_t fee = FeeKurus(d.terms);
    // Students without a positive fee are left out; otherwise a fee of 0 would count as paid in
    // full with no payment made. Paying more than the fee also qualifies.
    if (fee <= 0 || d.paid < fee) continue;
    // Each limit applies only when given, and both ends are inclusive: a fee equal to min_fee or
    // max_fee stays in.
    if ((period && d.period_id != *period) || (min_fee && fee < *min_fee) || (max_fee && fee > *max_fee) ||
        (min_count && d.payments < *min_count) || (max_count && d.payments > *max_count)) {
      continue;
    }
    // total counts the matches seen so far, so it serves as the current match's position. With
    // offset 20 and limit 10, the matches at positions 20 to 29 are kept, and counting goes on to
    // the end so the result reports the full number.
    if (total >= paging.offset() && rows.size() < static_cast<size_t>(paging.limit)) {
      rows.push_back({{"id", d.id},
                      {"name_lastname", d.name},
                      {"period", d.period_id ? json{{"id", d.period_id}, {"name", d.period_name}} : json(nullptr)},
                      {"registration_fee", KurusJson(fee)},
                      {"total_paid", KurusJson(d.paid)},
                      {"payment_count", d.payments},
                      {"last_payment_date", d.last_payment}});
    }
    ++total;
  }
  return Ok(PagedResult(std::move(rows), total, paging));
}

// --- the card-payment sub-merchant record ------------------------------------------------------

// The IBAN the provider's test environment documents as closed; its real counterpart refuses such accounts.
constexpr const char* kRefusedIban = "TR330006100519786457841326";

Response WorkplaceInquiry(Context& ctx) {
  int64_t company = ctx.CompanyId();
  auto s = ctx.db().Query(
      "SELECT name, gsm_number, tax_office, tax_number, legal_company_title, email, address, iban, updated_at"
      " FROM sub_merchants WHERE company_id = ?",
      company);
  // A company without a record gets a successful null answer, not a 404.
  if (!s.Step()) return Ok(nullptr);
  return Ok({{"name", s.Text(0)},
             {"gsmNumber", s.Text(1)},
             {"taxOffice", s.Text(2)},
             {"taxNumber", s.Text(3)},
             {"legalCompanyTitle", s.Text(4)},
             {"email", s.Text(5)},
             {"address", s.Text(6)},
             {"iban", s.Text(7)},
             {"updated_at", s.Text(8)}});
}

// Serves both the first save and later edits, since a company has at most one record. Every check
// comes before the write, so a refused request leaves the stored record as it was.
Response WorkplaceCreate(Context& ctx) {
  int64_t company = ctx.CompanyId();
  std::string name = Trim(RequireText(ctx, "name", "Lütfen alt üye işyeri adını belirtin."));
  std::string gsm = Trim(OptionalText(ctx, "gsmNumber").value_or(""));
  std::string office = Trim(RequireText(ctx, "taxOffice", "Lütfen vergi dairesini belirtin."));
  std::string tax = Trim(RequireText(ctx, "taxNumber", "Lütfen vergi numarasını belirtin."));
  std::string title = Trim(RequireText(ctx, "legalCompanyTitle", "Lütfen yasal şirket ünvanını belirtin."));
  std::string email = Trim(RequireText(ctx, "email", "Lütfen geçerli bir e-posta adresi belirtin"));
  std::string address = Trim(RequireText(ctx, "address", "Lütfen geçerli adres bilgisi belirtin."));
  std::string iban = Trim(RequireText(ctx, "iban", "Lütfen geçerli bir iban belirtin."));
  // The test runs on the trimmed value, so a name made only of spaces is refused too.
  if (name.empty()) Fail(400, "Lütfen alt üye işyeri adını belirtin.");
  // The number must be exactly ten digits. It was read as optional, so a missing one arrives here
  // empty and gets this same message.
  if (gsm.size() != 10 || !IsDigits(gsm)) Fail(400, "Lütfen geçerli bir telefon numarası belirtin.");
  if (office.empty()) Fail(400, "Lütfen vergi dairesini belirtin.");
  if (title.empty()) Fail(400, "Lütfen yasal şirket ünvanını belirtin.");
  if (!IsEmail(email)) Fail(400, "Lütfen geçerli bir e-posta adresi belirtin.");
  if (Utf8Length(address) < 10) Fail(400, "Lütfen en az 10 karakter belirtin");
  if (!IsTurkishIban(iban)) Fail(400, "Lütfen geçerli bir iban belirtin.");
  auto s = ctx.db().Query("SELECT COALESCE(tax_number, '') FROM companies WHERE id = ?", company);
  // The tax number must match the company's own as exact text, and a company row that cannot be
  // found is refused the same way.
  if (!s.Step() || s.Text(0) != tax) Fail(400, "Vergi numarası kurumunuzun vergi numarası olmalıdır.");
  // This comes after the format checks and answers 422, which separates a well-formed IBAN the
  // provider refuses from a malformed one, which gets 400.
  if (iban == kRefusedIban) Fail(422, "Ödeme sağlayıcısı bu IBAN'a ait hesabı kabul etmedi: hesap kapalı.");
  // The time is read once, so created_at and updated_at are equal on a first save.
  std::string now = Now(ctx);
  // On conflict created_at is not among the updated columns, so it keeps the time of the first
  // save while updated_at moves forward.
  ctx.db().Run(
      "INSERT INTO sub_merchants(company_id, name, gsm_number, tax_office, tax_number, legal_company_title, email,"
      " address, iban, created_at, updated_at) VALUES(?,?,?,?,?,?,?,?,?,?,?) ON CONFLICT(company_id) DO UPDATE SET"
      " name = excluded.name, gsm_number = excluded.gsm_number, tax_office = excluded.tax_office,"
      " legal_company_title = excluded.legal_company_title, email = excluded.email, address = excluded.address,"
      " iban = excluded.iban, updated_at = excluded.updated_at",
      company, name, gsm, office, tax, title, email, address, iban, now, now);
  return Ok();
}

void Routes(Registrar& r) {
  r.api.Post("/payments/debt/inquiry", DebtInquiry, Needs("ROLE_FINANCE_PAYMENT_INQUIRE_ABOUT_DEBT"));
  r.api.Get("/payments/debt/list", DebtList, Needs("ROLE_FINANCE_PAYMENT_OVERDUE_PAYMENTS"));
  // Sending and listing notices need the same permission as the overdue list.
  r.api.Post("/payments/debt/notice/create", NoticeCreate, Needs("ROLE_FINANCE_PAYMENT_OVERDUE_PAYMENTS"));
  r.api.Get("/payments/debt/notice/list", NoticeList, Needs("ROLE_FINANCE_PAYMENT_OVERDUE_PAYMENTS"));
  r.api.Get("/payments/completed/list", CompletedList, Needs("ROLE_FINANCE_PAYMENT"));
  // Read by every signed-in user's menu (its indicator); written with the settings key.
  r.api.Get("/iyzipay/market-place/workplace-inquiry", WorkplaceInquiry);
  r.api.Post("/iyzipay/market-place/create", WorkplaceCreate, Needs("ROLE_ACCOUNT_SETTINGS"));
}

// One demo parent's number is a landline, which the SMS stand-in cannot deliver to.
void SeedDemo(Db& db, Env&, const DemoSeed& demo) {
  for (int64_t company : demo.company_ids) {
    // OFFSET 8 picks the ninth definite registration by id. With fewer than nine the subquery
    // yields NULL, which matches no id, so nothing is updated.
    db.Run("UPDATE registrations SET parent_phone = '2165550101' WHERE id = (SELECT id FROM registrations"
           " WHERE company_id = ? AND status = 'certain' ORDER BY id LIMIT 1 OFFSET 8)",
           company);
  }
}

}  // namespace

// A const object at namespace scope has internal linkage by default, so extern is needed for other
// source files to link to it. The functions above sit in the unnamed namespace and are handed out
// through this entry.
extern const Module finance_debt_module = {"finance_debt", Migrate, Routes, SeedDemo};

}  // namespace tarvona

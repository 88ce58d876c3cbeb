// The money of a company: its cash boxes and bank accounts, and the one book
// of movements behind every balance, ledger and report. Modules that move
// money (payments, income and expenses, current accounts, transfers) call
// Book/Unbook inside their own transaction, so a write and its movements
// commit or roll back together.
#ifndef TARVONA_SANDBOX_MODULES_MOVEMENT_BOOK_H_
#define TARVONA_SANDBOX_MODULES_MOVEMENT_BOOK_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "api.h"

namespace tarvona {

// --- kuruş -------------------------------------------------------------------

// A non-negative amount as a number or decimal text ("1234.5", "1234.50",
// 1234.5) in kuruş; nothing for anything else, including more than two
// decimals, a sign, an exponent or more than 13 digits of lira.
std::optional<int64_t> ParseKurus(const json& value);
// The amount field `name` in kuruş; 400 with `message` when it is missing or
// not an amount.
int64_t RequireKurus(const Context& ctx, const std::string& name, const std::string& message);
// A wire number of lira: 123456 -> 1234.56 (exact to the kuruş when printed).
json KurusJson(int64_t kurus);

// A calendar day as the panel sends it, "yyyy-MM-dd" (a movement's transaction date).
bool IsDay(const std::string& text);
// The day field `name`; 400 with `message` when it is missing or not a real day.
std::string RequireDay(const Context& ctx, const std::string& name, const std::string& message);

// --- accounts ----------------------------------------------------------------

enum class AccountKind { kBank, kCash };

struct Account {
  AccountKind kind;
  int64_t id = 0;
  int64_t company_id = 0;
  std::string unique_id;  // "B-…" for a bank account, "K-…" for a cash box
  std::string name;       // account_name or name
};

// Creates the account tables, the banks of the country and the book.
void MigrateBook(Db& db);

// The account named by `unique_id` in the company: 404 when there is none,
// 403 when it belongs to another company.
Account RequireAccount(Db& db, int64_t company, const std::string& unique_id);
std::optional<Account> FindAccount(Db& db, const std::string& unique_id);
// "<unique_id> - <name>", as lists and reports show an account.
std::string AccountText(const Account& account);

// --- the book ------------------------------------------------------------------

enum class Ledger { kPayments, kIncomeExpenses, kCurrentAccountActivities, kTransfers };
const char* LedgerName(Ledger ledger);  // "payments", "income-expenses", ...
std::optional<Ledger> LedgerOf(std::string_view name);

// Which way the money went, as the account sees it.
enum class Direction { kIncome, kExpense };
const char* DirectionText(Direction d);  // "Gelir" / "Gider"
std::optional<Direction> DirectionOf(std::string_view text);

struct Movement {
  int64_t company_id = 0;
  std::string account;  // unique_id, checked against the company
  Ledger ledger = Ledger::kPayments;
  int64_t source_id = 0;  // the owner's row (payment, entry, activity, transfer)
  Direction direction = Direction::kIncome;
  int64_t kurus = 0;              // above 0
  std::string transaction_date;   // yyyy-MM-dd
  std::optional<std::string> expiration_date;
  std::string description;
  std::string method;       // the report's "where it went / came from"
  std::string report_type;  // the report's type column ("Öğrenci Ödemesi", a type name)
  // The ledger row's own fields (payment_method, user_info, type, …), merged
  // into the row as stored.
  json display = json::object();
};

// Books one movement; fails with 400 for a non-positive amount and with the
// account's 404/403. Returns the movement's id. The book is written only
// through Book and Unbook, which keep its running sums (balances) with it.
int64_t Book(Db& db, const Movement& movement, const std::string& now);
// Removes every movement of that owner's row; returns how many.
int Unbook(Db& db, int64_t company, Ledger ledger, int64_t source_id);

struct Totals {
  int64_t income = 0;
  int64_t expense = 0;
  int64_t balance() const { return income - expense; }
};
// Everything booked on the account; only `ledger` when given, else all four.
Totals AccountTotals(Db& db, const std::string& unique_id, std::optional<Ledger> ledger = std::nullopt);
// Income and expense without transfers, which only move money between accounts.
Totals AccountEarnings(Db& db, const std::string& unique_id);
bool HasMovements(Db& db, const std::string& unique_id);

}  // namespace tarvona

#endif  // TARVONA_SANDBOX_MODULES_MOVEMENT_BOOK_H_

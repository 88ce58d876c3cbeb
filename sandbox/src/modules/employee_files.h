// What the personnel-file routes share: the overview and teaching-load
// answers, the leave balance, masking, and the demo files.
#ifndef TARVONA_SANDBOX_MODULES_EMPLOYEE_FILES_H_
#define TARVONA_SANDBOX_MODULES_EMPLOYEE_FILES_H_

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "api.h"
#include "db.h"

namespace tarvona {

// Document types every file must hold, and how many days before its expiry a
// document counts as expiring.
inline constexpr std::array<const char*, 5> kRequiredDocuments = {"contract", "identity_copy", "diploma",
                                                                  "health_report", "criminal_record"};
inline constexpr int kWarnDays = 30;

// "valid", "expiring" or "expired" for a document without a stored status.
std::string DocumentStatus(const std::string& expiry_date, const std::string& today);

// The year's balance: entitlement (the profile's own days, else the
// statutory minimum by seniority at the year's end or the leaving date;
// null without a start date), approved and pending annual days, remaining,
// approved days per type, and the year's leaves.
json LeaveBalance(Db& db, int64_t employee, int year, const std::string& today);

// GET /hr/overview (shape in sandbox/README.md).
json EmployeeOverview(Db& db, int64_t employee, const std::string& today);
// GET /hr/workload: the employee's cells of the company's saved timetable.
json EmployeeWorkload(Db& db, int64_t employee);

std::string MaskIban(const std::string& iban);  // first 4 and last 4 kept
std::string MaskSgk(const std::string& sgk);    // last 4 kept
std::string HexOf(const std::string& bytes);

struct SealedText {
  std::string nonce, box;  // hex
};
// Three rich demo files (every leave type and status, documents in every
// state, a raise and a year of payments, assets, notes, reviews), one leaver,
// one in probation and one hourly-paid employee.
void SeedDemoFiles(Db& db, int64_t company, const std::string& today,
                   const std::function<SealedText(const std::string&)>& seal);

}  // namespace tarvona

#endif  // TARVONA_SANDBOX_MODULES_EMPLOYEE_FILES_H_

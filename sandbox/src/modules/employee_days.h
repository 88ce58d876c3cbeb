// Calendar arithmetic the personnel files count with: days, working days of
// a leave, seniority and the yearly leave it gives.
#ifndef TARVONA_SANDBOX_MODULES_EMPLOYEE_DAYS_H_
#define TARVONA_SANDBOX_MODULES_EMPLOYEE_DAYS_H_

#include <cstdint>
#include <optional>
#include <string>

namespace tarvona {

// Days since 1970-01-01 of a real "yyyy-MM-dd" day, else nothing.
std::optional<int64_t> DayNumber(const std::string& day);
std::string DayText(int64_t day_number);

// Every day from start to end except Sundays, Saturdays (unless counted) and
// the fixed public holidays 01-01, 04-23, 05-01, 05-19, 07-15, 08-30, 10-29;
// 0 for invalid or reversed dates; at most 400 days are examined.
int WorkingDays(const std::string& start, const std::string& end, bool include_saturday);

// Whole years of service from `start` to `end` (both real days, else 0).
int ServiceYears(const std::string& start, const std::string& end);

// The statutory minimum of yearly paid leave (Turkish labour law, art. 53):
// nothing before one year of service, 14 days up to five years (five
// included), 20 above five and below fifteen, 26 from fifteen on; at least 20
// for those aged 18 or under, or 50 or over (`age` unknown: -1).
int StatutoryLeaveDays(int service_years, int age);

}  // namespace tarvona

#endif  // TARVONA_SANDBOX_MODULES_EMPLOYEE_DAYS_H_

/*
 * Converts between "yyyy-MM-dd" text and a running day number, and builds the leave and seniority
 * rules on that. Text passes the strict parser first, so an impossible date yields nothing, or 0
 * in the counting functions. Working days are counted by stepping through day numbers and turning
 * each back into text for the holiday test.
 */
#include "modules/employee_days.h"

#include <cstdio>

#include "text.h"

namespace tarvona {
namespace {

// Howard Hinnant's days_from_civil.
int64_t FromCivil(int64_t y, int64_t m, int64_t d) {
  // January and February count with the year before, which puts the leap day at the year's end.
  // 1970-01-01 becomes year 1969 with era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080
  // - 719468 is 0.
  y -= m <= 2;
  int64_t era = (y >= 0 ? y : y - 399) / 400;
  int64_t yoe = y - era * 400;
  int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

bool Leap(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int MonthDays(int64_t y, int64_t m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && Leap(y) ? 29 : kDays[m - 1];
}

struct Civil {
  int64_t y, m, d;
};

std::optional<Civil> Parse(const std::string& day) {
  if (day.size() != 10 || day[4] != '-' || day[7] != '-') return std::nullopt;
  if (!IsDigits(day.substr(0, 4)) || !IsDigits(day.substr(5, 2)) || !IsDigits(day.substr(8, 2))) return std::nullopt;
  Civil c{std::stoll(day.substr(0, 4)), std::stoll(day.substr(5, 2)), std::stoll(day.substr(8, 2))};
  // The month is tested first because MonthDays indexes its table with it.
  if (c.m < 1 || c.m > 12 || c.d < 1 || c.d > MonthDays(c.y, c.m)) return std::nullopt;
  return c;
}

}  // namespace

std::optional<int64_t> DayNumber(const std::string& day) {
  auto c = Parse(day);
  if (!c) return std::nullopt;
  return FromCivil(c->y, c->m, c->d);
}

std::string DayText(int64_t z) {
  z += 719468;
  int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  int64_t doe = z - era * 146097;
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t y = yoe + era * 400;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  int64_t d = doy - (153 * mp + 2) / 5 + 1;
  // `mp` counts from March: 0 gives 3, and 10 gives 1, January.
  int64_t m = mp + (mp < 10 ? 3 : -9);
  y += m <= 2;
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", static_cast<int>(y), static_cast<int>(m), static_cast<int>(d));
  return text;
}

int WorkingDays(const std::string& start, const std::string& end, bool include_saturday) {
  auto from = DayNumber(start), to = DayNumber(end);
  if (!from || !to || *to < *from) return 0;
  int count = 0;
  for (int64_t n = *from; n <= *to && n - *from < 400; ++n) {
    // Adding 7 keeps days before 1970 positive: -1 gives 2, a Wednesday.
    int64_t weekday = ((n % 7) + 7 + 3) % 7;  // 1970-01-01 was a Thursday; 0 = Monday
    if (weekday == 6 || (weekday == 5 && !include_saturday)) continue;
    std::string md = DayText(n).substr(5);
    if (md == "01-01" || md == "04-23" || md == "05-01" || md == "05-19" || md == "07-15" || md == "08-30" ||
        md == "10-29") {
      continue;
    }
    ++count;
  }
  return count;
}

int ServiceYears(const std::string& start, const std::string& end) {
  auto a = Parse(start), b = Parse(end);
  if (!a || !b) return 0;
  // One year is taken off before the anniversary: 2020-06-15 to 2025-06-14 gives 4.
  int64_t years = b->y - a->y - ((b->m < a->m || (b->m == a->m && b->d < a->d)) ? 1 : 0);
  return years < 0 ? 0 : static_cast<int>(years);
}

int StatutoryLeaveDays(int service_years, int age) {
  if (service_years < 1) return 0;
  int days = service_years <= 5 ? 14 : service_years < 15 ? 20 : 26;
  if (age >= 0 && (age <= 18 || age >= 50) && days < 20) days = 20;
  return days;
}

}  // namespace tarvona

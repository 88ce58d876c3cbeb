// What other modules read of the staff register, and what its files share.
#ifndef TARVONA_SANDBOX_MODULES_EMPLOYEES_H_
#define TARVONA_SANDBOX_MODULES_EMPLOYEES_H_

#include <cstdint>
#include <string>

#include "db.h"

namespace tarvona {

// "P-00042" for employee 42.
std::string EmployeeUniqueId(int64_t employee_id);

// The company's major of that name, made when missing; 0 for an empty name.
// Job 1 is the shared "Öğretmen".
int64_t MajorNamed(Db& db, int64_t company, const std::string& name, const std::string& now);

// Spaces dropped; up to 5 characters all '*', longer ones keep the first 3
// and the last 2: "12345678901" → "123******01".
std::string MaskIdentity(const std::string& value);

// Employees whose leaving date is before `today` (yyyy-MM-dd) are no longer
// active (the timetable and card readers list active staff only); saving a
// profile sets its employee's flag from its leaving date.
void RefreshActive(Db& db, int64_t company, const std::string& today);

// The demo register of one company: majors, 40 employees (the timetable's six
// teachers first, in the order it names them) and three rich personnel files.
void SeedDemoRegister(Db& db, int64_t company, const std::string& now);

}  // namespace tarvona

#endif  // TARVONA_SANDBOX_MODULES_EMPLOYEES_H_

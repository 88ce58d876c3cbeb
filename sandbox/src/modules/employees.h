// What other modules read of the staff register.
#ifndef TARVONA_SANDBOX_MODULES_EMPLOYEES_H_
#define TARVONA_SANDBOX_MODULES_EMPLOYEES_H_

#include <cstdint>
#include <string>

namespace tarvona {

// "P-00042" for employee 42.
std::string EmployeeUniqueId(int64_t employee_id);

}  // namespace tarvona

#endif  // TARVONA_SANDBOX_MODULES_EMPLOYEES_H_

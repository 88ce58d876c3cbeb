// Elementary functions computed the same way in every build (native and
// WebAssembly), so that a seed gives the same timetable everywhere.
#ifndef TARVONA_ENGINE_DET_MATH_H_
#define TARVONA_ENGINE_DET_MATH_H_

namespace tarvona {

// e^x from +, *, / and exact scaling only; relative error below 1e-15.
double DetExp(double x);

}  // namespace tarvona

#endif  // TARVONA_ENGINE_DET_MATH_H_

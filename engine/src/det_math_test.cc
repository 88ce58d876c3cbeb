#include "det_math.h"

#include <cmath>

#include <gtest/gtest.h>

namespace tarvona {
namespace {

TEST(DetExpTest, AgreesWithLibmAcrossTheRange) {
  for (double x = -708; x <= 700; x += 0.37) {  // normal results only
    const double want = std::exp(x);
    EXPECT_NEAR(DetExp(x) / want, 1.0, 4e-15) << x;
  }
  EXPECT_EQ(DetExp(0), 1.0);
  EXPECT_EQ(DetExp(-800), 0.0);
  EXPECT_TRUE(std::isinf(DetExp(800)));
}

// Fixed bit patterns: any build that differs would draw other acceptances.
TEST(DetExpTest, GivesTheSameBitsEverywhere) {
  EXPECT_EQ(DetExp(-1.0), 0.36787944117144233);
  EXPECT_EQ(DetExp(-0.5), 0.60653065971263342);
  EXPECT_EQ(DetExp(-12.25), 4.7851173921290088e-06);
}

}  // namespace
}  // namespace tarvona

/*
 * Checks the renderer names that count as software, then the choice and log line built on them.
 */
#include "core/painting.h"

#include <gtest/gtest.h>

namespace tarvona {
namespace {

TEST(PaintingTest, SoftwareRenderersAreTold) {
  struct Case {
    const char* renderer;
    bool software;
  };
  // The software rows mix upper and lower case and put the name at the start, in the middle or
  // inside brackets, so both the lower-casing and the substring search are needed. The hardware
  // rows include "LLVM" in a Radeon text, which must not count by itself.
  for (const Case& c : {
           Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true},
           Case{"softpipe", true},
           Case{"Software Rasterizer", true},
           Case{"Mesa DRI swrast", true},
           Case{"zink (Lavapipe (LLVM 15.0.6, 256 bits))", true},
           Case{"D3D12 (Microsoft Basic Render Driver)", true},
           Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
           Case{"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
           Case{"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
           Case{"virgl (Intel(R) Iris(R) Xe Graphics)", false},  // a VM backed by the host's GPU
       }) {
    EXPECT_EQ(IsSoftwareRenderer(c.renderer), c.software) << c.renderer;
  }
}

TEST(PaintingTest, CpuWhenGlIsSoftwareOrMissing) {
  PaintingChoice missing = ChoosePainting(std::nullopt, "GL support disabled");
  EXPECT_TRUE(missing.cpu);
  // The whole line is compared, so a change of wording has to be made here too.
  EXPECT_EQ(missing.log_line, "tarvona: no GL (GL support disabled); painting on the CPU");
  // The error text plays no part once a renderer is given.
  EXPECT_TRUE(ChoosePainting("llvmpipe (LLVM 15.0.6, 256 bits)", "").cpu);
  PaintingChoice gpu = ChoosePainting("NVIDIA GeForce GTX 1060/PCIe/SSE2", "");
  EXPECT_FALSE(gpu.cpu);
  EXPECT_EQ(gpu.log_line, "tarvona: GL renderer \"NVIDIA GeForce GTX 1060/PCIe/SSE2\"; painting on the GPU");
}

}  // namespace
}  // namespace tarvona

// Multisampling is dropped where the OpenGL renderer draws on the processor. The window test opens a
// real window: skipped without a display (run under xvfb-run -a, whose OpenGL is llvmpipe).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "backends/gl/software_renderer_name.hpp"
#include "backends/sdl/sdl_session.hpp"
#include "platform/engine/log.hpp"

namespace {

TEST(SoftwareRendererName, KnowsTheProcessorDrawnRenderers) {
  struct Case {
    const char* renderer;
    bool software;
  };
  // The word LLVM alone must not decide it, since a GPU driver can name LLVM as its shader
  // compiler. An empty name counts as hardware.
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"SWR (LLVM 6.0.0, 256 bits)", true},
      {"AMD Radeon RX 6800 (navi21, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},  // LLVM, but a GPU
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(backends::IsSoftwareRendererName(c.renderer), c.software) << c.renderer;
}

// Reads what the current OpenGL context was really given, not what was asked for, so a session
// must be open. A sample count means nothing without a multisample buffer, hence 0 when there is
// none.
int WindowSamples() {
  int buffers = 0, samples = 0;
  SDL_GL_GetAttribute(SDL_GL_MULTISAMPLEBUFFERS, &buffers);
  SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples);
  return buffers > 0 ? samples : 0;
}

TEST(SoftwareMultisampling, TheWindowDrawsWithoutMultisamplingInSoftwareAndSaysSoOnce) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no display; run under xvfb-run -a to open the window";
  for (int asked : {2, 0}) {
    SCOPED_TRACE("asked for " + std::to_string(asked) + " samples");
    // Capturing starts before the session opens, because the message is expected while it opens.
    engine::LogCapture capture;
    std::string error;
    std::shared_ptr<backends::SdlSession> session =
        backends::SdlSession::Open({"Sideways multisampling test", 320, 180, false}, asked, error);
    ASSERT_TRUE(session) << error;
    const auto* renderer = reinterpret_cast<const char*>(session->gl().GetString(GL_RENDERER));
    ASSERT_TRUE(renderer);
    size_t said = 0;
    for (const engine::LogLine& line : capture.lines())
      if (line.text.find("multisampling") != std::string::npos) ++said;
    // Only a request that was actually dropped may be reported: exactly one line mentions
    // multisampling, and an Info line names the renderer. Asking for 0 samples, or drawing on a
    // GPU, must log nothing about it.
    if (asked > 0 && backends::IsSoftwareRendererName(renderer)) {
      EXPECT_EQ(WindowSamples(), 0) << renderer;
      EXPECT_EQ(said, 1u);
      EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, renderer));
    } else {
      EXPECT_EQ(said, 0u) << renderer;
    }
  }
}

}  // namespace

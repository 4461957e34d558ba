/*
 * Reads the finished frame back from the window's back buffer, turns it the right way up and
 * writes it to a file. It works only between the end of drawing and the showing of the frame,
 * which the session's frameWaiting tells.
 */
#include "backends/screenshot.hpp"

#include <algorithm>

#include "backends/image_file.hpp"
#include "backends/sdl/sdl_session.hpp"
#include "platform/engine/log.hpp"

namespace backends {

bool SaveScreenshot(const std::string& pngOrPpmPath) {
  SdlSession* session = SdlSession::Current();
  if (!session || !session->frameWaiting()) {
    engine::Log().Error("No screenshot saved to '" + pngOrPpmPath +
                        "': " + (session ? "no drawn frame waits to be shown" : "the game has no window"));
    return false;
  }
  const GlApi& gl = session->gl();
  const PixelSize size = session->pixelSize();
  RgbImage image{size.width, size.height, {}};
  const auto rowBytes = static_cast<size_t>(size.width) * 3;
  std::vector<uint8_t> bottomUp(rowBytes * static_cast<size_t>(std::max(0, size.height)));
  gl.ReadBuffer(GL_BACK);
  // Rows are packed without gaps. At GL's default alignment of 4, a 1366-pixel row of 4098 bytes
  // would take 4100 and overrun the buffer.
  gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl.ReadPixels(0, 0, size.width, size.height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
  // GL reads rows from the bottom; picture files start at the top.
  image.pixels.resize(bottomUp.size());
  // In a picture 720 rows high, GL's row 0 goes to row 719 and its row 719 to row 0.
  for (int y = 0; y < size.height; ++y)
    std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<size_t>(y)), rowBytes,
                image.pixels.begin() +
                    static_cast<std::ptrdiff_t>(rowBytes * static_cast<size_t>(size.height - 1 - y)));
  std::string error;
  if (!WriteImageFile(pngOrPpmPath, image, error)) {
    engine::Log().Error("No screenshot saved: " + error);
    return false;
  }
  engine::Log().Info("Screenshot saved to '" + pngOrPpmPath + "'");
  return true;
}

bool DrawnFrameWaiting() {
  const SdlSession* session = SdlSession::Current();
  return session && session->drawnFrameWaiting();
}

}  // namespace backends

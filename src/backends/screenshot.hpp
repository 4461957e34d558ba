#pragma once
// Saves the frame the window last drew, before it is shown: call it after engine.Step(), or after
// RunRealtime returns. The picture format follows the name: .png or .ppm.
#include <string>

namespace backends {

// False, with an error logged, when no window is open, no frame waits, or the file cannot be
// written.
bool SaveScreenshot(const std::string& pngOrPpmPath);

// Whether a finished frame waits with something drawn on it: a camera's view or a canvas. The
// frames before the first scene has loaded are bare black, and no shot is due on them.
bool DrawnFrameWaiting();

}  // namespace backends

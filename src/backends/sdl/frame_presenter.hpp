#pragma once
// Finishes and shows each frame. Installed after every module that draws, so that its Present
// runs last: the interface is drawn over the scene whatever order the drawing modules run in.
// A finished frame stays unshown (and readable by a screenshot) until the loop shows it, or
// until the next frame begins.
#include <memory>
#include <utility>

#include "backends/sdl/sdl_session.hpp"
#include "platform/engine/module.hpp"

namespace backends {

class FramePresenter final : public engine::Module {
 public:
  explicit FramePresenter(std::shared_ptr<SdlSession> session) : session_(std::move(session)) {}

  void BeginFrame() override { session_->ShowFrame(); }
  void Present() override { session_->FinishFrame(); }

 private:
  std::shared_ptr<SdlSession> session_;
};

}  // namespace backends

/*
 * Turns vertical sync off at the start and rewrites the frame rate whenever it differs from
 * target.
 */
#include "game/options/FPSLIMIT.hpp"

void FPSLIMIT::OnStarted() { engine().Get<engine::DisplaySystem>().quality().setVSyncCount(0); }

void FPSLIMIT::OnFrame() {
  engine::QualitySettings& quality = engine().Get<engine::DisplaySystem>().quality();
  if (quality.targetFrameRate() != target) quality.setTargetFrameRate(target);
}

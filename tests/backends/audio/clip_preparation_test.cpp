// A clip prepared ahead on a worker thread: the device makes its samples and 16-bit copy there,
// and the clip's first start only uploads it, reporting on the main thread what the copy found.
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "backends/audio/openal_test_device_support.hpp"

using engine::AudioClip;

namespace {

constexpr engine::AudioPlayerId kPlayer = 3;

class ClipPreparation : public backends_test::OpenAlDeviceTest {};

TEST_F(ClipPreparation, AClipPreparedOnAWorkerStartsFromItsCopyAndReportsOnTheMainThread) {
  int made = 0;
  // Its samples last half its length: the copy pads it, with a warning.
  const auto piece = std::make_shared<AudioClip>("piece", 0.5f, 8000, 1, [&made] {
    ++made;
    return std::vector<float>(2000, 0.25f);
  });
  EXPECT_TRUE(device->NeedsPreparing(*piece));

  engine::LogCapture capture;
  std::thread worker([&] { device->PrepareClip(piece); });
  worker.join();
  EXPECT_EQ(made, 1);
  EXPECT_FALSE(device->NeedsPreparing(*piece)) << "its copy waits for the first start";
  EXPECT_FALSE(capture.Contains(engine::LogLevel::Warning, "'piece'")) << "nothing is logged off the main thread";

  device->OpenPlayer(kPlayer);
  device->Start(kPlayer, piece, 0);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "'piece'"));
  EXPECT_EQ(device->bufferCount(), 1u);
  EXPECT_FALSE(device->NeedsPreparing(*piece));
  EXPECT_TRUE(PresentUntil({MixFor(kPlayer)}, [&] { return device->Status(kPlayer).clipPlaying; }));
}

}  // namespace

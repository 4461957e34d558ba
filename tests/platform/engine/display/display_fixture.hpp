#pragma once
// An engine whose display module runs on a null window the test can reach and change.
#include <memory>

#include "platform/engine/engine.hpp"

namespace test {

class DisplayFixture {
 protected:
  DisplayFixture() {
    auto device = std::make_unique<engine::NullWindowDevice>();
    window = device.get();
    display.SetDevice(std::move(device));
  }
  engine::Engine e;
  engine::DisplaySystem& display = e.Get<engine::DisplaySystem>();
  engine::NullWindowDevice* window = nullptr;
};

}  // namespace test

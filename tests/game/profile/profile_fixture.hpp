#pragma once
// An engine with the placeholder content registered, reading the shipped settings files unless a
// test points the loader at a folder of its own.
#include <gtest/gtest.h>

#include "content/assets.hpp"
#include "platform/engine/engine.hpp"

class ProfileTest : public ::testing::Test {
 protected:
  ProfileTest() {
    content::RegisterAssets(e);
    resources.SetAssetDirectory(SIDEWAYS_ASSET_DIR);
  }

  engine::Engine e;
  engine::Resources& resources = e.Get<engine::Resources>();
};

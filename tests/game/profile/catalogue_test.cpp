/*
 * Checks how a catalogue record's prices classify a car, and what a reordered catalogue does to a
 * stored profile. For the second, GameRun builds an engine whose preferences write through
 * KeptPreferences into a map owned by the test. A later GameRun loads the same map with the cars
 * written in another order, as a restart after a content change would. The first run has to end
 * before the second begins, since engine::Prefs() and Instance() are reached without naming an
 * engine.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/assets.hpp"
#include "game/profile/KZ_API.hpp"
#include "game/profile/KZ_PlayerCars.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/resources/asset_folder.hpp"

namespace {

struct PriceRule {
  int32_t price;
  int32_t diamond;
  bool free;
  bool diamondsOnly;
};

TEST(SelectablePlayerCars, PricesSayWhetherACarIsFreeOrSoldForDiamonds) {
  // A price of zero or less is free only without a diamond price. With diamonds set the coin price
  // no longer matters: 500/20 and 0/20 are both sold for diamonds only.
  for (const PriceRule& rule :
       {PriceRule{0, 0, true, false}, PriceRule{-1, 0, true, false}, PriceRule{500, 20, false, true},
        PriceRule{0, 20, false, true}, PriceRule{500, 0, false, false}}) {
    SelectablePlayerCars record;
    record.price = rule.price;
    record.diamond = rule.diamond;
    EXPECT_EQ(record.IsFree(), rule.free) << rule.price << "/" << rule.diamond;
    EXPECT_EQ(record.IsSoldForDiamondsOnly(), rule.diamondsOnly) << rule.price << "/" << rule.diamond;
  }
}

// Preference values kept outside the engine, so a second engine (the next run) finds them again.
class KeptPreferences final : public engine::PreferenceBackend {
 public:
  // Holds a reference, so the map must outlive the engine that owns this backend.
  explicit KeptPreferences(std::map<std::string, engine::PreferenceValue>& kept) : kept_(kept) {}
  std::vector<std::pair<std::string, engine::PreferenceValue>> LoadAll() override {
    return {kept_.begin(), kept_.end()};
  }
  void Upsert(std::string_view key, const engine::PreferenceValue& value) override {
    kept_[std::string(key)] = value;
  }
  void Erase(std::string_view key) override { kept_.erase(std::string(key)); }
  void EraseAll() override { kept_.clear(); }

 private:
  std::map<std::string, engine::PreferenceValue>& kept_;
};

// One run of the game over the kept preferences, with the catalogue in the given order.
class GameRun {
 public:
  GameRun(std::map<std::string, engine::PreferenceValue>& kept, const engine::AssetFolder& folder,
          const std::string& first, const std::string& second)
      : e_(Options(kept)) {
    content::RegisterAssets(e_);
    auto& resources = e_.Get<engine::Resources>();
    // The catalogue text below names this path, and a car path with no asset behind it makes the
    // whole file fail to load.
    resources.Register("Player Cars/Muscle", std::make_shared<engine::Template>("Muscle", nullptr));
    resources.SetAssetDirectory(folder.path());
    // Must be written before the first Instance() call, which reads it. Both runs share the
    // folder, so the second replaces the first one's file.
    folder.Write("PlayerCars", R"({"type": "KZ_PlayerCars", "playerCars": [{"car": "Player Cars/)" + first +
                                   R"("}, {"car": "Player Cars/)" + second + R"("}]})");
  }

  // The reference points into the catalogue kept by this run's engine, so it must not be used
  // after the run ends. An index outside the list throws.
  const SelectablePlayerCars& Selected() const {
    return KZ_PlayerCars::Instance()->playerCars.at(engine::Prefs().GetInt("SelectedPlayerCarIndex"));
  }

 private:
  static engine::EngineOptions Options(std::map<std::string, engine::PreferenceValue>& kept) {
    engine::EngineOptions options;
    options.preferences = std::make_unique<engine::Preferences>(std::make_unique<KeptPreferences>(kept));
    return options;
  }

  engine::Engine e_;
};

// A new order of the catalogue (read at the next start) moves what a stored index selects, while
// ownership stays with the car's name wherever the car now stands.
TEST(CatalogueOrder, ReorderingMovesTheIndexButOwnershipStaysWithTheCar) {
  std::map<std::string, engine::PreferenceValue> kept;
  engine::AssetFolder folder;
  {
    GameRun run(kept, folder, "Coupe", "Muscle");
    engine::Prefs().SetInt("SelectedPlayerCarIndex", 1);
    EXPECT_EQ(run.Selected().car->name(), "Muscle");
    engine::Prefs().SetInt(run.Selected().OwnershipKey(), 1);
  }
  GameRun run(kept, folder, "Muscle", "Coupe");
  EXPECT_EQ(run.Selected().car->name(), "Coupe");
  // Index 1 now selects the Coupe, whose key was never stored, while the key written in the first
  // run still names the Muscle.
  EXPECT_FALSE(engine::Prefs().HasKey(run.Selected().OwnershipKey()));
  EXPECT_EQ(KZ_API::GetUnlockedVehicles(), std::vector<std::string>{"MuscleOwned"});
}

}  // namespace

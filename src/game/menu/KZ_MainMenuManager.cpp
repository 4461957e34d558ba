/*
 * Runs the main menu: the car showroom, purchases, panels and the fade into a scene. OnStarted
 * makes the showroom copies once, and SpawnPlayer then shows the one at selectedPlayerCarIndex;
 * browsing and buying change the state and call SpawnPlayer again to bring the buttons and the car
 * up to date. OnFrame draws from what the other methods leave behind: the cached balances,
 * currentCar for the stat bars and async for the loading bar. The chosen car, track and mode are
 * kept in the preferences.
 */
#include "game/menu/KZ_MainMenuManager.hpp"

#include <string>

#include "game/customization/KZ_ModHandler.hpp"
#include "game/hud/label_text.hpp"
#include "game/hud/number_text.hpp"
#include "game/menu/car_purchase.hpp"
#include "game/options/stored_options.hpp"
#include "game/profile/KZ_API.hpp"
#include "game/profile/KZ_PlayerCars.hpp"
#include "game/profile/preference_keys.hpp"
#include "game/race/KZ_PlayerManager.hpp"
#include "game/scene_indices.hpp"
#include "platform/fade/fade.hpp"
#include "platform/network/network.hpp"
#include "platform/vehicle/vehicle.hpp"

namespace {

// The engine bar shows the car's launch, which hangs on its weight and grip as
// well as its torque: from empty at kSlowLaunch or slower to full at
// kQuickLaunch from a standstill to kLaunchTo.
constexpr float kLaunchTo = 100;  // km/h
// Has to stay above kQuickLaunch, since the difference between the two is the full scale of the
// engine bar.
constexpr float kSlowLaunch = 10; // s
constexpr float kQuickLaunch = 4; // s
// Full scales of the other stat bars: the value that fills a bar.
constexpr float kFullTractionHelper = 0.6f;
constexpr float kFullBrakeTorque = 5000; // N m
constexpr float kLoadStatsDelay =
    0.1f; // s: the car's customisation components settle first
// What the screen fades through between the menu and a track.
constexpr engine::Color kSceneFadeColor = engine::Color::Black();

void Show(const engine::Handle<engine::GameObject> &object, bool shown) {
  if (engine::GameObject *go = object.get())
    go->SetActive(shown);
}

// The label among a button's children, inactive ones included.
engine::Text *LabelOf(const engine::Handle<engine::GameObject> &button) {
  engine::GameObject *go = button.get();
  return go ? go->GetComponentInChildren<engine::Text>(true) : nullptr;
}

void SetBar(const engine::Handle<engine::Slider> &bar, float value) {
  if (engine::Slider *slider = bar.get())
    slider->setValue(value);
}

// Logs on each call that finds no catalogue, so callers only have to handle the null.
std::shared_ptr<const KZ_PlayerCars> Catalogue() {
  auto catalogue = KZ_PlayerCars::Instance();
  if (!catalogue)
    engine::Log().Error("KZ_MainMenuManager: no car catalogue \"PlayerCars\"; "
                        "the showroom is empty");
  return catalogue;
}

} // namespace

// Maps 0 to fullScale onto 0.1 to 1, so even the weakest car shows a tenth of a bar. A brake
// torque of 2500 against 5000 gives 0.55, and values past the scale stay at 1.
float KZ_MainMenuManager::StatBar(float value, float fullScale) {
  return 0.1f + 0.9f * engine::Clamp01(value / fullScale);
}

// --- start
// -------------------------------------------------------------------------------------

void KZ_MainMenuManager::OnEnabled() {
  KZ_API::OnPlayerCoinsChanged.Subscribe(
      this, &KZ_MainMenuManager::OnPlayerCurrencyChanged);
}

void KZ_MainMenuManager::OnDisabled() {
  KZ_API::OnPlayerCoinsChanged.Unsubscribe(
      this, &KZ_MainMenuManager::OnPlayerCurrencyChanged);
}

void KZ_MainMenuManager::OnStarted() {
  // A race may have left the game paused.
  engine().time().setTimeScale(1);
  engine::AudioSystem &audio = engine().Get<engine::AudioSystem>();
  audio.setListenerPaused(false);
  // Reads the balances directly, so that the labels have values before the first change event.
  OnPlayerCurrencyChanged();
  engine::Preferences &prefs = engine().preferences();
  audio.setListenerVolume(prefs.GetFloat(keys::kMasterVolume, 1));

  selectedPlayerCarIndex = prefs.GetInt(keys::kSelectedPlayerCarIndex, 0);
  const auto catalogue = Catalogue();
  const auto count =
      static_cast<int32_t>(catalogue ? catalogue->playerCars.size() : 0);
  // With an empty catalogue there is no valid index to fall back on; SpawnPlayer turns the stored
  // one away by its own check.
  if (count > 0 &&
      (selectedPlayerCarIndex < 0 || selectedPlayerCarIndex >= count)) {
    engine::Log().Warning(
        "KZ_MainMenuManager: the stored \"SelectedPlayerCarIndex\" " +
        std::to_string(selectedPlayerCarIndex) +
        " is outside the catalogue of " + std::to_string(count) +
        " cars; showing car 0");
    // Corrects the member alone. The stored preference keeps its value here; SelectCar is what
    // writes it.
    selectedPlayerCarIndex = 0;
  }
  // The copies must exist before SpawnPlayer, which activates one of them.
  CreateCars();
  SpawnPlayer();

  // The count is raised after the test, so a start that finds it at 0 leaves the panels as they
  // are and later ones open the car selection.
  if (playCount > 0)
    OpenMenu(carSelectMenu.get());
  ++playCount;
}

// Adds one entry per catalogue record, in catalogue order, because SpawnPlayer uses the same index
// for both lists. Without a spawn point the copies stand at the default position and rotation.
void KZ_MainMenuManager::CreateCars() {
  const auto catalogue = Catalogue();
  if (!catalogue)
    return;
  const engine::GameObject *point = spawnPoint.get();
  const engine::Vec3 position =
      point ? point->transform().position() : engine::Vec3{};
  const engine::Quat rotation =
      point ? point->transform().rotation() : engine::Quat{};
  for (const SelectablePlayerCars &record : catalogue->playerCars) {
    vehicle::VehicleController *car = vehicle::SpawnVehicle(
        *record.car, position, rotation, true, false, false);
    if (!car) {
      instantiatedPlayerCars
          .emplace_back(); // keeps the copies at their catalogue numbers
      continue;
    }
    // The showroom is offline: its copies announce and stream nothing.
    engine::GameObject &copy = car->gameObject();
    if (auto *view = copy.GetComponent<network::NetworkView>())
      engine().Destroy(view);
    if (auto *sync = copy.GetComponent<vehicle::VehicleNetworkSync>())
      engine().Destroy(sync);
    // The copies share one spot, so they wait inactive until SpawnPlayer turns one on.
    copy.SetActive(false);
    instantiatedPlayerCars.emplace_back(&copy);
  }
}

// --- the showroom
// ------------------------------------------------------------------------------

void KZ_MainMenuManager::SpawnPlayer() {
  const auto catalogue = Catalogue();
  if (!catalogue || selectedPlayerCarIndex < 0 ||
      static_cast<size_t>(selectedPlayerCarIndex) >=
          catalogue->playerCars.size())
    return;
  const SelectablePlayerCars &record =
      catalogue->playerCars[static_cast<size_t>(selectedPlayerCarIndex)];
  // Comes before the ownership test, so that a free car is already marked when the buttons are
  // chosen.
  if (record.IsFree())
    MarkCarOwned(record);

  if (IsCarOwned(record)) {
    if (engine::Text *label = LabelOf(buyCarButton))
      label->text.clear();
    Show(buyCarButton, false);
    Show(buyCarButtonDiamond, false);
    Show(selectCarButton, true);
    Show(modCarPanel, true);
  } else {
    Show(selectCarButton, false);
    Show(modCarPanel, false);
    // The two conditions are opposites, so one buy button shows at a time. Both labels are still
    // written below, the hidden one too.
    Show(buyCarButton, !record.IsSoldForDiamondsOnly());
    Show(buyCarButtonDiamond, record.IsSoldForDiamondsOnly());
    if (engine::Text *label = LabelOf(buyCarButton))
      label->text = "\n" + FormatF0(record.price);
    if (engine::Text *label = LabelOf(buyCarButtonDiamond))
      label->text = "\n" + FormatF0(record.diamond);
  }

  for (const auto &copy : instantiatedPlayerCars)
    Show(copy, false);
  // Stays null when the selected car has no copy, and ShowStatBars then empties the bars.
  currentCar = nullptr;
  if (static_cast<size_t>(selectedPlayerCarIndex) <
      instantiatedPlayerCars.size())
    if (engine::GameObject *shown =
            instantiatedPlayerCars[static_cast<size_t>(selectedPlayerCarIndex)]
                .get()) {
      shown->SetActive(true);
      currentCar = shown->GetComponent<KZ_PlayerManager>();
      // LoadStats later picks its car up from the scene manager, not from currentCar.
      if (auto *car = shown->GetComponent<vehicle::VehicleController>())
        vehicle::VehicleSceneManager::Get().SetActivePlayerVehicle(car);
    }
  // Every garage class panel closes (the garage keeps its button colours).
  if (KZ_ModHandler *garage = KZ_ModHandler::Instance())
    garage->ChooseClass(nullptr);
  // Dropping the routine still waiting restarts the delay, so quick browsing loads stats once, for
  // the car it stops at.
  StopRoutine(loadingStats_);
  loadingStats_ = StartRoutine(LoadStats());
}

engine::Routine KZ_MainMenuManager::LoadStats() {
  co_await engine::WaitSeconds{kLoadStatsDelay};
  if (vehicle::VehicleController *car =
          vehicle::VehicleSceneManager::Get().activePlayerVehicle())
    vehicle::VehicleCustomizer::LoadStats(*car);
}

void KZ_MainMenuManager::BuyCar() {
  const auto catalogue = Catalogue();
  // The cast turns a negative index into a huge number, so one comparison rejects both ends.
  // SelectPrevious leaves -1 when the catalogue is empty.
  if (!catalogue || static_cast<size_t>(selectedPlayerCarIndex) >=
                        catalogue->playerCars.size())
    return;
  // After a purchase the whole view is refreshed, which swaps the buy buttons for the select
  // button and the modification panel.
  if (BuyCarFor(
          catalogue->playerCars[static_cast<size_t>(selectedPlayerCarIndex)],
          CarCurrency::Coins))
    SpawnPlayer();
}

void KZ_MainMenuManager::BuyCarWithDiamond() {
  const auto catalogue = Catalogue();
  if (!catalogue || static_cast<size_t>(selectedPlayerCarIndex) >=
                        catalogue->playerCars.size())
    return;
  if (BuyCarFor(
          catalogue->playerCars[static_cast<size_t>(selectedPlayerCarIndex)],
          CarCurrency::Diamonds))
    SpawnPlayer();
}

void KZ_MainMenuManager::SelectPrevious() {
  const auto catalogue = Catalogue();
  const auto count =
      static_cast<int32_t>(catalogue ? catalogue->playerCars.size() : 0);
  // Wraps round: with five cars, 0 goes to 4.
  selectedPlayerCarIndex =
      selectedPlayerCarIndex <= 0 ? count - 1 : selectedPlayerCarIndex - 1;
  SpawnPlayer();
}

void KZ_MainMenuManager::SelectNext() {
  const auto catalogue = Catalogue();
  const auto count =
      static_cast<int32_t>(catalogue ? catalogue->playerCars.size() : 0);
  // Wraps the other way, 4 to 0 with five cars; an empty catalogue gives 0.
  selectedPlayerCarIndex =
      selectedPlayerCarIndex < count - 1 ? selectedPlayerCarIndex + 1 : 0;
  SpawnPlayer();
}

// Browsing changes only the member; this stores the choice that OnStarted reads back.
void KZ_MainMenuManager::SelectCar() {
  engine().preferences().SetInt(keys::kSelectedPlayerCarIndex,
                                selectedPlayerCarIndex);
}

// --- panels and scenes
// -------------------------------------------------------------------------

void KZ_MainMenuManager::OpenMenu(engine::GameObject *activeMenu) {
  // The panels all close first, so a null activeMenu leaves none of them open.
  for (const auto *panel : {&carSelectMenu, &sceneSelectMenu, &onlineMenu,
                            &creditsMenu, &optionsMenu, &loadingMenu})
    Show(*panel, false);
  if (activeMenu)
    activeMenu->SetActive(true);
}

void KZ_MainMenuManager::SelectScene(int32_t sceneIndex) {
  engine::Preferences &prefs = engine().preferences();
  prefs.SetInt(keys::kSelectedLevelIndex, sceneIndex);
  // With no mode stored yet, the default of true counts as multiplayer. PlayScene must use the
  // same default, or the two would disagree on which panel to open.
  if (vehicle::PreferenceHelper::GetBool(prefs, keys::kMultiplayer, true))
    OpenMenu(onlineMenu.get());
}

void KZ_MainMenuManager::OpenScene(int32_t sceneIndex) {
  engine().preferences().SetInt(keys::kSelectedLevelIndex, sceneIndex);
  FadeToScene(sceneIndex);
}

void KZ_MainMenuManager::OpenScene() {
  FadeToScene(options::StoredTrack(engine()));
}

void KZ_MainMenuManager::FadeToScene(int32_t sceneIndex) {
  // The fade takes a scene's name, so the index is looked up first; an unknown one starts no fade.
  const engine::SceneInfo *scene = engine().buildList().ByIndex(sceneIndex);
  if (!scene) {
    engine::Log().Error("KZ_MainMenuManager: scene " +
                        std::to_string(sceneIndex) +
                        " is not in the build list");
    return;
  }
  // A second press while the screen darkens keeps the fade that runs.
  if (auto fading = fade::Initiate(scene->name, kSceneFadeColor))
    async = std::move(fading);
}

// Leaves the stored level index alone, unlike OpenScene with an index, so the track chosen last is
// kept.
void KZ_MainMenuManager::OpenFreeRoam() {
  OpenMenu(loadingMenu.get());
  FadeToScene(scenes::kFreeRoam);
}

void KZ_MainMenuManager::PlayScene(int32_t sceneIndex) {
  SelectScene(sceneIndex);
  // In multiplayer SelectScene has already stored the track and opened the online panel, so
  // loading must not start here.
  if (vehicle::PreferenceHelper::GetBool(engine().preferences(),
                                         keys::kMultiplayer, true))
    return;
  OpenMenu(loadingMenu.get());
  OpenScene(sceneIndex);
}

void KZ_MainMenuManager::SelectMode(engine::Toggle *toggle) {
  if (toggle)
    vehicle::PreferenceHelper::SetBool(engine().preferences(),
                                       keys::kMultiplayer, toggle->isOn());
}

void KZ_MainMenuManager::Quit() {
  engine::Log().Info("Quitting the game");
  engine().Quit();
}

void KZ_MainMenuManager::OnPlayerCurrencyChanged() {
  // The one event refreshes both balances, which OnFrame shows from these members.
  playerCoins = KZ_API::GetCurrency();
  playerDiamonds = KZ_API::GetDiamond();
}

// --- every frame
// -------------------------------------------------------------------------------

void KZ_MainMenuManager::OnFrame() {
  ShowText(currencyText.get(), std::to_string(playerCoins));
  ShowText(diamondsText.get(), std::to_string(playerDiamonds));
  ShowStatBars();
  // There is nothing to show until a fade has been started, and the bar keeps its last value once
  // the load is done.
  if (async && !async->isDone())
    SetBar(loadingBar, async->progress());
}

void KZ_MainMenuManager::ShowStatBars() {
  KZ_PlayerManager *car = currentCar.get();
  const vehicle::VehicleController *controller =
      car ? car->CarController() : nullptr;
  if (!controller) {
    // A plain 0 lies below StatBar's minimum of 0.1, so no car looks different from a weak one.
    for (const auto *bar : {&speed, &handling, &brake})
      SetBar(*bar, 0);
    return;
  }
  // A shorter launch has to fill more of the bar, hence the subtraction: 7 s leaves 3 of the 6 s
  // range, and StatBar makes that 0.55.
  SetBar(speed, StatBar(kSlowLaunch - vehicle::LaunchSeconds(
                                          *controller, kLaunchTo, kSlowLaunch),
                        kSlowLaunch - kQuickLaunch));
  SetBar(handling,
         StatBar(controller->tractionHelperStrength, kFullTractionHelper));
  SetBar(brake, StatBar(controller->brakeTorque, kFullBrakeTorque));
}

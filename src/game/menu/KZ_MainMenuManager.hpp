#pragma once
// The main menu: a showroom copy of every catalogue car (one shown at a time) with its price or its
// select and modify controls, car purchases for coins or diamonds, the balance labels, three stat
// bars for the shown car, the menu's panels, and the start of a race. The race learns the player's
// choices from the preference store: "SelectedPlayerCarIndex", "SelectedLevelIndex" and the stored
// bool "Multiplayer".
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/engine.hpp"

class KZ_PlayerManager;

class KZ_MainMenuManager : public engine::Component, public engine::SceneSingleton<KZ_MainMenuManager> {
 public:
  std::vector<engine::Handle<engine::GameObject>> instantiatedPlayerCars;  // catalogue order
  engine::Handle<KZ_PlayerManager> currentCar;
  int32_t playerCoins = 0;
  int32_t playerDiamonds = 0;
  int32_t selectedPlayerCarIndex = 0;
  engine::Handle<engine::GameObject> spawnPoint;  // where the showroom copies stand
  engine::Handle<engine::GameObject> carSelectMenu;
  engine::Handle<engine::GameObject> sceneSelectMenu;
  engine::Handle<engine::GameObject> onlineMenu;
  engine::Handle<engine::GameObject> creditsMenu;
  engine::Handle<engine::GameObject> optionsMenu;
  engine::Handle<engine::GameObject> loadingMenu;
  engine::Handle<engine::Text> currencyText;
  engine::Handle<engine::Text> diamondsText;
  engine::Handle<engine::GameObject> buyCarButton;         // its label shows the coin price
  engine::Handle<engine::GameObject> buyCarButtonDiamond;  // its label shows the diamond price
  engine::Handle<engine::GameObject> selectCarButton;
  engine::Handle<engine::GameObject> modCarPanel;
  engine::Handle<engine::Slider> speed;
  engine::Handle<engine::Slider> handling;
  engine::Handle<engine::Slider> brake;
  // The running scene change: the screen fades out, the scene loads, it fades in on the new scene.
  std::shared_ptr<engine::AsyncOperation> async;
  engine::Handle<engine::Slider> loadingBar;
  // How many times the menu has started in this run: only the first start keeps the panels as the
  // scene was built; every return from a race opens the car selection.
  static inline int32_t playCount = 0;

  void OnEnabled() override;
  void OnStarted() override;
  void OnFrame() override;
  void OnDisabled() override;

  // Buy the shown car; too little money shows the not-enough-money popup and changes nothing.
  void BuyCar();
  void BuyCarWithDiamond();
  // Show the previous or next catalogue car, wrapping round; neither stores the selection.
  void SelectPrevious();
  void SelectNext();
  // Stores the shown car as the race's car.
  void SelectCar();
  // Hides the six panels, then shows `activeMenu` when one is given.
  void OpenMenu(engine::GameObject* activeMenu);
  // Stores the track; online (the stored "Multiplayer", true while absent) it opens the online panel.
  void SelectScene(int32_t sceneIndex);
  // Stores the track and starts loading it in the background, behind a fade.
  void OpenScene(int32_t sceneIndex);
  // Starts loading the stored track (options::StoredTrack) in the background, behind a fade.
  void OpenScene();
  // What a track's button does: SelectScene, and offline, where that stops, the loading panel and
  // OpenScene, so one press starts an offline race.
  void PlayScene(int32_t sceneIndex);
  // The free-roam card: the loading panel and the free-roam scene, online or not as the mode says
  // (the scene meets the others by itself, without the lobby). It stores no track.
  void OpenFreeRoam();
  void SelectMode(engine::Toggle* toggle);
  // Ends the game through the engine's orderly quit, so the profile and the sound device close cleanly.
  void Quit();
  void OnPlayerCurrencyChanged();

  // The stat bars' mapping: a value against its full scale, limited to 0..1, never below 0.1.
  static float StatBar(float value, float fullScale);

 private:
  void CreateCars();
  void SpawnPlayer();
  engine::Routine LoadStats();
  void ShowStatBars();
  // Fades to the scene at `sceneIndex`; an index of no scene is logged and changes nothing.
  void FadeToScene(int32_t sceneIndex);

  engine::RoutineHandle loadingStats_;
};

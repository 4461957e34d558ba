// The windowed race as a player sees it: the test track with its HUD and the Coupe driven by the
// autopilot, in a real 1280 x 720 window with the real renderer and interface (needs a display;
// under CI's virtual one the OpenGL is the software rasteriser). Frames are unpaced: vertical sync
// off and no frame rate target, so a frame costs what it takes to make it.
//
//   BM_RaceFrame/samples:N    one frame as the game's loop runs it: the last frame shown, then the
//                             engine's step over the real time the frame took. Counters: ms/frame, fps,
//                             and the CPU time of all the process's threads per frame.
//                             With the multisampling a first run's quality level asks for (2), and none.
//   BM_RaceFrameSky/sky:N     BM_RaceFrame on the test track with the sky drawn (1) or the cameras cleared to
//                             a colour instead (0): the difference is what the sky pass costs.
//   BM_RaceFrameShadows/shadows:N  the same on the Harbour (a track with its ground drawn), at the
//                             "High" quality level, with the cars' and props' shadows on (1) and off (0).
//   BM_TrackFrame/scene:N     BM_RaceFrameShadows/shadows:1 on each of the game's tracks (its build index),
//                             with its textures and scenery, so the tracks' costs compare.
//   BM_RaceFrameDrifting/effects:N  four cars of the catalogue drifting round each other on the Harbour
//                             (shadows on, as BM_RaceFrameShadows/shadows:1), their tyre smoke and skid
//                             marks drawn (1) or switched off (0), so that the two run the same scene in the
//                             same process. The smoke is at its cap, the marks are filled up to theirs;
//                             counters: puffs alive and marks kept, over all four cars.
//   BM_RaceFrameSplit         the same, with the drawing finished at each stage so that each stage's
//                             cost lands in its own counter (ms): update (devices polled, physics,
//                             game code, sound), interface (the HUD laid out), scene (the 3D draw),
//                             overlay (the HUD drawn over it and the frame finished) and swap (shown).
//   BM_MenuFrame/panel:N      one frame of the main menu as the game's loop runs it, in the same window:
//                             the showroom with its car behind the car select panel (0), the track
//                             panel with its cards (1), the garage (2) and the garage with its paint
//                             shop open beside the car (3). Counters as BM_RaceFrame, so a menu frame
//                             compares with a race frame of the same run.
//   BM_MenuFrameSplit/panel:N the same menu frames split into stages as BM_RaceFrameSplit.
//   BM_ColdStartToFirstRaceFrame  from making the engine to the first race frame shown with the car
//                             in it, as the process's first start (what a player waits for): engine and
//                             content, window and devices, scene load, first frame. Runs first.
//   BM_StartToFirstRaceFrame  the same for later starts in the process, the content's caches warm.
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <memory>
#include <optional>

#include "backends/frame_clock.hpp"
#include "backends/real_devices.hpp"
#include "backends/sdl/sdl_session.hpp"
#include "content/build_list.hpp"
#include "content/content.hpp"
#include "content/menu/main_menu.hpp"
#include "content/test_track.hpp"
#include "content/tracks/track_catalogue.hpp"
#include "content/tracks/track_route.hpp"
#include "content/ui_parts.hpp"
#include "game/customization/KZ_ModHandler.hpp"
#include "game/menu/KZ_MainMenuManager.hpp"
#include "game/profile/KZ_PlayerCars.hpp"
#include "game/race/KZ_GameplayManager.hpp"
#include "game/scenery/skid_marks.hpp"
#include "game/scenery/tyre_smoke.hpp"
#include "platform/engine/engine.hpp"
#include "platform/vehicle/vehicle.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// CPU time of every thread in the process, the software rasteriser's workers included: steadier
// than the wall clock on a machine shared with other work.
double ProcessCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// Notes the time its Present runs, after waiting for the drawing so far when asked to.
class PresentMark : public engine::Module {
 public:
  explicit PresentMark(engine::Engine&) {}
  void Present() override {
    if (finishDrawing && backends::SdlSession::Current()) backends::SdlSession::Current()->gl().Finish();
    at = Clock::now();
  }
  bool finishDrawing = false;
  Clock::time_point at;
};
// One type each, as the engine keeps one module of a type; their order in the frame is the order made.
struct InterfaceStart : PresentMark { using PresentMark::PresentMark; };
struct SceneStart : PresentMark { using PresentMark::PresentMark; };
struct SceneEnd : PresentMark { using PresentMark::PresentMark; };
struct FrameEnd : PresentMark { using PresentMark::PresentMark; };

// The race the game starts for `sideways --race 10 --autopilot`, in a window.
class WindowedRace {
 public:
  struct Times {
    double engine = 0, window = 0, load = 0, firstFrame = 0;  // ms
  };

  // False when there is no display. `samples` is the multisampling asked of the window.
  bool Start(int samples, Times* times = nullptr, int scene = content::kTestTrackSceneIndex, bool shadows = false) {
    ++starts_;
    const Clock::time_point begin = Clock::now();
    engine_ = std::make_unique<engine::Engine>();
    engine::Engine& e = *engine_;
    content::Register(e);
    vehicle::PreferenceHelper::SetBool(e.preferences(), "Multiplayer", false);
    // Made here in the order the devices make them, with the marks between, so that the marks fall
    // between the stages of the frame's drawing.
    e.Get<engine::DisplaySystem>();
    e.Install(std::make_unique<InterfaceStart>(e));
    e.Get<engine::UiSystem>();
    e.Install(std::make_unique<SceneStart>(e));
    e.Get<engine::RenderSystem>();
    e.Install(std::make_unique<SceneEnd>(e));
    e.Get<engine::DisplaySystem>().quality().setAntiAliasing(samples);
    const Clock::time_point made = Clock::now();
    if (!backends::InstallRealDevices(e, backends::WindowOptions{})) return false;
    e.Install(std::make_unique<FrameEnd>(e));  // after the frame presenter
    engine::QualitySettings& quality = e.Get<engine::DisplaySystem>().quality();
    quality.setVSyncCount(0);
    quality.setTargetFrameRate(0);
    // The race's options applier reads the switch from the store as the scene starts.
    vehicle::PreferenceHelper::SetBool(e.preferences(), "Shadows", shadows);
    autopilot_.emplace();
    const Clock::time_point windowed = Clock::now();
    // The scene is built at the end of the frame after the request.
    Clock::time_point loaded;
    const engine::SubscriptionId built =
        e.sceneLoaded.Subscribe([&loaded](engine::Scene&) { loaded = Clock::now(); });
    e.LoadScene(scene);
    clock_ = std::make_unique<backends::FrameClock>();
    // The gameplay manager spawns the car as it starts, and the frame draws it; the menu's manager
    // shows its car as it starts.
    const auto ready = [scene] {
      if (scene == content::kStartSceneIndex)
        return KZ_MainMenuManager::Instance() && KZ_MainMenuManager::Instance()->currentCar;
      return KZ_GameplayManager::Instance() && KZ_GameplayManager::Instance()->currentPlayerCar();
    };
    while (!ready()) Frame();
    backends::SdlSession::Current()->ShowFrame();
    backends::SdlSession::Current()->gl().Finish();
    e.sceneLoaded.Unsubscribe(built);
    if (times) *times = {Ms(begin, made), Ms(made, windowed), Ms(windowed, loaded), Ms(loaded, Clock::now())};
    return true;
  }

  // One turn of the game's frame loop, unpaced.
  void Frame() {
    if (backends::SdlSession* window = backends::SdlSession::Current()) window->ShowFrame();
    engine_->Step(clock_->Tick(engine_->time().maximumDeltaTime()));
  }

  engine::Engine& engine() { return *engine_; }
  // Races started so far in this process.
  static int starts() { return starts_; }

 private:
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<backends::FrameClock> clock_;
  std::optional<content::AutopilotOnSpawn> autopilot_;
  static inline int starts_ = 0;
};

// What a first run's quality level ("High") asks for.
constexpr int kGameSamples = 2;

// Adds one start's stages to `state`'s counters, averaged over its iterations.
void CountStages(benchmark::State& state, const WindowedRace::Times& sum) {
  const auto n = static_cast<double>(state.iterations());
  state.counters["engine+content ms"] = sum.engine / n;
  state.counters["window ms"] = sum.window / n;
  state.counters["scene load ms"] = sum.load / n;
  state.counters["first frame ms"] = sum.firstFrame / n;
}

// Each start is timed by hand, leaving out the window's closing.
void TimeStarts(benchmark::State& state) {
  WindowedRace::Times sum;
  for (auto _ : state) {
    const Clock::time_point begin = Clock::now();
    WindowedRace::Times times;
    {
      WindowedRace race;
      if (!race.Start(kGameSamples, &times)) {
        state.SkipWithError("no display to open a window on");
        return;
      }
      state.SetIterationTime(std::chrono::duration<double>(Clock::now() - begin).count());
    }
    sum.engine += times.engine;
    sum.window += times.window;
    sum.load += times.load;
    sum.firstFrame += times.firstFrame;
  }
  CountStages(state, sum);
}

// The game's content keeps what it builds on first use (the synthesised sounds and music among it) for
// the whole process, so only the process's first start is a player's: it must run before any other.
void BM_ColdStartToFirstRaceFrame(benchmark::State& state) {
  if (WindowedRace::starts() > 0) {
    state.SkipWithError("not the process's first start: run this benchmark first, or alone");
    return;
  }
  TimeStarts(state);
}
BENCHMARK(BM_ColdStartToFirstRaceFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StartToFirstRaceFrame(benchmark::State& state) { TimeStarts(state); }
BENCHMARK(BM_StartToFirstRaceFrame)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// The race under way: the countdown gone and the car moving.
constexpr int kWarmUpFrames = 30;

// Times the race's frames once it is under way, into `state`'s counters.
void TimeFrames(benchmark::State& state, WindowedRace& race) {
  for (int i = 0; i < kWarmUpFrames; ++i) race.Frame();
  const Clock::time_point begin = Clock::now();
  const double cpuBegin = ProcessCpuMs();
  for (auto _ : state) race.Frame();
  const auto n = static_cast<double>(state.iterations());
  const double ms = Ms(begin, Clock::now()) / n;
  state.counters["ms/frame"] = ms;
  state.counters["fps"] = 1000 / ms;
  state.counters["cpu ms/frame"] = (ProcessCpuMs() - cpuBegin) / n;
}

void BM_RaceFrame(benchmark::State& state) {
  WindowedRace race;
  if (!race.Start(static_cast<int>(state.range(0)))) {
    state.SkipWithError("no display to open a window on");
    return;
  }
  TimeFrames(state, race);
}
BENCHMARK(BM_RaceFrame)
    ->ArgName("samples")
    ->Arg(kGameSamples)
    ->Arg(0)
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

void BM_RaceFrameSky(benchmark::State& state) {
  WindowedRace race;
  if (!race.Start(kGameSamples)) {
    state.SkipWithError("no display to open a window on");
    return;
  }
  if (state.range(0) == 0)
    for (engine::Camera* camera : race.engine().FindAll<engine::Camera>())
      if (camera->clearFlags() == engine::CameraClear::Skybox) camera->setClearFlags(engine::CameraClear::SolidColor);
  TimeFrames(state, race);
}
BENCHMARK(BM_RaceFrameSky)->ArgName("sky")->Arg(0)->Arg(1)->Iterations(300)->Unit(benchmark::kMillisecond);

void BM_RaceFrameShadows(benchmark::State& state) {
  WindowedRace race;
  if (!race.Start(kGameSamples, nullptr, content::kHarbourSceneIndex, state.range(0) != 0)) {
    state.SkipWithError("no display to open a window on");
    return;
  }
  TimeFrames(state, race);
}
BENCHMARK(BM_RaceFrameShadows)->ArgName("shadows")->Arg(0)->Arg(1)->Iterations(300)->Unit(benchmark::kMillisecond);

void BM_TrackFrame(benchmark::State& state) {
  WindowedRace race;
  if (!race.Start(kGameSamples, nullptr, static_cast<int>(state.range(0)), true)) {
    state.SkipWithError("no display to open a window on");
    return;
  }
  TimeFrames(state, race);
}
BENCHMARK(BM_TrackFrame)
    ->ArgName("scene")
    ->Arg(content::kHarbourSceneIndex)
    ->Arg(content::kCanyonSceneIndex)
    ->Arg(content::kMidnightSceneIndex)
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

// Four cars doing doughnuts in front of the chase camera's start: the player's own and three more from
// the catalogue placed ahead of it, each on full throttle and full lock so that its tyres never stop
// sliding (there are no rivals to race offline).
class FourDriftingCars {
 public:
  explicit FourDriftingCars(WindowedRace& race) {
    engine::Engine& e = race.engine();
    vehicle::VehicleController& player = *KZ_GameplayManager::Instance()->currentPlayerCar();
    const engine::Transform& start = player.transform();
    const auto catalogue = KZ_PlayerCars::Instance();
    cars_.push_back(&player);
    // Metres right and ahead of the player's car, clear of each other's circles.
    constexpr engine::Vec3 kPlaces[] = {{-7, 0, 16}, {7, 0, 16}, {0, 0, 32}};
    for (size_t i = 0; i < std::size(kPlaces); ++i) {
      const auto& design = *catalogue->playerCars[(i + 1) % catalogue->playerCars.size()].car;
      const engine::Vec3 at = start.position() + start.rotation() * kPlaces[i];
      cars_.push_back(e.Instantiate(design, at, start.rotation()).GetComponent<vehicle::VehicleController>());
    }
    doughnut_.inputs.throttle = 1;
    doughnut_.inputs.steer = 1;
    for (vehicle::VehicleController* car : cars_) car->SetDriver(&doughnut_);
  }

  // Drives a while, then lays the marks the cars have laid again, and again, until every car's are
  // at their cap: the worst a race can come to, all of them in view (a race's own would take minutes).
  void FillMarks(WindowedRace& race) {
    for (int i = 0; i < kDriveFrames; ++i) race.Frame();
    for (vehicle::VehicleController* car : cars_) {
      auto* marks = car->GetComponent<engine::SurfaceMarks>();
      const size_t laid = marks ? marks->marks().size() : 0;
      for (size_t i = 0; laid > 0 && marks->marks().size() < marks->marks().capacity(); ++i)
        marks->Add(marks->marks()[i % laid].corners, 1);
    }
  }
  void SwitchEffects(bool on) {
    for (vehicle::VehicleController* car : cars_) {
      car->GetComponent<TyreSmoke>()->setEnabled(on);
      car->GetComponent<SkidMarks>()->setEnabled(on);
      if (auto* smoke = car->GetComponent<engine::ParticleSystem>()) smoke->setEnabled(on);
      if (auto* marks = car->GetComponent<engine::SurfaceMarks>()) marks->setEnabled(on);
    }
  }
  size_t Puffs(double now) const {
    size_t n = 0;
    for (const vehicle::VehicleController* car : cars_)
      if (const auto* smoke = car->GetComponent<engine::ParticleSystem>()) n += smoke->AliveAt(now);
    return n;
  }
  size_t Marks() const {
    size_t n = 0;
    for (const vehicle::VehicleController* car : cars_)
      if (const auto* marks = car->GetComponent<engine::SurfaceMarks>()) n += marks->marks().size();
    return n;
  }

 private:
  static constexpr int kDriveFrames = 600;
  std::vector<vehicle::VehicleController*> cars_;
  vehicle::HeldInputs doughnut_;
};

void BM_RaceFrameDrifting(benchmark::State& state) {
  WindowedRace race;
  if (!race.Start(kGameSamples, nullptr, content::kHarbourSceneIndex, true)) {
    state.SkipWithError("no display to open a window on");
    return;
  }
  FourDriftingCars cars(race);
  const bool effects = state.range(0) != 0;
  // Both cases drive the same way for as long, so that they time the same scene.
  cars.FillMarks(race);
  cars.SwitchEffects(effects);
  TimeFrames(state, race);
  state.counters["puffs"] = static_cast<double>(effects ? cars.Puffs(race.engine().time().time()) : 0);
  state.counters["marks"] = static_cast<double>(effects ? cars.Marks() : 0);
}
BENCHMARK(BM_RaceFrameDrifting)->ArgName("effects")->Arg(0)->Arg(1)->Iterations(300)->Unit(benchmark::kMillisecond);

// Times each stage of the frames of `race` (a race or the menu) into `state`'s counters.
void TimeStages(benchmark::State& state, WindowedRace& race) {
  engine::Engine& e = race.engine();
  for (PresentMark* mark : std::initializer_list<PresentMark*>{
           &e.Get<InterfaceStart>(), &e.Get<SceneStart>(), &e.Get<SceneEnd>(), &e.Get<FrameEnd>()})
    mark->finishDrawing = true;
  for (int i = 0; i < kWarmUpFrames; ++i) race.Frame();
  double update = 0, interface = 0, scene = 0, overlay = 0, swap = 0;
  for (auto _ : state) {
    const Clock::time_point begin = Clock::now();
    backends::SdlSession::Current()->ShowFrame();
    const Clock::time_point shown = Clock::now();
    race.Frame();  // nothing left to show, so it steps at once
    swap += Ms(begin, shown);
    update += Ms(shown, e.Get<InterfaceStart>().at);
    interface += Ms(e.Get<InterfaceStart>().at, e.Get<SceneStart>().at);
    scene += Ms(e.Get<SceneStart>().at, e.Get<SceneEnd>().at);
    overlay += Ms(e.Get<SceneEnd>().at, e.Get<FrameEnd>().at);
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["update"] = update / n;
  state.counters["interface"] = interface / n;
  state.counters["scene"] = scene / n;
  state.counters["overlay"] = overlay / n;
  state.counters["swap"] = swap / n;
}

void BM_RaceFrameSplit(benchmark::State& state) {
  WindowedRace race;
  if (!race.Start(kGameSamples)) {
    state.SkipWithError("no display to open a window on");
    return;
  }
  TimeStages(state, race);
}
BENCHMARK(BM_RaceFrameSplit)->Iterations(200)->Unit(benchmark::kMillisecond);

// The menu's panels a player spends time on, as the buttons open them.
engine::GameObject* MenuPanel(int panel) {
  KZ_MainMenuManager* menu = KZ_MainMenuManager::Instance();
  if (panel == 1) return menu->sceneSelectMenu.get();
  if (panel >= 2) {
    engine::Transform* screen = menu->transform().Find(content::kSafeAreaName);
    engine::Transform* garage = screen ? screen->Find(content::kGaragePanelName) : nullptr;
    return garage ? &garage->gameObject() : nullptr;
  }
  return menu->carSelectMenu.get();
}

// The menu in a window with the panel `state.range(0)` open; false (the benchmark skipped) without one.
bool OpenMenuPanel(benchmark::State& state, WindowedRace& menu) {
  if (!menu.Start(kGameSamples, nullptr, content::kStartSceneIndex)) {
    state.SkipWithError("no display to open a window on");
    return false;
  }
  engine::GameObject* panel = MenuPanel(static_cast<int>(state.range(0)));
  if (!panel) {
    state.SkipWithError("the menu has no such panel");
    return false;
  }
  KZ_MainMenuManager::Instance()->OpenMenu(panel);
  if (state.range(0) == 3)
    if (KZ_ModHandler* garage = KZ_ModHandler::Instance()) garage->ChooseClass(garage->colorClass.get());
  return true;
}

void BM_MenuFrame(benchmark::State& state) {
  WindowedRace menu;
  if (OpenMenuPanel(state, menu)) TimeFrames(state, menu);
}
BENCHMARK(BM_MenuFrame)->ArgName("panel")->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Iterations(300)->Unit(benchmark::kMillisecond);

void BM_MenuFrameSplit(benchmark::State& state) {
  WindowedRace menu;
  if (OpenMenuPanel(state, menu)) TimeStages(state, menu);
}
BENCHMARK(BM_MenuFrameSplit)->ArgName("panel")->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace

#pragma once
// Plays a parsed script with the game, one step per frame, so that it runs the same headless (as
// fast as the clock is stepped) and in a window (in real time). It is an engine module: it
// survives scene loads, works in each frame after the components' frame calls, and takes
// screenshots after the frame has been drawn (install it after the window's devices).
//
// The script starts in the first frame in which a built scene is active, and runs commands until
// one takes time (wait, drive, load, press, screenshot; a command on a part of the interface shown
// in this frame; drive and autopilot before the local car has spawned). When the last command is done, or at
// quit, it asks the engine to quit; a failed command or expectation says so on stderr (FILE:LINE:
// the command: what it wanted, what it found) and quits at once.
#include <functional>
#include <optional>
#include <string>

#include "app/script/script.hpp"
#include "platform/engine/engine.hpp"
#include "platform/vehicle/vehicle.hpp"

namespace app::script {

class ScriptRunner final : public engine::Module {
 public:
  ScriptRunner(engine::Engine& engine, Script script);

  void Frame() override;
  void Present() override;

  // The script waits for the first scene to be active before it starts, unless this is cleared: an
  // online run shows its connection over no scene until it is in a room.
  bool waitForScene = true;

  // Once the frame loop has ended: 0 when the script ran to its end (or quit); 1 when a command
  // failed, a screenshot could not be saved, or the run ended before the script did (said on
  // stderr, with the line it was on).
  int Finish();

 private:
  void Run(const Command& command);
  void Do(const Load& load);
  void Do(const WaitSeconds& wait);
  void Do(const WaitFrames& wait);
  void Do(const WaitUntil& wait);
  void Do(const Click& click);
  void Do(const SetToggle& toggle);
  void Do(const Slide& slide);
  void Do(const TypeText& type);
  void Do(const Choose& choose);
  // Taps `key` through the scripted input, and waits for the frame that sees it and `framesAfter` - 1
  // more.
  void TapForAFrame(engine::KeyCode key, int framesAfter);
  void Do(const Press& press);
  void Do(const TapKey& tap);
  void Do(const Hold& hold);
  // The first key of the input button (its first negative key with `negative`), or none after
  // failing the command.
  std::optional<engine::KeyCode> KeyOf(const std::string& button, bool negative);
  void Do(const Drive& drive);
  void Do(const SetAutopilot& autopilot);
  void Do(const SetStored& set);
  void Do(const ExpectStored& expect);
  void Do(const ExpectField& expect);
  void Do(const ExpectText& expect);
  void Do(const ExpectActive& expect);
  void Do(const ExpectFocus& expect);
  void Do(const ExpectEntries& expect);
  void Do(const Screenshot& screenshot);
  void Do(const Dump& dump);
  void Do(const Quit&);

  // The named object, or null after failing the command.
  engine::GameObject* Target(const std::string& target);
  // The component of type T on the named object, or null after failing the command.
  template <class T>
  T* Control(const std::string& target, const char* kind);
  template <class T>
  T* Control(engine::GameObject& object, const char* kind);
  // Runs `act` on the named part of the interface once the game has started it: a part shown in
  // this frame (a panel the last click opened) starts in the next one, as a player could first
  // touch it once it is drawn.
  void WhenStarted(const std::string& target, std::function<void(engine::GameObject&)> act);
  // Clicks the middle of `object` through the interface's pointer dispatch, making sure that the
  // press lands on `object` itself; false after failing.
  bool ClickOn(engine::GameObject& object);
  // False after failing: the control is inactive or not interactable.
  bool Usable(const engine::Selectable& control);
  // Runs `start` with the local car once it is there, waiting up to kCarWaitSeconds for it (an
  // online run starts before its race), then waits until `done` (when given) holds.
  void WithLocalCar(std::string what, std::function<void(vehicle::VehicleController&)> start,
                    std::function<bool()> done = nullptr);
  // Hands the car back to its autopilot, or to the player, after a drive.
  void ReleaseCar();
  void Expect(Compare op, const Value& wanted, const std::optional<Value>& found, const std::string& missing);
  void Fail(const std::string& what);
  void End(int status);
  std::string Where(const Command& command) const;

  engine::Engine& engine_;
  // While a wait-until checks its expectation, a failure lands here instead of ending the run.
  std::optional<std::string>* probe_ = nullptr;
  Script script_;
  size_t next_ = 0;
  const Command* current_ = nullptr;
  bool started_ = false;
  bool ended_ = false;
  int status_ = 0;
  bool screenshotFailed_ = false;
  // What the running command waits for; checked every frame until it holds.
  std::function<bool()> waitingFor_;
  std::optional<std::string> screenshot_;
  // The local car's inputs during a drive.
  vehicle::HeldInputs held_;
  engine::Handle<vehicle::VehicleController> drivenCar_;
  double driveEnd_ = 0;  // unscaled time
};

}  // namespace app::script

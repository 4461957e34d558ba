/*
 * Plays the commands of a parsed script inside the engine's frame loop. Each Frame first asks the
 * wait left by the last command, then runs commands until one leaves a wait that does not hold
 * yet. A command fails by calling Fail, which ends the run, except while a wait-until is probing
 * its expectation, when the reason is only noted. Present saves a requested screenshot between two
 * Frames, and Finish turns the outcome into the exit status once the loop is over. The waits are
 * closures kept in one member, so ending the run destroys the wait that may be executing at that
 * moment.
 */
#include "app/script/script_runner.hpp"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "app/scene_list.hpp"
#include "app/script/exposed_fields.hpp"
#include "app/script/local_car.hpp"
#include "app/script/scene_dump.hpp"
#include "app/script/scene_lookup.hpp"
#include "app/script/script_values.hpp"
#include "app/script/scripted_input.hpp"
#include "backends/screenshot.hpp"
#include "content/test_track.hpp"
#include "platform/engine/ui/handler_lookup.hpp"

namespace app::script {
namespace {

// The clock sums its frames in floating point: a wait of whole frames' time must not end a frame late.
constexpr double kTimeSlack = 1e-9;

// How long drive and autopilot wait for the local car: an online run connects, meets the others
// and loads the track first.
constexpr double kCarWaitSeconds = 30;

std::string Quoted(const std::string& name) { return "'" + name + "'"; }

}  // namespace

ScriptRunner::ScriptRunner(engine::Engine& engine, Script script) : engine_(engine), script_(std::move(script)) {}

// A wait is checked once a frame, and also right after the command that set it, so a wait that
// holds at once costs no frame. Several quick commands can therefore run in one frame. A wait may
// itself end the run, which is why the loop and the last line test ended_ again.
void ScriptRunner::Frame() {
  if (ended_) return;
  if (!started_) {
    // The first frame runs before the first scene has loaded: nothing is there to act on yet.
    if (waitForScene && engine_.activeScene().buildIndex() < 0) return;
    started_ = true;
  }
  if (waitingFor_ && !waitingFor_()) return;
  waitingFor_ = nullptr;
  while (!ended_ && next_ < script_.commands.size()) {
    // next_ moves on before the command runs, while current_ stays on it through its whole wait,
    // so messages name the right line. The pointer stays valid because the command list is not
    // changed once the runner has been built.
    current_ = &script_.commands[next_++];
    Run(*current_);
    if (waitingFor_ && !waitingFor_()) return;
    waitingFor_ = nullptr;
  }
  // Reached only when every command has run and no wait is left. A script without commands thus
  // ends with status 0 in the first frame that gets past the start check.
  if (!ended_) End(0);
}

void ScriptRunner::Present() {
  // A request set during Frame is served here, in the same frame. Clearing it below is what lets
  // the waiting script go on in the next Frame.
  if (!screenshot_) return;
  // Here the frame has been drawn and not yet shown, which is when the window can be read.
  if (!backends::SaveScreenshot(*screenshot_)) {
    std::fprintf(stderr, "%s: no screenshot saved (see the error above); the script goes on\n",
                 Where(*current_).c_str());
    // Remembered apart from status_, because End(0) would overwrite a status set here. Finish
    // turns it into 1 at the end.
    screenshotFailed_ = true;
  }
  screenshot_.reset();
}

int ScriptRunner::Finish() {
  if (!ended_) {
    // Picks what to name in the message: the command last started, or else the first one when the
    // script never got going, or just the file when it has no commands.
    const Command* at = current_ ? current_ : next_ < script_.commands.size() ? &script_.commands[next_] : nullptr;
    std::fprintf(stderr, "%s: the run ended before the script did (--seconds ran out, or the game quit)%s%s\n",
                 at ? Where(*at).c_str() : script_.file.c_str(), at ? ", while running: " : "",
                 at ? at->text.c_str() : "");
    ReleaseCar();
    // With ended_ set, a second call skips the message and returns the same status.
    ended_ = true;
    status_ = 1;
  }
  return status_ != 0 ? status_ : screenshotFailed_ ? 1 : 0;
}

void ScriptRunner::Run(const Command& command) {
  // The type held by the variant picks the Do overload at compile time, so a new kind of command
  // needs an overload of its own before this builds.
  std::visit([this](const auto& action) { Do(action); }, command.action);
}

// --- time and scenes ----------------------------------------------------------------------------

void ScriptRunner::Do(const Load& load) {
  auto op = engine_.LoadScene(load.buildIndex);
  if (!op) {
    return Fail("no scene at build index " + std::to_string(load.buildIndex) + "; the build list has " +
                DescribeScenes(engine_.buildList()));
  }
  // The closure keeps its own copy of `op`, since the local one is gone when later frames ask it.
  waitingFor_ = [op] { return op->isDone(); };
}

void ScriptRunner::Do(const WaitSeconds& wait) {
  // Example for the slack: ten frames of 0.1 s add up to 0.9999999999999999 in doubles, just short
  // of 1. Waiting 1 s from time 0 gives an end of 0.999999999, so the tenth frame passes instead
  // of the eleventh.
  const double end = engine_.time().unscaledTime() + wait.seconds - kTimeSlack;
  waitingFor_ = [this, end] { return engine_.time().unscaledTime() >= end; };
}

void ScriptRunner::Do(const WaitFrames& wait) {
  // The check made right after the command uses up one count. With 2 frames, `left` is 2 in this
  // frame and 1 in the next, both too early, and 0 in the one after, where the script goes on.
  // With 0 it goes on at once.
  waitingFor_ = [left = wait.frames]() mutable { return left-- <= 0; };
}

void ScriptRunner::Do(const WaitUntil& wait) {
  const double end = engine_.time().unscaledTime() + wait.seconds - kTimeSlack;
  // The expectation is held by reference, which is sound because it lives in the script's own
  // command list. It is tried before the clock is looked at, so one that comes true in the very
  // last frame still counts, and a wait of 0 seconds still gets one try.
  waitingFor_ = [this, end, &expectation = wait.expectation] {
    std::optional<std::string> failed;
    probe_ = &failed;
    std::visit([this](const auto& expect) { Do(expect); }, expectation);
    // Must be cleared before the Fail below, which would otherwise write into `failed` again
    // instead of ending the run.
    probe_ = nullptr;
    if (!failed) return true;
    if (engine_.time().unscaledTime() < end) return false;
    // Failing ends the run and drops this wait, so nothing of it is touched afterwards.
    const std::string why = *failed + " (still, after waiting)";
    Fail(why);
    return true;
  };
}

void ScriptRunner::Do(const Quit&) { End(0); }

// --- the interface ------------------------------------------------------------------------------

engine::GameObject* ScriptRunner::Target(const std::string& target) {
  std::string error;
  engine::GameObject* object = FindTarget(engine_, target, error);
  // Under a wait-until this only notes the reason, so an object that does not exist yet is looked
  // up again in the next frame.
  if (!object) Fail(error);
  return object;
}

template <class T>
T* ScriptRunner::Control(const std::string& target, const char* kind) {
  engine::GameObject* object = Target(target);
  return object ? Control<T>(*object, kind) : nullptr;
}

template <class T>
T* ScriptRunner::Control(engine::GameObject& object, const char* kind) {
  T* control = object.GetComponent<T>();
  // `kind` carries its article, as in "a toggle", to complete the sentence "'PATH' is not a
  // toggle".
  if (!control) Fail(Quoted(PathOf(object)) + " is not " + kind);
  return control;
}

namespace {

// Whether every enabled component at and above `object`, and below it, has had its start.
bool Started(const engine::GameObject& object) {
  const auto started = [](const engine::GameObject& go) {
    for (const auto& component : go.components())
      if (component->startPending()) return false;
    return true;
  };
  // The parents count too: a control can have started while something above it has not.
  for (const engine::Transform* t = object.transform().parent(); t; t = t->parent())
    if (!started(t->gameObject())) return false;
  bool all = true;
  object.VisitDepthFirst(false, [&](const engine::GameObject& go) { return all = started(go); });
  return all;
}

// The object a press at `hit` reaches: the first, from `hit` up, that handles a click or a press.
engine::GameObject* PressedObject(engine::GameObject* hit) {
  // A click handler wins over a press handler even when it sits higher up: for a press-only part
  // inside a button, the button is returned.
  if (engine::GameObject* clicked = engine::FindHandlerTarget<engine::PointerClickHandler>(hit)) return clicked;
  return engine::FindHandlerTarget<engine::PointerDownHandler>(hit);
}

}  // namespace

// When the object is not ready, it is looked up by name again in the next frame rather than kept
// as a pointer, since it may have been destroyed or replaced in between.
void ScriptRunner::WhenStarted(const std::string& target, std::function<void(engine::GameObject&)> act) {
  engine::GameObject* object = Target(target);
  if (!object) return;
  if (Started(*object)) return act(*object);
  // The start pass comes early in the next frame, before this runner's turn.
  waitingFor_ = [this, target, act = std::move(act), frames = 1]() mutable {
    // The check made in the frame of the command uses up the one count, so the rest runs in the
    // next frame, and only once.
    if (frames-- > 0) return false;
    // Failing drops this wait: nothing of it may be touched after a Fail.
    const std::string name = target;
    // Moved out of the closure, so that the action keeps its captures on the stack even if it
    // fails and End destroys the wait it was called from.
    const auto then = std::move(act);
    engine::GameObject* again = Target(name);
    if (again && !Started(*again)) Fail(Quoted(PathOf(*again)) + " has not started, a frame after it was shown");
    else if (again) then(*again);
    return true;
  };
}

// The checks go from the plainest reason to the subtlest, so that the message names the first
// thing that stands in the way. No pointer event is sent until all of them have passed.
bool ScriptRunner::ClickOn(engine::GameObject& object) {
  const std::string name = Quoted(PathOf(object));
  if (!object.activeInHierarchy()) {
    Fail(name + " is not active, so it cannot be clicked");
    return false;
  }
  if (auto* control = object.GetComponent<engine::Selectable>(); control && !control->IsInteractable()) {
    Fail(name + " is not interactable");
    return false;
  }
  auto& ui = engine_.Get<engine::UiSystem>();
  const engine::Vec2 at = engine::ScreenRect(object).center();
  char place[64];
  std::snprintf(place, sizeof place, " (%.0f, %.0f)", at.x, at.y);
  engine::GameObject* hit = ui.Raycast(at);
  // A hit on a part of the object, such as the label on a button, is fine here. Which object then
  // receives the press is settled below.
  if (!hit || !hit->transform().IsChildOf(object.transform())) {
    Fail(hit ? name + " is covered by " + Quoted(PathOf(*hit)) + " at its middle" + place
             : "nothing takes a click at the middle of " + name + place +
                   ": its canvas is hidden, or it has no graphic that takes clicks");
    return false;
  }
  // The press goes to the first object from the hit up that handles it: a part of the object with a
  // button of its own (a buy button laid over an item) would take it instead.
  engine::GameObject* pressed = PressedObject(hit);
  // The hit lies at or below the object and the handler at or above the hit. That leaves three
  // ways to miss: no handler at all, one on a part below the object, or one above it.
  if (pressed != &object) {
    Fail(!pressed ? name + " takes no clicks: nothing at or above it handles a press"
         : pressed->transform().IsChildOf(object.transform())
             ? name + " is covered by its own part " + Quoted(PathOf(*pressed)) + ", which takes the click" + place
             : name + " takes no clicks itself: a click on it reaches " + Quoted(PathOf(*pressed)));
    return false;
  }
  // Pressed and let go at one spot, as a tap: the interface sees down, up and click.
  engine::PointerSample sample{at, {}};
  sample.held[static_cast<size_t>(engine::MouseButton::Left)] = true;
  ui.ProcessPointer(sample);
  sample.held = {};
  ui.ProcessPointer(sample);
  return true;
}

bool ScriptRunner::Usable(const engine::Selectable& control) {
  if (control.gameObject().activeInHierarchy() && control.IsInteractable()) return true;
  Fail(Quoted(PathOf(control.gameObject())) + " is not active and interactable");
  return false;
}

void ScriptRunner::Do(const Click& click) {
  // The result can be dropped, because ClickOn has already failed the command when it returns
  // false.
  WhenStarted(click.target, [this](engine::GameObject& object) { ClickOn(object); });
}

void ScriptRunner::Do(const SetToggle& toggle) {
  WhenStarted(toggle.target, [this, toggle](engine::GameObject& object) {
    auto* control = Control<engine::Toggle>(object, "a toggle");
    // A toggle already in the wanted state is left alone and the command succeeds; a click would
    // switch it the wrong way. After a click the state is read again, since a delivered click need
    // not have changed it.
    if (!control || control->isOn() == toggle.on || !ClickOn(control->gameObject())) return;
    if (control->isOn() != toggle.on)
      Fail("the click did not switch " + Quoted(toggle.target) + (toggle.on ? " on" : " off"));
  });
}

void ScriptRunner::Do(const Slide& slide) {
  WhenStarted(slide.target, [this, slide](engine::GameObject& object) {
    auto* control = Control<engine::Slider>(object, "a slider");
    if (!control || !Usable(*control)) return;
    // Set directly instead of dragged, so Usable takes the place of the checks that ClickOn makes.
    control->setValue(slide.value);
  });
}

void ScriptRunner::Do(const TypeText& type) {
  WhenStarted(type.target, [this, type](engine::GameObject& object) {
    auto* field = Control<engine::InputField>(object, "an input field");
    if (!field || !Usable(*field)) return;
    // Selected, its text replaced as typed, then left: the field sees an edit start and end.
    auto& ui = engine_.Get<engine::UiSystem>();
    ui.Select(field);
    field->setText("");
    field->Type(type.text);
    ui.Select(nullptr);
  });
}

void ScriptRunner::Do(const Choose& choose) {
  WhenStarted(choose.target, [this, choose](engine::GameObject& object) {
    auto* list = Control<engine::Dropdown>(object, "a drop-down");
    if (!list || !Usable(*list)) return;
    const std::vector<std::string>& entries = list->options();
    // The match is exact, and the first of several equal entries is taken. Its position is the
    // value to set: "B" in A, B, C gives 1.
    const auto entry = std::find(entries.begin(), entries.end(), choose.entry);
    if (entry == entries.end())
      return Fail(Quoted(choose.target) + " has no entry " + Describe(choose.entry) + "; its entries are " +
                  Describe(entries));
    // As the list picks: its listeners hear the change.
    list->setValue(static_cast<int>(entry - entries.begin()));
  });
}

std::optional<engine::KeyCode> ScriptRunner::KeyOf(const std::string& button, bool negative) {
  auto& input = engine_.Get<engine::InputSystem>();
  const engine::InputBinding* binding = input.map().Find(button);
  if (!binding) {
    std::string names;
    // Lists the known names, so that a misspelt button can be put right from the message alone.
    for (const auto& b : input.map().bindings()) names += (names.empty() ? "" : ", ") + b.name;
    Fail("no input button " + Quoted(button) + "; the input map has " + names);
    return std::nullopt;
  }
  const std::vector<engine::KeyCode>& keys = negative ? binding->negativeKeys : binding->positiveKeys;
  if (keys.empty()) {
    Fail("the input button " + Quoted(button) + " has no " + (negative ? "negative key" : "key"));
    return std::nullopt;
  }
  // One key is enough to work the button, so further keys bound to it are not tapped.
  return keys.front();
}

// Counts like WaitFrames: the check in the tapping frame uses one up. With `framesAfter` 1 the
// script goes on in the next frame, with 2 in the one after that.
void ScriptRunner::TapForAFrame(engine::KeyCode key, int framesAfter) {
  ScriptedInput::Of(engine_.Get<engine::InputSystem>()).Tap(key);
  // Seen at the next frame's poll; the script goes on once the game has had that frame.
  waitingFor_ = [left = framesAfter]() mutable { return left-- <= 0; };
}

void ScriptRunner::Do(const Press& press) {
  if (const std::optional<engine::KeyCode> key = KeyOf(press.button, false)) TapForAFrame(*key, 1);
}

// A frame more, in which the key is up again: the next key, the same one too, is a new press.
void ScriptRunner::Do(const TapKey& tap) { TapForAFrame(tap.key, 2); }

void ScriptRunner::Do(const Hold& hold) {
  const std::optional<engine::KeyCode> key = KeyOf(hold.button, hold.negative);
  if (!key) return;
  ScriptedInput& input = ScriptedInput::Of(engine_.Get<engine::InputSystem>());
  // Tapped before the wait exists, so even a hold of 0 seconds presses the key once.
  input.Tap(*key);
  // Tapped again every frame until the time is up: held from the next poll on.
  waitingFor_ = [this, &input, key = *key, end = engine_.time().unscaledTime() + hold.seconds - kTimeSlack] {
    // The time is tested before the tap, so the frame that ends the hold sends no further one.
    if (engine_.time().unscaledTime() >= end) return true;
    input.Tap(key);
    return false;
  };
}

// --- the car ------------------------------------------------------------------------------------

void ScriptRunner::WithLocalCar(std::string what, std::function<void(vehicle::VehicleController&)> start,
                                std::function<bool()> done) {
  // The first look for the car comes right after the command, so a car that is already there costs
  // no frame. Until the deadline a missing car just means another try in the next frame;
  // LocalCar's last reason goes into the message.
  const double end = engine_.time().unscaledTime() + kCarWaitSeconds;
  waitingFor_ = [this, end, what = std::move(what), start = std::move(start), done = std::move(done),
                 started = false]() mutable {
    if (!started) {
      std::string why;
      vehicle::VehicleController* car = LocalCar(why);
      if (!car && engine_.time().unscaledTime() < end) return false;
      if (!car) {
        // Failing drops this wait: nothing of it may be touched after a Fail.
        const std::string message = what + ": " + why + " (still, after waiting " + Describe(kCarWaitSeconds) + " s)";
        Fail(message);
        return true;
      }
      started = true;
      start(*car);
      if (ended_) return true;
    }
    return !done || done();
  };
}

void ScriptRunner::Do(const Drive& drive) {
  WithLocalCar(
      "nothing to drive",
      [this, drive](vehicle::VehicleController& car) {
        // The inputs sit in a member because the car is given a pointer to them for the whole
        // drive, long after this call has returned.
        held_.inputs = drive.inputs;
        car.SetDriver(&held_);
        drivenCar_ = &car;
        // Counted from the moment the car is taken, not from the command: a 5 s drive whose car
        // appears after 12 s ends 17 s after the command.
        driveEnd_ = engine_.time().unscaledTime() + drive.seconds - kTimeSlack;
      },
      [this] {
        if (engine_.time().unscaledTime() < driveEnd_) return false;
        ReleaseCar();
        return true;
      });
}

void ScriptRunner::ReleaseCar() {
  // The handle is emptied at once, so the calls from the end of a drive, from End and from Finish
  // can follow one another; the later ones find no car and do nothing. The car may also have gone
  // during the drive.
  vehicle::VehicleController* car = drivenCar_.get();
  drivenCar_ = nullptr;
  // If something else has become the driver in the meantime, it keeps the car.
  if (!car || car->driver() != &held_) return;
  auto* pilot = car->GetComponent<vehicle::Autopilot>();
  car->SetDriver(pilot && pilot->isActiveAndEnabled() ? pilot : nullptr);
}

void ScriptRunner::Do(const SetAutopilot& autopilot) {
  WithLocalCar("no car for the autopilot", [this, on = autopilot.on](vehicle::VehicleController& car) {
    // An autopilot that the car already has is only enabled or disabled. Switching it off on a car
    // that has none does nothing and is no failure.
    if (auto* pilot = car.GetComponent<vehicle::Autopilot>()) {
      pilot->setEnabled(on);
    } else if (on && !vehicle::DriveWithAutopilot(car, true)) {
      Fail("the autopilot has no route to follow: the loaded scene is not the test track");
    }
  });
}

// --- stored values ------------------------------------------------------------------------------

void ScriptRunner::Do(const SetStored& set) {
  engine::Preferences& prefs = engine_.preferences();
  // The value must already have the form its type calls for, a double for both number types, as
  // std::get throws on a mismatch. An int loses its fraction in the cast, 2.9 becoming 2, and must
  // fit in 32 bits.
  switch (set.type) {
    case StoredType::Int: prefs.SetInt(set.key, static_cast<int32_t>(std::get<double>(set.value))); break;
    case StoredType::Float: prefs.SetFloat(set.key, static_cast<float>(std::get<double>(set.value))); break;
    case StoredType::String: prefs.SetString(set.key, std::get<std::string>(set.value)); break;
    case StoredType::Bool: vehicle::PreferenceHelper::SetBool(prefs, set.key, std::get<bool>(set.value)); break;
  }
}

void ScriptRunner::Do(const ExpectStored& expect) {
  const std::optional<engine::PreferenceValue> stored = engine_.preferences().Get(expect.key);
  // With no value to compare, Expect fails whatever the operator is, "not equal" included.
  if (!stored) return Expect(expect.op, expect.wanted, std::nullopt, "nothing stored under " + Quoted(expect.key));
  std::optional<Value> found;
  std::string kind;
  // `found` is filled only when the stored kind suits the expected type. An int 3 under a key
  // expected to be a float fails, with a message that it holds an int 3.
  if (const auto* number = std::get_if<int32_t>(&*stored)) {
    kind = "an int " + std::to_string(*number);
    if (expect.type == StoredType::Int) found = double(*number);
    // A bool is kept as an int, and only 1 reads as true: a stored 2 gives false.
    if (expect.type == StoredType::Bool) found = *number == 1;  // the stored bool's reading
  } else if (const auto* real = std::get_if<float>(&*stored)) {
    kind = "a float " + Describe(double{*real});
    if (expect.type == StoredType::Float) found = double{*real};
  } else {
    kind = "a string " + Describe(std::get<std::string>(*stored));
    if (expect.type == StoredType::String) found = std::get<std::string>(*stored);
  }
  Expect(expect.op, expect.wanted, found, Quoted(expect.key) + " holds " + kind);
}

// --- what the game shows ------------------------------------------------------------------------

void ScriptRunner::Do(const ExpectField& expect) {
  const ExposedField* field = FindExposedField(expect.field);  // the parser knows it exists
  engine::GameObject* car = nullptr;
  // With no object named, the field is read with a null car. A named one that cannot be found has
  // already failed the command in Target.
  if (!expect.of.empty() && !(car = Target(expect.of))) return;
  const FieldReading reading = field->read(engine_, car);
  Expect(expect.op, expect.wanted, reading.value, reading.missing);
}

void ScriptRunner::Do(const ExpectText& expect) {
  engine::GameObject* object = Target(expect.target);
  if (!object) return;
  // The first component present decides, in the order label, input field, drop-down. An empty
  // label still counts as found text, while a drop-down without entries leaves `found` empty, as
  // it has nothing to index.
  std::optional<Value> found;
  if (auto* label = object->GetComponent<engine::Text>())
    found = label->text;
  else if (auto* field = object->GetComponent<engine::InputField>())
    found = field->text();
  else if (auto* list = object->GetComponent<engine::Dropdown>(); list && !list->options().empty())
    found = list->options()[static_cast<size_t>(list->value())];
  Expect(expect.op, expect.wanted, found,
         Quoted(expect.target) + " has no text label, input field or drop-down with entries");
}

void ScriptRunner::Do(const ExpectEntries& expect) {
  auto* list = Control<engine::Dropdown>(expect.target, "a drop-down");
  if (!list) return;
  const bool same = list->options() == expect.wanted;
  // Equal needs the same entries in the same order; every other operator is taken as "not equal".
  if (same == (expect.op == Compare::Equal)) return;
  Fail(std::string("wanted entries ") + OperatorText(expect.op) + " " + Describe(expect.wanted) + ", found " +
       Describe(list->options()));
}

void ScriptRunner::Do(const ExpectActive& expect) {
  engine::GameObject* object = Target(expect.target);
  // An object that cannot be found fails in Target, even when "inactive" is what is wanted.
  if (!object || object->activeInHierarchy() == expect.active) return;
  std::string found = expect.active ? "inactive" : "active";
  if (expect.active && object->activeSelf()) found += " (it is set active, but an object above it is not)";
  Fail(std::string("wanted ") + (expect.active ? "active" : "inactive") + ", found " + found);
}

void ScriptRunner::Do(const ExpectFocus& expect) {
  engine::GameObject* object = Target(expect.target);
  if (!object) return;
  const engine::Selectable* focused = engine_.Get<engine::UiSystem>().selected();
  if (focused && &focused->gameObject() == object) return;
  Fail("wanted the focus there, found it " + (focused ? "on " + Quoted(PathOf(focused->gameObject())) : "nowhere"));
}

void ScriptRunner::Expect(Compare op, const Value& wanted, const std::optional<Value>& found,
                          const std::string& missing) {
  // A missing value fails every operator, so "not equal" is not met by something that is not
  // there.
  if (found && Holds(*found, op, wanted)) return;
  Fail(std::string("wanted ") + OperatorText(op) + " " + Describe(wanted) + ", found " +
       (found ? Describe(*found) : "nothing: " + missing));
}

// --- records ------------------------------------------------------------------------------------

void ScriptRunner::Do(const Screenshot& screenshot) {
  screenshot_ = screenshot.path;
  // Holds once Present has taken the picture and cleared the request, so the next command runs in
  // the following frame and cannot change what is captured.
  waitingFor_ = [this] { return !screenshot_; };
}

void ScriptRunner::Do(const Dump& dump) {
  if (!dump.path) {
    DumpScenes(engine_, std::cout);
    std::cout.flush();
    return;
  }
  std::ofstream out(*dump.path);
  if (out) DumpScenes(engine_, out);
  // Tested again after the writing, so one message covers both a file that would not open and a
  // stream that went bad on the way.
  if (!out) Fail("cannot write the scene tree to " + Quoted(*dump.path));
}

// --- the end ------------------------------------------------------------------------------------

std::string ScriptRunner::Where(const Command& command) const {
  return script_.file + ":" + std::to_string(command.line);
}

// Returns to its caller in both modes, so the caller has to leave by itself after it.
void ScriptRunner::Fail(const std::string& what) {
  if (probe_) {
    // The first reason is kept, as later ones in the same check may only follow from it.
    if (!*probe_) *probe_ = what;
    return;
  }
  std::fprintf(stderr, "%s: %s: %s\n", Where(*current_).c_str(), current_->text.c_str(), what.c_str());
  End(1);
}

void ScriptRunner::End(int status) {
  ended_ = true;
  status_ = status;
  // Destroys the closure that may be calling this right now, together with its captures. A wait
  // that can fail therefore copies what it still needs into locals first.
  waitingFor_ = nullptr;
  ReleaseCar();
  engine_.Quit();
}

}  // namespace app::script

/*
 * Drives the interface with a scripted pointer and keyboard and checks who hears which event, in
 * which order. Recorder components append "object:event" lines to the journal the fixture holds,
 * so a test can compare a whole sequence, and an event too many fails it as surely as a missing
 * one. MoveTo, Press and Release each step the engine one frame, so their events are in the
 * journal once the helper returns. Calls made straight on the scripted device take effect only at
 * the next step. Tests clear the journal between phases to look at one gesture alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/ui/ui_fixture.hpp"

using namespace engine;

namespace {

// Writes every pointer event it hears to a shared journal.
class Recorder : public Component,
                 public PointerEnterHandler,
                 public PointerExitHandler,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler,
                 public DragHandler {
 public:
  explicit Recorder(std::vector<std::string>& journal) : journal_(journal) {}
  void OnPointerEnter(const PointerEventData&) override { Note("enter"); }
  void OnPointerExit(const PointerEventData&) override { Note("exit"); }
  void OnPointerDown(const PointerEventData&) override { Note("down"); }
  void OnPointerUp(const PointerEventData&) override { Note("up"); }
  void OnPointerClick(const PointerEventData&) override { Note("click"); }
  void OnBeginDrag(const PointerEventData&) override { Note("begin-drag"); }
  // Only the horizontal part is noted, cut to a whole number, so a fractional delta still gives a
  // line that can be compared exactly.
  void OnDrag(const PointerEventData& event) override {
    Note("drag " + std::to_string(static_cast<int>(event.delta.x)));
  }
  void OnEndDrag(const PointerEventData&) override { Note("end-drag"); }

 private:
  void Note(const std::string& what) { journal_.push_back(objectName() + ":" + what); }
  std::vector<std::string>& journal_;
};

using Journal = std::vector<std::string>;

class PointerTest : public ui_testing::UiFixture {
 protected:
  std::vector<std::string> journal;
};

// The back covers 100 to 300 on both axes and the card 150 to 350, so (120, 120) hits the back
// alone and (170, 170) lies in both.
TEST_F(PointerTest, EventsGoToTheNearestHandlerAboveTheTopmostTarget) {
  GameObject& hud = MakeCanvas("hud");
  MakePanel("back", hud, {100, 100}, {200, 200}).AddComponent<Recorder>(journal);
  GameObject& card = MakePanel("card", hud, {150, 150}, {200, 200});
  card.AddComponent<Recorder>(journal);
  MakePart("label", card, {10, 10}, {50, 20}).AddComponent<Text>("Play");

  MoveTo({120, 120});
  EXPECT_EQ(journal, (Journal{"back:enter"}));
  MoveTo({170, 170});
  EXPECT_EQ(journal, (Journal{"back:enter", "back:exit", "card:enter"})) << "the later sibling is on top";
  journal.clear();
  MoveTo({165, 165});  // onto the label, which bubbles to the card it is part of
  EXPECT_TRUE(journal.empty());
  // The label spans 160 to 210 by 160 to 180 on the canvas and has no Recorder, so a press at
  // (165, 165) is heard by the card, its parent.
  Press();
  Release();
  EXPECT_EQ(journal, (Journal{"card:down", "card:up", "card:click"}));
  journal.clear();
  MoveTo({1000, 1000});
  EXPECT_EQ(journal, (Journal{"card:exit"}));
}

// A run that never reported a pointer (headless) has nothing under it, not a pointer at (0, 0).
TEST_F(PointerTest, NothingIsUnderAPointerThatWasNeverReported) {
  GameObject& hud = MakeCanvas("hud");
  MakePanel("corner", hud, {0, 0}, {200, 200}).AddComponent<Recorder>(journal);
  e.Step(kFrame);
  EXPECT_TRUE(journal.empty());
  // The same spot an unreported pointer might be taken for: once reported, (0, 0) is a real
  // position and hits the corner.
  MoveTo({0, 0});
  EXPECT_EQ(journal, (Journal{"corner:enter"}));
}

TEST_F(PointerTest, SortOrderAndCanvasGroupsDecideWhatThePointerHits) {
  GameObject& overlay = MakeCanvas("overlay", 5);  // made first, yet drawn over the hud
  GameObject& popup = MakePanel("popup", overlay, {0, 0}, {500, 500});
  popup.AddComponent<Recorder>(journal);
  MakePanel("hud-button", MakeCanvas("hud", 0), {0, 0}, {500, 500}).AddComponent<Recorder>(journal);
  // Draw order runs from the lowest sortOrder up, so the front of the list is the canvas at the
  // bottom.
  EXPECT_EQ(ui.CanvasesInDrawOrder().front()->objectName(), "hud");

  ClickAt({50, 50});
  EXPECT_EQ(journal, (Journal{"popup:enter", "popup:down", "popup:up", "popup:click"}));

  journal.clear();
  // The popup is still drawn on top, but the pointer passes through it: the next move brings its
  // exit and the enter of the button below.
  popup.AddComponent<CanvasGroup>().blocksRaycasts = false;
  ClickAt({60, 60});
  EXPECT_EQ(journal, (Journal{"popup:exit", "hud-button:enter", "hud-button:down", "hud-button:up",
                              "hud-button:click"}));

  journal.clear();
  // Blocking again, so only the disabled canvas can explain why the popup is passed over. No enter
  // is expected, as the pointer never left the hud button.
  popup.GetComponent<CanvasGroup>()->blocksRaycasts = true;
  overlay.GetComponent<Canvas>()->setEnabled(false);
  ClickAt({70, 70});
  EXPECT_EQ(journal, (Journal{"hud-button:down", "hud-button:up", "hud-button:click"}))
      << "a hidden canvas is not hit";
}

TEST_F(PointerTest, AButtonClickedThroughThePointerFiresOnce) {
  GameObject& hud = MakeCanvas("hud");
  MakePanel("behind", hud, {0, 0}, {1000, 1000}).AddComponent<Recorder>(journal);
  GameObject& play = MakePanel("play", hud, {100, 100}, {200, 80});
  auto& button = play.AddComponent<Button>();
  int clicks = 0;
  button.onClick.Subscribe([&] { ++clicks; });

  ClickAt({150, 120});
  // Idle frames after the release would show a click that fires again on later frames.
  e.RunFrames(5, kFrame);
  EXPECT_EQ(clicks, 1);

  // The pointer still rests on the button here. A click needs press and release on the same
  // control, and this release comes over the panel behind.
  Press();
  MoveTo({600, 600});
  Release();
  EXPECT_EQ(clicks, 1) << "released away from the button";

  MoveTo({150, 120});
  // Both calls come before any step, so the frame finds the pointer already up again; the press
  // must be remembered for the tap to count.
  pointer.PressPointer();
  pointer.ReleasePointer();
  e.RunFrames(2, kFrame);
  EXPECT_EQ(clicks, 2) << "a tap between two frames";

  button.interactable = false;
  journal.clear();
  ClickAt({160, 120});
  EXPECT_EQ(clicks, 2);
  // Other events may reach the panel behind, but the click a locked button refuses must not fall
  // through to it.
  for (const std::string& line : journal) EXPECT_EQ(line.find("click"), std::string::npos) << line;
}

TEST_F(PointerTest, DraggingASliderSetsItsValueFromThePointer) {
  GameObject& hud = MakeCanvas("hud");
  auto& slider = MakePanel("volume", hud, {100, 500}, {200, 20}).AddComponent<Slider>();
  slider.setMaxValue(100);
  std::vector<float> heard;
  slider.onValueChanged.Subscribe([&](float v) { heard.push_back(v); });

  MoveTo({150, 510});
  Press();
  // The bar runs from x 100 to 300 for values 0 to 100, so x 150 gives (150 - 100) / 200 * 100 =
  // 25. The press alone sets it, before any drag.
  EXPECT_FLOAT_EQ(slider.value(), 25);
  MoveTo({250, 505});
  EXPECT_FLOAT_EQ(slider.value(), 75);
  // The pointer is off the bar from here on, yet the slider keeps following it until the release,
  // with the value held to its range.
  MoveTo({400, 505});
  EXPECT_FLOAT_EQ(slider.value(), 100) << "past the end of the bar";
  MoveTo({20, 505});
  EXPECT_FLOAT_EQ(slider.value(), 0);
  Release();
  MoveTo({200, 510});
  EXPECT_FLOAT_EQ(slider.value(), 0) << "the drag ended with the release";
  // One notification for each new value; the release and the move after it add none.
  EXPECT_EQ(heard, (std::vector<float>{25, 75, 100, 0}));
}

// The row's button lies on the list's Recorder. Once the pointer has travelled far enough the
// gesture belongs to the list as a drag, and the button must not fire.
TEST_F(PointerTest, DraggingAListDoesNotClickTheRowItStartedOn) {
  GameObject& list = MakePanel("list", MakeCanvas("hud"), {0, 0}, {400, 400});
  list.AddComponent<Recorder>(journal);
  auto& row = MakePanel("row", list, {0, 0}, {400, 50}).AddComponent<Button>();
  int clicks = 0;
  row.onClick.Subscribe([&] { ++clicks; });

  MoveTo({100, 20});
  Press();
  // Half the threshold is still a click in the making, so no drag has begun when the journal is
  // cleared.
  MoveTo({100 + PointerRouter::kDragThreshold * 0.5f, 20});
  journal.clear();
  MoveTo({130, 20});
  MoveTo({140, 20});
  Release();
  EXPECT_EQ(clicks, 0);
  // The first drag counts from the last position, not from the press: 130 - (100 + half the
  // threshold), cut to 27, where the press would give 30. It comes in the same frame as
  // begin-drag. The second is 140 - 130 = 10, and up comes before end-drag.
  EXPECT_EQ(journal,
            (Journal{"list:begin-drag", "list:drag 27", "list:drag 10", "list:up", "list:end-drag"}));
}

TEST_F(PointerTest, KeyboardReachesTheSelectedControl) {
  GameObject& hud = MakeCanvas("hud");
  auto& field = MakePanel("name", hud, {0, 0}, {300, 40}).AddComponent<InputField>();
  auto& ok = MakePanel("ok", hud, {0, 100}, {100, 40}).AddComponent<Button>();
  MakePanel("background", hud, {500, 500}, {100, 100});
  std::vector<std::string> ended;
  field.onEndEdit.Subscribe([&](const std::string& t) { ended.push_back(t); });
  int clicks = 0;
  ok.onClick.Subscribe([&] { ++clicks; });

  ClickAt({10, 10});
  EXPECT_EQ(ui.selected(), &field);
  EXPECT_TRUE(field.isFocused());
  pointer.Type("Kaz");
  // Text and Return arrive in the same frame, so the field must take in the letters before Return
  // ends the edit; otherwise the name would be reported without them.
  pointer.PressKey(KeyCode::Return);
  e.Step(kFrame);
  pointer.ReleaseKey(KeyCode::Return);
  EXPECT_EQ(field.text(), "Kaz");
  EXPECT_EQ(ended, (std::vector<std::string>{"Kaz"}));
  EXPECT_FALSE(field.isFocused());

  ClickAt({10, 110});
  EXPECT_EQ(clicks, 1);
  // The click on "ok" left it selected, so the key reaches it without the pointer.
  pointer.PressKey(KeyCode::KeypadEnter);
  e.Step(kFrame);
  EXPECT_EQ(clicks, 2) << "Submit presses the selected button";

  pointer.ReleaseKey(KeyCode::KeypadEnter);
  // The background has only an Image, so pressing it clears the selection and the Return that
  // follows has nothing to press.
  ClickAt({550, 550});
  EXPECT_EQ(ui.selected(), nullptr) << "pressing on something that is no control deselects";
  pointer.PressKey(KeyCode::Return);
  e.Step(kFrame);
  EXPECT_EQ(clicks, 2);
}

TEST_F(PointerTest, ABackendCanOwnThePointerAndIsHandedTheCanvases) {
  struct Seen : UiDevice {
    explicit Seen(std::vector<std::string>& names) : names_(names) {}
    void Present(const UiFrame& frame) override {
      // Cleared on each call, so the list holds only the canvases of the last frame presented.
      names_.clear();
      for (Canvas* canvas : frame.canvases) names_.push_back(canvas->objectName());
    }
    std::vector<std::string>& names_;
  };
  std::vector<std::string> presented;
  ui.SetDevice(std::make_unique<Seen>(presented));
  // Made out of order on purpose: the device must get them sorted, lowest first, and without the
  // disabled one despite its high sortOrder.
  GameObject& hud = MakeCanvas("hud", 1);
  MakeCanvas("backdrop", 0);
  MakeCanvas("hidden", 9).GetComponent<Canvas>()->setEnabled(false);
  auto& button = MakePanel("go", hud, {0, 0}, {100, 100}).AddComponent<Button>();
  int clicks = 0;
  button.onClick.Subscribe([&] { ++clicks; });

  ui.setPointerFromInput(false);
  ClickAt({50, 50});
  EXPECT_EQ(clicks, 0) << "the input module's pointer is ignored";
  // Held, then let go at the same place: two reports make a click. No engine step follows, so
  // ProcessPointer must deliver the events itself.
  ui.ProcessPointer({{50, 50}, {true, false, false}});
  ui.ProcessPointer({{50, 50}, {false, false, false}});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(presented, (std::vector<std::string>{"backdrop", "hud"}));
}

}  // namespace

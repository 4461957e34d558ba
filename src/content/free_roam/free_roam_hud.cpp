/*
 * Builds the free-roam canvas and ties it to one FreeRoamHud component. BuildFreeRoamHud makes the
 * root, hangs the parts from its safe area and hands the component pointers to those it works with
 * later; the speed readout, the interact button and the walker controls start hidden. Clicks reach
 * the component through a handle, or go to whichever walker is active at that moment. The Spawn
 * Button leaves without an action: the caller finds it in the returned parts and subscribes to it.
 */
#include "content/free_roam/free_roam_hud.hpp"

#include "content/scene_objects.hpp"
#include "content/ui_parts.hpp"
#include "game/ads/banner_placements.hpp"
#include "game/character/CharacterControl.hpp"
#include "game/character/walker_pad.hpp"
#include "game/hud/free_roam_hud.hpp"
#include "game/options/KZ_UIKeyEnter.hpp"
#include "game/scene_indices.hpp"

namespace content {
namespace {

using engine::GameObject;
using engine::Vec2;

constexpr Vec2 kPadSize{420, 420};
constexpr Vec2 kSmallButton{200, 70};

// A button of the walker controls that calls `action` on the walker the HUD follows.
engine::GameObject& WalkerButton(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 at,
                                 std::string_view caption, void (CharacterControl::*action)()) {
  // The walker is looked up at each click instead of being captured here, so the button can be
  // built before there is one and follows a change of walker. With no active walker a click does
  // nothing.
  return Localize(Button(parent, name, anchor, at, "", [action] {
                    if (CharacterControl* walker = FreeRoamHud::ActiveWalker()) (walker->*action)();
                  }, kSmallButton, 28),
                  caption)
      .gameObject();
}

void Pad(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 at, WalkerPad::Axis axis) {
  GameObject& pad = Panel(parent, name, anchor, at, kPadSize, PanelStyle::Glass);
  pad.AddComponent<WalkerPad>().axis = axis;
}

void BuildWalkerControls(GameObject& root, FreeRoamHud& hud) {
  GameObject& controls = Cover(root, "Walker Controls");
  Pad(controls, "Move Pad", kBottomLeft, {40, 40}, WalkerPad::Axis::Run);
  Pad(controls, "Look Pad", kBottomRight, {-40, 40}, WalkerPad::Axis::Look);
  // The column's steps are 90, a button's height of 70 plus 20 between: y = 40, 130, 220.
  hud.jumpButton = &WalkerButton(controls, "Jump Button", kBottomRight, {-480, 40}, "freeRoam.jump", &CharacterControl::Jump);
  hud.walkButton = &WalkerButton(controls, "Walk Button", kBottomRight, {-480, 130}, "freeRoam.walk", &CharacterControl::Walk);
  WalkerButton(controls, "Run Button", kBottomRight, {-480, 220}, "freeRoam.run", &CharacterControl::Run);
  // Crouch and Stand have the same place, so no more than one of them should be active at a time;
  // Stand is hidden below for that reason.
  hud.crouchButton =
      &WalkerButton(controls, "Crouch Button", kBottomRight, {-700, 40}, "freeRoam.crouch", &CharacterControl::Crouch);
  hud.standButton =
      &WalkerButton(controls, "Stand Button", kBottomRight, {-700, 40}, "freeRoam.stand", &CharacterControl::Stand);
  hud.walkButton->SetActive(false);
  hud.standButton->SetActive(false);
  controls.SetActive(false);
  hud.walkerControls = &controls;
}

}  // namespace

FreeRoamHudParts BuildFreeRoamHud(engine::Scene& scene) {
  engine::Engine& e = engine::Engine::Current();
  GameObject& root = e.CreateObject(kFreeRoamHudName, &scene);
  root.AddComponent<HideBannerGen2>();  // the menu's banner stays in the menu
  root.AddComponent<engine::Canvas>();
  auto& hud = root.AddComponent<FreeRoamHud>();
  // The click goes through a handle, not the reference, so it does nothing once the component is
  // gone.
  engine::Handle<FreeRoamHud> owner = &hud;
  GameObject& screen = SafeArea(root);

  Localize(BandLabel(screen, "Keys Help", kTop, -20, 50, 40, 26), "freeRoam.keys").raycastTarget = false;
  Localize(Button(screen, "Menu Button", kTopRight, {-40, -90}, "", [&e] { e.LoadScene(scenes::kMenu); }, kSmallButton, 28),
           "freeRoam.menu")
      .gameObject()
      .AddComponent<KZ_UIKeyEnter>()
      .inputName = "Cancel";

  engine::Button& interact =
      Button(screen, "Interact Button", kBottom, {0, 200}, "", [owner] { if (owner) owner->Interact(); }, {360, 90}, 36);
  hud.interactButton = &interact.gameObject();
  // The button is built with an empty caption; its text goes to the component, which has both
  // wordings to show.
  hud.interactCaption = interact.GetComponentInChildren<engine::Text>(true);
  interact.gameObject().SetActive(false);

  GameObject& speed = Panel(screen, "Speed Readout", kBottomRight, {-40, 40}, {300, 80});
  hud.speedText = &Label(speed, "Speed", kCentre, {0, 0}, {300, 80}, "", 44);
  speed.SetActive(false);
  hud.speedReadout = &speed;

  engine::Text& message = Label(screen, "Exit Message", kBottom, {0, 310}, {1200, 60}, "", 34);
  message.raycastTarget = false;
  hud.messageText = &message;

  BuildWalkerControls(screen, hud);

  FreeRoamHudParts parts;
  parts.hud = &hud;
  GameObject& join = Part(screen, "Join Panel", kCentre, {0, -200}, {520, 160});
  parts.joinPanel = &join;
  // No action is given because the spawner is created after the HUD; BuildFreeRoam subscribes to
  // onClick.
  parts.spawnButton = &Localize(Button(join, "Spawn Button", kCentre, {0, 0}, "", nullptr, {360, 100}, 40), "freeRoam.spawn");
  return parts;
}

}  // namespace content

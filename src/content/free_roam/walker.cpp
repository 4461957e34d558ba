/*
 * Describes how one walker is put together and registers that recipe under its resource name.
 * BuildWalker fills an empty root with the mover, the control and the network components, then
 * adds the body, the camera and the footsteps as children. Nothing is built at registration: the
 * template holds the function and applies it to the root of each walker made from it.
 */
#include "content/free_roam/walker.hpp"

#include <vector>

#include "content/scene_objects.hpp"
#include "content/sounds/sound_bank.hpp"
#include "game/character/CharacterControl.hpp"
#include "game/character/Footsteps.hpp"
#include "game/character/walker_input.hpp"
#include "game/audio/kz_create_audio_source.hpp"
#include "game/multiplayer/QMX_NetPlayer.hpp"
#include "game/multiplayer/walker_network_sync.hpp"
#include "platform/enterexit/enterexit.hpp"
#include "platform/network/network.hpp"

namespace content {
namespace {

constexpr engine::Color kBodyColor{0.2f, 0.45f, 0.8f};
constexpr float kStepOffset = 0.4f;  // m: kerbs and low steps, not a car's bonnet

void BuildWalker(engine::GameObject& root) {
  // The view first: its id is given before any component is created.
  root.AddComponent<network::NetworkView>();
  auto& mover = root.AddComponent<engine::CharacterController>(kWalkerRadius, kWalkerHeight);
  // Also bounds what a walker can climb without jumping: anything higher than this stops it like a
  // wall.
  mover.setStepOffset(kStepOffset);
  auto& walker = root.AddComponent<CharacterControl>();
  root.AddComponent<enterexit::EnterExitPlayer>();
  root.AddComponent<WalkerInput>();
  root.AddComponent<QMX_NetPlayer>();
  root.AddComponent<WalkerNetworkSync>();

  Paint(PlaceChild(root, "Body", {}), engine::Primitive::Capsule(kWalkerRadius, kWalkerHeight), kBodyColor, "Walker");

  engine::GameObject& eyes = PlaceChild(root, "Camera", {0, kWalkerEyeHeight, 0});
  eyes.setTag(engine::Camera::kMainCameraTag);
  auto& camera = eyes.AddComponent<engine::Camera>();
  camera.setNearClipPlane(0.1f);
  camera.setFarClipPlane(1500);
  camera.setDepth(1);
  eyes.AddComponent<engine::AudioListener>();
  // The control is given this walker's own camera, so it needs no search by tag, which several
  // walkers in a room would share.
  walker.playerCamera = &camera;

  // The root is the capsule's middle, so half the height down, 1 m, is the soles.
  engine::GameObject& feet = PlaceChild(root, "Footsteps", {0, -kWalkerHeight / 2, 0});
  auto& player = feet.AddComponent<engine::AudioSource>();
  // Silent when enabled; the source is there for Footsteps below, on the same object.
  player.playOnEnable = false;
  player.outputMixerGroup = KZ_CreateAudioSource::EffectsGroup();
  auto& steps = feet.AddComponent<Footsteps>();
  steps.SetClips({BankClip("Sounds/Footstep1"), BankClip("Sounds/Footstep2"), BankClip("Sounds/Footstep3")});
}

}  // namespace

std::shared_ptr<engine::Template> WalkerTemplate() {
  return std::make_shared<engine::Template>(kWalkerTemplate, BuildWalker);
}

void RegisterWalker(engine::Resources& resources) { resources.Register(kWalkerTemplate, WalkerTemplate()); }

}  // namespace content

/*
 * Builds a scene that shows a message and then leaves by itself. When ReturnToStart starts it
 * launches its routine, which waits out the delay and loads the start scene, so the player has
 * nothing to press.
 */
#include "content/lobby_placeholder.hpp"

#include "content/build_list.hpp"
#include "content/scene_music.hpp"
#include "content/scene_objects.hpp"

namespace content {

void ReturnToStart::OnStarted() { StartRoutine(Return()); }

engine::Routine ReturnToStart::Return() {
  co_await engine::WaitUnscaledSeconds{delay};
  engine().LoadScene(kStartSceneIndex);
}

void BuildLobbyPlaceholder(engine::Scene& scene) {
  engine::Engine& e = engine::Engine::Current();
  engine::GameObject& canvas = e.CreateObject("Lobby Message", &scene);
  canvas.AddComponent<engine::Canvas>();
  auto& text = Cover(canvas, "Message").AddComponent<engine::Text>(kLobbyPlaceholderMessage);
  text.fontSize = 40;
  text.alignment = engine::TextAlignment::MiddleCenter;
  e.CreateObject("Return To Start", &scene).AddComponent<ReturnToStart>();
  AddSceneMusic(scene, Playlist::Menu);
}

}  // namespace content

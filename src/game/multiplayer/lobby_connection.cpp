/*
 * Gathers what is needed to connect from two layers, where a value the player supplied wins over
 * the stored one and an unusable value falls through to the next.
 */
#include "game/multiplayer/lobby_connection.hpp"

#include "game/profile/preference_keys.hpp"

namespace lobby_connection {

network::NetworkSettings StoredSettings() {
  const auto stored = network::NetworkSettingsAsset::Load(engine::Engine::Current().Get<engine::Resources>());
  return stored ? stored->settings : network::NetworkSettings{};
}

network::NetworkSettings LobbyRelay(engine::Preferences& prefs) {
  network::NetworkSettings settings = StoredSettings();
  const std::string typed = prefs.GetString(keys::kRelayAddress, "");
  std::string host;
  uint16_t port = 0;
  // Parsing goes into locals, so text that is empty or does not parse leaves the stored address
  // and port as a matching pair.
  if (!typed.empty() && network::ParseHostPort(typed, host, port)) {
    settings.address = host;
    settings.port = port;
  }
  return settings;
}

std::optional<std::string> KnownNickname(engine::Preferences& prefs) {
  std::string nickname = network::Client().nickname();
  if (nickname.empty()) nickname = prefs.GetString(keys::kNickname, "");
  if (nickname.empty()) return std::nullopt;
  return nickname;
}

}  // namespace lobby_connection

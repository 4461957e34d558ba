#pragma once
// The cluster's shared secret, read from where the config says: a file, or an environment variable the
// config names. Never from the config or the command line themselves, and never logged.
#include <optional>
#include <string>

#include "server/relay/config.hpp"

namespace cluster {

// Short secrets are refused: the ticket key must not be guessable.
inline constexpr size_t kMinSecretBytes = 16;

// The secret, or an error naming the file or variable (never its content) in `error`. A trailing line
// break of a file is not part of the secret.
std::optional<std::string> ReadClusterSecret(const relay::RelayConfig& config, std::string& error);

}  // namespace cluster

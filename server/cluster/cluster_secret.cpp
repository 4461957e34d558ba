/*
 * Fetches the secret from one source and checks its length. A configured file takes precedence,
 * and if it cannot be opened the environment variable is not tried instead.
 */
#include "server/cluster/cluster_secret.hpp"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace cluster {

std::optional<std::string> ReadClusterSecret(const relay::RelayConfig& config, std::string& error) {
  std::string secret, source;
  if (!config.clusterSecretFile.empty()) {
    source = "the cluster secret file " + config.clusterSecretFile;
    std::ifstream file(config.clusterSecretFile, std::ios::binary);
    if (!file) {
      error = source + " cannot be opened";
      return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    // Every trailing line break goes, "\r\n" pairs included, but spaces and tabs stay part of the
    // secret.
    secret = text.str();
    while (!secret.empty() && (secret.back() == '\n' || secret.back() == '\r')) secret.pop_back();
  } else {
    source = "the environment variable " + config.clusterSecretEnv;
    const char* value = std::getenv(config.clusterSecretEnv.c_str());
    if (value == nullptr) {
      error = source + " is not set";
      return std::nullopt;
    }
    secret = value;
  }
  // Measured after the stripping: 15 characters and a newline in a file count as 15 and are
  // refused.
  if (secret.size() < kMinSecretBytes) {
    error = source + " holds " + std::to_string(secret.size()) + " bytes; the cluster secret needs at least " +
            std::to_string(kMinSecretBytes);
    return std::nullopt;
  }
  return secret;
}

}  // namespace cluster

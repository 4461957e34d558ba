/*
 * Decides which addresses may leave the program: OpenURL checks length, scheme and form, logs a
 * refusal with its reason, and passes the rest to the opener. The opener is replaceable but never
 * null.
 */
#include "platform/engine/display/application.hpp"

#include <string>

#include "platform/engine/log.hpp"
#include "platform/engine/runtime.hpp"
#include "platform/engine/web/url.hpp"

namespace engine {
namespace {

constexpr size_t kMaxUrlLength = 4096;

// Why the address may not be opened, or empty when it may.
std::string RefusalReason(std::string_view url) {
  if (url.size() > kMaxUrlLength) return "it is longer than " + std::to_string(kMaxUrlLength) + " characters";
  const std::string scheme = UrlScheme(url);
  if (scheme == "http" || scheme == "https") {
    return IsWebUrl(url) ? "" : "it is not a well-formed web address";
  }
  if (scheme == "mailto") {
    // The extra 1 is the colon: "mailto:" alone is 7 characters long and is refused, since nothing
    // follows it.
    return url.size() > scheme.size() + 1 && HasOnlyUrlCharacters(url) ? "" : "it is not a well-formed mail address";
  }
  return "only http, https and mailto addresses may be opened";
}

}  // namespace

bool Application::OpenURL(std::string_view url) {
  const std::string reason = RefusalReason(url);
  if (!reason.empty()) {
    Log().Warning("OpenURL refused '" + UrlForLog(url) + "': " + reason);
    return false;
  }
  return opener_->Open(std::string(url));
}

void Application::Quit() { engine_.Quit(); }

void Application::SetUrlOpener(std::unique_ptr<UrlOpener> opener) {
  // A null opener brings back the recording one, so OpenURL can use opener_ unchecked.
  opener_ = opener ? std::move(opener) : std::make_unique<RecordingUrlOpener>();
}

}  // namespace engine

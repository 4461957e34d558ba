#pragma once
// The running application as game code sees it: opening web pages and mail, quitting, and
// whether the internet looks reachable.
#include <memory>
#include <string_view>

#include "platform/engine/display/url_opener.hpp"

namespace engine {

class Engine;

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Application {
 public:
  explicit Application(Engine& engine)
      : engine_(engine), opener_(std::make_unique<RecordingUrlOpener>()) {}

  // Opens an http, https or mailto address with the system. Anything else (file:, javascript:,
  // characters no address may hold) is refused with a log line. True when handed to the opener.
  bool OpenURL(std::string_view url);
  // Ends the frame loop after this frame.
  void Quit();

  NetworkReachability internetReachability() const { return reachability_; }
  void setInternetReachability(NetworkReachability r) { reachability_ = r; }

  UrlOpener& urlOpener() { return *opener_; }
  void SetUrlOpener(std::unique_ptr<UrlOpener> opener);

 private:
  Engine& engine_;
  std::unique_ptr<UrlOpener> opener_;
  NetworkReachability reachability_ = NetworkReachability::ReachableViaLocalAreaNetwork;
};

}  // namespace engine

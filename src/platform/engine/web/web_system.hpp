#pragma once
// The web module: runs web requests on a few worker threads and hands their outcomes back on
// the main thread at the start of each frame. Tearing the engine down cancels transfers in
// flight and waits only for them to notice (about a second at most).
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/engine/module.hpp"
#include "platform/engine/web/web_request.hpp"
#include "platform/engine/web/web_transport.hpp"

namespace engine {

class Engine;

class WebSystem final : public Module {
 public:
  explicit WebSystem(Engine& engine);
  ~WebSystem() override;
  WebSystem(const WebSystem&) = delete;
  WebSystem& operator=(const WebSystem&) = delete;

  std::shared_ptr<WebRequest> Get(std::string url, WebRequestOptions options = {});
  // Requests sent from now on use this transport; null restores libcurl.
  void SetTransport(std::shared_ptr<WebTransport> transport);

  void BeginFrame() override;

 private:
  static constexpr size_t kWorkers = 4;
  struct Job {
    std::shared_ptr<WebRequest> request;
    WebTransfer transfer;
    std::shared_ptr<WebTransport> transport;
  };
  void Work();
  void Finish(std::shared_ptr<WebRequest> request, WebResponse response);

  std::shared_ptr<WebTransport> transport_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> queue_;
  std::vector<std::pair<std::shared_ptr<WebRequest>, WebResponse>> finished_;
  std::atomic<bool> stopping_{false};
  std::vector<std::thread> workers_;  // started with the first request
};

}  // namespace engine

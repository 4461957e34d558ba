/*
 * Moves requests through two lists guarded by mutex_: Get fills queue_, workers take jobs from it
 * and put outcomes in finished_, and BeginFrame completes them on its caller's thread. The
 * transport and the worker list are used without the lock, so Get and SetTransport must not run at
 * the same time.
 */
#include "platform/engine/web/web_system.hpp"

#include "platform/engine/log.hpp"
#include "platform/engine/web/curl_transport.hpp"
#include "platform/engine/web/url.hpp"

namespace engine {

WebSystem::WebSystem(Engine&) : transport_(std::make_shared<CurlTransport>()) {}

WebSystem::~WebSystem() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock, so a worker about to wait cannot miss it. It is also the cancel flag of
    // running fetches; requests still queued are dropped without completing.
    stopping_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  for (auto& worker : workers_) worker.join();
}

std::shared_ptr<WebRequest> WebSystem::Get(std::string url, WebRequestOptions options) {
  auto request = std::shared_ptr<WebRequest>(new WebRequest(url));
  if (!IsWebUrl(url)) {
    const std::string why = "GET refused '" + UrlForLog(url) + "': only well-formed http and https addresses";
    Log().Warning(why);
    // Goes through finished_ like a real outcome, so the caller can attach handlers before it
    // completes.
    Finish(request, WebResponse{WebResult::ConnectionError, 0, {}, why});
    return request;
  }
  WebTransfer transfer{std::move(url), options.timeoutSeconds, options.maxResponseBytes, options.maxRedirects};
  {
    std::lock_guard lock(mutex_);
    // The job holds its own transport, so a later SetTransport leaves it alone.
    queue_.push_back(Job{request, std::move(transfer), transport_});
  }
  if (workers_.empty())
    for (size_t i = 0; i < kWorkers; ++i) workers_.emplace_back([this] { Work(); });
  wake_.notify_one();
  return request;
}

void WebSystem::SetTransport(std::shared_ptr<WebTransport> transport) {
  transport_ = transport ? std::move(transport) : std::make_shared<CurlTransport>();
}

void WebSystem::BeginFrame() {
  std::vector<std::pair<std::shared_ptr<WebRequest>, WebResponse>> arrived;
  {
    std::lock_guard lock(mutex_);
    // Swapped out so that handlers run unlocked: one that calls Get would otherwise lock mutex_
    // twice.
    arrived.swap(finished_);
  }
  for (auto& [request, response] : arrived) request->Complete(std::move(response));
}

void WebSystem::Work() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    WebResponse response = job.transport->Fetch(job.transfer, stopping_);
    // Even a cancelled request goes back, so that it is released on the main thread.
    Finish(std::move(job.request), std::move(response));
  }
}

void WebSystem::Finish(std::shared_ptr<WebRequest> request, WebResponse response) {
  std::lock_guard lock(mutex_);
  finished_.emplace_back(std::move(request), std::move(response));
}

}  // namespace engine

#pragma once
// A plain web GET. The transfer runs on a worker thread; its outcome arrives on the main thread
// at the start of a later frame (the web module's BeginFrame), never inside Get. Routines can
// co_await the request.
//
//   auto page = engine::WebRequest::Get("https://example.com/news.json");
//   co_await page;
//   if (page->result() == engine::WebResult::Success) Show(page->text());
#include <memory>
#include <span>
#include <string>

#include "platform/engine/event.hpp"
#include "platform/engine/routine.hpp"
#include "platform/engine/web/web_transport.hpp"

namespace engine {

struct WebRequestOptions {
  double timeoutSeconds = 10;
  size_t maxResponseBytes = 8u << 20;  // a larger answer fails with DataProcessingError
  int maxRedirects = 5;
};

class WebRequest final : public AsyncOperation {
 public:
  // Sends through the current engine's web module. Only http and https addresses are fetched;
  // anything else completes as a ConnectionError saying why.
  static std::shared_ptr<WebRequest> Get(std::string url, WebRequestOptions options = {});

  const std::string& url() const { return url_; }
  bool isDone() const override { return result_ != WebResult::InProgress; }
  WebResult result() const { return result_; }
  // The HTTP status, or 0 when no answer came.
  int responseCode() const { return response_.responseCode; }
  const std::string& text() const { return response_.body; }
  std::span<const unsigned char> bytes() const {
    return {reinterpret_cast<const unsigned char*>(response_.body.data()), response_.body.size()};
  }
  // Empty on success; otherwise names the address and what went wrong.
  const std::string& error() const { return response_.error; }

  // Raised once, on the main thread, when the outcome has arrived.
  Event<WebRequest&> completed;

 private:
  friend class WebSystem;
  explicit WebRequest(std::string url) : url_(std::move(url)) {}
  void Complete(WebResponse response);

  std::string url_;
  WebResult result_ = WebResult::InProgress;
  WebResponse response_;
};

}  // namespace engine

/*
 * Passes new requests to the current engine's web module and stores each outcome before raising
 * completed.
 */
#include "platform/engine/web/web_request.hpp"

#include "platform/engine/runtime.hpp"
#include "platform/engine/web/web_system.hpp"

namespace engine {

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, WebRequestOptions options) {
  return Engine::Current().Get<WebSystem>().Get(std::move(url), options);
}

void WebRequest::Complete(WebResponse response) {
  // isDone reads result_, so an outcome left at InProgress would keep waiters waiting.
  result_ = response.result == WebResult::InProgress ? WebResult::ConnectionError : response.result;
  response_ = std::move(response);
  completed.Raise(*this);
}

}  // namespace engine

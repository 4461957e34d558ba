#pragma once
// The seam that moves bytes for web requests. A transport runs one blocking GET on a worker
// thread; the default is libcurl (curl_transport.hpp). Tests of game code may install a canned one.
#include <atomic>
#include <cstddef>
#include <string>

namespace engine {

enum class WebResult {
  InProgress,
  Success,
  ConnectionError,      // no answer: refused, unreachable, bad address, cancelled
  ProtocolError,        // the server answered with an HTTP status of 400 or more
  DataProcessingError,  // the answer could not be taken, e.g. larger than allowed
  Timeout,
};

struct WebTransfer {
  std::string url;
  double timeoutSeconds = 10;
  size_t maxResponseBytes = 8u << 20;
  int maxRedirects = 5;
};

struct WebResponse {
  WebResult result = WebResult::ConnectionError;
  int responseCode = 0;
  std::string body;
  std::string error;
};

class WebTransport {
 public:
  virtual ~WebTransport() = default;
  // Runs on a worker thread and may run on several at once. Gives up soon after `cancel` is set.
  virtual WebResponse Fetch(const WebTransfer& transfer, const std::atomic<bool>& cancel) = 0;
};

}  // namespace engine

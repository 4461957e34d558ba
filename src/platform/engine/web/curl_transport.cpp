/*
 * Runs one blocking GET per Fetch call on a curl handle of its own, which is freed on every
 * return. While curl_easy_perform runs, curl calls Receive to collect the body and Progress to
 * check for cancelling; both reach the Transfer on Fetch's stack through their user pointer.
 * Afterwards the curl code is sorted into a WebResult, and only a completed exchange has its HTTP
 * status looked at.
 */
#include "platform/engine/web/curl_transport.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <mutex>

namespace engine {
namespace {

struct Transfer {
  std::string body;
  size_t maxBytes = 0;
  bool tooLarge = false;
  const std::atomic<bool>* cancel = nullptr;
};

size_t Receive(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  // Checked before appending, so the body never grows past the limit: with 900 bytes held and a
  // limit of 1000, a block of 200 is refused whole.
  if (t.body.size() + bytes > t.maxBytes) {
    t.tooLarge = true;
    return 0;  // curl stops with a write error
  }
  t.body.append(data, bytes);
  return bytes;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  // A nonzero return makes curl end the transfer with CURLE_ABORTED_BY_CALLBACK.
  return static_cast<Transfer*>(user)->cancel->load() ? 1 : 0;
}

WebResponse Failure(WebResult result, const WebTransfer& transfer, const std::string& why) {
  WebResponse r;
  r.result = result;
  r.error = "GET " + transfer.url + ": " + why;
  return r;
}

}  // namespace

CurlTransport::CurlTransport() {
  static std::once_flag once;
  // Global setup is needed once per process, however many transports are made.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

WebResponse CurlTransport::Fetch(const WebTransfer& transfer, const std::atomic<bool>& cancel) {
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
  if (!curl) return Failure(WebResult::ConnectionError, transfer, "could not start a transfer");
  Transfer t;
  t.maxBytes = transfer.maxResponseBytes;
  t.cancel = &cancel;
  char errorText[CURL_ERROR_SIZE] = {};
  // Curl takes 0 as no time limit, so a tiny timeout such as 0.0005 s, which truncates to 0 ms,
  // becomes 1 ms.
  const long timeoutMs = std::max(1L, static_cast<long>(transfer.timeoutSeconds * 1000));
  CURL* h = curl.get();
  curl_easy_setopt(h, CURLOPT_URL, transfer.url.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(h, CURLOPT_MAXREDIRS, static_cast<long>(std::max(0, transfer.maxRedirects)));
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);  // worker threads must not get curl's alarm signals
  // This stops a transfer whose size is announced beforehand; Receive counts the bytes for answers
  // that do not announce it.
  curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer.maxResponseBytes));
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &Receive);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &t);
  // Curl skips the progress callback unless this is turned off, and cancelling depends on it.
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &Progress);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, &t);
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(h, CURLOPT_USERAGENT, "Sideways");

  const CURLcode code = curl_easy_perform(h);
  const std::string why = errorText[0] ? errorText : curl_easy_strerror(code);
  if (code == CURLE_OPERATION_TIMEDOUT) return Failure(WebResult::Timeout, transfer, why);
  // Must precede the general error check, because a stop by Receive reaches here as a plain write
  // error.
  if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    return Failure(WebResult::DataProcessingError, transfer,
                   "the answer is larger than " + std::to_string(transfer.maxResponseBytes) + " bytes");
  }
  if (code == CURLE_ABORTED_BY_CALLBACK) return Failure(WebResult::ConnectionError, transfer, "cancelled");
  if (code != CURLE_OK) return Failure(WebResult::ConnectionError, transfer, why);

  WebResponse r;
  long status = 0;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
  r.responseCode = static_cast<int>(status);
  r.body = std::move(t.body);
  // To curl a 404 is a finished transfer, so HTTP errors are told apart here; the body is kept for
  // them too.
  if (status >= 400) {
    r.result = WebResult::ProtocolError;
    r.error = "GET " + transfer.url + ": HTTP status " + std::to_string(status);
  } else {
    r.result = WebResult::Success;
  }
  return r;
}

}  // namespace engine

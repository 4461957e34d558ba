#pragma once
// A tiny HTTP server on 127.0.0.1 for the web tests: one connection at a time, each answered with
// the same canned reply (or held open unanswered) until the server is destroyed.
#include <atomic>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

namespace test {

struct HttpReply {
  int status = 200;
  std::string body;
  std::string location;  // sent as a Location header when set
  bool stall = false;    // read the request, then never answer

  static HttpReply Page(int status, std::string body) { return {status, std::move(body), {}, false}; }
  static HttpReply Redirect(std::string location) { return {302, {}, std::move(location), false}; }
  static HttpReply Silence() { return {200, {}, {}, true}; }
};

class LocalHttpServer {
 public:
  explicit LocalHttpServer(HttpReply reply);
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  int port() const { return port_; }
  std::string Url(std::string_view path) const;
  int requestsServed() const { return served_; }
  std::string lastRequestLine() const;

 private:
  void Serve();
  void Answer(int client);

  HttpReply reply_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> served_{0};
  mutable std::mutex mutex_;
  std::string lastRequestLine_;
  std::thread thread_;
};

// A port on 127.0.0.1 that nothing listens on.
int ClosedLocalPort();

}  // namespace test

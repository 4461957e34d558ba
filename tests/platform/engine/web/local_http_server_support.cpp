/*
 * Serves one canned HTTP reply from a background thread over plain POSIX sockets. The constructor
 * opens the listening socket and then starts the thread, which accepts a client, reads its request
 * up to the blank line, records it and answers before taking the next. Waits are short polls, so
 * the thread keeps coming back to the stop flag that the destructor sets. The request line is
 * shared under a mutex, the counter and the flag as atomics.
 */
#include "platform/engine/web/local_http_server.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace test {
namespace {

// Bounds a single wait, and so roughly how long the destructor waits for an idle server thread.
constexpr int kTickMs = 20;

// A listening socket on 127.0.0.1 at a port the system picks; returns the socket and its port.
std::pair<int, int> ListenOnLoopback() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) throw std::runtime_error("test server: socket failed");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 asks the system for a free port; getsockname below writes the chosen one back into
  // address.
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 8) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    close(fd);
    throw std::runtime_error("test server: could not listen on 127.0.0.1");
  }
  return {fd, ntohs(address.sin_port)};
}

bool Readable(int fd) {
  pollfd p{fd, POLLIN, 0};
  // A timeout and an error both count as not readable, so callers loop and check stop_ again.
  return poll(&p, 1, kTickMs) > 0;
}

std::string ReasonPhrase(int status) {
  switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 404: return "Not Found";
    default: return "Status";
  }
}

}  // namespace

LocalHttpServer::LocalHttpServer(HttpReply reply) : reply_(std::move(reply)) {
  std::tie(listener_, port_) = ListenOnLoopback();
  // Started last, because Serve uses the listening socket at once.
  thread_ = std::thread([this] { Serve(); });
}

LocalHttpServer::~LocalHttpServer() {
  // The order matters: the socket may be closed only after the thread has ended, since the thread
  // polls it until then.
  stop_ = true;
  thread_.join();
  close(listener_);
}

std::string LocalHttpServer::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

std::string LocalHttpServer::lastRequestLine() const {
  std::lock_guard lock(mutex_);
  return lastRequestLine_;
}

void LocalHttpServer::Serve() {
  while (!stop_) {
    if (!Readable(listener_)) continue;
    const int client = accept(listener_, nullptr, nullptr);
    if (client < 0) continue;
    Answer(client);
    close(client);
  }
}

void LocalHttpServer::Answer(int client) {
  std::string request;
  char buffer[4096];
  // A request may arrive in pieces, so the search for the blank line covers everything received so
  // far.
  while (!stop_ && request.find("\r\n\r\n") == std::string::npos) {
    if (!Readable(client)) continue;
    const ssize_t n = recv(client, buffer, sizeof buffer, 0);
    if (n <= 0) return;
    request.append(buffer, static_cast<size_t>(n));
  }
  {
    std::lock_guard lock(mutex_);
    lastRequestLine_ = request.substr(0, request.find("\r\n"));
  }
  // Counted after the request line is stored, so a test that sees the count rise can read that
  // line. The reply has not been sent yet at this point.
  ++served_;
  if (reply_.stall) {
    while (!stop_) Readable(client);
    return;
  }
  std::string head = "HTTP/1.1 " + std::to_string(reply_.status) + " " + ReasonPhrase(reply_.status) +
                     "\r\nContent-Length: " + std::to_string(reply_.body.size()) + "\r\nConnection: close\r\n";
  if (!reply_.location.empty()) head += "Location: " + reply_.location + "\r\n";
  const std::string message = head + "\r\n" + reply_.body;
  // The client may hang up early (a size limit); that must not raise SIGPIPE here.
  for (size_t sent = 0; sent < message.size();) {
    // May accept only part of the message; the loop goes on from what was sent.
    const ssize_t n = send(client, message.data() + sent, message.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<size_t>(n);
  }
}

int ClosedLocalPort() {
  // Takes a port the system just reported as free and closes it again, so connecting to it is
  // refused.
  const auto [fd, port] = ListenOnLoopback();
  close(fd);
  return port;
}

}  // namespace test

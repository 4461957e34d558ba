/*
 * Forwards UDP datagrams between loopback clients and one target on a single thread, which polls
 * the sockets, draws each datagram's loss and delay on arrival and keeps the survivors in a queue
 * ordered by due time. The constructor starts that thread only after the listening socket is
 * bound, and the destructor joins it before closing the socket it uses. Queue, clients and random
 * generator are locals of the thread, so only the blackout deadline needs the mutex, while the
 * stop flag and counters are atomic.
 */
#include "support/udp_impairment_proxy.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <queue>
#include <random>
#include <vector>

namespace test_support {
namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kLargestDatagram = 65536;
// Caps each poll, so that a quiet loop still looks at stop_ and the lifetime about every 10 ms.
constexpr int kIdlePollMs = 10;

sockaddr_in Loopback(uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

int OpenSocket() {
  const int fd = socket(AF_INET, SOCK_DGRAM, 0);
  // Run reads each socket until nothing is left; a blocking one would hang there.
  if (fd >= 0) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  return fd;
}

bool SameAddress(const sockaddr_in& a, const sockaddr_in& b) {
  return a.sin_port == b.sin_port && a.sin_addr.s_addr == b.sin_addr.s_addr;
}

// One datagram on its way, due to leave at `due`.
struct InFlight {
  Clock::time_point due;
  uint64_t order;  // equal due times leave in arrival order
  int socket;
  bool toTarget;
  sockaddr_in to;
  std::vector<uint8_t> data;
  // With std::greater this puts the earliest due on top of the priority queue.
  bool operator>(const InFlight& other) const {
    return due != other.due ? due > other.due : order > other.order;
  }
};

struct Client {
  sockaddr_in address;
  int upstream;
};

}  // namespace

UdpImpairmentProxy::UdpImpairmentProxy(ImpairmentOptions options) : options_(options) {
  listen_ = OpenSocket();
  // Port 0 lets the system choose; getsockname below reads back its choice.
  sockaddr_in bind = Loopback(0);
  if (listen_ < 0 || ::bind(listen_, reinterpret_cast<const sockaddr*>(&bind), sizeof bind) != 0) {
    error_ = std::string("cannot open the proxy's socket: ") + std::strerror(errno);
    if (listen_ >= 0) close(listen_);
    listen_ = -1;
    return;
  }
  sockaddr_in bound{};
  socklen_t length = sizeof bound;
  getsockname(listen_, reinterpret_cast<sockaddr*>(&bound), &length);
  port_ = ntohs(bound.sin_port);
  thread_ = std::thread([this] { Run(); });
}

UdpImpairmentProxy::~UdpImpairmentProxy() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  if (listen_ >= 0) close(listen_);
}

void UdpImpairmentProxy::Blackout(std::chrono::milliseconds length) {
  const std::lock_guard lock(blackoutMutex_);
  // Replaces the earlier deadline, so a shorter second call ends a running blackout sooner.
  blackoutUntil_ = Clock::now() + length;
}

void UdpImpairmentProxy::Run() {
  std::mt19937_64 random(options_.seed);
  std::uniform_real_distribution<double> unit(0, 1);
  std::priority_queue<InFlight, std::vector<InFlight>, std::greater<>> inFlight;
  std::vector<Client> clients;
  std::vector<uint8_t> buffer(kLargestDatagram);
  uint64_t order = 0;
  const Clock::time_point end = Clock::now() + options_.lifetime;
  const sockaddr_in target = Loopback(options_.targetPort);

  const auto blackedOut = [this] {
    const std::lock_guard lock(blackoutMutex_);
    return Clock::now() < blackoutUntil_;
  };
  // Loses it, or sets it on its way with its delay.
  const auto pass = [&](const LinkImpairment& link, int socket, bool toTarget, const sockaddr_in& to, size_t size) {
    // unit gives 0 up to but not including 1, so a loss of 0 drops nothing and 1 drops everything.
    // During a blackout no number is drawn.
    if (blackedOut() || unit(random) < link.loss) {
      ++dropped_;
      return;
    }
    // With delay 50 and jitter 20, a draw of 0.25 gives -10 and thus 40 ms. A jitter larger than
    // the delay is cut off at zero.
    const double jitter = (2 * unit(random) - 1) * static_cast<double>(link.jitter.count());
    const auto delay = std::chrono::microseconds(
        static_cast<int64_t>(std::max(0.0, static_cast<double>(link.delay.count()) + jitter) * 1000));
    inFlight.push({Clock::now() + delay, order++, socket, toTarget, to,
                   std::vector<uint8_t>(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(size))});
  };

  while (!stop_ && Clock::now() < end) {
    // The listening socket is entry 0 and client i is entry i + 1.
    std::vector<pollfd> watched{{listen_, POLLIN, 0}};
    for (const Client& client : clients) watched.push_back({client.upstream, POLLIN, 0});
    int wait = kIdlePollMs;
    if (!inFlight.empty()) {
      // Rounds down to whole milliseconds: 0.4 ms left gives a wait of 0, so the loop turns
      // without resting rather than sending late.
      const auto until = std::chrono::duration_cast<std::chrono::milliseconds>(inFlight.top().due - Clock::now());
      wait = static_cast<int>(std::clamp<int64_t>(until.count(), 0, kIdlePollMs));
    }
    poll(watched.data(), watched.size(), wait);

    if (watched[0].revents & POLLIN) {
      sockaddr_in from{};
      socklen_t length = sizeof from;
      ssize_t got;
      while ((got = recvfrom(listen_, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from),
                             &length)) >= 0) {
        auto client = std::find_if(clients.begin(), clients.end(),
                                   [&](const Client& c) { return SameAddress(c.address, from); });
        if (client == clients.end()) {
          const int upstream = OpenSocket();
          // Connecting fixes the peer: send needs no address, and recv yields only the target's
          // datagrams.
          if (upstream < 0 || connect(upstream, reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0) {
            if (upstream >= 0) close(upstream);
            continue;
          }
          client = clients.insert(clients.end(), Client{from, upstream});
        }
        pass(options_.toTarget, client->upstream, true, target, static_cast<size_t>(got));
        // recvfrom wrote the address's size here; the next call needs the buffer's size again.
        length = sizeof from;
      }
    }
    // The clients that were watched: one first heard from above waits for the next poll.
    for (size_t i = 0; i + 1 < watched.size(); ++i) {
      if (!(watched[i + 1].revents & (POLLIN | POLLERR))) continue;
      ssize_t got;
      // A target that is down answers with errors; they are read and forgotten.
      while ((got = recv(clients[i].upstream, buffer.data(), buffer.size(), 0)) >= 0 || errno == ECONNREFUSED) {
        if (got >= 0) pass(options_.fromTarget, listen_, false, clients[i].address, static_cast<size_t>(got));
      }
    }
    while (!inFlight.empty() && inFlight.top().due <= Clock::now()) {
      const InFlight& next = inFlight.top();
      // Looked at again on leaving, so a datagram queued before a blackout is lost if it falls due
      // during one.
      if (blackedOut()) {
        ++dropped_;
      } else if (next.toTarget) {
        send(next.socket, next.data.data(), next.data.size(), 0);
        ++forwarded_;
      } else {
        sendto(next.socket, next.data.data(), next.data.size(), 0, reinterpret_cast<const sockaddr*>(&next.to),
               sizeof next.to);
        ++forwarded_;
      }
      inFlight.pop();
    }
  }
  // Datagrams still queued at this point are neither sent nor counted.
  for (const Client& client : clients) close(client.upstream);
}

}  // namespace test_support

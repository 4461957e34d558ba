#pragma once
// A UDP forwarder on a loopback port that makes the link to a target (the relay) as bad as a test
// asks: each direction loses a share of the packets and delays the rest by a base time plus an even
// jitter either way (so packets also arrive out of order), from a seed, the same way every run. Every
// client address gets its own socket towards the target, as a router would. A blackout drops
// everything both ways for a while, like a pulled cable.
//
// It runs on a thread of its own and stops by itself after `lifetime`, so a test that goes wrong can
// never leave it running.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace test_support {

struct LinkImpairment {
  double loss = 0;              // share of packets dropped, 0..1
  std::chrono::milliseconds delay{0};
  std::chrono::milliseconds jitter{0};  // each packet is delayed by delay ± up to this
};

struct ImpairmentOptions {
  uint16_t targetPort = 0;  // on 127.0.0.1
  LinkImpairment toTarget;
  LinkImpairment fromTarget;
  uint64_t seed = 1;
  std::chrono::milliseconds lifetime{120000};
};

class UdpImpairmentProxy {
 public:
  explicit UdpImpairmentProxy(ImpairmentOptions options);
  ~UdpImpairmentProxy();
  UdpImpairmentProxy(const UdpImpairmentProxy&) = delete;
  UdpImpairmentProxy& operator=(const UdpImpairmentProxy&) = delete;

  // False when no socket could be opened; the reason is in error().
  bool started() const { return listen_ >= 0; }
  const std::string& error() const { return error_; }
  // Where clients send instead of the target.
  uint16_t port() const { return port_; }
  // "127.0.0.1:port", as the game's --online takes it.
  std::string address() const { return "127.0.0.1:" + std::to_string(port_); }

  // Drops every packet both ways from now for `length`.
  void Blackout(std::chrono::milliseconds length);

  uint64_t forwarded() const { return forwarded_; }
  uint64_t dropped() const { return dropped_; }

 private:
  void Run();

  ImpairmentOptions options_;
  std::string error_;
  int listen_ = -1;
  uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<uint64_t> forwarded_{0};
  std::atomic<uint64_t> dropped_{0};
  std::mutex blackoutMutex_;
  std::chrono::steady_clock::time_point blackoutUntil_{};
  std::thread thread_;
};

}  // namespace test_support

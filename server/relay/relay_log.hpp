#pragma once
// Structured log lines: "relay event=client_connected peer=127.0.0.1:5000 client=3". Values that
// came from clients are quoted and escaped, so nobody can forge a field or a line.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace relay {

class RelayLog;

// Collects fields and writes the line when it goes out of scope.
class LogLine {
 public:
  LogLine(RelayLog& log, std::string_view event);
  ~LogLine();
  LogLine(const LogLine&) = delete;
  LogLine& operator=(const LogLine&) = delete;

  LogLine& Field(std::string_view key, std::string_view value);
  LogLine& Field(std::string_view key, const char* value) { return Field(key, std::string_view(value)); }
  LogLine& Field(std::string_view key, int64_t value);
  LogLine& Field(std::string_view key, uint64_t value);
  LogLine& Field(std::string_view key, int32_t value) { return Field(key, int64_t{value}); }
  LogLine& Field(std::string_view key, uint32_t value) { return Field(key, uint64_t{value}); }

 private:
  RelayLog& log_;
  std::string text_;
};

class RelayLog {
 public:
  using Sink = std::function<void(std::string_view line)>;
  // An empty sink writes to stderr.
  explicit RelayLog(Sink sink = {}) : sink_(std::move(sink)) {}

  LogLine Event(std::string_view event) { return LogLine(*this, event); }
  void Write(std::string_view line);

 private:
  Sink sink_;
};

// Bare when it is a plain token, otherwise quoted with \" \\ and \xNN escapes.
std::string LogValue(std::string_view value);

}  // namespace relay

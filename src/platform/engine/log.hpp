#pragma once
// The one logger of the game: information, warning and error lines, written to stderr by default.
// Tests install a capture to read what was said.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

std::string_view LogLevelName(LogLevel level);

// Text from players, files or the network with control characters and DEL shown as '?', so it cannot
// forge a log line.
std::string MaskedForLog(std::string_view text);

// Where lines go when no sink is set: "[level] text" on stderr.
void WriteLogLineToStderr(LogLevel level, std::string_view text);

struct LogLine {
  LogLevel level;
  std::string text;
};

class Logger {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  void Info(std::string_view text) { Write(LogLevel::Info, text); }
  void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  void Error(std::string_view text) { Write(LogLevel::Error, text); }
  void Write(LogLevel level, std::string_view text);

  // Replaces where lines go; an empty sink restores stderr. Returns the previous sink.
  Sink SetSink(Sink sink);
  // Lines below this level are dropped before they reach the sink.
  void SetMinimumLevel(LogLevel level) { minimum_ = level; }

 private:
  Sink sink_;
  LogLevel minimum_ = LogLevel::Info;
};

// The process-wide logger. Every layer writes through it.
Logger& Log();

// For a bug at the caller that the program cannot carry on from: writes `text` as an error line and
// stops the process, in every build.
[[noreturn, gnu::cold]] void LogErrorAndAbort(std::string_view text);

// Collects every line written while it lives, and silences stderr meanwhile.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& lines() const { return lines_; }
  bool Contains(std::string_view fragment) const;
  bool Contains(LogLevel level, std::string_view fragment) const;
  size_t Count(LogLevel level) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<LogLine> lines_;
  Logger::Sink previous_;
};

}  // namespace engine

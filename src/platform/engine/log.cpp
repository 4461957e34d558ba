/*
 * Sends log lines through one process-wide Logger, which drops those below its minimum level and
 * passes the rest to the installed sink, or to stderr when there is none. LogCapture swaps in its
 * own sink for its lifetime and puts the former one back on destruction. Captures that overlap
 * must therefore end in the reverse order of their creation.
 */
#include "platform/engine/log.hpp"

#include <cstdio>
#include <cstdlib>

namespace engine {

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

std::string MaskedForLog(std::string_view text) {
  std::string masked;
  masked.reserve(text.size());
  // Compared as unsigned so that UTF-8 bytes from 0x80 up, negative where char is signed, are kept
  // rather than masked.
  for (const char c : text) masked += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
  return masked;
}

void WriteLogLineToStderr(LogLevel level, std::string_view text) {
  const std::string_view name = LogLevelName(level);
  std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(name.size()), name.data(),
               static_cast<int>(text.size()), text.data());
}

void Logger::Write(LogLevel level, std::string_view text) {
  if (level < minimum_) return;
  if (sink_) {
    sink_(level, text);
    return;
  }
  WriteLogLineToStderr(level, text);
}

Logger::Sink Logger::SetSink(Sink sink) {
  Sink previous = std::move(sink_);
  sink_ = std::move(sink);
  return previous;
}

Logger& Log() {
  // Built on first use, so code running during static initialisation can log too.
  static Logger logger;
  return logger;
}

void LogErrorAndAbort(std::string_view text) {
  Log().Error(text);
  std::abort();
}

LogCapture::LogCapture() {
  // The sink holds `this`, so it must be gone from the logger before the capture dies.
  previous_ = Log().SetSink([this](LogLevel level, std::string_view text) {
    lines_.push_back({level, std::string(text)});
  });
}

LogCapture::~LogCapture() { Log().SetSink(std::move(previous_)); }

bool LogCapture::Contains(std::string_view fragment) const {
  for (const auto& line : lines_)
    if (line.text.find(fragment) != std::string::npos) return true;
  return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
  for (const auto& line : lines_)
    if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
  return false;
}

size_t LogCapture::Count(LogLevel level) const {
  size_t n = 0;
  for (const auto& line : lines_) n += line.level == level;
  return n;
}

}  // namespace engine

/*
 * Builds one log line at a time and hands it to a sink. A LogLine starts with the event, each
 * Field call appends a key and value, and its destructor passes the text to the RelayLog it refers
 * to, so that log must outlive it. Values go through LogValue on the way in; keys are appended as
 * given and must be plain tokens.
 */
#include "server/relay/relay_log.hpp"

#include <algorithm>
#include <cstdio>

namespace relay {

std::string LogValue(std::string_view value) {
  // An empty value isn't plain, so it comes out as "" and the field stays visible.
  const bool plain = !value.empty() && value.find_first_of(" \"=\\") == std::string_view::npos &&
                     std::all_of(value.begin(), value.end(), [](char c) { return c > 0x20 && c < 0x7F; });
  if (plain) return std::string(value);
  std::string quoted = "\"";
  for (const char c : value) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (byte < 0x20 || byte >= 0x7F) {
      static constexpr char kHex[] = "0123456789abcdef";
      quoted += "\\x";
      // The high four bits come first: a newline, byte 0x0A, becomes \x0a.
      quoted += kHex[byte >> 4];
      quoted += kHex[byte & 0xF];
    } else {
      quoted += c;
    }
  }
  quoted += '"';
  return quoted;
}

LogLine::LogLine(RelayLog& log, std::string_view event) : log_(log), text_("relay event=") {
  text_ += LogValue(event);
}

LogLine::~LogLine() { log_.Write(text_); }

LogLine& LogLine::Field(std::string_view key, std::string_view value) {
  text_ += ' ';
  text_ += key;
  text_ += '=';
  text_ += LogValue(value);
  return *this;
}

// The std::string converts to string_view, so this reaches the overload that appends.
LogLine& LogLine::Field(std::string_view key, int64_t value) { return Field(key, std::to_string(value)); }
LogLine& LogLine::Field(std::string_view key, uint64_t value) { return Field(key, std::to_string(value)); }

void RelayLog::Write(std::string_view line) {
  if (sink_) return sink_(line);
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

}  // namespace relay

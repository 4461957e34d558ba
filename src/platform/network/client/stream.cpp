/*
 * Steps a cursor through a received update and words the problems that typed reads run into.
 */
#include "platform/network/client/stream.hpp"

namespace network {

const Value* Stream::Next() {
  if (in_ == nullptr) {
    Fail("read from a stream being written");
    return nullptr;
  }
  if (next_ >= in_->size()) {
    Fail("read value " + std::to_string(next_ + 1) + " of an update with " + std::to_string(in_->size()));
    ++next_;
    return nullptr;
  }
  return &(*in_)[next_++];
}

void Stream::Mismatch(std::string_view wanted, const Value& found) {
  // Next() has already stepped past the value, so next_ is its 1-based position: the first value
  // reports as 1.
  Fail("value " + std::to_string(next_) + " is " + std::string(ValueKindName(found)) + ", read as " +
       std::string(wanted));
}

void Stream::Fail(std::string problem) {
  if (problem_.empty()) problem_ = std::move(problem);
}

}  // namespace network

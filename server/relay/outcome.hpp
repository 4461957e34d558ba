#pragma once
// The result of a client's request: Ok, or the error code and a sentence sent back in OperationFailed.
#include <string>
#include <utility>

#include "platform/network/protocol/error_codes.hpp"

namespace relay {

struct Outcome {
  net::ErrorCode code = net::ErrorCode::Ok;
  std::string detail;
  bool ok() const { return code == net::ErrorCode::Ok; }
};

inline Outcome Refuse(net::ErrorCode code, std::string detail = {}) { return {code, std::move(detail)}; }

}  // namespace relay

#pragma once
// Web transfers with libcurl: http and https only (redirects too), a time limit, a size limit
// and a redirect limit from the transfer, cancelled through curl's progress callback.
#include "platform/engine/web/web_transport.hpp"

namespace engine {

class CurlTransport final : public WebTransport {
 public:
  CurlTransport();
  WebResponse Fetch(const WebTransfer& transfer, const std::atomic<bool>& cancel) override;
};

}  // namespace engine

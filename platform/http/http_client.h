#pragma once

#include <memory>
#include <optional>

#include "platform/http/curl_handles.h"
#include "platform/http/lazily_opened.h"

namespace platform {

// The process's one HTTP client: libcurl's global state, the DNS cache that all calls share
// and the user agent. It sets no proxy of its own.
class HttpClient {
 public:
  // None when libcurl cannot start or the share cannot be made.
  [[nodiscard]] static std::optional<HttpClient> Open();

  [[nodiscard]] CURLSH* Share() const noexcept { return share_.get(); }
  [[nodiscard]] static const char* UserAgent() noexcept;

 private:
  HttpClient(std::unique_ptr<CurlGlobal> global, CurlShare share) noexcept
      : global_(std::move(global)), share_(std::move(share)) {}

  std::unique_ptr<CurlGlobal> global_;  // declared first: it must outlive the share
  CurlShare share_;
};

using SharedHttpClient = LazilyOpened<HttpClient>;

}  // namespace platform

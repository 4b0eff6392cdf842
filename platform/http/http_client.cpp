#include "platform/http/http_client.h"

#include "platform/text/constant_area.h"

namespace platform {

std::optional<HttpClient> HttpClient::Open() {
  std::unique_ptr<CurlGlobal> global = CurlGlobal::Start();
  if (!global) return std::nullopt;
  CurlShare share(curl_share_init());
  if (!share || curl_share_setopt(share.get(), CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS) != CURLSHE_OK) {
    return std::nullopt;
  }
  return HttpClient(std::move(global), std::move(share));
}

const char* HttpClient::UserAgent() noexcept {
  // Constants end in their zero byte, so the view's data is a C string.
  return Constants().userAgent.data();
}

}  // namespace platform

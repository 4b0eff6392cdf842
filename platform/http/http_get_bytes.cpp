#include "platform/http/http_get_bytes.h"

#include <new>

#include "platform/http/http_fetch.h"

namespace platform {
namespace {

// Opened by the first call that needs it, closed when the process ends.
SharedHttpClient& TheSharedHttpClient() {
  static SharedHttpClient client(&HttpClient::Open);
  return client;
}

}  // namespace

ByteSet HttpGetBytes(std::string_view url) {
  static const HttpSettings kSettings;
  try {
    return FetchUrl(url, kSettings, TheSharedHttpClient()).body;
  } catch (const std::bad_alloc&) {
    return ByteSet();  // memory ran out before the body was read
  }
}

}  // namespace platform

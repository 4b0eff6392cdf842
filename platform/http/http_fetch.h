#pragma once

#include <curl/curl.h>

#include <string>
#include <string_view>

#include "platform/http/http_client.h"
#include "platform/http/http_settings.h"
#include "platform/http/request_url.h"
#include "platform/text/byte_set.h"

namespace platform {

enum class HttpFailure {
  kNone,
  kUnusableUrl,           // see urlError
  kClientNotOpened,
  kRequestNotPrepared,    // libcurl refused a handle or an option
  kTransferFailed,        // see curlCode; the body holds what arrived before
  kRedirectNotFollowed,   // to a scheme other than http and https
  kTooManyRedirects,
};

// What one fetch came to. Only the body leaves the platform; the rest serves tests.
struct HttpOutcome {
  ByteSet body;
  HttpFailure failure = HttpFailure::kNone;
  UrlError urlError = UrlError::kNone;
  CURLcode curlCode = CURLE_OK;
  std::string curlMessage;
};

// Fetches the URL through the client, opening it when it is closed and the URL is usable.
[[nodiscard]] HttpOutcome FetchUrl(std::string_view url, const HttpSettings& settings, SharedHttpClient& client);

}  // namespace platform

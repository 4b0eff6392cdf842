#pragma once

#include <curl/curl.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/http/proxy_environment.h"
#include "platform/http/request_url.h"

namespace platform {

// One request of a call: the first for the caller's URL, then one per redirect followed.
struct HttpHop {
  std::string curlUrl;        // what libcurl connects by and resolves a redirect against
  std::string requestTarget;  // sent as it stands; empty lets libcurl form it from curlUrl
  bool sendCredentials = false;
  std::string userName;
  std::string password;
  std::string proxy;  // empty for a direct connection
};

// The first request: the object goes out byte for byte as the target (a whole URL for a
// forwarding proxy), while libcurl, which refuses raw spaces, gets it percent-encoded.
[[nodiscard]] HttpHop FirstHop(const RequestUrl& url, const EnvironmentReader& readEnvironment);

// The request for a redirect's Location, resolved against the URL that it answered; none
// when it leads to a scheme other than http and https or cannot be resolved.
// RedirectHop("http://h/d/x", "a b?c d", read)->curlUrl == "http://h/d/a%20b?c+d"
[[nodiscard]] std::optional<HttpHop> RedirectHop(const std::string& answeredUrl, const char* location,
                                                 const EnvironmentReader& readEnvironment);

// The Location of the answer on the handle when it is a redirect (301, 302, 303, 307 or 308),
// else nullptr; known as soon as the answer's header has arrived.
[[nodiscard]] const char* RedirectLocation(CURL* handle);

}  // namespace platform

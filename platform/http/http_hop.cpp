#include "platform/http/http_hop.h"

#include <array>
#include <algorithm>

#include "platform/http/curl_handles.h"
#include "platform/http/url_control_bytes.h"

namespace platform {
namespace {

// Spaces, control bytes and bytes from 0x7F on, as libcurl's URL parser accepts none raw.
bool IsUnsafeForLibcurl(unsigned char c) { return c <= 0x20 || c >= 0x7F; }

std::string HostAndPort(const RequestUrl& url, bool withDefaultPort) {
  const bool defaultPort = url.port == (url.scheme == "https" ? 443 : 80);
  if (defaultPort && !withDefaultPort) return url.host;
  return url.host + ":" + std::to_string(url.port);
}

}  // namespace

HttpHop FirstHop(const RequestUrl& url, const EnvironmentReader& readEnvironment) {
  HttpHop hop;
  const std::string target = RequestTarget(url);
  hop.curlUrl = url.scheme + "://" + HostAndPort(url, true) + PercentEncodeWhere(target, &IsUnsafeForLibcurl);
  hop.proxy = ProxyFor(url.scheme, url.host, readEnvironment);
  // An https request is tunnelled through a proxy and keeps the plain target.
  const bool toForwardingProxy = !hop.proxy.empty() && ForwardsRequests(hop.proxy) && url.scheme == "http";
  hop.requestTarget = toForwardingProxy ? "http://" + HostAndPort(url, false) + target : target;
  hop.sendCredentials = url.hasCredentials;
  hop.userName = url.userName;
  hop.password = url.password;
  return hop;
}

std::optional<HttpHop> RedirectHop(const std::string& answeredUrl, const char* location,
                                   const EnvironmentReader& readEnvironment) {
  // A Location may be relative and hold raw spaces; it is resolved and encoded the way libcurl
  // does it when it follows one itself, once its control bytes are dealt with as in a first URL.
  const std::string cleanLocation = PercentEncodeControlBytes(WithoutTabsAndNewlines(location));
  const CurlUrl resolved(curl_url());
  if (!resolved || curl_url_set(resolved.get(), CURLUPART_URL, answeredUrl.c_str(), 0) != CURLUE_OK ||
      curl_url_set(resolved.get(), CURLUPART_URL, cleanLocation.c_str(), CURLU_ALLOW_SPACE | CURLU_URLENCODE) !=
          CURLUE_OK) {
    return std::nullopt;
  }
  const std::string scheme = CurlUrlPart(resolved.get(), CURLUPART_SCHEME);
  if (scheme != "http" && scheme != "https") return std::nullopt;
  HttpHop hop;
  hop.curlUrl = CurlUrlPart(resolved.get(), CURLUPART_URL);
  hop.proxy = ProxyFor(scheme, CurlUrlPart(resolved.get(), CURLUPART_HOST), readEnvironment);
  return hop;
}

const char* RedirectLocation(CURL* handle) {
  constexpr std::array<long, 5> kFollowed = {301, 302, 303, 307, 308};
  long status = 0;
  curl_header* location = nullptr;
  if (curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status) != CURLE_OK ||
      std::find(kFollowed.begin(), kFollowed.end(), status) == kFollowed.end() ||
      curl_easy_header(handle, "Location", 0, CURLH_HEADER, -1, &location) != CURLHE_OK) {
    return nullptr;
  }
  return location->value;
}

}  // namespace platform

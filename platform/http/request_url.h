#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The parts of a request URL, each byte as the URL gave it, nothing unescaped, except control
// bytes: tab, LF and CR are gone, the others percent-encoded.
struct RequestUrl {
  std::string scheme;  // "http" or "https", in lower case
  std::string host;    // an IPv6 address keeps its brackets
  std::uint16_t port = 0;
  std::string userName;
  std::string password;
  bool hasCredentials = false;  // the URL named a user name, even an empty one
  std::string object;  // path and query; the path's "." and ".." segments resolved
};

enum class UrlError {
  kNone,
  kEmpty,
  kNoScheme,
  kMalformed,
  kPartTooLong,
  kUnsupportedScheme,
};

struct PreparedUrl {
  UrlError error = UrlError::kNone;
  RequestUrl url;  // meaningful only without an error
};

// Cuts the fragment, drops tab, LF and CR, drops white space at the end, resolves dot segments
// and takes the URL apart, percent-encoding the other control bytes, under the size limits
// (host 255, object 2047, user name and password 127 bytes, counted as they are sent).
// Linear in the URL's length, however long it is.
// PrepareRequestUrl("HTTP://h/a/../b c\x01 #x").url.object == "/b c%01"
[[nodiscard]] PreparedUrl PrepareRequestUrl(std::string_view url);

// The request target for the object: "/" stands in for an empty path.
[[nodiscard]] std::string RequestTarget(const RequestUrl& url);

}  // namespace platform

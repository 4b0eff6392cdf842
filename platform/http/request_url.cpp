/*
 * Turns URL text into the parts an HTTP request needs, or into the first error met.
 * PrepareRequestUrl works from the outside in: the fragment and trailing white space go first,
 * then scheme, authority and path with query are split off as views into one cleaned string. The
 * scheme sets the default port before SplitHostAndPort runs, which replaces it only when digits
 * follow the host. RequestTarget later supplies the leading slash that the object may lack.
 */
#include "platform/http/request_url.h"

#include <algorithm>
#include <charconv>

#include "platform/http/url_control_bytes.h"
#include "platform/text/ascii.h"

namespace platform {
namespace {

// Limits in bytes, applied to the parts after their control bytes were percent-encoded.
constexpr std::size_t kMaxHost = 255;
constexpr std::size_t kMaxObject = 2047;
constexpr std::size_t kMaxUserName = 127;
constexpr std::size_t kMaxPassword = 127;

bool IsWhiteSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool IsScheme(std::string_view scheme) {
  if (scheme.empty() || !IsAsciiLetter(static_cast<unsigned char>(scheme.front()))) return false;
  return std::all_of(scheme.begin(), scheme.end(), [](char ch) {
    const auto c = static_cast<unsigned char>(ch);
    return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '+' || c == '-' || c == '.';
  });
}

// Drops the last segment written so far, with its leading "/".
void DropLastSegment(std::string& output) {
  const std::size_t slash = output.rfind('/');
  // Without a slash the whole output goes, and an empty output stays empty, so "/../x" gives "/x"
  // and cannot climb above the root.
  output.erase(slash == std::string::npos ? 0 : slash);
}

// The path with its "." and ".." segments resolved the standard way (RFC 3986, 5.2.4). The input
// is only ever shortened at its front and each output byte is dropped at most once, so the
// work is linear in the path's length.
std::string RemoveDotSegments(std::string_view input) {
  constexpr std::string_view kSlash = "/";
  std::string output;
  output.reserve(input.size());
  while (!input.empty()) {
    if (input.starts_with("../")) {
      input.remove_prefix(3);
    } else if (input.starts_with("./") || input.starts_with("/./")) {
      input.remove_prefix(2);
    } else if (input == "/.") {
      input = kSlash;
    } else if (input.starts_with("/../")) {
      input.remove_prefix(3);
      DropLastSegment(output);
    } else if (input == "/..") {
      input = kSlash;
      DropLastSegment(output);
    } else if (input == "." || input == "..") {
      input = {};
    } else {
      // Searching from index 1 skips the segment's own leading slash. For "/a/b/../c" the output
      // grows to "/a/b", falls back to "/a" and ends as "/a/c".
      const std::size_t end = std::min(input.find('/', 1), input.size());
      output.append(input.substr(0, end));
      input.remove_prefix(end);
    }
  }
  return output;
}

// Parses a port by its value, leading zeros and all: 1 to 65535; an empty text leaves the
// default in place.
bool ParsePort(std::string_view digits, std::uint16_t& port) {
  if (digits.empty()) return true;
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return IsAsciiDigit(static_cast<unsigned char>(c)); })) {
    return false;
  }
  // "00080" is read as "80", while "000" leaves nothing and is refused as port 0. The limit of
  // five digits keeps the value at 99999 or less, so from_chars cannot overflow.
  const std::string_view significant = digits.substr(std::min(digits.find_first_not_of('0'), digits.size()));
  if (significant.empty() || significant.size() > 5) return false;
  unsigned value = 0;
  std::from_chars(significant.data(), significant.data() + significant.size(), value);
  if (value > 65535) return false;
  port = static_cast<std::uint16_t>(value);
  return true;
}

// Splits "host", "host:port", "[v6]" or "[v6]:port".
bool SplitHostAndPort(std::string_view hostAndPort, RequestUrl& url) {
  std::size_t hostEnd = 0;
  if (hostAndPort.starts_with('[')) {
    const std::size_t close = hostAndPort.find(']');
    if (close == std::string_view::npos) return false;
    hostEnd = close + 1;
  } else {
    // The first colon ends the host, so an IPv6 address needs brackets: "::1" gives an empty host
    // and is refused.
    hostEnd = std::min(hostAndPort.find(':'), hostAndPort.size());
  }
  url.host = hostAndPort.substr(0, hostEnd);
  const std::string_view afterHost = hostAndPort.substr(hostEnd);
  if (url.host.empty()) return false;
  if (afterHost.empty()) return true;
  return afterHost.front() == ':' && ParsePort(afterHost.substr(1), url.port);
}

}  // namespace

PreparedUrl PrepareRequestUrl(std::string_view givenUrl) {
  PreparedUrl prepared;
  RequestUrl& parts = prepared.url;
  // The result still holds the parts read before the error, so callers must check error first.
  auto fail = [&prepared](UrlError error) {
    prepared.error = error;
    return prepared;
  };
  if (givenUrl.empty()) return fail(UrlError::kEmpty);

  // The fragment is cut before anything is parsed, so a "#" in a password ends the URL as well.
  // The string needs a name because url and the pieces cut from it are views into it.
  const std::string withoutNewlines = WithoutTabsAndNewlines(givenUrl.substr(0, givenUrl.find('#')));
  std::string_view url = withoutNewlines;
  while (!url.empty() && IsWhiteSpace(static_cast<unsigned char>(url.back()))) url.remove_suffix(1);

  const std::size_t colon = url.find(':');
  // "example.com:80" passes here as a scheme named "example.com" and is refused below as
  // unsupported.
  if (colon == std::string_view::npos || !IsScheme(url.substr(0, colon))) return fail(UrlError::kNoScheme);
  parts.scheme = AsciiStrToLower(url.substr(0, colon));
  if (parts.scheme == "http") {
    parts.port = 80;
  } else if (parts.scheme == "https") {
    parts.port = 443;
  } else {
    return fail(UrlError::kUnsupportedScheme);
  }

  std::string_view rest = url.substr(colon + 1);
  if (!rest.starts_with("//")) return fail(UrlError::kMalformed);
  rest.remove_prefix(2);
  const std::size_t authorityEnd = std::min(rest.find_first_of("/?"), rest.size());
  std::string_view authority = rest.substr(0, authorityEnd);
  const std::string_view pathAndQuery = rest.substr(authorityEnd);

  // The last "@" ends the user info and the first ":" in it ends the name: "u:p@q@h" gives user
  // "u", password "p@q" and host "h".
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
    const std::string_view userInfo = authority.substr(0, at);
    const std::size_t split = std::min(userInfo.find(':'), userInfo.size());
    parts.userName = PercentEncodeControlBytes(userInfo.substr(0, split));
    if (split < userInfo.size()) parts.password = PercentEncodeControlBytes(userInfo.substr(split + 1));
    parts.hasCredentials = true;
    authority.remove_prefix(at + 1);
  }
  if (!SplitHostAndPort(authority, parts)) return fail(UrlError::kMalformed);
  // A host with a raw control byte is refused: unlike the other parts, it cannot carry one encoded.
  const auto isControl = [](char c) { return IsControlByte(static_cast<unsigned char>(c)); };
  if (std::any_of(parts.host.begin(), parts.host.end(), isControl)) return fail(UrlError::kMalformed);

  // Dot segments are resolved in the path alone: "/a/../b?x=/../y" becomes "/b?x=/../y".
  const std::size_t queryStart = std::min(pathAndQuery.find('?'), pathAndQuery.size());
  parts.object = PercentEncodeControlBytes(RemoveDotSegments(pathAndQuery.substr(0, queryStart)));
  parts.object.append(PercentEncodeControlBytes(pathAndQuery.substr(queryStart)));

  if (parts.host.size() > kMaxHost || parts.object.size() > kMaxObject || parts.userName.size() > kMaxUserName ||
      parts.password.size() > kMaxPassword) {
    return fail(UrlError::kPartTooLong);
  }
  return prepared;
}

std::string RequestTarget(const RequestUrl& url) {
  if (url.object.starts_with('/')) return url.object;
  return "/" + url.object;
}

}  // namespace platform

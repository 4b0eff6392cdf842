#include "platform/http/proxy_environment.h"

#include <arpa/inet.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

#include "platform/http/curl_handles.h"
#include "platform/text/ascii.h"

namespace platform {
namespace {

// An empty variable counts as unset, as it does for libcurl.
std::string_view Variable(const EnvironmentReader& read, const std::string& name) {
  const char* value = read(name.c_str());
  return value != nullptr ? std::string_view(value) : std::string_view();
}

std::string_view VariableInEitherCase(const EnvironmentReader& read, const std::string& lowerName) {
  const std::string_view lower = Variable(read, lowerName);
  return !lower.empty() ? lower : Variable(read, AsciiStrToUpper(lowerName));
}

// The host as libcurl's URL parser writes it, which is what libcurl holds no_proxy against:
// an IPv4 address in any of its forms ("10.4", "0x0a.0.0.4") as four decimals, an IPv6
// address in its shortest form and without brackets.
std::string HostAsLibcurlReadsIt(std::string_view host) {
  const std::string url = "http://" + std::string(host) + "/";
  const CurlUrl parsed(curl_url());
  std::string read;
  if (parsed && curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
    read = CurlUrlPart(parsed.get(), CURLUPART_HOST);
  }
  if (read.empty()) read = host;
  if (read.starts_with('[') && read.ends_with(']')) read = read.substr(1, read.size() - 2);
  return read;
}

// A name matches an entry that names it or a domain it lies in, a dot at either end of the
// entry and at the end of the name ignored. IPv6 addresses are matched this way as well.
bool NameMatches(std::string_view name, std::string_view entry) {
  if (entry.ends_with('.')) entry.remove_suffix(1);
  if (entry.starts_with('.')) entry.remove_prefix(1);
  if (entry.size() == name.size()) return EqualsIgnoringAsciiCase(name, entry);
  return entry.size() < name.size() && name[name.size() - entry.size() - 1] == '.' &&
         EqualsIgnoringAsciiCase(name.substr(name.size() - entry.size()), entry);
}

// An IPv4 address matches an entry of the same address, or of a range "address/bits";
// no bits, 0 bits and 32 bits all ask for the same address.
bool AddressMatches(in_addr address, std::string_view entry) {
  const std::size_t slash = entry.find('/');
  const std::string network(entry.substr(0, slash));
  long bits = 0;
  if (slash != std::string_view::npos) bits = std::strtol(std::string(entry.substr(slash + 1)).c_str(), nullptr, 10);
  in_addr check{};
  if (bits < 0 || bits > 32 || inet_pton(AF_INET, network.c_str(), &check) != 1) return false;
  if (bits == 0 || bits == 32) return address.s_addr == check.s_addr;
  const std::uint32_t mask = ~std::uint32_t{0} << (32 - bits);
  return ((ntohl(address.s_addr) ^ ntohl(check.s_addr)) & mask) == 0;
}

bool ExcludedByNoProxy(std::string_view host, std::string_view noProxy) {
  if (noProxy == "*") return true;
  const std::string read = HostAsLibcurlReadsIt(host);
  in_addr address{};
  const bool isAddress = inet_pton(AF_INET, read.c_str(), &address) == 1;
  std::string_view name = read;
  if (!isAddress && name.ends_with('.')) name.remove_suffix(1);
  constexpr std::string_view kSeparators = ", \t";
  while (!noProxy.empty()) {
    const std::size_t end = std::min(noProxy.find_first_of(kSeparators), noProxy.size());
    const std::string_view entry = noProxy.substr(0, end);
    if (!entry.empty() && (isAddress ? AddressMatches(address, entry) : NameMatches(name, entry))) return true;
    noProxy.remove_prefix(std::min(end + 1, noProxy.size()));
  }
  return false;
}

}  // namespace

std::string ProxyFor(std::string_view scheme, std::string_view host, const EnvironmentReader& read) {
  const std::string schemeVariable = std::string(scheme) + "_proxy";
  std::string_view proxy =
      scheme == "http" ? Variable(read, schemeVariable) : VariableInEitherCase(read, schemeVariable);
  if (proxy.empty()) proxy = VariableInEitherCase(read, "all_proxy");
  if (proxy.empty() || ExcludedByNoProxy(host, VariableInEitherCase(read, "no_proxy"))) return {};
  return std::string(proxy);
}

bool ForwardsRequests(std::string_view proxy) {
  constexpr std::array<std::string_view, 4> kSocksSchemes = {"socks4://", "socks4a://", "socks5://", "socks5h://"};
  return std::none_of(kSocksSchemes.begin(), kSocksSchemes.end(), [proxy](std::string_view socks) {
    return proxy.size() >= socks.size() && EqualsIgnoringAsciiCase(proxy.substr(0, socks.size()), socks);
  });
}

}  // namespace platform

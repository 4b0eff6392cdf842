#include "platform/http/proxy_environment.h"

#include <algorithm>
#include <array>

namespace platform {
namespace {

char ToLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return ToLower(x) == ToLower(y);
         });
}

std::string UpperCase(std::string name) {
  for (char& c : name) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return name;
}

// An empty variable counts as unset, as it does for libcurl.
std::string_view Variable(const EnvironmentReader& read, const std::string& name) {
  const char* value = read(name.c_str());
  return value != nullptr ? std::string_view(value) : std::string_view();
}

std::string_view VariableInEitherCase(const EnvironmentReader& read, const std::string& lowerName) {
  const std::string_view lower = Variable(read, lowerName);
  return !lower.empty() ? lower : Variable(read, UpperCase(lowerName));
}

bool MatchesNoProxyEntry(std::string_view host, std::string_view entry) {
  if (entry.starts_with('.')) entry.remove_prefix(1);
  if (entry.empty()) return false;
  if (EqualsIgnoringCase(host, entry)) return true;
  return host.size() > entry.size() && host[host.size() - entry.size() - 1] == '.' &&
         EqualsIgnoringCase(host.substr(host.size() - entry.size()), entry);
}

bool ExcludedByNoProxy(std::string_view host, std::string_view noProxy) {
  if (noProxy == "*") return true;
  if (host.starts_with('[') && host.ends_with(']')) {
    host = host.substr(1, host.size() - 2);
  } else if (host.ends_with('.')) {
    host.remove_suffix(1);
  }
  constexpr std::string_view kSeparators = ", \t";
  while (!noProxy.empty()) {
    const std::size_t end = std::min(noProxy.find_first_of(kSeparators), noProxy.size());
    if (MatchesNoProxyEntry(host, noProxy.substr(0, end))) return true;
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
    return proxy.size() >= socks.size() && EqualsIgnoringCase(proxy.substr(0, socks.size()), socks);
  });
}

}  // namespace platform

#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Reads one environment variable: nullptr when it is not set. std::getenv in the program.
using EnvironmentReader = std::function<const char*(const char* name)>;

// The proxy that the user's environment configures for a request, read the way libcurl reads
// it: <scheme>_proxy, then all_proxy, an upper-case name standing in for an unset lower-case
// one (except HTTP_PROXY, which a CGI environment lets a client set); empty for a direct
// connection, also when no_proxy names the host or a domain it lies in, or is "*".
[[nodiscard]] std::string ProxyFor(std::string_view scheme, std::string_view host, const EnvironmentReader& read);

// True for a proxy that is sent whole URLs as request targets (HTTP or HTTPS), false for SOCKS.
[[nodiscard]] bool ForwardsRequests(std::string_view proxy);

}  // namespace platform

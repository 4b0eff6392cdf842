#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Reads one environment variable: nullptr when it is not set. std::getenv in the program.
using EnvironmentReader = std::function<const char*(const char* name)>;

// The proxy that the user's environment configures for a request to the host (as the URL
// writes it), chosen the way libcurl 7.88 chooses it: <scheme>_proxy, then all_proxy, an
// upper-case name standing in for an unset lower-case one (except HTTP_PROXY, which a CGI
// environment lets a client set); empty for a direct connection, also when no_proxy is "*"
// or one of its entries matches: for a name, the name or a domain it lies in; for an IPv4
// address, the address or a range of it ("10.0.0.0/8"). An IPv6 address is matched as a
// name in its shortest form, the way libcurl 7.88 does it.
[[nodiscard]] std::string ProxyFor(std::string_view scheme, std::string_view host, const EnvironmentReader& read);

// True for a proxy that is sent whole URLs as request targets (HTTP or HTTPS), false for SOCKS.
[[nodiscard]] bool ForwardsRequests(std::string_view proxy);

}  // namespace platform

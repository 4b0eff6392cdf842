#include "platform/http/proxy_environment.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace platform {
namespace {

using Environment = std::map<std::string, std::string>;

EnvironmentReader ReaderOf(const Environment& environment) {
  return [&environment](const char* name) -> const char* {
    const auto found = environment.find(name);
    return found != environment.end() ? found->second.c_str() : nullptr;
  };
}

TEST(ProxyFor, ReadsTheVariablesTheWayLibcurlDoes) {
  struct Case {
    const char* what;
    Environment environment;
    std::string_view scheme;
    std::string_view host;
    std::string_view expected;
  } cases[] = {
      {"nothing set", {}, "http", "h", ""},
      {"http_proxy", {{"http_proxy", "p:1"}}, "http", "h", "p:1"},
      {"HTTP_PROXY is ignored", {{"HTTP_PROXY", "p:1"}}, "http", "h", ""},
      {"https_proxy", {{"https_proxy", "p:2"}, {"http_proxy", "p:1"}}, "https", "h", "p:2"},
      {"HTTPS_PROXY", {{"HTTPS_PROXY", "p:2"}}, "https", "h", "p:2"},
      {"lower case first", {{"https_proxy", "low"}, {"HTTPS_PROXY", "up"}}, "https", "h", "low"},
      {"http_proxy is not for https", {{"http_proxy", "p:1"}}, "https", "h", ""},
      {"all_proxy", {{"all_proxy", "p:3"}}, "https", "h", "p:3"},
      {"ALL_PROXY", {{"ALL_PROXY", "p:3"}}, "http", "h", "p:3"},
      {"scheme before all", {{"all_proxy", "p:3"}, {"http_proxy", "p:1"}}, "http", "h", "p:1"},
      {"empty counts as unset", {{"http_proxy", ""}, {"all_proxy", "p:3"}}, "http", "h", "p:3"},
      {"no_proxy names the host", {{"http_proxy", "p:1"}, {"no_proxy", "h"}}, "http", "h", ""},
      {"NO_PROXY", {{"http_proxy", "p:1"}, {"NO_PROXY", "h"}}, "http", "h", ""},
      {"no_proxy star", {{"http_proxy", "p:1"}, {"no_proxy", "*"}}, "http", "any.host", ""},
      {"domain suffix", {{"http_proxy", "p:1"}, {"no_proxy", "example.com"}}, "http", "api.example.com", ""},
      {"leading dot", {{"http_proxy", "p:1"}, {"no_proxy", ".example.com"}}, "http", "api.example.com", ""},
      {"not a suffix on a dot", {{"http_proxy", "p:1"}, {"no_proxy", "ample.com"}}, "http", "example.com", "p:1"},
      {"list with spaces", {{"http_proxy", "p:1"}, {"no_proxy", "a, b ,127.0.0.1"}}, "http", "127.0.0.1", ""},
      {"case blind", {{"http_proxy", "p:1"}, {"no_proxy", "EXAMPLE.com"}}, "http", "Api.Example.COM", ""},
      {"trailing dot of the host", {{"http_proxy", "p:1"}, {"no_proxy", "h.example"}}, "http", "h.example.", ""},
      {"IPv6 in brackets", {{"http_proxy", "p:1"}, {"no_proxy", "::1"}}, "http", "[::1]", ""},
      {"other hosts", {{"http_proxy", "p:1"}, {"no_proxy", "a,b"}}, "http", "c", "p:1"},
      {"star inside a list", {{"http_proxy", "p:1"}, {"no_proxy", "a,*"}}, "http", "c", "p:1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ProxyFor(c.scheme, c.host, ReaderOf(c.environment)), c.expected);
  }
}

TEST(ForwardsRequests, TellsHttpProxiesFromSocks) {
  EXPECT_TRUE(ForwardsRequests("127.0.0.1:3128"));
  EXPECT_TRUE(ForwardsRequests("http://proxy:3128"));
  EXPECT_TRUE(ForwardsRequests("https://proxy:3129"));
  EXPECT_FALSE(ForwardsRequests("socks5://proxy:1080"));
  EXPECT_FALSE(ForwardsRequests("SOCKS5H://proxy:1080"));
  EXPECT_FALSE(ForwardsRequests("socks4a://proxy:1080"));
  EXPECT_FALSE(ForwardsRequests("socks4://proxy:1080"));
}

}  // namespace
}  // namespace platform

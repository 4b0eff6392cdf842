/*
 * Checks which proxy ProxyFor picks for a scheme, a host and a set of environment variables, and
 * which proxies ForwardsRequests accepts. One table of cases drives two tests: the first compares
 * ProxyFor with the answer written in the table, the second runs a child process with libcurl and
 * sees from connection counts on local servers where it went. In the second test the proxy values
 * become server addresses, so its expected answer comes from the servers and not from the table.
 */
#include "platform/http/proxy_environment.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "child_process.h"
#include "local_http_server.h"
#include "tls_identity.h"

namespace platform {
namespace {

using Environment = std::map<std::string, std::string>;
using test_support::LocalHttpServer;

// The reader keeps a reference to the map and hands out pointers into its strings, so the map must
// outlive it and stay unchanged meanwhile. An unset variable gives null, while one set to nothing
// gives an empty string.
EnvironmentReader ReaderOf(const Environment& environment) {
  return [&environment](const char* name) -> const char* {
    const auto found = environment.find(name);
    return found != environment.end() ? found->second.c_str() : nullptr;
  };
}

// An empty expected value means a direct connection. It is a view, so it must point at text that
// outlives the case, as the literals in the table do.
struct ProxyCase {
  const char* what;
  Environment environment;
  std::string scheme;
  std::string host;  // as the URL writes it
  std::string_view expected;
};

std::vector<ProxyCase> ProxyCases() {
  return {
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
      {"semicolon is no separator", {{"http_proxy", "p:1"}, {"no_proxy", "a;c"}}, "http", "c", "p:1"},
      {"trailing dot of the entry", {{"http_proxy", "p:1"}, {"no_proxy", "api.internal.example."}}, "http",
       "api.internal.example", ""},
      {"dots alone", {{"http_proxy", "p:1"}, {"no_proxy", ".,.."}}, "http", "example.com", "p:1"},
      {"an entry's port never matches", {{"http_proxy", "p:1"}, {"no_proxy", "example.com:8080"}}, "http",
       "example.com", "p:1"},
      // an IPv4 address is compared as an address, in the form libcurl reads it in
      {"address range", {{"http_proxy", "p:1"}, {"no_proxy", "10.0.0.0/8"}}, "http", "10.1.2.3", ""},
      {"address range over https", {{"https_proxy", "p:2"}, {"no_proxy", "10.0.0.0/8"}}, "https", "10.1.2.3", ""},
      {"outside the range", {{"http_proxy", "p:1"}, {"no_proxy", "10.1.3.0/24"}}, "http", "10.1.2.3", "p:1"},
      {"range of one", {{"http_proxy", "p:1"}, {"no_proxy", "10.1.2.3/32"}}, "http", "10.1.2.3", ""},
      {"no bits is the whole address", {{"http_proxy", "p:1"}, {"no_proxy", "0.0.0.0/0"}}, "http", "10.1.2.3",
       "p:1"},
      {"no bits, same address", {{"http_proxy", "p:1"}, {"no_proxy", "10.1.2.3/"}}, "http", "10.1.2.3", ""},
      {"more bits than there are", {{"http_proxy", "p:1"}, {"no_proxy", "10.1.2.3/33"}}, "http", "10.1.2.3",
       "p:1"},
      {"an address is no name suffix", {{"http_proxy", "p:1"}, {"no_proxy", ".1.10"}}, "http", "192.168.1.10",
       "p:1"},
      {"a short address is an address", {{"http_proxy", "p:1"}, {"no_proxy", "4"}}, "http", "10.4", "p:1"},
      {"a short address in full", {{"http_proxy", "p:1"}, {"no_proxy", "10.0.0.4"}}, "http", "10.4", ""},
      {"a hexadecimal address", {{"http_proxy", "p:1"}, {"no_proxy", "10.0.0.0/8"}}, "http", "0x0a.1", ""},
      {"a decimal address", {{"http_proxy", "p:1"}, {"no_proxy", "127.0.0.1"}}, "http", "2130706433", ""},
      {"an entry with a dot is no address", {{"http_proxy", "p:1"}, {"no_proxy", "10.1.2.3."}}, "http",
       "10.1.2.3", "p:1"},
      {"an address with a dot is a name", {{"http_proxy", "p:1"}, {"no_proxy", "2.3"}}, "http", "10.1.2.3.", ""},
      {"a name is no address", {{"http_proxy", "p:1"}, {"no_proxy", "127.0.0.1"}}, "http", "localhost", "p:1"},
      // an IPv6 address is compared as libcurl writes it, as a name
      {"IPv6 as libcurl writes it", {{"http_proxy", "p:1"}, {"no_proxy", "2001:db8::5"}}, "http",
       "[2001:DB8:0::5]", ""},
      {"IPv6 written otherwise", {{"http_proxy", "p:1"}, {"no_proxy", "2001:db8:0::5"}}, "http", "[2001:db8::5]",
       "p:1"},
      {"IPv6 range", {{"http_proxy", "p:1"}, {"no_proxy", "::1/128"}}, "http", "[::1]", "p:1"},
      {"IPv6 in brackets in the list", {{"http_proxy", "p:1"}, {"no_proxy", "[::1]"}}, "http", "[::1]", "p:1"},
      {"IPv4 in IPv6", {{"http_proxy", "p:1"}, {"no_proxy", "2.3.4"}}, "http", "[::ffff:1.2.3.4]", ""},
  };
}

TEST(ProxyFor, ReadsTheVariablesTheWayLibcurlDoes) {
  for (const ProxyCase& c : ProxyCases()) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ProxyFor(c.scheme, c.host, ReaderOf(c.environment)), c.expected);
  }
}

// Tells the variables whose value is a proxy from the exclusion lists, which must keep their text
// when the proxies are replaced by servers.
bool NamesAProxy(std::string_view variable) { return !variable.starts_with("no_") && !variable.starts_with("NO_"); }

// Every case once more, now with libcurl choosing: each proxy that the environment names becomes a
// recording server of its own, and a direct connection ends at the origin server.
TEST(ProxyFor, ChoosesWhatTheInstalledLibcurlChooses) {
  // The TLS origin is given this object's address, so it is declared first and destroyed last.
  const test_support::TlsIdentity identity;
  const LocalHttpServer plainOrigin(test_support::Answer(test_support::HttpResponse(200, "direct")));
  const LocalHttpServer tlsOrigin(test_support::Answer(test_support::HttpResponse(200, "direct")), &identity);
  for (const ProxyCase& c : ProxyCases()) {
    SCOPED_TRACE(c.what);
    // A copy, because the proxy values are overwritten below.
    Environment environment = c.environment;
    // New servers for each case start with no connections, so a count above zero belongs to this
    // case.
    std::vector<std::unique_ptr<LocalHttpServer>> proxies;
    for (auto& [name, value] : environment) {
      // An empty value stays empty, or the case where empty counts as unset would be lost.
      if (!NamesAProxy(name) || value.empty()) continue;
      proxies.push_back(std::make_unique<LocalHttpServer>(
          test_support::Answer(test_support::HttpResponse(500, "recorded"))));
      // From here on the variable holds a real address: "p:1" becomes the URL of the server just
      // started, and two variables in one case get two different servers.
      value = proxies.back()->Url("");
    }
    // Empty stands for unset, so the test's own environment cannot take part.
    std::vector<std::string> entries;
    for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY",
                             "no_proxy", "NO_PROXY"}) {
      const auto found = environment.find(name);
      // A variable missing from the case is still passed, as a name with nothing after the equals
      // sign.
      entries.push_back(std::string(name) + "=" + (found != environment.end() ? found->second : ""));
    }
    const LocalHttpServer& origin = c.scheme == "https" ? tlsOrigin : plainOrigin;
    // The origins serve all cases and their counts keep growing, so a direct connection shows as a
    // rise over this number.
    const int directBefore = origin.ConnectionCount();
    // The child gets the URL of the case and the port of the matching origin, since a host such as
    // api.example.com does not itself lead to the local server.
    const test_support::ChildResult probe = test_support::RunChild(
        LIBCURL_PROXY_CHOICE_PROBE, {c.scheme + "://" + c.host + "/", std::to_string(origin.Port())}, entries);
    ASSERT_EQ(probe.exitCode, 0) << probe.output;

    // Collects the places that were reached, in the form ProxyFor answers in: empty for the
    // origin, the URL for a proxy.
    std::vector<std::string> chosen;
    if (origin.ConnectionCount() > directBefore) chosen.push_back("");
    for (const auto& proxy : proxies) {
      if (proxy->ConnectionCount() > 0) chosen.push_back(proxy->Url(""));
    }
    // None reached means the probe connected nowhere we watch, and two would leave the choice
    // unclear. Stopping here also keeps front() off an empty list.
    ASSERT_EQ(chosen.size(), 1u) << probe.output;
    // The reader gets the rewritten environment, so ProxyFor must return the chosen server's URL
    // exactly as the variable holds it.
    EXPECT_EQ(ProxyFor(c.scheme, c.host, ReaderOf(environment)), chosen.front());
  }
}

// A proxy without a scheme counts as an HTTP one. The SOCKS schemes are refused in capitals too,
// as the SOCKS5H line shows.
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

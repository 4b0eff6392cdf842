/*
 * Checks how a request URL becomes the form handed to libcurl and the target put on the request
 * line, for a first request and for a redirect. First hops start from what PrepareRequestUrl
 * returns, redirect hops from an already encoded URL plus a Location value. Each test passes its
 * own environment reader, so the proxy variables of the machine running it have no influence.
 */
#include "platform/http/http_hop.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace platform {
namespace {

TEST(FirstHop, SendsTheObjectRawAndGivesLibcurlAnEncodedUrl) {
  struct Case {
    std::string_view url;
    const char* proxy;
    std::string_view curlUrl;
    // Differs from curlUrl in keeping spaces and high bytes raw: the first row sends "/a b/" where
    // libcurl is given "/a%20b/". Control bytes such as \x7F are percent-encoded in both.
    std::string_view requestTarget;
  } cases[] = {
      {"http://h:81/a b/\xD6\xD0?q=%41 \x7F", nullptr, "http://h:81/a%20b/%D6%D0?q=%41%20%7F",
       "/a b/\xD6\xD0?q=%41 %7F"},
      {"http://h/a\r\nX: 1\x01", nullptr, "http://h:80/aX:%201%01", "/aX: 1%01"},
      {"http://h:000020/x", nullptr, "http://h:20/x", "/x"},
      {"https://h/api/lanz?url=x", nullptr, "https://h:443/api/lanz?url=x", "/api/lanz?url=x"},
      {"http://h", nullptr, "http://h:80/", "/"},
      // an HTTP proxy is sent the whole URL, without the default port and the credentials
      {"http://u:p@h/a b", "http://127.0.0.1:3128", "http://h:80/a%20b", "http://h/a b"},
      {"http://h:8080/x", "127.0.0.1:3128", "http://h:8080/x", "http://h:8080/x"},
      // TLS is tunnelled and SOCKS relays bytes: both keep the plain target
      {"https://h/x", "http://127.0.0.1:3128", "https://h:443/x", "/x"},
      {"http://h/x", "socks5h://127.0.0.1:1080", "http://h:80/x", "/x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.url));
    const char* proxy = c.proxy;
    const EnvironmentReader read = [proxy](const char* name) -> const char* {
      // Answering under all_proxy alone lets one value serve the http and the https rows.
      return std::string_view(name) == "all_proxy" ? proxy : nullptr;
    };
    const HttpHop hop = FirstHop(PrepareRequestUrl(c.url).url, read);
    EXPECT_EQ(hop.curlUrl, c.curlUrl);
    EXPECT_EQ(hop.requestTarget, c.requestTarget);
    EXPECT_EQ(hop.proxy, c.proxy != nullptr ? c.proxy : "");
  }
}

TEST(FirstHop, CarriesTheUrlsCredentialsOnly) {
  const EnvironmentReader none = [](const char*) -> const char* { return nullptr; };
  // The first colon ends the user name, so "pa:ss" keeps its own; %20 is not decoded here.
  const HttpHop with = FirstHop(PrepareRequestUrl("http://us%20er:pa:ss@h/").url, none);
  EXPECT_TRUE(with.sendCredentials);
  EXPECT_EQ(with.userName, "us%20er");
  EXPECT_EQ(with.password, "pa:ss");
  EXPECT_FALSE(FirstHop(PrepareRequestUrl("http://h/").url, none).sendCredentials);
}

TEST(RedirectHop, ResolvesTheLocationAndFollowsOnlyHttpAndHttps) {
  // With https_proxy alone set, the http rows must stay direct and the row that changes scheme
  // must pick up p:1.
  const EnvironmentReader proxied = [](const char* name) -> const char* {
    return std::string_view(name) == "https_proxy" ? "p:1" : nullptr;
  };
  // "next" replaces the last segment and the query, giving /d%20e/next; "../up" also climbs out of
  // /d%20e/. The existing %20 must not be encoded again.
  const std::string answered = "http://h:81/d%20e/x?q";
  struct Case {
    const char* location;
    std::string_view curlUrl;
    std::string_view proxy;
  } cases[] = {
      {"next", "http://h:81/d%20e/next", ""},
      {"../up?x=1", "http://h:81/up?x=1", ""},
      {"/a b?c d=\xD6", "http://h:81/a%20b?c+d=%d6", ""},
      {"/a\tb\r\n/\x01?q=\x7F", "http://h:81/ab/%01?q=%7F", ""},
      {"//other:82/p", "http://other:82/p", ""},
      {"https://other.example/next?x=%20", "https://other.example/next?x=%20", "p:1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.location);
    const std::optional<HttpHop> hop = RedirectHop(answered, c.location, proxied);
    // Stops here on an empty optional, which the lines below dereference.
    ASSERT_TRUE(hop.has_value());
    EXPECT_EQ(hop->curlUrl, c.curlUrl);
    EXPECT_EQ(hop->requestTarget, "");
    EXPECT_EQ(hop->proxy, c.proxy);
    EXPECT_FALSE(hop->sendCredentials);
  }
  EXPECT_FALSE(RedirectHop(answered, "ftp://h/file", proxied).has_value());
  EXPECT_FALSE(RedirectHop(answered, "file:///etc/hosts", proxied).has_value());
  EXPECT_FALSE(RedirectHop(answered, "mailto:someone@example.com", proxied).has_value());
}

}  // namespace
}  // namespace platform

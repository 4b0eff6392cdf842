#include "platform/http/request_url.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

TEST(PrepareRequestUrl, TakesTheUrlApartWithoutEscapingAnything) {
  struct Case {
    std::string_view url;
    std::string_view scheme;
    std::string_view host;
    int port;
    std::string_view object;
  } cases[] = {
      {"https://lanz.example/api/lanz?url=https://www.lanzoui.com/i4wk2oh", "https", "lanz.example", 443,
       "/api/lanz?url=https://www.lanzoui.com/i4wk2oh"},
      {"http://h/", "http", "h", 80, "/"},
      {"http://h", "http", "h", 80, ""},
      {"http://h?q=1", "http", "h", 80, "?q=1"},
      {"HTTP://H:8080/A", "http", "H", 8080, "/A"},
      {"http://h:443/x", "http", "h", 443, "/x"},
      {"https://h:80/x", "https", "h", 80, "/x"},
      {"https://h:/x", "https", "h", 443, "/x"},
      {"http://[::1]:81/x", "http", "[::1]", 81, "/x"},
      {"http://[::1]/x", "http", "[::1]", 80, "/x"},
      // a space, bytes of 0x80 and more and "%" sequences stay as they are
      {"http://h/a b/\xD6\xD0?q=%41 %zz\xCE\xC4", "http", "h", 80, "/a b/\xD6\xD0?q=%41 %zz\xCE\xC4"},
      // the fragment goes first, then white space at the end
      {"http://h/p?q#frag ment", "http", "h", 80, "/p?q"},
      {"http://h/p  \t\r\n", "http", "h", 80, "/p"},
      {"http://h/p #x", "http", "h", 80, "/p"},
      {"http://h/a b ", "http", "h", 80, "/a b"},
      // dot segments of the path are resolved, those of the query are not
      {"http://h/a/b/../c/./d", "http", "h", 80, "/a/c/d"},
      {"http://h/a/..", "http", "h", 80, "/"},
      {"http://h/../../x", "http", "h", 80, "/x"},
      {"http://h/a/.", "http", "h", 80, "/a/"},
      {"http://h/a/.../b", "http", "h", 80, "/a/.../b"},
      {"http://h/a/%2e%2e/b", "http", "h", 80, "/a/%2e%2e/b"},
      {"http://h/a/b?x=/../y", "http", "h", 80, "/a/b?x=/../y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.url));
    const PreparedUrl prepared = PrepareRequestUrl(c.url);
    ASSERT_EQ(prepared.error, UrlError::kNone);
    EXPECT_EQ(prepared.url.scheme, c.scheme);
    EXPECT_EQ(prepared.url.host, c.host);
    EXPECT_EQ(prepared.url.port, c.port);
    EXPECT_EQ(prepared.url.object, c.object);
    EXPECT_FALSE(prepared.url.hasCredentials);
  }
}

TEST(PrepareRequestUrl, KeepsCredentialsAsWritten) {
  struct Case {
    std::string_view url;
    std::string_view userName;
    std::string_view password;
    std::string_view host;
  } cases[] = {
      {"http://user:pa%20ss@h/", "user", "pa%20ss", "h"},
      {"http://user@h/", "user", "", "h"},
      {"http://u:p:q@h:81/", "u", "p:q", "h"},
      {"http://a@b@h/", "a@b", "", "h"},
      {"http://:secret@h/", "", "secret", "h"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.url));
    const PreparedUrl prepared = PrepareRequestUrl(c.url);
    ASSERT_EQ(prepared.error, UrlError::kNone);
    EXPECT_TRUE(prepared.url.hasCredentials);
    EXPECT_EQ(prepared.url.userName, c.userName);
    EXPECT_EQ(prepared.url.password, c.password);
    EXPECT_EQ(prepared.url.host, c.host);
  }
}

TEST(PrepareRequestUrl, RefusesWhatCannotBeRequested) {
  const std::string longHost(256, 'h');
  const std::string longName(128, 'u');
  struct Case {
    std::string url;
    UrlError expected;
  } cases[] = {
      {"", UrlError::kEmpty},
      {"lanz.example/api/lanz?url=x", UrlError::kNoScheme},
      {"//h/x", UrlError::kNoScheme},
      {"127.0.0.1:8080/x", UrlError::kNoScheme},
      {" http://h/", UrlError::kNoScheme},
      {"ftp://h/file", UrlError::kUnsupportedScheme},
      {"file:///etc/hosts", UrlError::kUnsupportedScheme},
      {"mailto:someone@example.com", UrlError::kUnsupportedScheme},
      {"httpx://h/", UrlError::kUnsupportedScheme},
      {"http:/h/x", UrlError::kMalformed},
      {"http:h/x", UrlError::kMalformed},
      {"http:///x", UrlError::kMalformed},
      {"http://user@/x", UrlError::kMalformed},
      {"http://h:0/", UrlError::kMalformed},
      {"http://h:65536/", UrlError::kMalformed},
      {"http://h:8x/", UrlError::kMalformed},
      {"http://h:-1/", UrlError::kMalformed},
      {"http://[::1/", UrlError::kMalformed},
      {"http://[::1]x/", UrlError::kMalformed},
      {"http://" + std::string(255, 'h') + "/", UrlError::kNone},
      {"http://" + longHost + "/", UrlError::kPartTooLong},
      {"http://" + std::string(127, 'u') + ":" + std::string(127, 'p') + "@h/", UrlError::kNone},
      {"http://" + longName + "@h/", UrlError::kPartTooLong},
      {"http://u:" + longName + "@h/", UrlError::kPartTooLong},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url.substr(0, 40));
    EXPECT_EQ(PrepareRequestUrl(c.url).error, c.expected);
  }
}

TEST(PrepareRequestUrl, LimitsTheObjectAfterNormalising) {
  const std::string object2047 = "/" + std::string(2040, 'a') + "?q=xyz";
  ASSERT_EQ(object2047.size(), 2047u);
  struct Case {
    std::string url;
    UrlError expected;
  } cases[] = {
      {"http://h" + object2047, UrlError::kNone},
      {"http://h" + object2047 + "b", UrlError::kPartTooLong},
      {"http://h" + object2047 + "#" + std::string(5000, 'f'), UrlError::kNone},
      {"http://h" + object2047 + "     ", UrlError::kNone},
      {"http://h/x/.." + object2047, UrlError::kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url.size());
    EXPECT_EQ(PrepareRequestUrl(c.url).error, c.expected);
  }
}

TEST(RequestTarget, PutsASlashBeforeAnEmptyPath) {
  EXPECT_EQ(RequestTarget(PrepareRequestUrl("http://h").url), "/");
  EXPECT_EQ(RequestTarget(PrepareRequestUrl("http://h?q").url), "/?q");
  EXPECT_EQ(RequestTarget(PrepareRequestUrl("http://h/a b?q").url), "/a b?q");
}

}  // namespace
}  // namespace platform

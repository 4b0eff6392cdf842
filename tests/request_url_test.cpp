/*
 * Feeds URL texts to PrepareRequestUrl and checks the error it gives and, where there is none, the
 * parts it cut out. The rows fix an order of work: tab, LF and CR are dropped first, the fragment
 * and then the white space at the end go next, after that dot segments are resolved and other
 * control bytes encoded, and only the outcome is measured against the length limit of path and
 * query. RequestTarget is checked last, on parts that PrepareRequestUrl has just made.
 */
#include "platform/http/request_url.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

using namespace std::string_view_literals;

TEST(PrepareRequestUrl, TakesTheUrlApartWithoutEscapingAnything) {
  struct Case {
    // A view made from a plain literal ends at the first zero byte. The row with \x00 in its query
    // therefore carries the sv suffix, which keeps the full length; without it the URL would stop
    // after "%7F".
    std::string_view url;
    std::string_view scheme;
    std::string_view host;
    int port;
    // Path and query in one piece. It is empty when nothing follows the host and starts with "?"
    // when only a query does; no slash is added at this stage.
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
      // tab, LF and CR go wherever they stand, before the URL is taken apart
      {"ht\ttp://h/a\tb\n/c\rd?q=\t1\r\n", "http", "h", 80, "/ab/cd?q=1"},
      {"http://h/api?url=https://www.lanzoui.com/abc\r\nX-Injected: 1", "http", "h", 80,
       "/api?url=https://www.lanzoui.com/abcX-Injected: 1"},
      {"http://h/a/.\t./b", "http", "h", 80, "/b"},
      {"http://h:8\t0/x", "http", "h", 80, "/x"},
      // every other control byte is percent-encoded, in the path and in the query
      {"http://h/\x01/\x1F\x0B?q=\x7F\x00&r=\x1B"sv, "http", "h", 80, "/%01/%1F%0B?q=%7F%00&r=%1B"},
      {"http://h/a\x7F/../b", "http", "h", 80, "/b"},
      // a port is read by its value
      {"http://h:000020/", "http", "h", 20, "/"},
      {"http://h:0000000000000000000443/", "http", "h", 443, "/"},
      {"https://h:65535/", "https", "h", 65535, "/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.url));
    const PreparedUrl prepared = PrepareRequestUrl(c.url);
    // The parts mean something only without an error, so a failure here leaves the whole test and
    // the rows after it do not run.
    ASSERT_EQ(prepared.error, UrlError::kNone);
    EXPECT_EQ(prepared.url.scheme, c.scheme);
    EXPECT_EQ(prepared.url.host, c.host);
    EXPECT_EQ(prepared.url.port, c.port);
    EXPECT_EQ(prepared.url.object, c.object);
    EXPECT_FALSE(prepared.url.hasCredentials);
  }
}

// The last "@" ends the credentials and the first ":" inside them ends the user name: "a@b@h"
// gives user "a@b" and host "h", "u:p:q@h" gives password "p:q". Either half may be empty and
// hasCredentials is still true.
TEST(PrepareRequestUrl, KeepsCredentialsAsWritten) {
  struct Case {
    // In the last row the literal is split after \x01 because the "e" that follows is a hex digit
    // and would otherwise be read as part of the escape.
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
      {"http://u\ts\x01" "er:pa\r\nss\x7F@h/", "us%01er", "pass%7F", "h"},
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

// Control bytes that are encoded in a path or in credentials are refused in a host or port. A port
// must be plain digits with a value from 1 to 65535; 18446744073709551696 is 2^64 + 80, so a
// reader that let 64 bits wrap round would take it for port 80.
TEST(PrepareRequestUrl, RefusesWhatCannotBeRequested) {
  // One past the longest host accepted; the table also holds a host of 255 that must pass.
  const std::string longHost(256, 'h');
  // One past the limit of 127, which holds for the user name and the password separately: the row
  // with 127 of both passes.
  const std::string longName(128, 'u');
  struct Case {
    // An owning string, because some rows are joined at run time and a view would outlive the
    // temporary it points into.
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
      {"http://h:+80/", UrlError::kMalformed},
      {"http://h:0000000/", UrlError::kMalformed},
      {"http://h:000065536/", UrlError::kMalformed},
      {"http://h:18446744073709551696/", UrlError::kMalformed},
      {"http://h\x01x/", UrlError::kMalformed},
      {"http://h\x7F/", UrlError::kMalformed},
      {"http://h:8\x01/", UrlError::kMalformed},
      {"http://[::1/", UrlError::kMalformed},
      {"http://[::1]x/", UrlError::kMalformed},
      {"http://" + std::string(255, 'h') + "/", UrlError::kNone},
      {"http://" + longHost + "/", UrlError::kPartTooLong},
      {"http://" + std::string(127, 'u') + ":" + std::string(127, 'p') + "@h/", UrlError::kNone},
      {"http://" + longName + "@h/", UrlError::kPartTooLong},
      {"http://u:" + longName + "@h/", UrlError::kPartTooLong},
  };
  for (const Case& c : cases) {
    // Cut to 40 characters so that the rows with very long hosts or names stay readable in a
    // failure message.
    SCOPED_TRACE(c.url.substr(0, 40));
    EXPECT_EQ(PrepareRequestUrl(c.url).error, c.expected);
  }
}

// The limit is 2047 bytes, counted on what would be sent. "/x/.." in front adds five bytes to the
// text but none to the outcome, so that row passes.
TEST(PrepareRequestUrl, LimitsTheObjectAfterNormalising) {
  // One slash, 2040 letters and the six bytes of "?q=xyz" make 2047, the longest object accepted.
  const std::string object2047 = "/" + std::string(2040, 'a') + "?q=xyz";
  ASSERT_EQ(object2047.size(), 2047u);
  struct Case {
    std::string url;
    // The last two rows show the cost of encoding: 2045 bytes plus "%01" make 2048 and fail, 2044
    // plus "%01" make 2047 and pass.
    UrlError expected;
  } cases[] = {
      {"http://h" + object2047, UrlError::kNone},
      {"http://h" + object2047 + "b", UrlError::kPartTooLong},
      {"http://h" + object2047 + "#" + std::string(5000, 'f'), UrlError::kNone},
      {"http://h" + object2047 + "     ", UrlError::kNone},
      {"http://h/x/.." + object2047, UrlError::kNone},
      // what is sent counts: removed bytes do not, an encoded byte counts three times
      {"http://h\t\t" + object2047 + "\r\n", UrlError::kNone},
      {"http://h" + object2047.substr(0, 2045) + "\x01", UrlError::kPartTooLong},
      {"http://h" + object2047.substr(0, 2044) + "\x01", UrlError::kNone},
  };
  for (const Case& c : cases) {
    // The length tells the rows apart better than URLs of thousands of bytes that mostly begin
    // alike.
    SCOPED_TRACE(c.url.size());
    EXPECT_EQ(PrepareRequestUrl(c.url).error, c.expected);
  }
}

// A request line needs a path, so the slash left out of the object is added here and only here: ""
// becomes "/" and "?q" becomes "/?q". An object that already has a path goes through unchanged,
// blanks included.
TEST(RequestTarget, PutsASlashBeforeAnEmptyPath) {
  EXPECT_EQ(RequestTarget(PrepareRequestUrl("http://h").url), "/");
  EXPECT_EQ(RequestTarget(PrepareRequestUrl("http://h?q").url), "/?q");
  EXPECT_EQ(RequestTarget(PrepareRequestUrl("http://h/a b?q").url), "/a b?q");
}

}  // namespace
}  // namespace platform

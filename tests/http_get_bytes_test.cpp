#include "platform/http/http_get_bytes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "forward_proxy.h"
#include "local_http_server.h"
#include "platform/http/http_fetch.h"
#include "tls_identity.h"

namespace platform {
namespace {

using test_support::Answer;
using test_support::HttpResponse;
using test_support::LocalHttpServer;
using test_support::ServerConnection;
using test_support::TlsIdentity;

std::string ExpectedHead(std::string_view target, const LocalHttpServer& server) {
  return "GET " + std::string(target) + " HTTP/1.0\r\nHost: 127.0.0.1:" + std::to_string(server.Port()) +
         "\r\nUser-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)\r\nAccept: */*\r\n\r\n";
}

std::string FirstLine(std::string_view head) { return std::string(head.substr(0, head.find("\r\n"))); }

std::string PseudoRandomBytes(std::size_t size) {
  std::mt19937 generator(20240613);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(generator());
  return bytes;
}

// Fetches through a client of its own, with an environment that names no proxy.
class HttpFetchTest : public ::testing::Test {
 protected:
  HttpFetchTest() {
    settings_.readEnvironment = [this](const char* name) -> const char* {
      const auto found = environment_.find(name);
      return found != environment_.end() ? found->second.c_str() : nullptr;
    };
  }

  HttpOutcome Fetch(std::string_view url) {
    HttpOutcome outcome = FetchUrl(url, settings_, client_);
    if (outcome.failure == HttpFailure::kTransferFailed) {
      std::printf("libcurl: %s (%d)\n", outcome.curlMessage.c_str(), static_cast<int>(outcome.curlCode));
    }
    return outcome;
  }

  std::map<std::string, std::string> environment_;
  HttpSettings settings_;
  int opens_ = 0;
  bool failNextOpen_ = false;
  SharedHttpClient client_{[this]() -> std::optional<HttpClient> {
    ++opens_;
    if (std::exchange(failNextOpen_, false)) return std::nullopt;
    return HttpClient::Open();
  }};
};

TEST_F(HttpFetchTest, SendsTheRequestLineAndHeadersByteForByte) {
  LocalHttpServer server(Answer(HttpResponse(200, "ok")));
  const std::string object2047 = "/" + std::string(2040, 'o') + "?q=xyz";
  struct Case {
    std::string path;
    std::string target;
  } cases[] = {
      {"/api/lanz?url=https://www.lanzoui.com/i4wk2oh", "/api/lanz?url=https://www.lanzoui.com/i4wk2oh"},
      {"/a b/\xD6\xD0?q=%41 %zz\xCE\xC4&u=\xC0\x80", "/a b/\xD6\xD0?q=%41 %zz\xCE\xC4&u=\xC0\x80"},
      {"/p?q=1#fragment", "/p?q=1"},
      {"/p?q=1   ", "/p?q=1"},
      {"/a/b/../c/./d", "/a/c/d"},
      {"", "/"},
      {object2047, object2047},
      // control bytes never reach the wire raw: tab, LF and CR go, the others are encoded
      {"/api?url=https://www.lanzoui.com/abc\r\nX-Injected: 1", "/api?url=https://www.lanzoui.com/abcX-Injected: 1"},
      {"/a\tb/\x01\x1F?q=\x7F&r=\x1B", "/ab/%01%1F?q=%7F&r=%1B"},
  };
  std::size_t served = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.substr(0, 60));
    const HttpOutcome outcome = Fetch(server.Url(c.path));
    EXPECT_EQ(outcome.body.View(), "ok");
    const std::vector<std::string> requests = server.Requests();
    ASSERT_EQ(requests.size(), ++served);
    EXPECT_EQ(requests.back(), ExpectedHead(c.target, server));
  }
}

TEST_F(HttpFetchTest, SendsTheUrlsCredentialsAsWritten) {
  LocalHttpServer server(Answer(HttpResponse(200, "ok")));
  const std::string url = "http://user:pa%20ss@127.0.0.1:" + std::to_string(server.Port()) + "/";
  EXPECT_EQ(Fetch(url).body.View(), "ok");
  EXPECT_EQ(Fetch(server.Url("/")).body.View(), "ok");
  const std::vector<std::string> requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_NE(requests[0].find("\r\nAuthorization: Basic dXNlcjpwYSUyMHNz\r\n"), std::string::npos) << requests[0];
  EXPECT_EQ(requests[1].find("Authorization"), std::string::npos) << requests[1];
}

TEST_F(HttpFetchTest, UnusableUrlsGiveNoneWithoutTrafficAndLeaveTheClientClosed) {
  LocalHttpServer server(Answer(HttpResponse(200, "ok")));
  const std::string hostAndPort = "127.0.0.1:" + std::to_string(server.Port());
  struct Case {
    std::string url;
    UrlError error;
  } cases[] = {
      {"", UrlError::kEmpty},
      {server.Url("/" + std::string(2040, 'o') + "?q=xyzw"), UrlError::kPartTooLong},
      {hostAndPort + "/x", UrlError::kNoScheme},
      {"ftp://" + hostAndPort + "/x", UrlError::kUnsupportedScheme},
      {"file:///etc/hosts", UrlError::kUnsupportedScheme},
      {"mailto:someone@" + hostAndPort, UrlError::kUnsupportedScheme},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url.substr(0, 60));
    const HttpOutcome outcome = Fetch(c.url);
    EXPECT_TRUE(outcome.body.IsNone());
    EXPECT_EQ(outcome.failure, HttpFailure::kUnusableUrl);
    EXPECT_EQ(outcome.urlError, c.error);
  }
  EXPECT_EQ(server.ConnectionCount(), 0);
  EXPECT_EQ(opens_, 0);
}

TEST_F(HttpFetchTest, OpensTheSharedClientOnceAndRetriesAFailedOpen) {
  LocalHttpServer server(Answer(HttpResponse(200, "ok")));
  failNextOpen_ = true;
  const HttpOutcome failed = Fetch(server.Url("/"));
  EXPECT_TRUE(failed.body.IsNone());
  EXPECT_EQ(failed.failure, HttpFailure::kClientNotOpened);
  EXPECT_EQ(server.ConnectionCount(), 0);

  EXPECT_EQ(Fetch(server.Url("/")).body.View(), "ok");
  EXPECT_EQ(Fetch(server.Url("/")).body.View(), "ok");
  EXPECT_EQ(opens_, 2);
}

TEST_F(HttpFetchTest, ReturnsTheBodyOfEveryAnswerWhateverTheStatus) {
  const std::string large = PseudoRandomBytes(5 * 102400 + 17);
  const std::string withZeros("a\0b\0\0c", 6);
  struct Case {
    const char* what;
    std::string response;
    std::string_view expected;
    bool none;
  } cases[] = {
      {"404 with a body", HttpResponse(404, "not here"), "not here", false},
      {"500 with a body", HttpResponse(500, "broken"), "broken", false},
      {"302 without a Location", HttpResponse(302, "moved somewhere"), "moved somewhere", false},
      {"200 with an empty body", HttpResponse(200, ""), "", true},
      {"a body many pieces long", HttpResponse(200, large), large, false},
      {"a body holding zero bytes", HttpResponse(200, withZeros), withZeros, false},
      {"a body ended by the close", "HTTP/1.0 200 OK\r\n\r\nuntil the end", "until the end", false},
      {"chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n7\r\n, world\r\n0\r\n\r\n",
       "hello, world", false},
      {"an absurd Content-Length", "HTTP/1.1 200 OK\r\nContent-Length: 9000000000\r\n\r\nshort", "short", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LocalHttpServer server(Answer(c.response));
    const HttpOutcome outcome = Fetch(server.Url("/"));
    EXPECT_EQ(outcome.body.IsNone(), c.none);
    EXPECT_TRUE(outcome.body.View() == c.expected) << outcome.body.Size() << " bytes";
  }
}

TEST_F(HttpFetchTest, ABreakInTheBodyKeepsExactlyTheBytesThatArrived) {
  struct Case {
    const char* what;
    std::string sent;
    std::string expected;
  } cases[] = {
      {"short of Content-Length", "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n" + std::string(600, 'x'),
       std::string(600, 'x')},
      {"inside a chunk", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n10\r\ndefgh", "abcdefgh"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LocalHttpServer server(Answer(c.sent));
    const HttpOutcome outcome = Fetch(server.Url("/"));
    EXPECT_EQ(outcome.body.View(), c.expected);
    EXPECT_EQ(outcome.failure, HttpFailure::kTransferFailed);
  }
}

// Sends its bytes, then one more byte every 100 ms, or nothing at all, until the client goes.
LocalHttpServer::Handler SendThenTrickle(std::string first, std::string_view trickled) {
  return [first = std::move(first), trickled](const std::string&, ServerConnection& connection) {
    if (!connection.Write(first)) return;
    if (trickled.empty()) return connection.HoldOpenUntilStop();
    for (std::size_t sent = 0; connection.Write(trickled.substr(sent % trickled.size(), 1)); ++sent) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  };
}

TEST_F(HttpFetchTest, AStalledOrTricklingServerIsCutOffWithTheBytesSoFar) {
  settings_.stallTime = std::chrono::seconds(1);
  settings_.totalTime = std::chrono::milliseconds(1500);
  const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n";
  struct Case {
    const char* what;
    std::string sentFirst;
    std::string_view trickled;  // faster than the stall limit allows, yet never done
    std::string_view expectedStart;
    bool bodyGrows;  // by the trickled "x"
  } cases[] = {
      {"no answer at all", "", "", "", false},
      {"half a body", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nhalf", "", "half", false},
      {"a trickling head", "HTTP/1.1 200 OK\r\n", "X-Slow: 1\r\n", "", false},
      {"a trickling body", head + "first", "x", "first", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LocalHttpServer server(SendThenTrickle(c.sentFirst, c.trickled));
    const HttpOutcome outcome = Fetch(server.Url("/"));
    EXPECT_EQ(outcome.curlCode, CURLE_OPERATION_TIMEDOUT);
    const std::string_view body = outcome.body.View();
    EXPECT_EQ(outcome.body.IsNone(), body.empty());
    ASSERT_TRUE(body.starts_with(c.expectedStart)) << body.size() << " bytes";
    const std::string_view grown = body.substr(c.expectedStart.size());
    EXPECT_EQ(!grown.empty(), c.bodyGrows);
    EXPECT_EQ(grown.find_first_not_of('x'), std::string_view::npos);
  }
}

TEST_F(HttpFetchTest, TheTotalTimeBoundsAllRedirectsTogether) {
  settings_.totalTime = std::chrono::seconds(1);
  LocalHttpServer server([](const std::string&, ServerConnection& connection) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    connection.Write(HttpResponse(302, "again", "Location: /loop\r\n"));
  });
  const HttpOutcome outcome = Fetch(server.Url("/loop"));
  EXPECT_TRUE(outcome.body.IsNone());
  EXPECT_EQ(outcome.failure, HttpFailure::kTransferFailed);
  EXPECT_EQ(outcome.curlCode, CURLE_OPERATION_TIMEDOUT);
  EXPECT_LT(server.Requests().size(), 21u);
}

TEST_F(HttpFetchTest, ARefusedConnectionGivesNone) {
  const test_support::RefusingPort port;
  const HttpOutcome outcome = Fetch("http://127.0.0.1:" + std::to_string(port.Port()) + "/");
  EXPECT_TRUE(outcome.body.IsNone());
  EXPECT_EQ(outcome.failure, HttpFailure::kTransferFailed);
  EXPECT_EQ(outcome.curlCode, CURLE_COULDNT_CONNECT);
}

// Answers /r<n> by a redirect of the listed status to the next step, the last with the final body.
LocalHttpServer::Handler RedirectChain(std::vector<int> statuses, std::uint16_t& port) {
  return [statuses, &port](const std::string& head, ServerConnection& connection) {
    const std::string target = test_support::RequestTargetOf(head);
    const std::size_t step = static_cast<std::size_t>(std::stoi(target.substr(target.rfind("/r") + 2)));
    if (step == statuses.size()) {
      connection.Write(HttpResponse(200, "final body"));
      return;
    }
    // Relative and absolute locations in turn.
    const std::string next = "r" + std::to_string(step + 1);
    const std::string location =
        step % 2 == 0 ? next : "http://127.0.0.1:" + std::to_string(port) + "/dir one/" + next;
    connection.Write(HttpResponse(statuses[step], "redirect body", "Location: " + location + "\r\n"));
  };
}

TEST_F(HttpFetchTest, FollowsARedirectChainToTheFinalBody) {
  std::uint16_t port = 0;
  LocalHttpServer server(RedirectChain({302, 301, 303, 307, 308}, port));
  port = server.Port();
  const HttpOutcome outcome = Fetch(server.Url("/dir one/r0"));
  EXPECT_EQ(outcome.body.View(), "final body");
  EXPECT_EQ(outcome.failure, HttpFailure::kNone);
  std::vector<std::string> targets;
  for (const std::string& head : server.Requests()) targets.push_back(test_support::RequestTargetOf(head));
  // Only the first target is the caller's; libcurl encodes the later ones as it does when it follows.
  const std::vector<std::string> expected = {"/dir one/r0", "/dir%20one/r1", "/dir%20one/r2",
                                             "/dir%20one/r3", "/dir%20one/r4", "/dir%20one/r5"};
  EXPECT_EQ(targets, expected);
  for (const std::string& head : server.Requests()) EXPECT_TRUE(head.starts_with("GET ")) << head;
}

TEST_F(HttpFetchTest, GivesUpOnARedirectLoopAfterTwentyRedirects) {
  LocalHttpServer server(Answer(HttpResponse(302, "again", "Location: /loop\r\n")));
  const HttpOutcome outcome = Fetch(server.Url("/loop"));
  EXPECT_TRUE(outcome.body.IsNone());
  EXPECT_EQ(outcome.failure, HttpFailure::kTooManyRedirects);
  EXPECT_EQ(server.Requests().size(), 21u);
}

TEST_F(HttpFetchTest, DoesNotFollowARedirectToAnotherScheme) {
  for (const char* location : {"ftp://127.0.0.1:21/file", "file:///etc/hosts"}) {
    SCOPED_TRACE(location);
    LocalHttpServer server(Answer(HttpResponse(302, "elsewhere", "Location: " + std::string(location) + "\r\n")));
    const HttpOutcome outcome = Fetch(server.Url("/"));
    EXPECT_TRUE(outcome.body.IsNone());
    EXPECT_EQ(outcome.failure, HttpFailure::kRedirectNotFollowed);
    EXPECT_EQ(server.Requests().size(), 1u);
  }
}

TEST_F(HttpFetchTest, CleansControlBytesOutOfALocationBeforeFollowingIt) {
  struct Case {
    std::string location;
    std::string_view target;
  } cases[] = {
      {"/next\x01?q=\x7F", "/next%01?q=%7F"},
      {"/ne\txt?q=\x1B", "/next?q=%1B"},
      // libcurl ends a header value at a CR, so what follows never takes part
      {"/next\rX-Injected: 1", "/next"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.location);
    LocalHttpServer server([&c](const std::string& head, ServerConnection& connection) {
      const bool first = test_support::RequestTargetOf(head) == "/";
      connection.Write(first ? HttpResponse(302, "", "Location: " + c.location + "\r\n") : HttpResponse(200, "moved"));
    });
    EXPECT_EQ(Fetch(server.Url("/")).body.View(), "moved");
    const std::vector<std::string> requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(FirstLine(requests[1]), "GET " + std::string(c.target) + " HTTP/1.0");
  }
}

class HttpsFetchTest : public HttpFetchTest {
 protected:
  TlsIdentity identity_;
  LocalHttpServer server_{Answer(HttpResponse(200, "secret")), &identity_};
};

TEST_F(HttpsFetchTest, RefusesAServerWhoseCertificateIsNotTrusted) {
  const HttpOutcome outcome = Fetch(server_.Url("/x"));
  EXPECT_TRUE(outcome.body.IsNone());
  EXPECT_EQ(outcome.curlCode, CURLE_PEER_FAILED_VERIFICATION);
  EXPECT_TRUE(server_.Requests().empty());
}

TEST_F(HttpsFetchTest, GoesOverTlsToTheNamedPortOnceTheCertificateIsTrusted) {
  settings_.trustedCertificatesPem = identity_.CertificatePem();
  EXPECT_EQ(Fetch(server_.Url("/x?q=1")).body.View(), "secret");
  ASSERT_EQ(server_.Requests().size(), 1u);
  EXPECT_EQ(server_.Requests()[0], ExpectedHead("/x?q=1", server_));
}

TEST_F(HttpsFetchTest, ChoosesTlsByTheSchemeAlone) {
  settings_.trustedCertificatesPem = identity_.CertificatePem();
  LocalHttpServer plain(Answer(HttpResponse(200, "plain")));
  // The plain server waits for a request head that a TLS hello never completes.
  settings_.connectTimeout = std::chrono::seconds(1);
  EXPECT_TRUE(Fetch("http://127.0.0.1:" + std::to_string(server_.Port()) + "/").body.IsNone());
  EXPECT_TRUE(Fetch("https://127.0.0.1:" + std::to_string(plain.Port()) + "/").body.IsNone());
  EXPECT_EQ(Fetch(plain.Url("/")).body.View(), "plain");
  EXPECT_TRUE(server_.Requests().empty());
}

TEST_F(HttpsFetchTest, RefusesACertificateForAnotherHostName) {
  const TlsIdentity otherHost("DNS:other.example");
  LocalHttpServer server(Answer(HttpResponse(200, "secret")), &otherHost);
  settings_.trustedCertificatesPem = otherHost.CertificatePem();
  const HttpOutcome outcome = Fetch(server.Url("/"));
  EXPECT_TRUE(outcome.body.IsNone());
  EXPECT_EQ(outcome.curlCode, CURLE_PEER_FAILED_VERIFICATION);
}

TEST_F(HttpsFetchTest, FollowsARedirectFromHttpToHttps) {
  settings_.trustedCertificatesPem = identity_.CertificatePem();
  LocalHttpServer plain(Answer(HttpResponse(301, "", "Location: " + server_.Url("/moved") + "\r\n")));
  EXPECT_EQ(Fetch(plain.Url("/")).body.View(), "secret");
  ASSERT_EQ(server_.Requests().size(), 1u);
  EXPECT_TRUE(server_.Requests()[0].starts_with("GET /moved HTTP/1.0\r\n"));
}

class ProxiedFetchTest : public HttpsFetchTest {
 protected:
  LocalHttpServer proxy_{test_support::ForwardProxy()};
  LocalHttpServer origin_{Answer(HttpResponse(200, "via proxy"))};
  std::string proxyUrl_ = "http://127.0.0.1:" + std::to_string(proxy_.Port());
};

TEST_F(ProxiedFetchTest, SendsAnHttpRequestThroughTheProxyWithTheWholeUrl) {
  environment_["http_proxy"] = proxyUrl_;
  EXPECT_EQ(Fetch(origin_.Url("/a b?q=\xD6\xD0#cut")).body.View(), "via proxy");
  ASSERT_EQ(proxy_.Requests().size(), 1u);
  EXPECT_EQ(FirstLine(proxy_.Requests()[0]), "GET " + origin_.Url("/a b?q=\xD6\xD0") + " HTTP/1.0");
  ASSERT_EQ(origin_.Requests().size(), 1u);
  EXPECT_EQ(FirstLine(origin_.Requests()[0]), "GET /a b?q=\xD6\xD0 HTTP/1.0");
}

TEST_F(ProxiedFetchTest, TunnelsAnHttpsRequestThroughTheProxy) {
  environment_["https_proxy"] = proxyUrl_;
  settings_.trustedCertificatesPem = identity_.CertificatePem();
  EXPECT_EQ(Fetch(server_.Url("/x")).body.View(), "secret");
  ASSERT_EQ(proxy_.Requests().size(), 1u);
  EXPECT_EQ(FirstLine(proxy_.Requests()[0]),
            "CONNECT 127.0.0.1:" + std::to_string(server_.Port()) + " HTTP/1.1");
  ASSERT_EQ(server_.Requests().size(), 1u);
  EXPECT_EQ(server_.Requests()[0], ExpectedHead("/x", server_));
}

TEST_F(ProxiedFetchTest, GoesDirectForAHostThatNoProxyNames) {
  environment_["http_proxy"] = proxyUrl_;
  environment_["no_proxy"] = "localhost,127.0.0.1";
  EXPECT_EQ(Fetch(origin_.Url("/")).body.View(), "via proxy");
  EXPECT_EQ(proxy_.ConnectionCount(), 0);
  EXPECT_EQ(origin_.Requests().size(), 1u);
}

// The program's own entry: default settings, the real environment and the process's client.
TEST(HttpGetBytes, GivesNoneForAnEmptyUrlAndTheBodyOfAnAnswer) {
  for (const char* variable : {"http_proxy", "all_proxy", "ALL_PROXY"}) {
    if (std::getenv(variable) != nullptr) GTEST_SKIP() << variable << " would send the request elsewhere";
  }
  LocalHttpServer server(Answer(HttpResponse(200, "answer")));
  EXPECT_TRUE(HttpGetBytes("").IsNone());
  EXPECT_EQ(server.ConnectionCount(), 0);
  EXPECT_EQ(HttpGetBytes(server.Url("/api?url=x")).View(), "answer");
  EXPECT_EQ(HttpGetBytes(server.Url("/api?url=y")).View(), "answer");
  ASSERT_EQ(server.Requests().size(), 2u);
  EXPECT_EQ(server.Requests()[1], ExpectedHead("/api?url=y", server));
}

}  // namespace
}  // namespace platform

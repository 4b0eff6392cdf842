#pragma once

#include <openssl/types.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tls_identity.h"

namespace test_support {

// One accepted connection of a LocalHttpServer, plain or TLS.
class ServerConnection {
 public:
  ServerConnection(int socket, SSL* tls, const bool& stopping, std::mutex& mutex, std::condition_variable& stopped)
      : socket_(socket), tls_(tls), stopping_(stopping), mutex_(mutex), stopped_(stopped) {}

  // False once the peer has gone.
  bool Write(std::string_view bytes);
  // What arrives next; empty at the end of the stream.
  std::string ReadSome();
  // Keeps the connection open without a word until the server stops.
  void HoldOpenUntilStop();
  // Bytes that came after the request head.
  std::string unreadBytes;
  [[nodiscard]] int Socket() const { return socket_; }

 private:
  int socket_;
  SSL* tls_;
  const bool& stopping_;
  std::mutex& mutex_;
  std::condition_variable& stopped_;
};

// An HTTP or HTTPS server on 127.0.0.1 at an ephemeral port, serving each connection on a
// thread of its own: it reads the request head, records it byte for byte and lets the
// handler answer. The connection closes when the handler returns.
class LocalHttpServer {
 public:
  using Handler = std::function<void(const std::string& requestHead, ServerConnection& connection)>;

  // With an identity the server speaks TLS.
  explicit LocalHttpServer(Handler handler, const TlsIdentity* identity = nullptr);
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  [[nodiscard]] std::uint16_t Port() const { return port_; }
  // "http://127.0.0.1:<port>" (or https) followed by the target.
  [[nodiscard]] std::string Url(std::string_view target) const;
  // Request heads in order of arrival, each up to and including its empty line.
  [[nodiscard]] std::vector<std::string> Requests() const;
  // Whether this many requests have come, once they have or the time is up.
  [[nodiscard]] bool WaitForRequests(std::size_t count, std::chrono::milliseconds timeout) const;
  // Connections accepted so far, whether or not a request came on them.
  [[nodiscard]] int ConnectionCount() const;

 private:
  void AcceptLoop();
  void Serve(int socket);

  Handler handler_;
  SSL_CTX* tlsContext_ = nullptr;
  int listener_ = -1;
  std::uint16_t port_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable stopped_;
  bool stopping_ = false;
  std::vector<std::string> requests_;
  std::vector<int> openSockets_;
  int connectionCount_ = 0;
  std::vector<std::thread> connectionThreads_;
  std::thread acceptThread_;
};

// A port on 127.0.0.1 that is bound but not listening, so connecting to it is refused.
class RefusingPort {
 public:
  RefusingPort();
  ~RefusingPort();
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;
  [[nodiscard]] std::uint16_t Port() const { return port_; }

 private:
  int socket_ = -1;
  std::uint16_t port_ = 0;
};

// "HTTP/1.1 <status> <reason>", Content-Length, the extra header lines (each ending in CR LF), the body.
[[nodiscard]] std::string HttpResponse(int status, std::string_view body, std::string_view extraHeaders = "");

// A handler that answers every request with the same bytes.
[[nodiscard]] LocalHttpServer::Handler Answer(std::string response);

// The target of a request head's request line.
[[nodiscard]] std::string RequestTargetOf(std::string_view requestHead);

}  // namespace test_support

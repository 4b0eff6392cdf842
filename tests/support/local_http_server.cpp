/*
 * Serves HTTP or HTTPS on the loopback address, with one thread accepting and a further thread for
 * each connection it takes on. Serve reads up to the empty line, records the head and calls the
 * handler, which answers through a ServerConnection. The mutex guards the recorded requests, open
 * sockets, connection count and stop flag. Stopping sets the flag, shuts the sockets down to wake
 * blocked threads, and joins the accept thread before the connection threads.
 */
#include "local_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <map>
#include <stdexcept>

#include "poll_until.h"

namespace test_support {
namespace {

int BoundLoopbackSocket(std::uint16_t& port) {
  const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket < 0) throw std::runtime_error("socket failed");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  // The port is left at 0, which lets the system pick a free one; getsockname then tells which.
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (bind(socket, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    close(socket);
    throw std::runtime_error("bind failed");
  }
  port = ntohs(address.sin_port);
  return socket;
}

}  // namespace

bool ServerConnection::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const long written = tls_ != nullptr ? SSL_write(tls_, bytes.data(), static_cast<int>(bytes.size()))
                                         : send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

std::string ServerConnection::ReadSome() {
  char buffer[65536];
  const long got =
      tls_ != nullptr ? SSL_read(tls_, buffer, sizeof buffer) : recv(socket_, buffer, sizeof buffer, 0);
  // An error and the end of the stream both come back empty, so a caller's read loop stops on
  // either.
  return got > 0 ? std::string(buffer, static_cast<std::size_t>(got)) : std::string();
}

void ServerConnection::HoldOpenUntilStop() {
  std::unique_lock lock(mutex_);
  // The condition is checked before sleeping, so a stop that came earlier returns at once, and a
  // spurious wake-up goes back to waiting.
  stopped_.wait(lock, [this] { return stopping_; });
}

LocalHttpServer::LocalHttpServer(Handler handler, const TlsIdentity* identity) : handler_(std::move(handler)) {
  // A client that hangs up must not end the test process while a thread writes.
  std::signal(SIGPIPE, SIG_IGN);
  if (identity != nullptr) {
    tlsContext_ = SSL_CTX_new(TLS_server_method());
    if (tlsContext_ == nullptr || SSL_CTX_use_certificate(tlsContext_, identity->Certificate()) != 1 ||
        SSL_CTX_use_PrivateKey(tlsContext_, identity->Key()) != 1) {
      // The destructor does not run when a constructor throws, so each failure path releases what
      // it holds; SSL_CTX_free does nothing on null.
      SSL_CTX_free(tlsContext_);
      throw std::runtime_error("TLS context failed");
    }
  }
  listener_ = BoundLoopbackSocket(port_);
  if (listen(listener_, 64) != 0) {
    close(listener_);
    SSL_CTX_free(tlsContext_);
    throw std::runtime_error("listen failed");
  }
  // Started last, because the thread uses the listener and the TLS context from its first moment.
  acceptThread_ = std::thread(&LocalHttpServer::AcceptLoop, this);
}

LocalHttpServer::~LocalHttpServer() {
  {
    // The lock must be released before the joins below: Serve takes it on its way out, and holding
    // it here would deadlock.
    std::lock_guard lock(mutex_);
    stopping_ = true;
    // shutdown wakes a thread blocked on the socket but leaves the descriptor valid; closing it
    // stays with Serve.
    for (int socket : openSockets_) shutdown(socket, SHUT_RDWR);
  }
  stopped_.notify_all();
  // Wakes the accept thread, whose accept4 then fails and ends its loop.
  shutdown(listener_, SHUT_RDWR);
  acceptThread_.join();
  // Only AcceptLoop adds to this list, so with that thread joined it can be walked without the
  // lock.
  for (std::thread& thread : connectionThreads_) thread.join();
  close(listener_);
  SSL_CTX_free(tlsContext_);
}

std::string LocalHttpServer::Url(std::string_view target) const {
  return std::string(tlsContext_ != nullptr ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) +
         std::string(target);
}

std::vector<std::string> LocalHttpServer::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

bool LocalHttpServer::WaitForRequests(std::size_t count, std::chrono::milliseconds timeout) const {
  return PollUntil([&] { return Requests().size() >= count; }, timeout);
}

int LocalHttpServer::ConnectionCount() const {
  std::lock_guard lock(mutex_);
  return connectionCount_;
}

void LocalHttpServer::AcceptLoop() {
  for (;;) {
    const int socket = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (socket < 0) return;
    std::lock_guard lock(mutex_);
    // A connection accepted after the destructor went through openSockets_ would never be shut
    // down, so it is closed here and gets no thread.
    if (stopping_) {
      close(socket);
      return;
    }
    ++connectionCount_;
    openSockets_.push_back(socket);
    connectionThreads_.emplace_back(&LocalHttpServer::Serve, this, socket);
  }
}

void LocalHttpServer::Serve(int socket) {
  SSL* tls = nullptr;
  bool ready = true;
  if (tlsContext_ != nullptr) {
    tls = SSL_new(tlsContext_);
    // The handshake runs on the connection's own thread, so a slow client does not hold up
    // accepting. If it fails, nothing is recorded, though the connection has been counted.
    ready = tls != nullptr && SSL_set_fd(tls, socket) == 1 && SSL_accept(tls) == 1;
  }
  ServerConnection connection(socket, tls, stopping_, mutex_, stopped_);
  std::string received;
  std::size_t headEnd = std::string::npos;
  // The whole buffer is searched each time, since the empty line may arrive split over two reads.
  while (ready && (headEnd = received.find("\r\n\r\n")) == std::string::npos) {
    const std::string more = connection.ReadSome();
    if (more.empty()) break;
    received += more;
  }
  if (headEnd != std::string::npos) {
    // For "GET / HTTP/1.1\r\n\r\nab" headEnd is 14: the head is the first 18 bytes and "ab" goes
    // to unreadBytes.
    const std::string head = received.substr(0, headEnd + 4);
    connection.unreadBytes = received.substr(headEnd + 4);
    {
      std::lock_guard lock(mutex_);
      requests_.push_back(head);
    }
    handler_(head, connection);
    if (tls != nullptr) SSL_shutdown(tls);
  }
  SSL_free(tls);
  // Removal and close share one lock, so the destructor cannot shut down a descriptor number that
  // has been closed and given out again.
  std::lock_guard lock(mutex_);
  std::erase(openSockets_, socket);
  close(socket);
}

// The socket stays bound for the object's life, which keeps the port from being handed to another
// program.
RefusingPort::RefusingPort() { socket_ = BoundLoopbackSocket(port_); }

RefusingPort::~RefusingPort() { close(socket_); }

std::string HttpResponse(int status, std::string_view body, std::string_view extraHeaders) {
  static const std::map<int, std::string> kReasons = {
      {200, "OK"},  {301, "Moved Permanently"}, {302, "Found"},     {303, "See Other"},
      {307, "Temporary Redirect"}, {308, "Permanent Redirect"}, {404, "Not Found"}, {500, "Internal Server Error"}};
  const auto reason = kReasons.find(status);
  // A status outside the table gets the reason "Status", so 502 starts with "HTTP/1.1 502 Status".
  std::string response = "HTTP/1.1 " + std::to_string(status) + " " +
                         (reason != kReasons.end() ? reason->second : std::string("Status")) + "\r\n";
  response += "Content-Length: " + std::to_string(body.size()) + "\r\n";
  response += extraHeaders;
  response += "\r\n";
  response += body;
  return response;
}

LocalHttpServer::Handler Answer(std::string response) {
  return [response = std::move(response)](const std::string&, ServerConnection& connection) {
    connection.Write(response);
  };
}

std::string RequestTargetOf(std::string_view requestHead) {
  const std::size_t start = requestHead.find(' ');
  if (start == std::string_view::npos) return {};
  // A raw target may hold spaces, so the version is sought from the end of the request line.
  const std::string_view line = requestHead.substr(0, requestHead.find("\r\n"));
  // For "GET /a b HTTP/1.1" start is 3 and end is 8, which gives "/a b". In "GET HTTP/1.1" both
  // are 3, so there is no target and the result is empty.
  const std::size_t end = line.rfind(" HTTP/");
  if (end == std::string_view::npos || end <= start) return {};
  return std::string(line.substr(start + 1, end - start - 1));
}

}  // namespace test_support

/*
 * Forwards one client request to a server on the loopback address and then copies bytes between
 * the two sockets. A CONNECT is answered with 200 and becomes a tunnel, while a request with an
 * absolute http URL is rewritten to carry the path alone. After either start, bytes already read
 * from the client go to the origin before the relay begins.
 */
#include "forward_proxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <charconv>

namespace test_support {
namespace {

// Connects to 127.0.0.1 only, whatever the request names: a test never leaves the machine.
int ConnectToLoopback(std::string_view hostAndPort) {
  const std::size_t colon = hostAndPort.rfind(':');
  if (colon == std::string_view::npos || hostAndPort.substr(0, colon) != "127.0.0.1") return -1;
  unsigned port = 0;
  const std::string_view digits = hostAndPort.substr(colon + 1);
  std::from_chars(digits.data(), digits.data() + digits.size(), port);
  const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  if (socket < 0 || connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    if (socket >= 0) close(socket);
    return -1;
  }
  return socket;
}

bool SendAll(int socket, std::string_view bytes) {
  while (!bytes.empty()) {
    // send may take only part of the bytes, hence the loop; MSG_NOSIGNAL turns a closed peer into
    // an error return instead of SIGPIPE.
    const ssize_t sent = send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

// Copies bytes both ways until either side closes.
void Relay(int client, int origin) {
  pollfd ends[2] = {{client, POLLIN, 0}, {origin, POLLIN, 0}};
  char buffer[65536];
  for (;;) {
    if (poll(ends, 2, -1) <= 0) return;
    for (int i = 0; i < 2; ++i) {
      // Hang-ups and errors go on to recv as well, whose result of 0 or less ends the relay.
      if ((ends[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
      const ssize_t got = recv(ends[i].fd, buffer, sizeof buffer, 0);
      if (got <= 0 || !SendAll(ends[1 - i].fd, std::string_view(buffer, static_cast<std::size_t>(got)))) return;
    }
  }
}

}  // namespace

LocalHttpServer::Handler ForwardProxy() {
  return [](const std::string& head, ServerConnection& client) {
    const std::string target = RequestTargetOf(head);
    const bool tunnel = head.starts_with("CONNECT ");
    constexpr std::string_view kHttp = "http://";
    std::string_view hostAndPort = target;
    std::string_view path = "/";
    if (!tunnel) {
      if (!hostAndPort.starts_with(kHttp)) {
        client.Write(HttpResponse(400, "not a proxy request"));
        return;
      }
      hostAndPort.remove_prefix(kHttp.size());
      const std::size_t slash = hostAndPort.find('/');
      if (slash != std::string_view::npos) {
        path = hostAndPort.substr(slash);
        hostAndPort = hostAndPort.substr(0, slash);
      }
    }
    const int origin = ConnectToLoopback(hostAndPort);
    if (origin < 0) {
      client.Write(HttpResponse(502, "cannot reach the origin"));
      return;
    }
    bool ready = true;
    if (tunnel) {
      ready = client.Write("HTTP/1.1 200 Connection established\r\n\r\n");
    } else {
      // Searching backwards from the end of the first line keeps spaces in the target from being
      // taken for its end, and header lines out of the search.
      const std::size_t versionStart = head.rfind(" HTTP/", head.find("\r\n"));
      ready = SendAll(origin, head.substr(0, head.find(' ')) + " " + std::string(path) + head.substr(versionStart));
    }
    // unreadBytes were taken off the socket along with the head, so Relay would not see them
    // again.
    if (ready && SendAll(origin, client.unreadBytes)) Relay(client.Socket(), origin);
    close(origin);
  };
}

}  // namespace test_support

// Lets the installed libcurl choose, from this process's environment, between a proxy and a
// direct connection for one URL. A direct connection is bent to 127.0.0.1:<port>, and no
// socket to any other address is ever opened, so the choice shows at local servers alone.
// Usage: libcurl_proxy_choice_probe <url> <port>
#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

curl_socket_t OpenLoopbackOnly(void*, curlsocktype, curl_sockaddr* address) {
  sockaddr_in ipv4{};
  if (address->family != AF_INET || address->addrlen < sizeof ipv4) return CURL_SOCKET_BAD;
  std::memcpy(&ipv4, &address->addr, sizeof ipv4);
  if (ipv4.sin_addr.s_addr != htonl(INADDR_LOOPBACK)) return CURL_SOCKET_BAD;
  return socket(address->family, address->socktype, address->protocol);
}

std::size_t Discard(char*, std::size_t size, std::size_t count, void*) { return size * count; }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <url> <port>\n", argv[0]);
    return 2;
  }
  curl_global_init(CURL_GLOBAL_DEFAULT);
  CURL* handle = curl_easy_init();
  const std::string connectTo = std::string("::127.0.0.1:") + argv[2];
  curl_slist* connectToList = curl_slist_append(nullptr, connectTo.c_str());
  curl_easy_setopt(handle, CURLOPT_URL, argv[1]);
  curl_easy_setopt(handle, CURLOPT_CONNECT_TO, connectToList);
  curl_easy_setopt(handle, CURLOPT_OPENSOCKETFUNCTION, &OpenLoopbackOnly);
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &Discard);
  curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, 5000L);
  const CURLcode result = curl_easy_perform(handle);
  std::printf("%s\n", curl_easy_strerror(result));
  curl_easy_cleanup(handle);
  curl_slist_free_all(connectToList);
  curl_global_cleanup();
  return 0;
}

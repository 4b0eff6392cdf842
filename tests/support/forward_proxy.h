#pragma once

#include "local_http_server.h"

namespace test_support {

// A LocalHttpServer handler that acts as a forward proxy to servers on 127.0.0.1: a request
// with a whole http URL as its target goes on in origin form, a CONNECT opens a tunnel.
// The server it runs in records what the client sent to the proxy.
[[nodiscard]] LocalHttpServer::Handler ForwardProxy();

}  // namespace test_support

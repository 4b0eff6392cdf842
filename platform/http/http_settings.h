#pragma once

#include <chrono>
#include <cstdlib>
#include <string>

#include "platform/http/proxy_environment.h"

namespace platform {

// What the HTTP layer is left to choose. The defaults keep a bad server from holding the
// window for ever; tests shorten them and hand in the certificate of their own server.
struct HttpSettings {
  std::chrono::milliseconds connectTimeout = std::chrono::seconds(60);
  std::chrono::seconds stallTime = std::chrono::seconds(60);  // a transfer that moves nothing this long fails
  std::chrono::milliseconds totalTime = std::chrono::seconds(120);  // the whole call, all redirects together
  int maxRedirects = 20;
  std::string trustedCertificatesPem;  // empty: the system's trusted certificates
  EnvironmentReader readEnvironment = [](const char* name) -> const char* { return std::getenv(name); };
};

}  // namespace platform

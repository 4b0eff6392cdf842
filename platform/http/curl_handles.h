#pragma once

#include <curl/curl.h>

#include <memory>
#include <string>

namespace platform {

// One owner per libcurl handle kind: the destructor frees, copies are impossible, moves allowed.
template <auto Free>
struct FreedWith {
  template <class Handle>
  void operator()(Handle* handle) const noexcept {
    Free(handle);
  }
};
using CurlEasy = std::unique_ptr<CURL, FreedWith<curl_easy_cleanup>>;
using CurlShare = std::unique_ptr<CURLSH, FreedWith<curl_share_cleanup>>;
using CurlHeaderList = std::unique_ptr<curl_slist, FreedWith<curl_slist_free_all>>;
using CurlUrl = std::unique_ptr<CURLU, FreedWith<curl_url_cleanup>>;
using CurlString = std::unique_ptr<char, FreedWith<curl_free>>;

// The text of one part of a parsed URL; empty when the URL has no such part.
[[nodiscard]] inline std::string CurlUrlPart(CURLU* url, CURLUPart part) {
  char* text = nullptr;
  if (curl_url_get(url, part, &text, 0) != CURLUE_OK) return {};
  const CurlString owned(text);
  return owned.get();
}

// libcurl's global state, started once per owner and cleaned up when the owner goes.
class CurlGlobal {
 public:
  // Null when libcurl cannot start.
  [[nodiscard]] static std::unique_ptr<CurlGlobal> Start() {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return nullptr;
    return std::unique_ptr<CurlGlobal>(new CurlGlobal);
  }
  CurlGlobal(const CurlGlobal&) = delete;
  CurlGlobal& operator=(const CurlGlobal&) = delete;
  ~CurlGlobal() { curl_global_cleanup(); }

 private:
  CurlGlobal() = default;
};

}  // namespace platform

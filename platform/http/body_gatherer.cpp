#include "platform/http/body_gatherer.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "platform/http/http_hop.h"

namespace platform {
namespace {

// Storage is sized up front from Content-Length, but a header alone commits no more than this;
// the rest of the declared length is reserved once a quarter of it has arrived.
constexpr std::int64_t kMaxReservedFromHeader = std::int64_t{64} << 20;
constexpr std::int64_t kShareThatEarnsTheRest = 4;

}  // namespace

bool BodyGatherer::TakeBodyOfThisAnswer() noexcept {
  if (RedirectLocation(handle_) != nullptr) return false;
  curl_off_t length = -1;
  if (curl_easy_getinfo(handle_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length > 0) {
    declaredLength_ = length;
    body_.Reserve(std::min<std::int64_t>(length, kMaxReservedFromHeader));
  }
  return true;
}

std::size_t BodyGatherer::Write(char* data, std::size_t size, std::size_t count, void* gatherer) noexcept {
  auto& self = *static_cast<BodyGatherer*>(gatherer);
  const std::size_t bytes = size * count;
  if (!self.decided_) {
    // A redirect's body is not wanted: ending its transfer moves the call on sooner.
    if (!self.TakeBodyOfThisAnswer()) return 0;
    self.decided_ = true;
  }
  const std::int64_t needed = self.body_.Size() + static_cast<std::int64_t>(bytes);
  if (needed <= self.declaredLength_ && needed * kShareThatEarnsTheRest >= self.declaredLength_) {
    self.body_.Reserve(self.declaredLength_);
  }
  return self.body_.Append(std::string_view(data, bytes)) ? bytes : 0;
}

}  // namespace platform

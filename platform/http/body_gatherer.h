#pragma once

#include <curl/curl.h>

#include <cstddef>
#include <cstdint>

#include "platform/text/byte_set.h"

namespace platform {

// libcurl's write callback target: gathers the body of the final answer in order and
// drops that of a redirect the call follows.
class BodyGatherer {
 public:
  BodyGatherer(CURL* handle, ByteSetBuilder& body) noexcept : handle_(handle), body_(body) {}

  // The write callback: never throws; returns less than it was given to end the transfer.
  static std::size_t Write(char* data, std::size_t size, std::size_t count, void* gatherer) noexcept;

 private:
  bool TakeBodyOfThisAnswer() noexcept;

  CURL* handle_;
  ByteSetBuilder& body_;
  bool decided_ = false;
  std::int64_t declaredLength_ = 0;  // Content-Length, 0 when missing
};

}  // namespace platform

// Compiled with -fexec-charset=CP936: the literals below become GBK bytes.
#include "platform/text/constant_area.h"

#include <cstdint>
#include <functional>

namespace platform {
namespace {

struct Area {
  std::int32_t emptyByteSet[2];
#define SLR_DECLARE_BYTES(name, literal) char name[sizeof(literal)];
  SLR_CONSTANT_TEXTS(SLR_DECLARE_BYTES)
#undef SLR_DECLARE_BYTES
};

#define SLR_DEFINE_BYTES(name, literal) literal,
constexpr Area kArea = {{1, 0}, SLR_CONSTANT_TEXTS(SLR_DEFINE_BYTES)};
#undef SLR_DEFINE_BYTES

#define SLR_DEFINE_VIEW(name, literal) std::string_view(kArea.name, sizeof(kArea.name) - 1),
constexpr ConstantTexts kViews = {SLR_CONSTANT_TEXTS(SLR_DEFINE_VIEW)};
#undef SLR_DEFINE_VIEW

}  // namespace

const ConstantTexts& Constants() noexcept { return kViews; }

const void* EmptyByteSetBlock() noexcept { return kArea.emptyByteSet; }

bool IsInConstantArea(const void* address) noexcept {
  const auto* first = reinterpret_cast<const unsigned char*>(&kArea);
  const auto* p = static_cast<const unsigned char*>(address);
  // std::less gives a total order even for pointers into different objects.
  return !std::less<>()(p, first) && std::less<>()(p, first + sizeof kArea);
}

}  // namespace platform

#include "platform/gbk/gbk_codec.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {
namespace {

constexpr const char* kGbk = "CP936";
constexpr const char* kUtf32 = "UTF-32LE";

// One iconv conversion descriptor, closed when it goes.
class IconvHandle {
 public:
  IconvHandle(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
  IconvHandle(const IconvHandle&) = delete;
  IconvHandle& operator=(const IconvHandle&) = delete;
  ~IconvHandle() {
    if (IsOpen()) iconv_close(handle_);
  }
  [[nodiscard]] bool IsOpen() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

  // Converts as much as it can; returns false, leaving `in` at the offending input, on a sequence it cannot take.
  bool Convert(const char*& in, std::size_t& inLeft, std::string& out) {
    char buffer[4096];
    while (inLeft > 0) {
      char* outAt = buffer;
      std::size_t outLeft = sizeof buffer;
      const std::size_t done = iconv(handle_, const_cast<char**>(&in), &inLeft, &outAt, &outLeft);
      out.append(buffer, static_cast<std::size_t>(outAt - buffer));
      if (done == static_cast<std::size_t>(-1) && errno != E2BIG) return false;
    }
    return true;
  }

 private:
  iconv_t handle_;
};

}  // namespace

QString GbkToUnicode(std::string_view gbk) {
  // LF stands for CR LF on the Qt side.
  std::string bytes;
  bytes.reserve(gbk.size());
  for (std::size_t i = 0; i < gbk.size(); ++i) {
    if (gbk[i] == '\r' && i + 1 < gbk.size() && gbk[i + 1] == '\n') continue;
    bytes.push_back(gbk[i]);
  }
  IconvHandle toUtf32(kUtf32, kGbk);
  if (!toUtf32.IsOpen()) return QString(static_cast<qsizetype>(bytes.size()), QChar::ReplacementCharacter);
  std::string utf32;
  const char* in = bytes.data();
  std::size_t inLeft = bytes.size();
  while (!toUtf32.Convert(in, inLeft, utf32)) {
    // One byte that cannot start a character is one replacement character; an
    // incomplete character at the end is one too.
    const char32_t replacement = U'\uFFFD';
    utf32.append(reinterpret_cast<const char*>(&replacement), sizeof replacement);
    ++in;
    --inLeft;
  }
  return QString::fromUcs4(reinterpret_cast<const char32_t*>(utf32.data()),
                           static_cast<qsizetype>(utf32.size() / sizeof(char32_t)));
}

Text UnicodeToGbk(const QString& unicode) {
  std::vector<char32_t> characters;
  const QList<uint> ucs4 = unicode.toUcs4();
  characters.reserve(static_cast<std::size_t>(ucs4.size()));
  for (uint c : ucs4) {
    if (c == U'\n') characters.push_back(U'\r');
    characters.push_back(c == 0 ? U'?' : static_cast<char32_t>(c));
  }
  IconvHandle toGbk(kGbk, kUtf32);
  std::string gbk;
  const char* in = reinterpret_cast<const char*>(characters.data());
  std::size_t inLeft = characters.size() * sizeof(char32_t);
  if (!toGbk.IsOpen()) return CopyText(std::string(characters.size(), '?'));
  while (!toGbk.Convert(in, inLeft, gbk)) {
    gbk.push_back('?');
    in += sizeof(char32_t);
    inLeft -= sizeof(char32_t);
  }
  return CopyText(gbk);
}

}  // namespace platform

/*
 * Builds an ICC profile in memory as two byte streams. The tag data is written first, because the
 * header's total size and the tag table's offsets and sizes depend on its blocks. Header and tag
 * table then go into a second stream, and the data is appended to it. Block positions are recorded
 * relative to the data's own start and become file offsets once the header and table sizes are
 * added.
 */
#include "app/art/icc_profile.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace art {
namespace {

// ICC numbers are big-endian.
class ProfileBytes {
 public:
  void U8(std::uint8_t value) { bytes_.push_back(value); }
  void U16(std::uint16_t value) {
    U8(static_cast<std::uint8_t>(value >> 8));
    U8(static_cast<std::uint8_t>(value));
  }
  void U32(std::uint32_t value) {
    U16(static_cast<std::uint16_t>(value >> 16));
    U16(static_cast<std::uint16_t>(value));
  }
  void Signature(std::string_view four) {
    for (char c : four) U8(static_cast<std::uint8_t>(c));
  }
  // Rounds to the nearest 1/65536: 0.9642 becomes 63190, stored as 00 00 F6 D6. Going through a
  // signed integer keeps the two's complement bits of a negative value.
  void Fixed15_16(double value) { U32(static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(value * 65536)))); }
  void Xyz(double x, double y, double z) {
    Fixed15_16(x);
    Fixed15_16(y);
    Fixed15_16(z);
  }
  void Zeros(std::size_t count) { bytes_.insert(bytes_.end(), count, 0); }
  // The outer remainder turns a full step of 4 into 0 when the size is already aligned.
  void AlignTo4() { Zeros((4 - bytes_.size() % 4) % 4); }
  [[nodiscard]] std::size_t Size() const { return bytes_.size(); }
  // Empties the builder, so Size() has to be read before this call.
  [[nodiscard]] std::vector<unsigned char> Take() { return std::move(bytes_); }

 private:
  std::vector<unsigned char> bytes_;
};

struct Tag {
  std::string_view signature;
  int data;  // index into the tag data blocks; tags may share one
};

}  // namespace

std::vector<unsigned char> DisplayIccProfile() {
  constexpr std::string_view kDescription = "Display profile";
  constexpr Tag kTags[] = {{"desc", 0}, {"cprt", 1}, {"wtpt", 2}, {"rXYZ", 3}, {"gXYZ", 4},
                           {"bXYZ", 5}, {"rTRC", 6}, {"gTRC", 6}, {"bTRC", 6}};
  constexpr std::size_t kHeaderSize = 128;
  constexpr std::size_t kTagTableSize = 4 + std::size(kTags) * 12;

  ProfileBytes data;
  std::size_t start[7] = {};
  std::size_t end[7] = {};
  // Padding goes in before the start is recorded, so offsets are aligned and sizes leave the
  // padding out. Block 0 runs from 0 to 106, so block 1 starts at 108.
  auto block = [&](int index, auto&& write) {
    data.AlignTo4();
    start[index] = data.Size();
    write();
    end[index] = data.Size();
  };
  block(0, [&] {
    data.Signature("desc");
    data.Zeros(4);
    // The length counts the terminating zero: 15 characters give 16.
    data.U32(static_cast<std::uint32_t>(kDescription.size() + 1));
    data.Signature(kDescription);
    data.U8(0);
    data.Zeros(4 + 4 + 2 + 1 + 67);  // no Unicode and no ScriptCode description
  });
  block(1, [&] {
    data.Signature("text");
    data.Zeros(4);
    data.Signature("No copyright, use freely");
    data.U8(0);
  });
  const double xyz[4][3] = {{0.9642, 1.0, 0.8249}, {0.4361, 0.2225, 0.0139}, {0.3851, 0.7169, 0.0971},
                            {0.1431, 0.0606, 0.7141}};
  for (int i = 0; i < 4; ++i) {
    block(2 + i, [&] {
      data.Signature("XYZ ");
      data.Zeros(4);
      data.Xyz(xyz[i][0], xyz[i][1], xyz[i][2]);
    });
  }
  block(6, [&] {
    data.Signature("curv");
    data.Zeros(4);
    // With a count of 1, the value that follows is a gamma exponent (0x0233 / 256 is about 2.2),
    // not a curve table.
    data.U32(1);
    data.U16(0x0233);  // gamma 2.2 as u8Fixed8
  });
  data.AlignTo4();

  ProfileBytes profile;
  // 128 + 112 = 240 is a multiple of 4, so blocks aligned within the data stay aligned in the
  // file.
  const std::size_t dataStart = kHeaderSize + kTagTableSize;
  const auto total = static_cast<std::uint32_t>(dataStart + data.Size());
  profile.U32(total);
  profile.Zeros(4);  // preferred CMM
  profile.U32(0x02100000);
  profile.Signature("mntr");
  profile.Signature("RGB ");
  profile.Signature("XYZ ");
  for (std::uint16_t part : std::initializer_list<std::uint16_t>{2024, 1, 1, 0, 0, 0}) profile.U16(part);
  profile.Signature("acsp");
  profile.Zeros(4 + 4 + 4 + 4 + 8);  // platform, flags, manufacturer, model, attributes
  profile.U32(0);                    // perceptual rendering intent
  profile.Xyz(0.9642, 1.0, 0.8249);  // the D50 illuminant of the connection space
  profile.Zeros(4);                  // creator
  // The fields above take 84 bytes, leaving 44 zeros. The subtraction is unsigned: fields beyond
  // 128 bytes would wrap it to a huge count.
  profile.Zeros(kHeaderSize - profile.Size());

  profile.U32(static_cast<std::uint32_t>(std::size(kTags)));
  for (const Tag& tag : kTags) {
    profile.Signature(tag.signature);
    profile.U32(static_cast<std::uint32_t>(dataStart + start[tag.data]));
    profile.U32(static_cast<std::uint32_t>(end[tag.data] - start[tag.data]));
  }
  std::vector<unsigned char> bytes = profile.Take();
  const std::vector<unsigned char> tagData = data.Take();
  bytes.insert(bytes.end(), tagData.begin(), tagData.end());
  return bytes;
}

}  // namespace art

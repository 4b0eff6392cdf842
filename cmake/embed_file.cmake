# Writes a C++ source that defines one function returning the bytes of a file.
# Takes INPUT (the file), OUTPUT (the source), NAMESPACE, FUNCTION and HEADER (which declares it).
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hexLength)
math(EXPR size "${hexLength} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){16})" "\\1\n    " bytes "${bytes}")
file(WRITE "${OUTPUT}"
"// Generated from ${INPUT}; do not edit.
#include \"${HEADER}\"

namespace ${NAMESPACE} {

std::span<const unsigned char> ${FUNCTION}() {
  static constexpr unsigned char kBytes[${size}] = {
    ${bytes}
  };
  return kBytes;
}

}  // namespace ${NAMESPACE}
")

/*
 * Cuts a piece out of a text by two markers. The quote placeholder in both is replaced first, and
 * the right marker is searched from the end of the left one, so an earlier occurrence of it is
 * passed over.
 */
#include "resolver/extract_between.h"

#include "platform/text/constant_area.h"
#include "platform/text/text_operations.h"

namespace resolver {

using platform::Constants;
using platform::FindText;
using platform::Text;

namespace {

Text WithQuotes(std::string_view marker) {
  return platform::ReplaceSubtext(marker, Constants().quotePlaceholder, Constants().quote, 1,
                                  platform::kEveryOccurrence, true);
}

}  // namespace

Text ExtractBetween(std::string_view text, std::string_view leftMarker, std::string_view rightMarker,
                    std::int32_t start, bool ignoreCase) {
  const Text left = WithQuotes(leftMarker);
  const Text right = WithQuotes(rightMarker);

  const std::int32_t leftAt = FindText(text, left, start, ignoreCase);
  if (leftAt == -1) return Text();
  // Added in 64 bits, so that the sum itself cannot overflow. In the header's example the right
  // marker is found two characters after this point, which makes the length 2.
  const std::int64_t afterLeft = static_cast<std::int64_t>(leftAt) + platform::TextLength(left);
  const std::int32_t rightAt = FindText(text, right, static_cast<std::int32_t>(afterLeft), ignoreCase);
  if (rightAt == -1) return Text();
  return platform::MidText(text, static_cast<std::int32_t>(afterLeft),
                           static_cast<std::int32_t>(rightAt - afterLeft));
}

}  // namespace resolver

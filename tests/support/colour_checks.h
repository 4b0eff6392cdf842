#pragma once

#include <QColor>
#include <cstdlib>

namespace test_support {

// What a balloon tip, drawn at 90 % opacity, shows of `colour` over `beneath`.
inline QColor NineToOne(QColor colour, QColor beneath) {
  const auto mix = [](int top, int bottom) { return (9 * top + bottom) / 10; };
  return QColor(mix(colour.red(), beneath.red()), mix(colour.green(), beneath.green()),
                mix(colour.blue(), beneath.blue()));
}

// Equal but for the rounding of blends.
inline bool NearColour(QColor seen, QColor expected) {
  return std::abs(seen.red() - expected.red()) <= 3 && std::abs(seen.green() - expected.green()) <= 3 &&
         std::abs(seen.blue() - expected.blue()) <= 3;
}

}  // namespace test_support

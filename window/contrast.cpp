/*
 * Linearises sRGB channels, weights them into relative luminance, and turns two luminances into a
 * contrast ratio.
 */
#include "window/contrast.h"

#include <algorithm>
#include <cmath>

namespace orbenta {
namespace {

// One sRGB channel (0-255), linearised.
double Linear(int channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

double RelativeLuminance(QRgb colour) {
  return 0.2126 * Linear(qRed(colour)) + 0.7152 * Linear(qGreen(colour)) +
         0.0722 * Linear(qBlue(colour));
}

double ContrastRatio(QRgb a, QRgb b) {
  const double la = RelativeLuminance(a);
  const double lb = RelativeLuminance(b);
  // Dividing the larger by the smaller keeps the ratio at 1 or above, whatever the order of the
  // arguments.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace orbenta

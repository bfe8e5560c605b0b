// Contrast of text colours, as the Web Content Accessibility Guidelines
// (WCAG 2) measure it: the ratio (L1 + 0.05) / (L2 + 0.05) of the relative
// luminances of the lighter and the darker colour, from 1 (the same
// luminance) to 21 (black on white). Level AA asks at least 4.5 of text.
//
//   ContrastRatio(qRgb(0, 0, 0), qRgb(255, 255, 255));        // 21
//   ContrastRatio(qRgb(0x76, 0x76, 0x76), qRgb(255, 255, 255));  // 4.54
#ifndef ORBENTA_WINDOW_CONTRAST_H_
#define ORBENTA_WINDOW_CONTRAST_H_

#include <QRgb>

namespace orbenta {

// Text readable at WCAG level AA.
inline constexpr double kReadableContrast = 4.5;

// The relative luminance of an sRGB colour (alpha ignored), 0 to 1.
//   RelativeLuminance(qRgb(255, 255, 255));  // 1
double RelativeLuminance(QRgb colour);

// The contrast ratio of two colours, in either order.
double ContrastRatio(QRgb a, QRgb b);

}  // namespace orbenta

#endif  // ORBENTA_WINDOW_CONTRAST_H_

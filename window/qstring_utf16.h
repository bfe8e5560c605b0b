// QString and the libraries' std::u16string hold the same UTF-16 code units,
// so a text crosses between the window and the conversions unchanged: the
// same positions, the same 12-character limit, unpaired surrogates kept.
//
//   const QString text = QStringLiteral("2455934.5");
//   Utf16View(text);            // u"2455934.5", valid while `text` lives
//   ToQString(u"12007.5");      // "12007.5"
#ifndef ORBENTA_WINDOW_QSTRING_UTF16_H_
#define ORBENTA_WINDOW_QSTRING_UTF16_H_

#include <QString>
#include <cstddef>
#include <string_view>

namespace orbenta {

// The code units of `text`, without a copy.
inline std::u16string_view Utf16View(const QString& text) {
  return {reinterpret_cast<const char16_t*>(text.utf16()),
          static_cast<std::size_t>(text.size())};
}

inline QString ToQString(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace orbenta

#endif  // ORBENTA_WINDOW_QSTRING_UTF16_H_

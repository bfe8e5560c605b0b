#include "cli/line_format.h"

#include <algorithm>

#include "cli/output_text.h"
#include "textforms/text_pieces.h"

namespace orbenta {

std::string HeaderLine(bool catalogue) {
  std::string line = catalogue ? "catalogue\tname\t" : "input\t";
  line.append("iso\tfractional\tjulian\tnorad\n");
  return line;
}

void LineFormat::AddKey(std::string& out, std::string_view key) {
  if (json_) {
    out.append(first_ ? "{" : ", ");
    AppendJsonString(out, key);
    out.append(": ");
  } else if (!first_) {
    out.push_back('\t');
  }
  first_ = false;
}

void LineFormat::Add(std::string& out, std::string_view key,
                     std::string_view utf8) {
  AddKey(out, key);
  if (json_) {
    AppendJsonString(out, utf8);
  } else {
    AppendTsvField(out, utf8);
  }
}

void LineFormat::Add(std::string& out, std::string_view key,
                     std::u16string_view text) {
  if (!IsPlain(text)) {
    scratch_.clear();
    AppendUtf8(scratch_, text);
    Add(out, key, std::string_view(scratch_));
    return;
  }
  // The common case, digits and separators: no escapes, no UTF-8.
  AddKey(out, key);
  if (json_) out.push_back('"');
  const std::size_t at = out.size();
  out.resize(at + text.size());
  std::transform(text.begin(), text.end(),
                 out.begin() + static_cast<std::ptrdiff_t>(at),
                 [](char16_t c) { return static_cast<char>(c); });
  if (json_) out.push_back('"');
}

void LineFormat::AddNotations(std::string& out,
                              const HeadlessConverter* converter) {
  for (std::size_t i = 0; i < kAllFields.size(); ++i) {
    if (converter != nullptr) {
      Add(out, kFieldKeys[i],
          std::u16string_view(converter->Text(kAllFields[i])));
    } else {
      Add(out, kFieldKeys[i], std::string_view());
    }
  }
}

void LineFormat::End(std::string& out, std::string_view error) {
  if (json_) {
    if (!error.empty()) {
      out.append(", ");
      AppendJsonString(out, "error");
      out.append(": ");
      AppendJsonString(out, error);
    }
    out.push_back('}');
  }
  out.push_back('\n');
}

bool LineFormat::IsPlain(std::u16string_view text) {
  return std::all_of(text.begin(), text.end(), [](char16_t c) {
    return c >= 0x20 && c < 0x7F && c != u'"' && c != u'\\';
  });
}

}  // namespace orbenta

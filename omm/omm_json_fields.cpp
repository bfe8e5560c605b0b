#include "omm/omm_json_fields.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "omm/omm_keys.h"
#include "omm/omm_text.h"
#include "omm/omm_utf8.h"

namespace orbenta {
namespace {

namespace ondemand = simdjson::ondemand;

std::string MalformedMessage(simdjson::error_code error) {
  return std::string("malformed JSON object: ") +
         simdjson::error_message(error);
}

// True when `text` is a number as JSON writes it:
// -?(0|[1-9]d*)(.d+)?([eE][+-]?d+)?
bool IsJsonNumber(std::string_view text) {
  std::size_t i = 0;
  const auto digits = [&] {
    const std::size_t start = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    return i - start;
  };
  if (i < text.size() && text[i] == '-') ++i;
  if (i < text.size() && text[i] == '0') {
    ++i;
  } else if (digits() == 0) {
    return false;
  }
  if (i < text.size() && text[i] == '.') {
    ++i;
    if (digits() == 0) return false;
  }
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  return i == text.size();
}

const char* TypeName(ondemand::json_type type) {
  switch (type) {
    case ondemand::json_type::array:
      return "an array";
    case ondemand::json_type::object:
      return "an object";
    case ondemand::json_type::boolean:
      return "a boolean";
    default:
      return "a value";
  }
}

// The key of `field`. A key without a backslash is its own text: read in
// place, it needs no copy into the parser's string buffer.
simdjson::error_code KeyOf(ondemand::field& field, std::string_view& key) {
  const char* raw = field.key().raw();
  std::size_t length = 0;
  while (raw[length] != '"' && raw[length] != '\\') ++length;
  if (raw[length] == '"') {
    key = std::string_view(raw, length);
    return simdjson::SUCCESS;
  }
  return field.unescaped_key().get(key);
}

// Reads `value` into `slot`: a string as its text, a number as its text as
// given, null as absent; `type` tells its type, and a value of another type
// is left to the caller.
simdjson::error_code ReadValue(ondemand::value value, OmmFields::Value& slot,
                               ondemand::json_type& type) {
  if (const auto error = value.type().get(type)) return error;
  switch (type) {
    case ondemand::json_type::string: {
      std::string_view text;
      const auto error = value.get_string().get(text);
      slot = TrimSpaceTabOrLineEnd(text);
      return error;
    }
    case ondemand::json_type::number:
      // The number's text as given: "25544", never a double's digits.
      slot = TrimSpaceTabOrLineEnd(value.raw_json_token());
      return IsJsonNumber(*slot) ? simdjson::SUCCESS : simdjson::NUMBER_ERROR;
    case ondemand::json_type::null:
      slot = std::nullopt;
      return simdjson::SUCCESS;
    default:
      return simdjson::SUCCESS;
  }
}

bool IsTextOrNumber(ondemand::json_type type) {
  return type == ondemand::json_type::string ||
         type == ondemand::json_type::number ||
         type == ondemand::json_type::null;
}

}  // namespace

void JsonFieldReader::Read(const OmmPlace& place, std::string& record,
                           bool has_nul) {
  OmmFields fields;
  fields.place = place;
  Utf8Repairs repairs;
  std::string problem;
  if (!has_nul) problem = ReadFields(record, fields);
  // The message of a UTF-8 error is made only for a record that failed.
  if (has_nul ||
      (!problem.empty() && problem == MalformedMessage(simdjson::UTF8_ERROR))) {
    repaired_.clear();
    repairs = AppendRepairedUtf8(repaired_, record);
    fields = OmmFields();
    fields.place = place;
    problem = ReadFields(repaired_, fields);
  }
  if (problem.empty()) {
    emitter_.Emit(fields, repairs);
  } else {
    emitter_.Refuse(place, repairs, problem);
  }
}

std::string JsonFieldReader::ReadFields(std::string& text, OmmFields& fields) {
  text.reserve(text.size() + simdjson::SIMDJSON_PADDING);
  ondemand::document document;
  ondemand::object object;
  auto error = parser_
                   .iterate(simdjson::padded_string_view(
                       text.data(), text.size(), text.capacity()))
                   .get(document);
  if (!error) error = document.get_object().get(object);
  if (error) return MalformedMessage(error);
  for (auto member : object) {
    ondemand::field field;
    std::string_view key;
    if ((error = std::move(member).get(field))) break;
    if ((error = KeyOf(field, key))) break;
    const std::optional<OmmKey> read = OmmKeyNamed(key, scope_);
    if (!read) continue;
    ondemand::json_type type;
    if ((error = ReadValue(field.value(), fields[*read], type))) break;
    if (!IsTextOrNumber(type)) {
      return std::string(key) + " holds " + TypeName(type) +
             ", not a text or a number";
    }
  }
  return error ? MalformedMessage(error) : std::string();
}

}  // namespace orbenta

#include "cli/command_line.h"

#include <array>

namespace orbenta {
namespace {

enum class OptionId { kFrom, kNow, kTle, kJson, kHeader, kHelp, kVersion };

struct OptionEntry {
  OptionId id;
  std::string_view long_name;
  char short_name;
  bool takes_value;
};

constexpr std::array<OptionEntry, 7> kOptions = {{
    {OptionId::kFrom, "from", 'f', true},
    {OptionId::kNow, "now", 'n', false},
    {OptionId::kTle, "tle", 't', true},
    {OptionId::kJson, "json", 'j', false},
    {OptionId::kHeader, "header", 'H', false},
    {OptionId::kHelp, "help", 'h', false},
    {OptionId::kVersion, "version", 'V', false},
}};

struct FieldName {
  std::string_view name;
  Field field;
};

constexpr std::array<FieldName, 4> kFieldNames = {{
    {"iso", Field::DateTime},
    {"fractional", Field::DateTimeFract},
    {"julian", Field::JulianDate},
    {"norad", Field::NoradDate},
}};

// The option a long name (without "--") stands for: its exact name, or the
// one option it is a prefix of. Sets `error` when there is none or several.
const OptionEntry* FindLongOption(std::string_view name, std::string& error) {
  const OptionEntry* found = nullptr;
  int prefix_matches = 0;
  for (const OptionEntry& entry : kOptions) {
    if (entry.long_name == name) return &entry;
    if (entry.long_name.starts_with(name)) {
      found = &entry;
      ++prefix_matches;
    }
  }
  if (prefix_matches == 1) return found;
  error = "option '--" + std::string(name) + "' is " +
          (prefix_matches == 0 ? "unrecognized" : "ambiguous");
  return nullptr;
}

const OptionEntry* FindShortOption(char name) {
  for (const OptionEntry& entry : kOptions) {
    if (entry.short_name == name) return &entry;
  }
  return nullptr;
}

// Takes in one option; false when it ends the reading (help, version or an
// error).
bool ApplyOption(const OptionEntry& entry, const std::string& shown_name,
                 const std::string& value, CommandLine& result) {
  ConvertOptions& options = result.options;
  switch (entry.id) {
    case OptionId::kFrom:
      options.from = FieldFromName(value);
      if (!options.from) {
        result.usage_error = "invalid argument '" + value + "' for '" +
                             shown_name +
                             "' (valid: iso, fractional, julian, norad)";
        return false;
      }
      return true;
    case OptionId::kTle:
      if (options.tle_file) {
        result.usage_error = "only one --tle FILE can be given";
        return false;
      }
      if (value.empty()) {
        result.usage_error = "option '" + shown_name + "' needs a file name";
        return false;
      }
      options.tle_file = value;
      return true;
    case OptionId::kNow:
      options.now = true;
      return true;
    case OptionId::kJson:
      options.json = true;
      return true;
    case OptionId::kHeader:
      options.header = true;
      return true;
    case OptionId::kHelp:
      options.help = true;
      return false;
    case OptionId::kVersion:
      options.version = true;
      return false;
  }
  return true;
}

// The combinations that make no sense together.
std::string CombinationError(const ConvertOptions& options) {
  if (options.tle_file) {
    if (!options.texts.empty()) return "--tle takes no TEXT operands";
    if (options.now) return "--tle and --now cannot be combined";
    if (options.from) return "--from has no meaning with --tle";
  }
  if (options.now) {
    if (!options.texts.empty()) return "--now takes no TEXT operands";
    if (options.from) return "--from has no meaning with --now";
  }
  return "";
}

}  // namespace

std::optional<Field> FieldFromName(std::string_view name) {
  for (const FieldName& entry : kFieldNames) {
    if (entry.name == name) return entry.field;
  }
  return std::nullopt;
}

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine result;
  bool options_ended = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (options_ended || argument.size() < 2 || argument[0] != '-') {
      result.options.texts.push_back(argument);
      continue;
    }
    if (argument == "--") {
      options_ended = true;
      continue;
    }
    if (argument[1] == '-') {
      const std::size_t equals = argument.find('=');
      const std::string name = argument.substr(2, equals - 2);
      const OptionEntry* entry = FindLongOption(name, result.usage_error);
      if (entry == nullptr) return result;
      const std::string shown_name = "--" + std::string(entry->long_name);
      std::string value;
      if (equals != std::string::npos) {
        if (!entry->takes_value) {
          result.usage_error =
              "option '" + shown_name + "' doesn't allow an argument";
          return result;
        }
        value = argument.substr(equals + 1);
      } else if (entry->takes_value) {
        if (i + 1 == arguments.size()) {
          result.usage_error =
              "option '" + shown_name + "' requires an argument";
          return result;
        }
        value = arguments[++i];
      }
      if (!ApplyOption(*entry, shown_name, value, result)) return result;
      continue;
    }
    // One or more bundled short options; a value ends the bundle.
    for (std::size_t j = 1; j < argument.size(); ++j) {
      const OptionEntry* entry = FindShortOption(argument[j]);
      if (entry == nullptr) {
        result.usage_error =
            std::string("invalid option -- '") + argument[j] + "'";
        return result;
      }
      const std::string shown_name = std::string("-") + argument[j];
      std::string value;
      if (entry->takes_value) {
        if (j + 1 < argument.size()) {
          value = argument.substr(j + 1);
        } else if (i + 1 < arguments.size()) {
          value = arguments[++i];
        } else {
          result.usage_error = std::string("option requires an argument -- '") +
                               argument[j] + "'";
          return result;
        }
        j = argument.size();
      }
      if (!ApplyOption(*entry, shown_name, value, result)) return result;
    }
  }
  result.usage_error = CombinationError(result.options);
  return result;
}

std::string HelpText() {
  return R"(Usage: orbenta-convert [OPTION]... [TEXT]...
  or:  orbenta-convert [OPTION]... --tle FILE
  or:  orbenta-convert [OPTION]... --now
Convert each TEXT, or else each line of standard input, between the four
notations of an instant: ISO date-time, date with the time as a decimal
fraction of the day, Julian date and NORAD TLE epoch.

Each input is recognised by the shape of its text without surrounding blanks:
  2012-01-07 13:27:09   ISO date-time ('-' at positions 5 and 8)
  2455934.06052083      Julian date (begins with 24, '.' at position 8)
  20120107.560          fractional day (begins with 20, '.' at position 9)
  12007.56052083        NORAD TLE epoch (14 characters, '.' at position 6)
The input itself goes into the field of its notation as given, blanks
included, as a text pasted or typed into a field of the Orbenta window does.

  -f, --from=NOTATION  read every input in NOTATION: iso, fractional, julian
                         or norad (for texts of other shapes, such as
                         '2012-1-7 13:27')
  -n, --now            convert the current local time
  -t, --tle=FILE       convert the epochs of the element sets in FILE, in the
                         two- or three-line form; FILE - is standard input
  -j, --json           write JSON Lines instead of tab-separated lines
  -H, --header         begin with a line of column names (not with --json)
  -h, --help           display this help and exit
  -V, --version        output version information and exit

One output line per input: the input, then the ISO, fractional-day, Julian and
NORAD texts as the fields of the Orbenta window hold them after the same
conversion, separated by tabs. With --tle: the catalogue number, the name
(empty in the two-line form), then the four texts. In a field, a tab, line
break, carriage return or backslash is written as \t, \n, \r or \\. Numbers
are written with '.' and times with ':' whatever the locale. As in the window,
the fractional field holds at most 12 characters: a longer fractional input
is converted from its first 12.

An input that does not convert is reported on standard error and keeps its
output line, with the four texts empty (and an "error" member in JSON).
Element sets that are malformed, truncated or fail their checksum are
reported with their line number and skipped.

Exit status:
 0  if every input converted,
 1  if any input failed,
 2  for a usage error, or a file that cannot be read or written.
)";
}

std::string VersionText() {
  return std::string(kProgramName) + " (Orbenta) " ORBENTA_VERSION "\n";
}

}  // namespace orbenta

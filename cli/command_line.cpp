#include "cli/command_line.h"

#include <getopt.h>

#include <algorithm>
#include <array>
#include <mutex>

namespace orbenta {
namespace {

enum class OptionId {
  kFrom,
  kTo,
  kNow,
  kUtc,
  kJulianScale,
  kTle,
  kOmm,
  kJson,
  kHeader,
  kHelp,
  kVersion,
  kLeapSeconds,
  kAs,
};

struct OptionEntry {
  OptionId id;
  std::string_view long_name;
  char short_name;
  bool takes_value;
};

constexpr std::array<OptionEntry, 13> kOptions = {{
    {OptionId::kFrom, "from", 'f', true},
    {OptionId::kTo, "to", '\0', true},
    {OptionId::kNow, "now", 'n', false},
    {OptionId::kUtc, "utc", '\0', false},
    {OptionId::kJulianScale, "julian-scale", '\0', true},
    {OptionId::kTle, "tle", 't', true},
    {OptionId::kOmm, "omm", '\0', true},
    {OptionId::kJson, "json", 'j', false},
    {OptionId::kHeader, "header", 'H', false},
    {OptionId::kHelp, "help", 'h', false},
    {OptionId::kVersion, "version", 'V', false},
    {OptionId::kLeapSeconds, "leap-seconds", '\0', false},
    {OptionId::kAs, "as", '\0', true},
}};

// What getopt_long returns for an operand in argument order ("-" at the
// start of the short options), and, for a long option, kLongOptionBase plus
// its index in kOptions: a long option's messages name it in its long form.
constexpr int kOperand = 1;
constexpr int kLongOptionBase = 0x100;

// "-f:nt:jHhV": operands in argument order whatever POSIXLY_CORRECT says,
// then each short option, ':' after those that take a value. An option
// whose short name is '\0' has only its long form.
constexpr std::array<char, 2 + 2 * kOptions.size()> kShortOptions = [] {
  std::array<char, 2 + 2 * kOptions.size()> text{};
  std::size_t n = 0;
  text[n++] = '-';
  for (const OptionEntry& entry : kOptions) {
    if (entry.short_name == '\0') continue;
    text[n++] = entry.short_name;
    if (entry.takes_value) text[n++] = ':';
  }
  return text;
}();

const std::array<option, kOptions.size() + 1> kLongOptions = [] {
  std::array<option, kOptions.size() + 1> options{};
  for (std::size_t i = 0; i < kOptions.size(); ++i) {
    options[i] = {kOptions[i].long_name.data(),
                  kOptions[i].takes_value ? required_argument : no_argument,
                  nullptr, kLongOptionBase + static_cast<int>(i)};
  }
  return options;
}();

// The option getopt_long returned as `code`: a short option's letter or a
// long option's code.
const OptionEntry* FindOption(int code) {
  if (code >= kLongOptionBase) {
    const auto index = static_cast<std::size_t>(code - kLongOptionBase);
    return index < kOptions.size() ? &kOptions[index] : nullptr;
  }
  for (const OptionEntry& entry : kOptions) {
    if (entry.short_name != '\0' && entry.short_name == code) return &entry;
  }
  return nullptr;
}

// The option as messages name it: "--from" when given in the long form,
// "-f" when in the short.
std::string ShownName(const OptionEntry& entry, int code) {
  if (code >= kLongOptionBase) return "--" + std::string(entry.long_name);
  return std::string("-") + entry.short_name;
}

// What is wrong when getopt_long returns '?': its optopt tells the option,
// or is 0 when `argument` is a long option that names none or several.
std::string OptionError(std::string_view argument) {
  if (optopt == 0) {
    // The name after "--" and before any "=VALUE".
    const std::string_view name = argument.substr(2, argument.find('=') - 2);
    const auto prefix_matches = std::count_if(
        kOptions.begin(), kOptions.end(), [name](const OptionEntry& entry) {
          return entry.long_name.starts_with(name);
        });
    return "option '--" + std::string(name) + "' is " +
           (prefix_matches == 0 ? "unrecognized" : "ambiguous");
  }
  const OptionEntry* entry = FindOption(optopt);
  if (optopt >= kLongOptionBase) {
    return "option '" + ShownName(*entry, optopt) + "' " +
           (entry->takes_value ? "requires an argument"
                               : "doesn't allow an argument");
  }
  const char letter = static_cast<char>(optopt);
  if (entry != nullptr && entry->takes_value) {
    return std::string("option requires an argument -- '") + letter + "'";
  }
  return std::string("invalid option -- '") + letter + "'";
}

// Takes in the comma-separated notations of --to; false for an unknown or
// empty one.
bool ReadColumns(const std::string& value, const std::string& shown_name,
                 CommandLine& result) {
  std::vector<Notation> columns;
  std::string_view rest = value;
  for (;;) {
    const std::size_t comma = rest.find(',');
    const std::string_view name = rest.substr(0, comma);
    const std::optional<Notation> notation = NotationFromName(name);
    if (!notation) {
      result.usage_error = "invalid notation '" + std::string(name) +
                           "' for '" + shown_name +
                           "' (valid: " + NotationNames(false) + ")";
      return false;
    }
    if (std::find(columns.begin(), columns.end(), *notation) != columns.end()) {
      // Each notation is one JSON member: a repeated one would repeat a key.
      result.usage_error = "notation '" + std::string(name) +
                           "' repeated in '" + shown_name + "'";
      return false;
    }
    columns.push_back(*notation);
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  result.options.to = std::move(columns);
  return true;
}

// Takes in the notation of --from; false for one that cannot be read.
bool ReadFrom(const std::string& value, const std::string& shown_name,
              CommandLine& result) {
  const std::optional<Notation> notation = NotationFromName(value);
  if (!notation || !IsReadable(*notation)) {
    result.usage_error = "invalid argument '" + value + "' for '" + shown_name +
                         "' (valid: " + NotationNames(true) + ")";
    return false;
  }
  ConvertOptions& options = result.options;
  options.from = EntryField(*notation);
  // A notation of no field of its own enters as the text it denotes.
  options.from_notation = std::nullopt;
  if (!FieldOf(*notation)) options.from_notation = notation;
  return true;
}

// Takes in the time scale of --julian-scale; false for an unknown one.
bool ReadJulianScale(const std::string& value, const std::string& shown_name,
                     CommandLine& result) {
  const std::optional<TimeScale> scale = TimeScaleFromName(value);
  if (!scale) {
    result.usage_error = "invalid time scale '" + value + "' for '" +
                         shown_name + "' (valid: " + TimeScaleNames() + ")";
    return false;
  }
  result.options.julian_scale = *scale;
  return true;
}

// Takes in the form of --as; false for an unknown one.
bool ReadForm(const std::string& value, const std::string& shown_name,
              CommandLine& result) {
  const std::optional<ElementSetForm> form = ElementSetFormNamed(value);
  if (!form) {
    std::string names;
    for (std::size_t i = 0; i < kElementSetFormCount; ++i) {
      if (i > 0) names += ", ";
      names += ElementSetFormName(static_cast<ElementSetForm>(i));
    }
    result.usage_error = "invalid form '" + value + "' for '" + shown_name +
                         "' (valid: " + names + ")";
    return false;
  }
  result.options.as = form;
  return true;
}

// Takes in the file of --tle or --omm; false for a second one or an empty
// name.
bool ReadFile(const OptionEntry& entry, const std::string& shown_name,
              const std::string& value, CommandLine& result) {
  ConvertOptions& options = result.options;
  std::optional<std::string>& file =
      entry.id == OptionId::kTle ? options.tle_file : options.omm_file;
  if (file) {
    result.usage_error =
        "only one --" + std::string(entry.long_name) + " FILE can be given";
    return false;
  }
  if (value.empty()) {
    result.usage_error = "option '" + shown_name + "' needs a file name";
    return false;
  }
  file = value;
  return true;
}

// Takes in one option; false when it ends the reading (help, version or an
// error).
bool ApplyOption(const OptionEntry& entry, const std::string& shown_name,
                 const std::string& value, CommandLine& result) {
  ConvertOptions& options = result.options;
  switch (entry.id) {
    case OptionId::kFrom:
      return ReadFrom(value, shown_name, result);
    case OptionId::kTo:
      options.to_given = true;
      return ReadColumns(value, shown_name, result);
    case OptionId::kAs:
      return ReadForm(value, shown_name, result);
    case OptionId::kUtc:
      options.utc = true;
      return true;
    case OptionId::kJulianScale:
      return ReadJulianScale(value, shown_name, result);
    case OptionId::kTle:
    case OptionId::kOmm:
      return ReadFile(entry, shown_name, value, result);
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
    case OptionId::kLeapSeconds:
      options.leap_seconds = true;
      return true;
  }
  return true;
}

// The combinations --as makes no sense in: it writes element sets, not
// the columns of notations.
std::string ElementSetFormError(const ConvertOptions& options) {
  if (!options.tle_file && !options.omm_file)
    return "--as needs --tle or --omm";
  if (options.to_given) return "--as and --to cannot be combined";
  if (options.json) return "--as and --json cannot be combined";
  if (options.header) return "--as and --header cannot be combined";
  return "";
}

// The combinations that make no sense together.
std::string CombinationError(const ConvertOptions& options) {
  if (options.as) {
    if (std::string error = ElementSetFormError(options); !error.empty()) {
      return error;
    }
  }
  if (options.tle_file) {
    if (!options.texts.empty()) return "--tle takes no TEXT operands";
    if (options.now) return "--tle and --now cannot be combined";
    if (options.from) return "--from has no meaning with --tle";
  }
  if (options.omm_file) {
    if (options.tle_file) return "--tle and --omm cannot be combined";
    if (!options.texts.empty()) return "--omm takes no TEXT operands";
    if (options.now) return "--omm and --now cannot be combined";
    if (options.from) return "--from has no meaning with --omm";
  }
  if (options.now) {
    if (!options.texts.empty()) return "--now takes no TEXT operands";
    if (options.from) return "--from has no meaning with --now";
  }
  if (options.utc && !options.now) return "--utc needs --now";
  if (options.leap_seconds && (!options.texts.empty() || options.now ||
                               options.tle_file || options.omm_file)) {
    return "--leap-seconds takes no input";
  }
  if (options.json && options.header) {
    return "--header has no meaning with --json";
  }
  if (!options.tle_file && !options.omm_file &&
      std::find(options.to.begin(), options.to.end(), Notation::kAge) !=
          options.to.end()) {
    return "age is written only with --tle or --omm";
  }
  return "";
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  // getopt_long keeps its state in globals (optind, optarg, optopt, opterr).
  static std::mutex getopt_mutex;
  const std::lock_guard lock(getopt_mutex);

  // getopt_long may reorder the argument vector: it reads a private copy.
  std::vector<std::string> copies;
  copies.reserve(arguments.size() + 1);
  copies.emplace_back(kProgramName);
  copies.insert(copies.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  argv.reserve(copies.size() + 1);
  for (std::string& copy : copies) argv.push_back(copy.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(copies.size());

  CommandLine result;
  optind = 0;  // glibc starts afresh, whatever an earlier reading left
  opterr = 0;  // the messages are ours
  for (;;) {
    int long_index = -1;
    const int code = getopt_long(argc, argv.data(), kShortOptions.data(),
                                 kLongOptions.data(), &long_index);
    if (code == -1) break;
    if (code == kOperand) {
      result.options.texts.emplace_back(optarg);
      continue;
    }
    if (code == '?') {
      // The argument read last.
      result.usage_error =
          OptionError(argv[static_cast<std::size_t>(optind) - 1]);
      return result;
    }
    const OptionEntry& entry = *FindOption(code);
    const std::string shown_name = ShownName(entry, code);
    const std::string value = optarg != nullptr ? optarg : "";
    if (!ApplyOption(entry, shown_name, value, result)) return result;
  }
  // What follows "--" is operands.
  for (auto i = static_cast<std::size_t>(optind); i < copies.size(); ++i) {
    result.options.texts.emplace_back(argv[i]);
  }
  result.usage_error = CombinationError(result.options);
  return result;
}

}  // namespace orbenta

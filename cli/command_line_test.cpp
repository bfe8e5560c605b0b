/*
 * Tests ParseCommandLine from tables of argument lists. Accepted checks that each row reads with
 * an empty usage error into the expected options, UsageErrors checks each row's exact message, and
 * EachReadingStartsAfresh checks that neither the state an earlier call leaves nor POSIXLY_CORRECT
 * changes a later reading. Expected options are built with designated initializers, so every
 * member a row does not name keeps its default, and failures name the arguments through Joined.
 */
#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace orbenta {
namespace {

// Each argument is bracketed so that empty ones and ones with spaces stay visible: {"a b", ""}
// gives "[a b][]".
std::string Joined(const std::vector<std::string>& arguments) {
  std::string text;
  for (const std::string& a : arguments) text += "[" + a + "]";
  return text;
}

// Every member of `actual` equals that of `expected`.
void ExpectOptions(const ConvertOptions& actual, const ConvertOptions& expected,
                   const std::vector<std::string>& arguments) {
  // Attaches the arguments to the message of every failing expectation below, so a row can be
  // found among many.
  SCOPED_TRACE("arguments: " + Joined(arguments));
  EXPECT_EQ(actual.help, expected.help);
  EXPECT_EQ(actual.version, expected.version);
  EXPECT_EQ(actual.from, expected.from);
  EXPECT_EQ(actual.from_notation, expected.from_notation);
  EXPECT_EQ(actual.to, expected.to);
  EXPECT_EQ(actual.utc, expected.utc);
  EXPECT_EQ(actual.json, expected.json);
  EXPECT_EQ(actual.header, expected.header);
  EXPECT_EQ(actual.now, expected.now);
  EXPECT_EQ(actual.tle_file, expected.tle_file);
  EXPECT_EQ(actual.texts, expected.texts);
}

TEST(ParseCommandLineTest, Accepted) {
  // The expected options of `{}` are the defaults of every member, among them `to` as
  // ColumnChoice{}.columns, which is also what a row without --to must read.
  struct Row {
    std::vector<std::string> arguments;
    ConvertOptions expected;
  };
  // clang-format off
  const Row rows[] = {
      // Operands only; none means standard input.
      {{}, {}},
      {{"2455934.5", "12007.5"}, {.texts = {"2455934.5", "12007.5"}}},
      {{"-"}, {.texts = {"-"}}},
      {{"2012-01-07 13:27:09"}, {.texts = {"2012-01-07 13:27:09"}}},
      // --from in every spelling, before and after the operands.
      {{"--from", "iso", "13:27"}, {.from = Field::DateTime, .texts = {"13:27"}}},
      {{"--from=fractional"}, {.from = Field::DateTimeFract}},
      {{"13:27", "--from", "julian"}, {.from = Field::JulianDate, .texts = {"13:27"}}},
      {{"-f", "norad"}, {.from = Field::NoradDate}},
      {{"-fnorad"}, {.from = Field::NoradDate}},
      {{"--fr", "iso"}, {.from = Field::DateTime}},
      {{"--from", "iso", "--from", "norad"}, {.from = Field::NoradDate}},
      // "--" ends the options.
      {{"--", "--json", "-f"}, {.texts = {"--json", "-f"}}},
      // Flags, long, short, abbreviated and bundled.
      {{"--json"}, {.json = true}},
      {{"-H"}, {.header = true}},
      {{"--js"}, {.json = true}},
      {{"--hea", "--to", "iso"}, {.to = {Notation::kIso}, .header = true}},
      {{"--now"}, {.now = true}},
      {{"--now", "--utc"}, {.now = true, .utc = true}},
      {{"--n", "--u"}, {.now = true, .utc = true}},
      // The new notations: the field each enters through, and the notation.
      {{"--from", "mjd"}, {.from = Field::JulianDate, .from_notation = Notation::kMjd}},
      {{"--from=unix"}, {.from = Field::JulianDate, .from_notation = Notation::kUnix}},
      {{"-f", "yday"}, {.from = Field::DateTime, .from_notation = Notation::kYday}},
      {{"--to", "unix,iso,mjd"}, {.to = {Notation::kUnix, Notation::kIso, Notation::kMjd}}},
      {{"--to", "iso,mjd", "--to", "iso"}, {.to = {Notation::kIso}}},  // the last --to counts
      {{"--to=mjd", "--tle", "c"}, {.to = {Notation::kMjd}, .tle_file = "c"}},
      {{"--to", "yday", "--to=norad,age", "--tle=c"}, {.to = {Notation::kNorad, Notation::kAge}, .tle_file = "c"}},
      {{"-n", "--json"}, {.json = true, .now = true}},
      // --tle.
      {{"--tle", "cat.txt"}, {.tle_file = "cat.txt"}},
      {{"--tle=-", "--json"}, {.json = true, .tle_file = "-"}},
      {{"-jt", "cat.txt"}, {.json = true, .tle_file = "cat.txt"}},
      {{"-Ht", "cat.txt"}, {.header = true, .tle_file = "cat.txt"}},
      {{"-tcat.txt"}, {.tle_file = "cat.txt"}},
      // --help and --version end the reading, even before errors.
      {{"--help"}, {.help = true}},
      {{"-h", "--bogus"}, {.help = true}},
      {{"--hel"}, {.help = true}},
      {{"--version", "--tle"}, {.version = true}},
      {{"-V"}, {.version = true}},
  };
  // clang-format on
  for (const Row& row : rows) {
    // Each row is a separate reading; ParseCommandLine resets optind under its lock, so a row that
    // ends in an error does not change the reading of the next.
    const CommandLine c = ParseCommandLine(row.arguments);
    // The help and version rows must give no error either, since reading stops at them and later
    // arguments such as "--bogus" or a value-less "--tle" are never looked at.
    EXPECT_EQ(c.usage_error, "") << "arguments: " << Joined(row.arguments);
    ExpectOptions(c.options, row.expected, row.arguments);
  }
}

TEST(ParseCommandLineTest, UsageErrors) {
  // The message is compared whole, without the program name and the "Try ... --help" line that
  // RunConvertProgram wraps around it.
  struct Row {
    std::vector<std::string> arguments;
    std::string error;
  };
  // clang-format off
  const Row rows[] = {
      {{"--bogus"}, "option '--bogus' is unrecognized"},
      {{"--he"}, "option '--he' is ambiguous"},
      {{"-x"}, "invalid option -- 'x'"},
      {{"-jx"}, "invalid option -- 'x'"},
      {{"--json=yes"}, "option '--json' doesn't allow an argument"},
      {{"--from"}, "option '--from' requires an argument"},
      {{"-f"}, "option requires an argument -- 'f'"},
      {{"--from", "ISO"}, "invalid argument 'ISO' for '--from' (valid: iso, fractional, julian, norad, mjd, yday, unix, omm, jyear, byear, decimalyear, gpsweek)"},
      {{"-fyear"}, "invalid argument 'year' for '-f' (valid: iso, fractional, julian, norad, mjd, yday, unix, omm, jyear, byear, decimalyear, gpsweek)"},
      {{"--tle"}, "option '--tle' requires an argument"},
      {{"-t"}, "option requires an argument -- 't'"},
      {{"--tle="}, "option '--tle' needs a file name"},
      {{"--tle", "a", "--tle", "b"}, "only one --tle FILE can be given"},
      {{"--tle", "a", "2455934.5"}, "--tle takes no TEXT operands"},
      {{"--tle", "a", "--now"}, "--tle and --now cannot be combined"},
      {{"--tle", "a", "--from", "iso"}, "--from has no meaning with --tle"},
      {{"--now", "2455934.5"}, "--now takes no TEXT operands"},
      {{"--now", "--from", "julian"}, "--from has no meaning with --now"},
      // New notations: --from reads all but age; --to knows them all.
      {{"--from", "age"}, "invalid argument 'age' for '--from' (valid: iso, fractional, julian, norad, mjd, yday, unix, omm, jyear, byear, decimalyear, gpsweek)"},
      {{"--to", "iso,MJD"}, "invalid notation 'MJD' for '--to' (valid: iso, fractional, julian, norad, mjd, yday, unix, omm, jyear, byear, decimalyear, gpsweek, age)"},
      {{"--to", "iso,"}, "invalid notation '' for '--to' (valid: iso, fractional, julian, norad, mjd, yday, unix, omm, jyear, byear, decimalyear, gpsweek, age)"},
      {{"--to="}, "invalid notation '' for '--to' (valid: iso, fractional, julian, norad, mjd, yday, unix, omm, jyear, byear, decimalyear, gpsweek, age)"},
      {{"--to", "mjd,age", "2455934.5"}, "age is written only with --tle or --omm"},
      {{"--utc"}, "--utc needs --now"},
      {{"-T", "mjd"}, "invalid option -- 'T'"},  // long forms only
      {{"-nu"}, "invalid option -- 'u'"},
      {{"--utc", "2455934.5"}, "--utc needs --now"},
      // JSON has no header line; a repeated notation would repeat a key.
      {{"--json", "--header"}, "--header has no meaning with --json"},
      {{"-jH"}, "--header has no meaning with --json"},
      {{"--js", "--hea"}, "--header has no meaning with --json"},
      {{"-jHt", "cat.txt"}, "--header has no meaning with --json"},
      {{"--to", "iso,iso"}, "notation 'iso' repeated in '--to'"},
      {{"--to=unix,iso,unix"}, "notation 'unix' repeated in '--to'"},
      {{"--to=norad,age,norad", "--tle", "c"}, "notation 'norad' repeated in '--to'"},
  };
  // clang-format on
  for (const Row& row : rows) {
    // Only the message is checked: the options are left as far as the reading got before it
    // stopped.
    EXPECT_EQ(ParseCommandLine(row.arguments).usage_error, row.error)
        << "arguments: " << Joined(row.arguments);
  }
}

// Each reading starts afresh, whatever the one before left half read (a
// bundle stopped at an error, an option's value still to come), and whatever
// POSIXLY_CORRECT says.
TEST(ParseCommandLineTest, EachReadingStartsAfresh) {
  // An operand before an option: the option must still be read, which needs getopt_long to work in
  // argument order rather than stop at the first operand.
  const std::vector<std::string> after = {"2455934.5", "--json"};
  const ConvertOptions expected = {.json = true, .texts = {"2455934.5"}};
  // Each earlier reading stops at a different point: "-jxH" at 'x' inside a bundle, "-hjH" at help
  // inside a bundle, "--bogus" before "-H", "-f" with its value still to come, and "--" after
  // ending the options.
  for (const std::vector<std::string>& before :
       std::vector<std::vector<std::string>>{
           {"-jxH"}, {"-hjH"}, {"--bogus", "-H"}, {"x", "-f"}, {"--", "-H"}}) {
    // The result is dropped; only the getopt state this reading leaves behind matters.
    ParseCommandLine(before);
    const CommandLine c = ParseCommandLine(after);
    EXPECT_EQ(c.usage_error, "") << "after: " << Joined(before);
    // The earlier arguments are passed so that a failure names the reading that left the state.
    ExpectOptions(c.options, expected, before);
  }
  // Under POSIXLY_CORRECT getopt_long would end the options at "2455934.5" and take "--json" as a
  // text, unless the short options start with '-' as kShortOptions does; then "--json" must still
  // set json.
  ASSERT_EQ(::setenv("POSIXLY_CORRECT", "1", 1), 0);
  const CommandLine c = ParseCommandLine(after);
  ::unsetenv("POSIXLY_CORRECT");
  EXPECT_EQ(c.usage_error, "");
  ExpectOptions(c.options, expected, after);
}

}  // namespace
}  // namespace orbenta

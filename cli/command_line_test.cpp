#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace orbenta {
namespace {

std::string Joined(const std::vector<std::string>& arguments) {
  std::string text;
  for (const std::string& a : arguments) text += "[" + a + "]";
  return text;
}

struct AcceptedRow {
  std::vector<std::string> arguments;
  ConvertOptions expected;
};

ConvertOptions Texts(std::vector<std::string> texts) {
  ConvertOptions o;
  o.texts = std::move(texts);
  return o;
}

ConvertOptions From(Field field, std::vector<std::string> texts = {}) {
  ConvertOptions o = Texts(std::move(texts));
  o.from = field;
  return o;
}

ConvertOptions Tle(std::string file, bool json = false, bool header = false) {
  ConvertOptions o;
  o.tle_file = std::move(file);
  o.json = json;
  o.header = header;
  return o;
}

ConvertOptions Flags(bool json, bool header, bool now = false) {
  ConvertOptions o;
  o.json = json;
  o.header = header;
  o.now = now;
  return o;
}

ConvertOptions Help() {
  ConvertOptions o;
  o.help = true;
  return o;
}

ConvertOptions Version() {
  ConvertOptions o;
  o.version = true;
  return o;
}

TEST(ParseCommandLineTest, Accepted) {
  const AcceptedRow rows[] = {
      // Operands only; none means standard input.
      {{}, ConvertOptions{}},
      {{"2455934.5", "12007.5"}, Texts({"2455934.5", "12007.5"})},
      {{"-"}, Texts({"-"})},
      {{"2012-01-07 13:27:09"}, Texts({"2012-01-07 13:27:09"})},
      // --from in every spelling, before and after the operands.
      {{"--from", "iso", "13:27"}, From(Field::DateTime, {"13:27"})},
      {{"--from=fractional"}, From(Field::DateTimeFract)},
      {{"13:27", "--from", "julian"}, From(Field::JulianDate, {"13:27"})},
      {{"-f", "norad"}, From(Field::NoradDate)},
      {{"-fnorad"}, From(Field::NoradDate)},
      {{"--fr", "iso"}, From(Field::DateTime)},
      {{"--from", "iso", "--from", "norad"}, From(Field::NoradDate)},
      // "--" ends the options.
      {{"--", "--json", "-f"}, Texts({"--json", "-f"})},
      // Flags, long, short, abbreviated and bundled.
      {{"--json", "--header"}, Flags(true, true)},
      {{"-jH"}, Flags(true, true)},
      {{"--js", "--hea"}, Flags(true, true)},
      {{"--now"}, Flags(false, false, true)},
      {{"-n", "--json"}, Flags(true, false, true)},
      // --tle.
      {{"--tle", "cat.txt"}, Tle("cat.txt")},
      {{"--tle=-", "--json"}, Tle("-", true)},
      {{"-jHt", "cat.txt"}, Tle("cat.txt", true, true)},
      {{"-tcat.txt"}, Tle("cat.txt")},
      // --help and --version end the reading, even before errors.
      {{"--help"}, Help()},
      {{"-h", "--bogus"}, Help()},
      {{"--hel"}, Help()},
      {{"--version", "--tle"}, Version()},
      {{"-V"}, Version()},
  };
  for (const AcceptedRow& row : rows) {
    const CommandLine c = ParseCommandLine(row.arguments);
    EXPECT_EQ(c.usage_error, "") << "arguments: " << Joined(row.arguments);
    const ConvertOptions& o = c.options;
    const ConvertOptions& e = row.expected;
    EXPECT_EQ(o.help, e.help) << "arguments: " << Joined(row.arguments);
    EXPECT_EQ(o.version, e.version) << "arguments: " << Joined(row.arguments);
    EXPECT_EQ(o.from, e.from) << "arguments: " << Joined(row.arguments);
    EXPECT_EQ(o.json, e.json) << "arguments: " << Joined(row.arguments);
    EXPECT_EQ(o.header, e.header) << "arguments: " << Joined(row.arguments);
    EXPECT_EQ(o.now, e.now) << "arguments: " << Joined(row.arguments);
    EXPECT_EQ(o.tle_file, e.tle_file) << "arguments: " << Joined(row.arguments);
    EXPECT_EQ(o.texts, e.texts) << "arguments: " << Joined(row.arguments);
  }
}

TEST(ParseCommandLineTest, UsageErrors) {
  struct Row {
    std::vector<std::string> arguments;
    std::string error;
  };
  const Row rows[] = {
      {{"--bogus"}, "option '--bogus' is unrecognized"},
      {{"--he"}, "option '--he' is ambiguous"},
      {{"-x"}, "invalid option -- 'x'"},
      {{"-jx"}, "invalid option -- 'x'"},
      {{"--json=yes"}, "option '--json' doesn't allow an argument"},
      {{"--from"}, "option '--from' requires an argument"},
      {{"-f"}, "option requires an argument -- 'f'"},
      {{"--from", "ISO"},
       "invalid argument 'ISO' for '--from' (valid: iso, fractional, julian, "
       "norad)"},
      {{"-fyear"},
       "invalid argument 'year' for '-f' (valid: iso, fractional, julian, "
       "norad)"},
      {{"--tle"}, "option '--tle' requires an argument"},
      {{"-t"}, "option requires an argument -- 't'"},
      {{"--tle="}, "option '--tle' needs a file name"},
      {{"--tle", "a", "--tle", "b"}, "only one --tle FILE can be given"},
      {{"--tle", "a", "2455934.5"}, "--tle takes no TEXT operands"},
      {{"--tle", "a", "--now"}, "--tle and --now cannot be combined"},
      {{"--tle", "a", "--from", "iso"}, "--from has no meaning with --tle"},
      {{"--now", "2455934.5"}, "--now takes no TEXT operands"},
      {{"--now", "--from", "julian"}, "--from has no meaning with --now"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(ParseCommandLine(row.arguments).usage_error, row.error)
        << "arguments: " << Joined(row.arguments);
  }
}

TEST(FieldFromNameTest, NamesAreExactAndLowerCase) {
  EXPECT_EQ(FieldFromName("iso"), Field::DateTime);
  EXPECT_EQ(FieldFromName("fractional"), Field::DateTimeFract);
  EXPECT_EQ(FieldFromName("julian"), Field::JulianDate);
  EXPECT_EQ(FieldFromName("norad"), Field::NoradDate);
  for (const char* name : {"", "Iso", "frac", "julian ", "tle"}) {
    EXPECT_EQ(FieldFromName(name), std::nullopt) << "name: " << name;
  }
}

TEST(HelpAndVersionTest, GnuForm) {
  EXPECT_EQ(VersionText(), "orbenta-convert (Orbenta) 1.3b\n");
  const std::string help = HelpText();
  EXPECT_TRUE(
      help.starts_with("Usage: orbenta-convert [OPTION]... [TEXT]...\n"));
  for (const char* option : {"--from=NOTATION", "--now", "--tle=FILE", "--json",
                             "--header", "--help", "--version"}) {
    EXPECT_NE(help.find(option), std::string::npos) << "option: " << option;
  }
  EXPECT_EQ(help.back(), '\n');
}

}  // namespace
}  // namespace orbenta

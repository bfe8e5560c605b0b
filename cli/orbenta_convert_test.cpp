// Runs the built orbenta-convert as a user would: arguments, standard input,
// exit status, standard output and standard error.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iomanip>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/convert_test_support.h"
#include "cli/element_sets.h"
#include "cli/output_text.h"
#include "conversions/conversion_chain.h"
#include "conversions/text_fields.h"
#include "textforms/format_settings.h"
#include "textforms/text_pieces.h"

namespace orbenta {
namespace {

// --- Each notation, as published examples show them --------------------------

TEST(OrbentaConvertTest, EachNotation) {
  struct Row {
    std::vector<std::string> arguments;
    std::vector<std::string> expected;  // input, ISO, fractional, Julian, NORAD
  };
  // clang-format off
  const Row rows[] = {
      // Recognised by their shapes.
      {{"2012-01-07 13:27:09"}, {"2012-01-07 13:27:09", "2012-01-07 13:27:09", "20120107.560", "2455934.06052083", "12007.56052083"}},
      {{"2012-01-07 12:00:00"}, {"2012-01-07 12:00:00", "2012-01-07 12:00:00", "20120107.500", "2455934.00000000", "12007.50000000"}},
      {{"20120107.560"}, {"20120107.560", "2012-01-07 13:26:00", "20120107.560", "2455934.05972222", "12007.55972222"}},
      {{"2455934.3"}, {"2455934.3", "2012-01-07 19:12:00", "20120107.800", "2455934.3", "12007.80000000"}},
      {{"2455934.300001"}, {"2455934.300001", "2012-01-07 19:12:00", "20120107.800", "2455934.300001", "12007.80000100"}},
      {{"2455934.5"}, {"2455934.5", "2012-01-08", "20120108.000", "2455934.5", "12008.00000000"}},
      {{"12007.50000000"}, {"12007.50000000", "2012-01-07 12:00:00", "20120107.500", "2455934.00000000", "12007.50000000"}},
      {{"08264.51782528"}, {"08264.51782528", "2008-09-20 12:25:40", "20080920.517", "2454730.01782528", "08264.51782528"}},
      // Blanks around the text do not change its shape, and the field it
      // starts from receives it as given, as the window's field does.
      {{" 2455934.5  "}, {" 2455934.5  ", "2012-01-08", "20120108.000", " 2455934.5  ", "12008.00000000"}},
      {{"2012-01-07 12:00:00 "}, {"2012-01-07 12:00:00 ", "2012-01-07 12:00:00 ", "20120107.500", "2455934.00000000", "12007.50000000"}},
      // The Julian reader takes blanks around the number but not a tab.
      {{"  2455934.5 \t"}, {"  2455934.5 \\t", "", "", "", ""}},
      // Fractional days: a decimal fraction of the day, to the minute; the
      // fractional field keeps the text it was converted from.
      {{"20120107.5"}, {"20120107.5", "2012-01-07 12:00:00", "20120107.5", "2455934.00000000", "12007.50000000"}},
      {{"20120107.05"}, {"20120107.05", "2012-01-07 01:12:00", "20120107.05", "2455933.55000000", "12007.05000000"}},
      {{"20120107.012"}, {"20120107.012", "2012-01-07 00:17:00", "20120107.012", "2455933.51180556", "12007.01180556"}},
      // The fractional field keeps 12 characters, as in the window.
      {{"20120107.56012345"}, {"20120107.56012345", "2012-01-07 13:26:00", "20120107.560", "2455934.05972222", "12007.55972222"}},
      // --from for texts outside the shapes.
      {{"--from", "norad", "12007.5"}, {"12007.5", "2012-01-07 12:00:00", "20120107.500", "2455934.00000000", "12007.50000000"}},
      {{"--from=norad", "12007.999999999"}, {"12007.999999999", "2012-01-08", "20120108.000", "2455934.50000000", "12008.00000000"}},
      {{"-f", "iso", "2012-1-7 13:27"}, {"2012-1-7 13:27", "2012-1-7 13:27", "20120107.560", "2455934.06041667", "12007.56041667"}},
      {{"--from", "fractional", "20120107"}, {"20120107", "2012-01-07", "20120107", "2455933.50000000", "12007.00000000"}},
      {{"--from", "julian", "2455934"}, {"2455934", "2012-01-07 12:00:00", "20120107.500", "2455934", "12007.50000000"}},
      // --from wins over the shape.
      {{"--from", "julian", "20120107.500"}, {"20120107.500", "", "", "", ""}},
  };
  // clang-format on
  for (const Row& row : rows) {
    const Result r = RunProgram(row.arguments);
    const bool failing = row.expected[1].empty();
    EXPECT_EQ(r.status, failing ? 1 : 0)
        << "arguments: " << Joined(row.arguments);
    EXPECT_EQ(r.out, Tsv(row.expected))
        << "arguments: " << Joined(row.arguments);
    if (!failing) {
      EXPECT_EQ(r.err, "") << "arguments: " << Joined(row.arguments);
    }
  }
}

// --- Inputs from arguments and from standard input ---------------------------

TEST(OrbentaConvertTest, ArgumentsAndStandardInputGiveOneLineEach) {
  const Result from_arguments = RunProgram({"2455934.5", "20120107.500"});
  const Result from_input = RunProgram({}, "2455934.5\r\n20120107.500");
  const std::string expected =
      Tsv({"2455934.5", "2012-01-08", "20120108.000", "2455934.5",
           "12008.00000000"}) +
      Tsv({"20120107.500", "2012-01-07 12:00:00", "20120107.500",
           "2455934.00000000", "12007.50000000"});
  EXPECT_EQ(from_arguments.out, expected);
  EXPECT_EQ(from_input.out, expected);
  EXPECT_EQ(from_arguments.status, 0);
  EXPECT_EQ(from_input.status, 0);
  EXPECT_EQ(RunProgram({}, "").out, "");
  EXPECT_EQ(RunProgram({}, "").status, 0);
}

TEST(OrbentaConvertTest, BlanksAroundAnInputReachItsField) {
  // A line loses its line end ("\n", or "\r\n") and nothing else: it converts
  // as the same text given as an argument. The shape is judged without the
  // blanks around the text; the field the chain starts from receives them, as
  // the window's field receives a pasted or typed text.
  struct Row {
    std::string text;
    std::string line_end;
    std::vector<std::string> expected;  // input, ISO, fractional, Julian, NORAD
  };
  // clang-format off
  const Row rows[] = {
      {" 2455934.5  ", "\r\n", {" 2455934.5  ", "2012-01-08", "20120108.000", " 2455934.5  ", "12008.00000000"}},
      {"2012-01-07 12:00:00 ", "\n", {"2012-01-07 12:00:00 ", "2012-01-07 12:00:00 ", "20120107.500", "2455934.00000000", "12007.50000000"}},
      // The NORAD chain rewrites its own field in the written form; the
      // tab before the epoch does not shift its two-digit year.
      {"\t12007.50000000", "\r\n", {"\\t12007.50000000", "2012-01-07 12:00:00", "20120107.500", "2455934.00000000", "12007.50000000"}},
      // The Julian reader takes no tab.
      {"2455934.5\t", "\n", {"2455934.5\\t", "", "", "", ""}},
      // The fractional field holds 12 characters: it receives the text
      // without its blanks, so that none pushes out the last digit.
      {" 20120107.999", "\n", {" 20120107.999", "2012-01-07 23:59:00", "20120107.999", "2455934.49930556", "12007.99930556"}},
      {"   20120107.999   ", "\r\n", {"   20120107.999   ", "2012-01-07 23:59:00", "20120107.999", "2455934.49930556", "12007.99930556"}},
      {"\t20120107.5 \t", "\n", {"\\t20120107.5 \\t", "2012-01-07 12:00:00", "20120107.5", "2455934.00000000", "12007.50000000"}},
      {"  2455934.5", "", {"  2455934.5", "2012-01-08", "20120108.000", "  2455934.5", "12008.00000000"}},
  };
  // clang-format on
  std::string input;
  std::vector<std::string> texts;
  std::string expected;
  for (const Row& row : rows) {
    input += row.text + row.line_end;
    texts.push_back(row.text);
    expected += Tsv(row.expected);
  }
  const Result from_input = RunProgram({}, input);
  const Result from_arguments = RunProgram(texts);
  EXPECT_EQ(from_input.out, expected);
  EXPECT_EQ(from_arguments.out, expected);
  EXPECT_EQ(from_input.status, 1);
  EXPECT_EQ(from_arguments.status, 1);
  EXPECT_EQ(from_input.err,
            "orbenta-convert: line 4: '2455934.5\\t': Invalid date "
            "format!\n");
  // So does --from fractional.
  const Result from = RunProgram({"--from", "fractional", " 20120107.999 "});
  EXPECT_EQ(from.out,
            Tsv({" 20120107.999 ", "2012-01-07 23:59:00", "20120107.999",
                 "2455934.49930556", "12007.99930556"}));
}

TEST(OrbentaConvertTest, FailedInputsKeepTheirLines) {
  const std::string input =
      "2455934.5\n"
      "hello\n"
      "\n"
      "12007.5\n"           // no shape: 7 characters
      "2455934,3\n"         // no shape: no "."
      "2455934.5x\n"        // a Julian shape that does not convert
      "2012-13-07 12:00\n"  // no month 13
      "it's a \"quote\" \x1b[2J\n"
      "12007.50000000\n";
  const Result r = RunProgram({}, input);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out,
            Tsv({"2455934.5", "2012-01-08", "20120108.000", "2455934.5",
                 "12008.00000000"}) +
                Tsv({"hello", "", "", "", ""}) + Tsv({"", "", "", "", ""}) +
                Tsv({"12007.5", "", "", "", ""}) +
                Tsv({"2455934,3", "", "", "", ""}) +
                Tsv({"2455934.5x", "", "", "", ""}) +
                Tsv({"2012-13-07 12:00", "", "", "", ""}) +
                Tsv({"it's a \"quote\" \\x1B[2J", "", "", "", ""}) +
                Tsv({"12007.50000000", "2012-01-07 12:00:00", "20120107.500",
                     "2455934.00000000", "12007.50000000"}));
  EXPECT_EQ(r.err,
            "orbenta-convert: line 2: 'hello': Invalid date format!\n"
            "orbenta-convert: line 3: '': Invalid date format!\n"
            "orbenta-convert: line 4: '12007.5': Invalid date format!\n"
            "orbenta-convert: line 5: '2455934,3': Invalid date format!\n"
            "orbenta-convert: line 6: '2455934.5x': Invalid date format!\n"
            "orbenta-convert: line 7: '2012-13-07 12:00': Invalid date "
            "format!\n"
            "orbenta-convert: line 8: 'it's a \"quote\" \\x1B[2J': Invalid "
            "date format!\n");

  const Result args =
      RunProgram({"2455934.5", "abc", "--from", "julian", "2455934.5"});
  EXPECT_EQ(args.status, 1);
  EXPECT_EQ(args.err,
            "orbenta-convert: argument 2: 'abc': Invalid date format!\n");
  EXPECT_EQ(SplitLines(args.out).size(), 3u);
}

// A line 1 of an element set converts its epoch; the input column keeps the
// whole line. A line 2, a line 1 with a wrong checksum and a name line do not.
TEST(OrbentaConvertTest, ElementSetLine1ConvertsItsEpoch) {
  const std::string line1 =
      "1 25544U 98067A   12007.50000000 -.00002182  00000-0 -11606-4 0  2927";
  std::string good = line1;
  good[68] = static_cast<char>('0' + ElementLineChecksum(good));
  std::string wrong_sum = good;
  wrong_sum[68] = static_cast<char>('0' + (good[68] - '0' + 1) % 10);
  const std::string line2 =
      "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537";
  const std::string alpha5 =
      "1 A0005U 58002B   00179.78495062  .00000023  00000-0  28098-4 0  4753";
  const Result r = RunProgram({}, "ISS (ZARYA)\n" + good + "\r\n" + line2 +
                                      "\n" + wrong_sum + "\n" + alpha5 + "\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, Tsv({"ISS (ZARYA)", "", "", "", ""}) +
                       Tsv({good, "2012-01-07 12:00:00", "20120107.500",
                            "2455934.00000000", "12007.50000000"}) +
                       Tsv({line2, "", "", "", ""}) +
                       Tsv({wrong_sum, "", "", "", ""}) +
                       Tsv({alpha5, "2000-06-27 18:50:19", "20000627.785",
                            "2451723.28495062", "00179.78495062"}));
  EXPECT_EQ(SplitLines(r.err).size(), 3u) << r.err;
}

TEST(OrbentaConvertTest, InvalidUtf8IsAnErrorOfItsLine) {
  const Result r =
      RunProgram({}, "2455934.5\xff\n\xC3\xA9t\xC3\xA9\n2455934.5\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, Tsv({"2455934.5\xEF\xBF\xBD", "", "", "", ""}) +
                       Tsv({"\xC3\xA9t\xC3\xA9", "", "", "", ""}) +
                       Tsv({"2455934.5", "2012-01-08", "20120108.000",
                            "2455934.5", "12008.00000000"}));
  EXPECT_EQ(r.err,
            "orbenta-convert: line 1: '2455934.5\xEF\xBF\xBD': Invalid UTF-8 "
            "text\n"
            "orbenta-convert: line 2: '\xC3\xA9t\xC3\xA9': Invalid date "
            "format!\n");
}

TEST(OrbentaConvertTest, TabsAndBackslashesInAFieldAreEscaped) {
  // The ISO reader takes a tab for the blank between date and time; the ISO
  // field keeps the tab.
  const Result r = RunProgram({"--from", "iso"}, "2012-01-07\t12:00\n\\x\n");
  EXPECT_EQ(r.out, Tsv({"2012-01-07\\t12:00", "2012-01-07\\t12:00",
                        "20120107.500", "2455934.00000000", "12007.50000000"}) +
                       Tsv({"\\\\x", "", "", "", ""}));
  EXPECT_EQ(r.err, "orbenta-convert: line 2: '\\\\x': Invalid date format!\n");
}

TEST(OrbentaConvertTest, LongLinesAreNotTruncated) {
  const std::string long_text(300000, '7');
  const Result r = RunProgram({}, long_text + "\n2455934.5\n" + long_text);
  ASSERT_EQ(r.status, 1);
  const std::vector<std::string> lines = SplitLines(r.out);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], long_text + "\t\t\t\t");
  EXPECT_EQ(lines[2], long_text + "\t\t\t\t");
  EXPECT_EQ(SplitTabs(lines[1])[4], "12008.00000000");
  // The message quotes the first 80 characters.
  const std::string quoted = "'" + long_text.substr(0, 80) + "'...";
  EXPECT_EQ(r.err, "orbenta-convert: line 1: " + quoted +
                       ": Invalid date format!\n" +
                       "orbenta-convert: line 3: " + quoted +
                       ": Invalid date format!\n");
}

// Lines of megabytes, each followed by a short one: the long line is echoed
// and converted whole, its message quotes its beginning, and the line after
// it reads intact.
TEST(OrbentaConvertTest, LinesOfMegabytesLeaveTheirNeighboursIntact) {
  constexpr std::size_t kMegabyte = std::size_t{1} << 20;
  const std::string padded = std::string(3 * kMegabyte + 1, ' ') + "2455934.5";
  const std::string julian = "2455934." + std::string(2 * kMegabyte, '0');
  const std::string iso = "2012-01-08 " + std::string(kMegabyte + 4095, '1');
  const std::string input = padded + "\n2455934.5\n" + julian +
                            "\r\n2455934.5\n" + iso + "\n2455934.5";
  const std::string converted = Tsv({"2455934.5", "2012-01-08", "20120108.000",
                                     "2455934.5", "12008.00000000"});
  for (const auto& arguments :
       {std::vector<std::string>{}, std::vector<std::string>{"--json"}}) {
    const Result r = RunProgram(arguments, input);
    ASSERT_EQ(r.status, 1);
    const std::vector<std::string> lines = SplitLines(r.out);
    ASSERT_EQ(lines.size(), 6u);
    if (arguments.empty()) {
      EXPECT_TRUE(lines[0] == padded + "\t2012-01-08\t20120108.000\t" + padded +
                                  "\t12008.00000000");
      EXPECT_TRUE(lines[2] == julian + "\t\t\t\t");
      EXPECT_TRUE(lines[4] == iso + "\t\t\t\t");
      for (const std::size_t i : {1u, 3u, 5u}) {
        EXPECT_EQ(lines[i] + "\n", converted) << "line " << i + 1;
      }
    } else {
      const auto failed = [](const std::string& text) {
        return "{\"input\": \"" + text +
               "\", \"iso\": \"\", \"fractional\": \"\", \"julian\": \"\", "
               "\"norad\": \"\", \"error\": \"Invalid date format!\"}";
      };
      EXPECT_TRUE(lines[0] == "{\"input\": \"" + padded +
                                  "\", \"iso\": \"2012-01-08\", "
                                  "\"fractional\": \"20120108.000\", "
                                  "\"julian\": \"" +
                                  padded +
                                  "\", \"norad\": \"12008.00000000\"}");
      EXPECT_TRUE(lines[2] == failed(julian));
      EXPECT_TRUE(lines[4] == failed(iso));
      EXPECT_EQ(lines[3], lines[1]);
      EXPECT_EQ(lines[5], lines[1]);
    }
    EXPECT_EQ(r.err, "orbenta-convert: line 3: '" + julian.substr(0, 80) +
                         "'...: Invalid date format!\n"
                         "orbenta-convert: line 5: '" +
                         iso.substr(0, 80) + "'...: Invalid date format!\n");
  }
}

// --- --header and --json -----------------------------------------------------

TEST(OrbentaConvertTest, Header) {
  const Result r = RunProgram({"--header", "2455934.5"});
  EXPECT_EQ(r.out, "input\tiso\tfractional\tjulian\tnorad\n" +
                       Tsv({"2455934.5", "2012-01-08", "20120108.000",
                            "2455934.5", "12008.00000000"}));
  EXPECT_EQ(RunProgram({"-H"}, "").out,
            "input\tiso\tfractional\tjulian\tnorad\n");
  // JSON Lines have no header line: asking for one is a usage error.
  const Result json = RunProgram({"--header", "--json"}, "2455934.5\n");
  EXPECT_EQ(json.status, 2);
  EXPECT_EQ(json.out, "");
  EXPECT_EQ(json.err,
            "orbenta-convert: --header has no meaning with --json\n"
            "Try 'orbenta-convert --help' for more information.\n");
}

TEST(OrbentaConvertTest, JsonLines) {
  const Result r = RunProgram(
      {"--json"}, "2455934.5\nsay \"hi\"\\\t\x01\n\xff\n20120107.56012345\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(
      r.out,
      R"j({"input": "2455934.5", "iso": "2012-01-08", "fractional": "20120108.000", "julian": "2455934.5", "norad": "12008.00000000"})j"
      "\n"
      R"j({"input": "say \"hi\"\\\t\u0001", "iso": "", "fractional": "", "julian": "", "norad": "", "error": "Invalid date format!"})j"
      "\n"
      "{\"input\": \"\xEF\xBF\xBD\", \"iso\": \"\", \"fractional\": \"\", "
      "\"julian\": \"\", \"norad\": \"\", \"error\": \"Invalid UTF-8 "
      "text\"}\n"
      R"j({"input": "20120107.56012345", "iso": "2012-01-07 13:26:00", "fractional": "20120107.560", "julian": "2455934.05972222", "norad": "12007.55972222"})j"
      "\n");
}

// --- --now -------------------------------------------------------------------

std::string LocalTimeText(std::time_t t) {
  std::tm local;
  ::localtime_r(&t, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

TEST(OrbentaConvertTest, NowConvertsTheLocalTime) {
  for (const char* zone : {"UTC", "Asia/Kolkata"}) {
    ::setenv("TZ", zone, 1);
    ::tzset();
    const std::string before = LocalTimeText(std::time(nullptr));
    const Result r = RunProgram({"--now"}, "", {std::string("TZ=") + zone});
    const std::string after = LocalTimeText(std::time(nullptr));
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = SplitLines(r.out);
    ASSERT_EQ(lines.size(), 1u) << r.out;
    const std::vector<std::string> fields = SplitTabs(lines[0]);
    ASSERT_EQ(fields.size(), 5u) << lines[0];
    // The ISO text is the local time, whole seconds (the time is left out at
    // 00:00:00 exactly).
    const std::string iso =
        fields[1].size() == 10 ? fields[1] + " 00:00:00" : fields[1];
    EXPECT_LE(before, iso) << "TZ=" << zone;
    EXPECT_LE(iso, after) << "TZ=" << zone;
    EXPECT_EQ(fields[0], fields[1]);
    // The rest is what converting that ISO text gives.
    EXPECT_EQ(RunProgram({fields[1]}).out, r.out) << "TZ=" << zone;
  }
  ::unsetenv("TZ");
  ::tzset();
}

// --- Usage errors, --help, --version -----------------------------------------

TEST(OrbentaConvertTest, UsageErrorsExitWithStatus2) {
  const std::string missing = TempPath("no_such_catalogue");
  struct Row {
    std::vector<std::string> arguments;
    std::string message;
  };
  // clang-format off
  const Row rows[] = {
      {{"--bogus"}, "option '--bogus' is unrecognized"},
      {{"-x", "2455934.5"}, "invalid option -- 'x'"},
      {{"--from", "year", "2455934.5"}, "invalid argument 'year' for '--from' (valid: iso, fractional, julian, norad, mjd, yday, unix, omm, jyear, byear, decimalyear, gpsweek)"},
      {{"--tle"}, "option '--tle' requires an argument"},
      {{"--tle", "-", "2455934.5"}, "--tle takes no TEXT operands"},
      {{"--now", "2455934.5"}, "--now takes no TEXT operands"},
  };
  // clang-format on
  for (const Row& row : rows) {
    const Result r = RunProgram(row.arguments, "2455934.5\n");
    EXPECT_EQ(r.status, 2) << "arguments: " << Joined(row.arguments);
    EXPECT_EQ(r.out, "") << "arguments: " << Joined(row.arguments);
    EXPECT_EQ(r.err, "orbenta-convert: " + row.message +
                         "\nTry 'orbenta-convert --help' for more "
                         "information.\n")
        << "arguments: " << Joined(row.arguments);
  }

  const Result no_file = RunProgram({"--tle", missing});
  EXPECT_EQ(no_file.status, 2);
  EXPECT_EQ(no_file.out, "");
  EXPECT_EQ(no_file.err, "orbenta-convert: cannot open '" + missing +
                             "': No such file or directory\n");
  const Result directory = RunProgram({"--tle", "/"});
  EXPECT_EQ(directory.status, 2);
  EXPECT_EQ(directory.err,
            "orbenta-convert: cannot read '/': Is a directory\n");
}

TEST(OrbentaConvertTest, WriteErrorExitsWithStatus2) {
  if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  const Result r = RunWithBrokenOutput({"2455934.5"}, BrokenOutput::kFull);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "orbenta-convert: write error: No space left on device\n");
}

TEST(OrbentaConvertTest, HelpAndVersion) {
  const Result help = RunProgram({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(
      help.out.starts_with("Usage: orbenta-convert [OPTION]... [TEXT]...\n"));
  EXPECT_EQ(help.err, "");
  const Result version = RunProgram({"--version", "--bogus"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "orbenta-convert (Orbenta) 1.3b\n");
}

// --- The output does not depend on the user's locale -------------------------

TEST(OrbentaConvertTest, SameOutputUnderEveryLocale) {
  const std::string input =
      "2012-01-07 13:27:09\n2012-01-07 1:27:09 pm\n20120107.560\n"
      "2455934.3\n12007.50000000\n2455934,3\n";
  const Result c = RunProgram({}, input, {"LC_ALL=C", "LANG=C"});
  ASSERT_EQ(SplitLines(c.out).size(), 6u);
  // clang-format off
  const std::vector<std::vector<std::string>> environments = {
      {"LC_ALL=de_DE.UTF-8"},
      {"LC_ALL=", "LANG=fi_FI.UTF-8"},
      {"LC_ALL=", "LANG=en_US.UTF-8", "LC_TIME=fi_FI.UTF-8", "LC_NUMERIC=de_DE.UTF-8"},
  };
  // clang-format on
  for (const auto& environment : environments) {
    const Result r = RunProgram({}, input, environment);
    EXPECT_EQ(r.out, c.out) << "environment: " << Joined(environment);
    EXPECT_EQ(r.err, c.err) << "environment: " << Joined(environment);
    EXPECT_EQ(r.status, c.status) << "environment: " << Joined(environment);
  }
}

// --- Catalogues --------------------------------------------------------------

constexpr const char* kCosmos1 =
    "1 06251U 62025E   06176.82412014  .00008885  00000-0  12808-3 0  3985";
constexpr const char* kCosmos2 =
    "2 06251  58.0579  54.0425 0030035 139.1568 221.1854 15.56387291  6774";

const std::vector<std::string> kIssNotations = {
    "2008-09-20 12:25:40", "20080920.517", "2454730.01782528",
    "08264.51782528"};
const std::vector<std::string> kVanguardNotations = {
    "2000-06-27 18:50:19", "20000627.785", "2451723.28495062",
    "00179.78495062"};
const std::vector<std::string> kCosmosNotations = {
    "2006-06-25 19:46:43", "20060625.824", "2453912.32412014",
    "06176.82412014"};

std::string TleLine(const std::string& catalogue, const std::string& name,
                    const std::vector<std::string>& notations) {
  std::vector<std::string> fields = {catalogue, name};
  fields.insert(fields.end(), notations.begin(), notations.end());
  return Tsv(fields);
}

TEST(OrbentaConvertTest, CatalogueInBothFormsWithBadSetsMixedIn) {
  std::string bad_checksum = kIss1;
  bad_checksum[68] = '3';
  std::string truncated = kCosmos1;
  truncated.resize(50);
  // An element set whose epoch does not convert: day 'xx'.
  std::string bad_epoch =
      "1 00005U 58002B   00xx9.78495062  .00000023  00000-0  28098-4 0  475";
  bad_epoch += static_cast<char>('0' + ElementLineChecksum(bad_epoch));

  const std::string catalogue =
      std::string("ISS (ZARYA)             \r\n") + kIss1 + "\r\n" + kIss2 +
      "\r\n" +                                                  // lines 1-3
      kVanguard1 + "\n" + kVanguard2 + "\n" +                   // lines 4-5
      "\n" +                                                    // line 6
      "0 COSMOS 2251\n" + bad_checksum + "\n" + kIss2 + "\n" +  // lines 7-9
      "ORPHAN\n" +                                              // line 10
      "COSMOS\n" + truncated + "\n" + kCosmos2 + "\n" +         // lines 11-13
      "BAD \xFF NAME\n" + kVanguard1 + "\n" + kVanguard2 + "\n" +  // 14-16
      "VANGUARD 1\n" + bad_epoch + "\n" + kVanguard2 + "\n" +  // lines 17-19
      "  \n" +                                                 // line 20
      "0 COSMOS 1\n" + kCosmos1 + "\n" + kCosmos2;             // lines 21-23
  // A bad byte in a name keeps its set, with U+FFFD; a set whose epoch
  // cannot be read is reported and skipped.
  const std::string expected_out =
      TleLine("25544", "ISS (ZARYA)", kIssNotations) +
      TleLine("00005", "", kVanguardNotations) +
      TleLine("00005", "BAD \xEF\xBF\xBD NAME", kVanguardNotations) +
      TleLine("06251", "COSMOS 1", kCosmosNotations);
  const std::string expected_err =
      "orbenta-convert: line 8: checksum mismatch: column 69 holds '3', the "
      "line sums to 7\n"
      "orbenta-convert: line 10: name line without its two element lines\n"
      "orbenta-convert: line 12: element line has 50 characters, not 69\n"
      "orbenta-convert: line 14: invalid UTF-8 in the name, written with "
      "U+FFFD\n"
      "orbenta-convert: line 18: '00xx9.78495062': Invalid date format!\n";

  const std::string path = TempPath("catalogue.tle");
  WriteFile(path, catalogue);
  const Result from_file = RunProgram({"--tle", path});
  const Result from_input = RunProgram({"--tle", "-"}, catalogue);
  ::unlink(path.c_str());
  for (const Result* r : {&from_file, &from_input}) {
    EXPECT_EQ(r->status, 1);
    EXPECT_EQ(r->out, expected_out);
    EXPECT_EQ(r->err, expected_err);
  }
}

TEST(OrbentaConvertTest, CatalogueHeaderAndJson) {
  const std::string catalogue = std::string("ISS (ZARYA)\n") + kIss1 + "\n" +
                                kIss2 + "\n" + kVanguard1 + "\n" + kVanguard2 +
                                "\n";
  const Result tsv = RunProgram({"--header", "--tle", "-"}, catalogue);
  EXPECT_EQ(tsv.status, 0);
  EXPECT_EQ(tsv.out, "catalogue\tname\tiso\tfractional\tjulian\tnorad\n" +
                         TleLine("25544", "ISS (ZARYA)", kIssNotations) +
                         TleLine("00005", "", kVanguardNotations));
  const Result json = RunProgram({"--json", "--tle=-"}, catalogue);
  EXPECT_EQ(json.status, 0);
  EXPECT_EQ(
      json.out,
      R"j({"catalogue": "25544", "name": "ISS (ZARYA)", "iso": "2008-09-20 12:25:40", "fractional": "20080920.517", "julian": "2454730.01782528", "norad": "08264.51782528"})j"
      "\n"
      R"j({"catalogue": "00005", "name": "", "iso": "2000-06-27 18:50:19", "fractional": "20000627.785", "julian": "2451723.28495062", "norad": "00179.78495062"})j"
      "\n");
}

// `number` in five digits, zero-padded.
std::string FiveDigits(int number) {
  std::string text = std::to_string(number);
  return std::string(5 - std::min<std::size_t>(5, text.size()), '0') + text;
}

// A valid element set around `epoch`, catalogue number `number`.
std::string ElementSetText(int number, const std::string& epoch) {
  const std::string catalogue = FiveDigits(number);
  std::string line1 = std::string("1 ") + catalogue + "U 98067A   " + epoch +
                      " -.00002182  00000-0 -11606-4 0  292";
  std::string line2 = std::string("2 ") + catalogue +
                      "  51.6416 247.4627 0006703 130.5360 325.0288 "
                      "15.7212539156353";
  line1 += static_cast<char>('0' + ElementLineChecksum(line1));
  line2 += static_cast<char>('0' + ElementLineChecksum(line2));
  return line1 + "\n" + line2 + "\n";
}

TEST(OrbentaConvertTest, LargeCatalogueKeepsTheOrderOfOutputAndReports) {
  // 5,000 element sets over many batches, some failing their checksum and
  // some whose epoch does not convert; standard error goes into standard
  // output, so that the order of lines and reports shows.
  std::string catalogue;
  std::string expected;
  for (int i = 0; i < 5000; ++i) {
    const std::string name = "SAT " + std::to_string(i);
    const bool bad_epoch = i % 101 == 7;
    const bool bad_checksum = i % 97 == 5;
    std::string set_lines =
        ElementSetText(i, bad_epoch ? "12xx7.50000000" : "12007.50000000");
    const std::string line1_number = std::to_string(3 * i + 2);
    if (bad_checksum) {
      const char right = set_lines[68];
      set_lines[68] = right == '0' ? '1' : '0';
      expected += "orbenta-convert: line " + line1_number +
                  ": checksum mismatch: column 69 holds '" + set_lines[68] +
                  "', the line sums to " + right + "\n";
    } else if (bad_epoch) {
      // Reported and skipped.
      expected += "orbenta-convert: line " + line1_number +
                  ": '12xx7.50000000': Invalid date format!\n";
    } else {
      expected += TleLine(FiveDigits(i), name,
                          {"2012-01-07 12:00:00", "20120107.500",
                           "2455934.00000000", "12007.50000000"});
    }
    catalogue += name + "\n" + set_lines;
  }
  const Result parallel = RunProgram({"--tle", "-"}, catalogue, {}, true);
  EXPECT_EQ(parallel.status, 1);
  EXPECT_EQ(parallel.out, expected);
  // On one processor the sets are converted without worker threads.
  OnOneProcessor one_processor;
  const Result serial = RunProgram({"--tle", "-"}, catalogue, {}, true);
  EXPECT_EQ(serial.status, 1);
  EXPECT_EQ(serial.out, expected);
}

// --- What a new user trips over ----------------------------------------------

// A line 1 with `epoch` in columns 19-32, its checksum made right.
std::string Line1With(const std::string& epoch) {
  std::string line = kIss1;
  line.replace(18, 14, epoch);
  line[68] = static_cast<char>('0' + ElementLineChecksum(line));
  return line;
}

// The epochs of element sets are read by their columns, as python-sgp4 reads
// them (tests/data/element_epoch_fixture.tsv): in a catalogue and as a line 1
// on standard input alike.
TEST(OrbentaConvertTest, ElementSetEpochsReadAsPythonSgp4ReadsThem) {
  std::ifstream file(std::string(ORBENTA_TEST_DATA_DIR) +
                     "/element_epoch_fixture.tsv");
  ASSERT_TRUE(file);
  std::string row;
  std::string catalogue, lines, expected_catalogue;
  std::vector<std::pair<std::string, std::string>> expected;  // year, julian
  while (std::getline(file, row)) {
    if (row.empty() || row[0] == '#') continue;
    const std::vector<std::string> columns = SplitTabs(row);
    ASSERT_EQ(columns.size(), 3u) << row;
    const std::string line1 = Line1With(columns[0]);
    catalogue += line1 + "\n" + kIss2 + "\n";
    lines += line1 + "\n";
    expected.emplace_back(columns[1], columns[2]);
  }
  const Result tle =
      RunProgram({"--tle", "-", "--to", "iso,julian"}, catalogue);
  const Result input = RunProgram({"--to", "iso,julian"}, lines);
  EXPECT_EQ(tle.status, 0) << tle.err;
  EXPECT_EQ(input.status, 0) << input.err;
  const std::vector<std::string> tle_lines = SplitLines(tle.out);
  const std::vector<std::string> input_lines = SplitLines(input.out);
  ASSERT_EQ(tle_lines.size(), expected.size());
  ASSERT_EQ(input_lines.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const std::vector<std::string> from_tle = SplitTabs(tle_lines[i]);
    const std::vector<std::string> from_input = SplitTabs(input_lines[i]);
    EXPECT_EQ(from_tle[2].substr(0, 4), expected[i].first) << tle_lines[i];
    EXPECT_EQ(from_tle[3], expected[i].second) << tle_lines[i];
    EXPECT_EQ(from_input[1].substr(0, 4), expected[i].first) << input_lines[i];
    EXPECT_EQ(from_input[2], expected[i].second) << input_lines[i];
  }
}

// A numeric UTC offset after an ISO or ordinal time names the instant at
// that offset: the other columns hold the UTC instant.
TEST(OrbentaConvertTest, UtcOffsetsAreApplied) {
  struct Row {
    std::vector<std::string> arguments;
    std::string utc;  // the ISO text of the same instant in UTC
  };
  // clang-format off
  const Row rows[] = {
      {{"2012-01-07 13:27:09+05:00"}, "2012-01-07 08:27:09"},
      {{"2012-01-07 13:27:09 +05:00"}, "2012-01-07 08:27:09"},
      {{"2012-01-07 13:27:09-0330"}, "2012-01-07 16:57:09"},
      {{"2012-01-07 13:27:09 +02"}, "2012-01-07 11:27:09"},
      {{"2012-01-07T23:30:00.5-01:00"}, "2012-01-08 00:30:00.5"},
      {{"2012-01-07 13:27:09Z"}, "2012-01-07 13:27:09"},
      {{"--from", "iso", "2012-1-7 13:27+01"}, "2012-01-07 12:27"},
      {{"--from", "yday", "2012-007 13:27:09+05:00"}, "2012-01-07 08:27:09"},
      {{"--from", "yday", "2012-007T13:27:09 -0330"}, "2012-01-07 16:57:09"},
  };
  // clang-format on
  for (const Row& row : rows) {
    const Result r = RunProgram(row.arguments);
    const Result utc = RunProgram({"--from", "iso", row.utc});
    EXPECT_EQ(r.status, 0) << Joined(row.arguments) << r.err;
    const std::vector<std::string> got = SplitTabs(SplitLines(r.out).at(0));
    const std::vector<std::string> want = SplitTabs(SplitLines(utc.out).at(0));
    // The ISO column keeps the text as given (an ordinal input becomes its
    // ISO text, offset included); the others are those of the UTC text.
    EXPECT_EQ(std::vector<std::string>(got.begin() + 2, got.end()),
              std::vector<std::string>(want.begin() + 2, want.end()))
        << Joined(row.arguments);
  }
  EXPECT_EQ(
      SplitTabs(
          SplitLines(RunProgram({"2012-01-07 13:27:09+05:00"}).out).at(0))[1],
      "2012-01-07 13:27:09+05:00");
  // Offsets out of range.
  for (const std::string text :
       {"2012-01-07 13:27:09+14:30", "2012-01-07 13:27:09-15",
        "2012-01-07 13:27:09+05:60"}) {
    const Result r = RunProgram({text});
    EXPECT_EQ(r.status, 1) << text;
    EXPECT_EQ(r.err, "orbenta-convert: argument 1: '" + text +
                         "': Invalid date format!\n");
  }
  EXPECT_EQ(RunProgram({"--from", "yday", "2012-007 13:27+15"}).status, 1);
}

// An input that fails only for its range says so, with the range.
TEST(OrbentaConvertTest, InstantsOutsideTheCalendarSaySo) {
  const std::string note =
      " (the instant lies outside the supported range, 0001-01-01 00:00:00 up "
      "to 9999-12-31 12:00:00, Julian dates 1721425.5 up to 5373484)\n";
  struct Row {
    std::vector<std::string> arguments;
    std::string quoted;
    bool out_of_range;
  };
  // clang-format off
  const Row rows[] = {
      {{"--from", "julian", "1721425.4"}, "'1721425.4'", true},
      {{"--from", "julian", "5373484.0"}, "'5373484.0'", true},
      {{"9999-12-31 12:00:00"}, "'9999-12-31 12:00:00'", true},
      {{"0001-01-01 00:30+01:00"}, "'0001-01-01 00:30+01:00'", true},
      {{"--from", "unix", "253402300800"}, "'253402300800'", true},
      {{"--from", "unix", "1000000000000"}, "'1000000000000'", true},
      {{"--from", "unix", "253402300799.999"}, "'253402300799.999'", true},
      {{"--from", "mjd", "--", "-700000"}, "'-700000'", true},
      {{"--from", "mjd", "99999999999999999"}, "'99999999999999999'", true},
      // Within the range, or failing for another reason.
      {{"9999-12-31 11:59:59"}, "", false},
      {{"--from", "julian", "1721425.5"}, "", false},
      {{"--from", "unix", "253402257599.999"}, "", false},
      {{"2012-13-07 12:00"}, "'2012-13-07 12:00'", false},
      {{"--from", "unix", "1e12"}, "'1e12'", false},
      {{"--from", "julian", "1e300"}, "'1e300'", false},
  };
  // clang-format on
  for (const Row& row : rows) {
    const Result r = RunProgram(row.arguments);
    if (row.quoted.empty()) {
      EXPECT_EQ(r.status, 0) << Joined(row.arguments) << r.err;
      continue;
    }
    EXPECT_EQ(r.status, 1) << Joined(row.arguments);
    EXPECT_EQ(r.err, "orbenta-convert: argument 1: " + row.quoted +
                         ": Invalid date format!" +
                         (row.out_of_range ? note : "\n"))
        << Joined(row.arguments);
  }
  // JSON keeps its error member as it was.
  const Result json = RunProgram({"--json", "--from=julian", "5373484.0"});
  EXPECT_NE(json.out.find("\"error\": \"Invalid date format!\"}"),
            std::string::npos)
      << json.out;
}

// A byte-order mark at the start and carriage returns alone as line ends,
// on standard input and in a catalogue file.
TEST(OrbentaConvertTest, ByteOrderMarksAndCarriageReturns) {
  const std::string bom = "\xEF\xBB\xBF";
  const Result input = RunProgram({}, bom + "2455934.5\r12007.50000000\r");
  EXPECT_EQ(input.status, 0) << input.err;
  EXPECT_EQ(input.out,
            Tsv({"2455934.5", "2012-01-08", "20120108.000", "2455934.5",
                 "12008.00000000"}) +
                Tsv({"12007.50000000", "2012-01-07 12:00:00", "20120107.500",
                     "2455934.00000000", "12007.50000000"}));
  for (const std::string end : {"\r", "\n", "\r\n"}) {
    const std::string catalogue = bom + "ISS (ZARYA)" + end + kIss1 + end +
                                  kIss2 + end + kVanguard1 + end + kVanguard2;
    const std::string expected =
        TleLine("25544", "ISS (ZARYA)", kIssNotations) +
        TleLine("00005", "", kVanguardNotations);
    const std::string path = TempPath("bom.tle");
    WriteFile(path, catalogue);
    const Result from_file = RunProgram({"--tle", path});
    const Result from_input = RunProgram({"--tle", "-"}, catalogue);
    ::unlink(path.c_str());
    for (const Result* r : {&from_file, &from_input}) {
      EXPECT_EQ(r->status, 0) << r->err;
      EXPECT_EQ(r->out, expected);
    }
  }
}

// Tab-separated output writes every control character as \xHH: a hostile
// name cannot reach the terminal with ESC or BEL.
TEST(OrbentaConvertTest, ControlCharactersInNamesAreEscaped) {
  const std::string catalogue =
      std::string("EVIL\x1B]0;owned\x07 \x7F") + "\n" + kIss1 + "\n" + kIss2;
  const Result tsv = RunProgram({"--tle", "-"}, catalogue);
  EXPECT_EQ(tsv.out,
            TleLine("25544", "EVIL\\x1B]0;owned\\x07 \\x7F", kIssNotations));
  const Result json = RunProgram({"--json", "--tle", "-"}, catalogue);
  EXPECT_NE(json.out.find(R"("name": "EVIL\u001B]0;owned\u0007 )"),
            std::string::npos)
      << json.out;
}

// A line longer than 1 GiB is reported with its line number and skipped;
// the lines after it convert. Memory stays bounded: under a limit of the
// address space the program passes a line it cannot hold over as well.
TEST(OrbentaConvertTest, EndlessLinesAreSkipped) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves more address space than a limit "
                  "allows";
#else
  const std::string after = Tsv({"2455934.5", "2012-01-08", "20120108.000",
                                 "2455934.5", "12008.00000000"});
  // 1 GiB and one byte of zeros, then a line that converts.
  const Result too_long = RunShell(
      "{ head -c 1073741825 /dev/zero; printf '\\n2455934.5\\n'; } | "
      "\"$PROGRAM\"");
  EXPECT_EQ(too_long.status, 1);
  EXPECT_EQ(too_long.out, after);
  EXPECT_EQ(too_long.err,
            "orbenta-convert: line 1: line longer than 1 GiB (1073741824 "
            "bytes); skipped\n");
  // Under 600 MB of address space the buffer cannot grow to 1 GiB.
  for (const std::string options : {"", "--tle -"}) {
    const Result limited = RunShell(
        "ulimit -v 600000; { echo 2455934.5; head -c 600000000 /dev/zero; "
        "printf '\\n2455934.5\\n'; } | \"$PROGRAM\" " +
        options);
    EXPECT_EQ(limited.status, 1) << options;
    if (options.empty()) {
      EXPECT_EQ(limited.out, after + after);
    }
    EXPECT_EQ(limited.err,
              options.empty()
                  ? "orbenta-convert: line 2: line too long for the memory "
                    "available; skipped\n"
                  : "orbenta-convert: line 1: name line without its two "
                    "element lines\n"
                    "orbenta-convert: line 2: line too long for the memory "
                    "available; skipped\n"
                    "orbenta-convert: line 3: name line without its two "
                    "element lines\n")
        << options;
  }
  // A name line the reader holds but that cannot be copied under the limit
  // fails alone; the set after it converts.
  const Result name = RunShell(
      "ulimit -v 450000; { head -c 200000000 /dev/zero | tr '\\0' x; "
      "printf '\\n%s\\n%s\\n' '" +
      std::string(kIss1) + "' '" + kIss2 + "'; } | \"$PROGRAM\" --tle -");
  EXPECT_EQ(name.status, 1);
  EXPECT_EQ(name.out, TleLine("25544", "", kIssNotations));
  EXPECT_EQ(name.err,
            "orbenta-convert: line 1: line too long for the memory "
            "available; skipped\n");
#endif
}

// Worker threads that cannot start (here: each thread's stack would be
// larger than the address space allowed) leave the catalogue to the main
// thread; the output is the same.
TEST(OrbentaConvertTest, CatalogueConvertsWithoutWorkerThreads) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves more address space than a limit "
                  "allows";
#else
  std::string catalogue;
  for (int i = 0; i < 3000; ++i) {
    catalogue += std::string(kIss1) + "\n" + kIss2 + "\n";
  }
  const std::string path = TempPath("threads.tle");
  WriteFile(path, catalogue);
  const Result r = RunShell(
      "ulimit -s 4000000; ulimit -v 2000000; "
      "\"$PROGRAM\" --tle '" +
      path + "'");
  ::unlink(path.c_str());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const std::string line = TleLine("25544", "", kIssNotations);
  EXPECT_EQ(r.out.size(), 3000 * line.size());
  EXPECT_EQ(r.out.substr(0, line.size()), line);
#endif
}

TEST(OrbentaConvertTest, AnswersEachLineBeforeTheNextArrives) {
  {
    CoProcess program({});
    program.Write("2455934.5\n");
    EXPECT_EQ(program.ReadLine(),
              "2455934.5\t2012-01-08\t20120108.000\t2455934.5\t12008.00000000");
    program.Write("12007.50000000\n");
    EXPECT_EQ(program.ReadLine(),
              "12007.50000000\t2012-01-07 12:00:00\t20120107.500\t"
              "2455934.00000000\t12007.50000000");
  }
  {
    CoProcess program({"--tle", "-"});
    program.Write(ElementSetText(5, "00179.78495062"));
    EXPECT_EQ(program.ReadLine() + "\n",
              TleLine("00005", "", kVanguardNotations));
    program.Write(std::string("ISS (ZARYA)\n") + kIss1 + "\n" + kIss2 + "\n");
    EXPECT_EQ(program.ReadLine() + "\n",
              TleLine("25544", "ISS (ZARYA)", kIssNotations));
  }
}

// --- The TLE epoch table as a catalogue --------------------------------------

TEST(OrbentaConvertTest, EveryEpochOfTheTableGivesItsExactJulianDate) {
  const std::vector<EpochRow> rows = ReadEpochTable();
  ASSERT_EQ(rows.size(), 2000u);
  std::string catalogue;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    ASSERT_EQ(rows[i].epoch.size(), 14u) << "epoch: " << rows[i].epoch;
    catalogue += ElementSetText(static_cast<int>(i + 1), rows[i].epoch);
  }
  const Result r = RunProgram({"--tle", "-"}, catalogue);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  const std::vector<std::string> lines = SplitLines(r.out);
  ASSERT_EQ(lines.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::vector<std::string> fields = SplitTabs(lines[i]);
    ASSERT_EQ(fields.size(), 6u) << lines[i];
    EXPECT_EQ(fields[0], FiveDigits(static_cast<int>(i + 1)));
    EXPECT_EQ(fields[4], rows[i].exact_julian_date)
        << "epoch: " << rows[i].epoch;
    EXPECT_EQ(fields[5], rows[i].epoch) << "epoch: " << rows[i].epoch;
  }
}

// --- The program and the headless chain agree --------------------------------

// The four texts and the message of the window's chain, run here directly
// over four strings with the C locale looked up at every refill. The text
// goes into the field untrimmed, as a text pasted or typed into the window's
// field does.
struct ChainRun {
  std::array<std::string, 4> texts;
  bool failed = false;
};

ChainRun RunChain(Field field, const std::string& text) {
  static const bool program_format_set = [] {
    ::setenv("LC_ALL", "C", 1);
    InitProgramFormat();
    return true;
  }();
  (void)program_format_set;
  TextFields fields;
  ConversionChain chain(fields, [](TFormatSettings& settings) {
    LoadLocaleSettingsByName("C", settings);
  });
  // The fractional field receives its text without the blanks around it.
  const std::u16string text16 = Utf16FromUtf8(text);
  fields.SetFieldText(field, field == Field::DateTimeFract
                                 ? TrimmedText(text16)
                                 : std::u16string_view(text16));
  chain.ConvertFrom(field);
  ChainRun run;
  run.failed = !fields.Message().empty();
  // In the order of the columns: iso, fractional, julian, norad.
  const Field columns[] = {Field::DateTime, Field::DateTimeFract,
                           Field::JulianDate, Field::NoradDate};
  for (std::size_t i = 0; i < run.texts.size(); ++i) {
    run.texts[i] = Utf8FromUtf16(fields.FieldText(columns[i]));
  }
  return run;
}

// `text` as a field of a tab-separated line, escaped.
std::string TsvField(const std::string& text) {
  std::string field;
  AppendTsvField(field, text);
  return field;
}

TEST(OrbentaConvertTest, AgreesWithTheHeadlessChain) {
  struct Group {
    std::vector<std::string> from;  // the --from option, or nothing
    Field field;
    std::vector<std::string> inputs;
  };
  std::vector<std::string> epochs;
  std::vector<std::string> julian_dates;
  for (const EpochRow& row : ReadEpochTable()) {
    epochs.push_back(row.epoch);
    julian_dates.push_back(row.exact_julian_date);
  }
  // clang-format off
  const Group groups[] = {
      // The traces of the conversion chain, and the guard.
      {{}, Field::DateTime, {"2012-01-07 13:27:09", "2012-01-07 12:00:00"}},
      {{}, Field::DateTimeFract, {"20120107.560", "20120107.56012345"}},
      {{}, Field::JulianDate, {"2455934.3", "2455934.300001", "2455934.5"}},
      // Blanks around a text of a known shape: the field receives them, but
      // for the fractional field, which holds only 12 characters.
      {{}, Field::DateTimeFract, {"  20120107.5", "20120107.5  ", " 20120107.500"}},
      {{}, Field::JulianDate, {" 2455934.5", "2455934.5 ", "  2455934.5 \t"}},
      {{}, Field::DateTime, {"2012-01-07 12:00:00 ", "  2012-01-07 12:00:00"}},
      {{}, Field::NoradDate, {" 12007.50000000", "12007.50000000  "}},
      {{"--from", "julian"}, Field::JulianDate, {" 2455934 ", "\t2455934.5"}},
      {{"--from", "norad"}, Field::NoradDate, {"12007.5", "12007.999999999", "12400.0", "12000.5", "11366.0", "-1365.5", "12-5.0", "12007,5", "12"}},
      // Fractional days.
      {{"--from", "fractional"}, Field::DateTimeFract, {"20120107.000", "20120107.012", "20120107.038", "20120107.100", "20120107.5", "20120107.50", "20120107.05", "20120107.25", "20120107.99", "20120107.999", "20120107.0", "20120107", "201201079.5", "20120107.", "20120107.-5", "20120107.$1F", "20120107.1.5", "20121301.5"}},
      // ISO texts in other shapes.
      {{"--from", "iso"}, Field::DateTime, {"2012-1-7 13:27", "13:27", "2012-01-07", "2012-01-07 1:27:09 pm", "0001-01-01", "9999-12-31 23:59:59", "2012-02-30", "", "x"}},
      // Julian dates at and beyond the ends of the calendar.
      {{"--from", "julian"}, Field::JulianDate, {"1721425.5", "1721425.4", "5373483.5", "5373484.0", "2455934", "2455934,3", "1e300", "nan", "-2455934.5"}},
      // The 2,000 epochs of the table, and their Julian dates.
      {{}, Field::NoradDate, epochs},
      {{}, Field::JulianDate, julian_dates},
  };
  // clang-format on
  for (const Group& group : groups) {
    std::string input;
    for (const std::string& text : group.inputs) input += text + "\n";
    const Result r = RunProgram(group.from, input);
    const std::vector<std::string> lines = SplitLines(r.out);
    ASSERT_EQ(lines.size(), group.inputs.size())
        << "from: " << Joined(group.from);
    bool any_failed = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string& text = group.inputs[i];
      const ChainRun chain = RunChain(group.field, text);
      any_failed = any_failed || chain.failed;
      std::vector<std::string> expected = {TsvField(text)};
      for (const std::string& t : chain.texts) {
        expected.push_back(chain.failed ? "" : TsvField(t));
      }
      EXPECT_EQ(SplitTabs(lines[i]), expected) << "input: " << text;
    }
    EXPECT_EQ(r.status, any_failed ? 1 : 0) << "from: " << Joined(group.from);
  }
}

// --- More notations: --to, --from mjd/yday/unix, age ------------------------

TEST(OrbentaConvertTest, ChosenNotationsInTheirOrder) {
  struct Row {
    std::vector<std::string> arguments;
    std::string out;
  };
  // clang-format off
  const Row rows[] = {
      {{"--to", "mjd,yday,unix", "2455934.06052083"}, Tsv({"2455934.06052083", "55933.56052083", "2012-007 13:27:09", "1325942829"})},
      {{"--to=unix,julian,mjd", "2012-01-07 13:27:09.5"}, Tsv({"2012-01-07 13:27:09.5", "1325942829.500", "2455934.06052662", "55933.56052662"})},
      // Before 1970, before the MJD's origin, and outside the NORAD years.
      {{"--to", "iso,mjd,unix,norad", "--from", "iso", "1969-12-31 23:59:59.5"}, Tsv({"1969-12-31 23:59:59.5", "1969-12-31 23:59:59.5", "40586.99999421", "-0.500", "69365.99999421"})},
      {{"--to", "mjd,yday,norad", "2400000.25"}, Tsv({"2400000.25", "-0.25000000", "1858-320 18:00:00", ""})},
      {{"--to", "yday", "-f", "iso", "0001-01-01"}, Tsv({"0001-01-01", "0001-001 00:00:00"})},
      // The Julian field as typed, with more or fewer decimals.
      {{"--to", "mjd,unix", "2455934.300001"}, Tsv({"2455934.300001", "55933.80000100", "1325963520.086"})},
      // Read from each new notation.
      {{"--from", "mjd", "--to", "julian,norad,mjd", "55933.56052083"}, Tsv({"55933.56052083", "2455934.06052083", "12007.56052083", "55933.56052083"})},
      {{"--from", "unix", "--to", "iso,julian,unix", "1325942829"}, Tsv({"1325942829", "2012-01-07 13:27:09", "2455934.06052083", "1325942829"})},
      {{"--from", "unix", "--to", "iso,unix", "--", "-0.5"}, Tsv({"-0.5", "1969-12-31 23:59:59", "-0.500"})},
      {{"--from", "yday", "--to", "iso,yday", "2012-007T13:27:09.5"}, Tsv({"2012-007T13:27:09.5", "2012-01-07 13:27:09.5", "2012-007 13:27:09.500"})},
      {{"--from", "yday", "--to", "iso,julian", "2012-366 23:59:59.9996"}, Tsv({"2012-366 23:59:59.9996", "2012-12-31 23:59:59.9996", "2456293.50000000"})},
  };
  // clang-format on
  for (const Row& row : rows) {
    const Result r = RunProgram(row.arguments);
    EXPECT_EQ(r.status, 0) << Joined(row.arguments) << r.err;
    EXPECT_EQ(r.out, row.out) << Joined(row.arguments);
  }
  const Result header =
      RunProgram({"-H", "--to", "unix,mjd", "--from", "mjd", "0"});
  EXPECT_EQ(header.out,
            "input\tunix\tmjd\n" + Tsv({"0", "-3506716800", "0.00000000"}));
  const Result json = RunProgram({"-j", "--to", "yday,mjd,norad", "2400000.5"});
  EXPECT_EQ(json.out, R"({"input": "2400000.5", "yday": "1858-321 00:00:00", )"
                      R"("mjd": "0.00000000", "norad": ""})"
                      "\n");
}

TEST(OrbentaConvertTest, NewNotationsThatDoNotReadFail) {
  struct Row {
    std::string from;
    std::string text;
  };
  // clang-format off
  const Row rows[] = {
      {"mjd", "abc"},
      {"mjd", "1e5"},
      {"mjd", "-678576"},  // before 0001-01-01
      {"mjd", "2973484"},  // after 9999
      {"unix", "1325942829x"},
      {"unix", "-62135596801"},
      {"unix", ""},
      {"yday", "2012-000"},
      {"yday", "2011-366"},
      {"yday", "2012-007 25:00"},
      {"yday", "2012-7"},
      {"yday", "2012-01-07"},
  };
  // clang-format on
  for (const Row& row : rows) {
    const Result r = RunProgram(
        {"--from", row.from, "--to", "iso,mjd,yday,unix", "--", row.text});
    EXPECT_EQ(r.status, 1) << row.from << " " << row.text;
    EXPECT_EQ(r.out, Tsv({row.text, "", "", "", ""}))
        << row.from << " " << row.text;
    // An instant outside the calendar says so.
    const bool outside = row.text == "-678576" || row.text == "2973484" ||
                         row.text == "-62135596801";
    EXPECT_EQ(r.err,
              "orbenta-convert: argument 1: '" + row.text +
                  "': Invalid date format!" +
                  (outside ? " (the instant lies outside the supported range, "
                             "0001-01-01 00:00:00 up to 9999-12-31 12:00:00, "
                             "Julian dates 1721425.5 up to 5373484)\n"
                           : "\n"))
        << row.from << " " << row.text;
  }
  const Result json =
      RunProgram({"-j", "-f", "yday", "--to", "yday", "2012-000"});
  EXPECT_EQ(
      json.out,
      R"({"input": "2012-000", "yday": "", "error": "Invalid date format!"})"
      "\n");
}

// Every epoch of the shared table written in each notation and read back
// from it gives the same text; an MJD gives back the very Julian date and
// epoch.
TEST(OrbentaConvertTest, EveryNotationMakesTheRoundTrip) {
  const std::vector<EpochRow> rows = ReadEpochTable();
  ASSERT_EQ(rows.size(), 2000u);
  std::string catalogue;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    catalogue += ElementSetText(static_cast<int>(i + 1), rows[i].epoch);
  }
  const std::vector<std::string> names = {
      "iso", "fractional", "julian", "norad", "mjd", "yday", "unix"};
  std::string list;
  for (const std::string& name : names)
    list += (list.empty() ? "" : ",") + name;
  const Result all = RunProgram({"--tle", "-", "--to", list}, catalogue);
  ASSERT_EQ(all.status, 0) << all.err;
  const std::vector<std::string> lines = SplitLines(all.out);
  ASSERT_EQ(lines.size(), rows.size());
  std::vector<std::vector<std::string>> columns(names.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::vector<std::string> fields = SplitTabs(lines[i]);
    ASSERT_EQ(fields.size(), 2 + names.size()) << lines[i];
    EXPECT_EQ(fields[4], rows[i].exact_julian_date);
    for (std::size_t n = 0; n < names.size(); ++n) {
      columns[n].push_back(fields[2 + n]);
    }
  }
  for (std::size_t n = 0; n < names.size(); ++n) {
    std::string input;
    for (const std::string& text : columns[n]) input += text + "\n";
    const Result back =
        RunProgram({"--from", names[n], "--to", names[n]}, input);
    EXPECT_EQ(back.status, 0) << names[n] << ": " << back.err.substr(0, 200);
    const std::vector<std::string> back_lines = SplitLines(back.out);
    ASSERT_EQ(back_lines.size(), rows.size()) << names[n];
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(back_lines[i], columns[n][i] + "\t" + columns[n][i])
          << names[n];
    }
  }
  std::string mjds;
  for (const std::string& text : columns[4]) mjds += text + "\n";
  const Result from_mjd =
      RunProgram({"--from", "mjd", "--to", "julian,norad"}, mjds);
  const std::vector<std::string> mjd_lines = SplitLines(from_mjd.out);
  ASSERT_EQ(mjd_lines.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(mjd_lines[i] + "\n",
              Tsv({columns[4][i], rows[i].exact_julian_date, rows[i].epoch}));
  }
}

// The age of every element set is counted to one reading of the UTC clock.
TEST(OrbentaConvertTest, AgeOfEachEpochToTheTimeOfTheRun) {
  const std::vector<EpochRow> rows = ReadEpochTable();
  std::string catalogue;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    catalogue += ElementSetText(static_cast<int>(i + 1), rows[i].epoch);
  }
  // The Julian date of the UTC clock, as the test reads it.
  const auto now_jd = [] {
    timespec t{};
    ::clock_gettime(CLOCK_REALTIME, &t);
    return 2440587.5 + (static_cast<double>(t.tv_sec) +
                        static_cast<double>(t.tv_nsec) * 1e-9) /
                           86400.0;
  };
  const double before = now_jd();
  const Result r = RunProgram({"--tle", "-", "--to", "julian,age", "-H"},
                              catalogue, {"TZ=Asia/Kolkata"});
  const double after = now_jd();
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = SplitLines(r.out);
  ASSERT_EQ(lines.size(), rows.size() + 1);
  EXPECT_EQ(lines[0], "catalogue\tname\tjulian\tage");
  double first_now = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::vector<std::string> fields = SplitTabs(lines[i + 1]);
    ASSERT_EQ(fields.size(), 4u);
    const std::string& age = fields[3];
    ASSERT_GE(age.size(), 5u);
    EXPECT_EQ(age[age.size() - 4], '.') << age;  // three decimals
    const double jd = std::stod(fields[2]);
    const double now = jd + std::stod(age);
    // Within the rounding of the third decimal of the clock of the run.
    EXPECT_GE(now, before - 0.0005) << age;
    EXPECT_LE(now, after + 0.0005) << age;
    if (i == 0) first_now = now;
    EXPECT_NEAR(now, first_now, 0.00100001) << age;
  }
}

// The local time of a zone as an instant: its ISO text read as UTC.
std::time_t IsoAsUtc(const std::string& iso) {
  std::tm fields{};
  std::istringstream in(iso);
  in >> std::get_time(&fields, "%Y-%m-%d %H:%M:%S");
  return ::timegm(&fields);
}

TEST(OrbentaConvertTest, NowInUtcWhateverTheZone) {
  struct Zone {
    const char* name;
    long offset;  // seconds east of UTC in December and in June
    long summer_offset;
  };
  // clang-format off
  const Zone zones[] = {
      {"Asia/Kolkata", 19800, 19800},
      {"America/New_York", -18000, -14400},
  };
  // clang-format on
  std::vector<std::time_t> utc;
  for (const Zone& zone : zones) {
    const std::string tz = std::string("TZ=") + zone.name;
    const Result with_utc = RunProgram({"--now", "--utc"}, "", {tz});
    const Result local = RunProgram({"--now"}, "", {tz});
    const std::time_t now = std::time(nullptr);
    ASSERT_EQ(with_utc.status, 0) << with_utc.err;
    ASSERT_EQ(local.status, 0) << local.err;
    const std::string utc_iso = SplitTabs(SplitLines(with_utc.out).at(0))[1];
    const std::string local_iso = SplitTabs(SplitLines(local.out).at(0))[1];
    const std::time_t utc_instant = IsoAsUtc(utc_iso);
    EXPECT_LE(std::labs(utc_instant - now), 2) << zone.name << ": " << utc_iso;
    utc.push_back(utc_instant);
    const long offset = IsoAsUtc(local_iso) - utc_instant;
    EXPECT_TRUE(std::labs(offset - zone.offset) <= 1 ||
                std::labs(offset - zone.summer_offset) <= 1)
        << zone.name << ": " << local_iso << " against " << utc_iso;
    // The rest of the line is what converting that ISO text gives.
    EXPECT_EQ(RunProgram({utc_iso}).out, with_utc.out) << zone.name;
  }
  EXPECT_LE(std::labs(utc[0] - utc[1]), 1);
}

TEST(OrbentaConvertTest, NulIsEscapedInTabSeparatedOutput) {
  const std::string input("2012-01-07\0 13:27:09\n", 21);
  const Result tsv = RunProgram({}, input);
  EXPECT_EQ(tsv.status, 0) << tsv.err;
  EXPECT_EQ(tsv.out,
            Tsv({"2012-01-07\\0 13:27:09", "2012-01-07\\0 13:27:09",
                 "20120107.560", "2455934.06052083", "12007.56052083"}));
  const Result json = RunProgram({"-j", "--to", "iso"}, input);
  EXPECT_EQ(json.out, R"({"input": "2012-01-07\u0000 13:27:09", )"
                      R"("iso": "2012-01-07\u0000 13:27:09"})"
                      "\n");
}

TEST(OrbentaConvertTest, MessagesQuoteAtMost80Characters) {
  struct Row {
    std::string input;
    std::string quoted;
  };
  const std::string x79(79, 'x');
  // clang-format off
  const Row rows[] = {
      {std::string(80, 'x'), "'" + std::string(80, 'x') + "'"},
      {std::string(81, 'x'), "'" + std::string(80, 'x') + "'..."},
      // A character of several bytes counts once and stays whole.
      {x79 + "\xC3\xA9", "'" + x79 + "\xC3\xA9'"},
      {x79 + "\xC3\xA9y", "'" + x79 + "\xC3\xA9'..."},
      {x79 + "\xF0\x9F\x9B\xB0\xF0\x9F\x9B\xB0", "'" + x79 + "\xF0\x9F\x9B\xB0'..."},
      {x79 + "\t\t", "'" + x79 + "\\t'..."},
  };
  // clang-format on
  for (const Row& row : rows) {
    const Result r = RunProgram({row.input});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "orbenta-convert: argument 1: " + row.quoted +
                         ": Invalid date format!\n")
        << row.input.size();
  }
}

TEST(OrbentaConvertTest, HelpAndVersionReportWriteErrors) {
  struct Row {
    std::vector<std::string> arguments;
    bool closed;  // standard output closed, else /dev/full
    std::string message;
  };
  // clang-format off
  const Row rows[] = {
      {{"--help"}, false, "No space left on device"},
      {{"--version"}, false, "No space left on device"},
      {{"--help"}, true, "Bad file descriptor"},
      {{"-V"}, true, "Bad file descriptor"},
  };
  // clang-format on
  for (const Row& row : rows) {
    const Result r =
        RunWithBrokenOutput(row.arguments, row.closed ? BrokenOutput::kClosed
                                                      : BrokenOutput::kFull);
    EXPECT_EQ(r.status, 2) << Joined(row.arguments);
    EXPECT_EQ(r.err, "orbenta-convert: write error: " + row.message + "\n")
        << Joined(row.arguments);
  }
}

}  // namespace
}  // namespace orbenta

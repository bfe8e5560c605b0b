/*
 * Tests that LineFormat writes the same lines in both forms, tab-separated and JSON Lines,
 * whichever path a field takes: AddInPieces must match Add, and the UTF-16 shortcut must match the
 * UTF-8 escaping path. The helper Line builds one line by calling Begin, Add, AddNotations and End
 * in that order. The default ColumnChoice gives the four columns iso, fractional, julian and
 * norad. The last test shows chosen columns formed from the converter's Julian text.
 */
#include "cli/line_format.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "cli/headless_converter.h"
#include "cli/output_text.h"

namespace orbenta {
namespace {

class LineFormatTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { UseMachineReadableProgramFormat(); }

  // One line: the input, then the notations of `converter` (or empty ones),
  // then the end with `error`.
  static std::string Line(bool json, std::string_view input,
                          const HeadlessConverter* converter,
                          std::string_view error = "") {
    LineFormat format(json);
    std::string out;
    format.Begin();
    format.Add(out, "input", input);
    format.AddNotations(out, converter);
    format.End(out, error);
    return out;
  }
};

// A text longer than several output blocks, with escapes and a two-byte
// character across the cuts between blocks, comes out as Add writes it.
TEST_F(LineFormatTest, AddInPiecesWritesWhatAddWrites) {
  // Three full blocks plus a 17-byte tail, so the text is cut into four pieces. The tab and the
  // quote sit on either side of the first cut, the two bytes of é straddle the second, and a
  // backslash and a control byte open the last piece.
  std::string text(3 * kOutputBlock + 17, 'x');
  text[kOutputBlock - 1] = '\t';
  text[kOutputBlock] = '"';
  text[2 * kOutputBlock - 1] = '\xC3';
  text[2 * kOutputBlock] = '\xA9';
  text[3 * kOutputBlock] = '\\';
  text[3 * kOutputBlock + 1] = '\x01';
  for (const bool json : {false, true}) {
    std::string expected;
    LineFormat format(json);
    format.Begin();
    format.Add(expected, "name", std::string_view("ISS"));
    format.Add(expected, "input", text);
    format.End(expected, "");

    // A real descriptor lets FlushIfFull write each full block out between pieces, so the
    // comparison below covers what reached the file.
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    {
      Output output(::fileno(file), ::fileno(file));
      format.Begin();
      format.Add(output.Buffer(), "name", std::string_view("ISS"));
      format.AddInPieces(output, "input", text);
      format.End(output.Buffer(), "");
      output.Flush();
      ASSERT_EQ(output.Error(), 0);
    }
    // One byte more than expected, so any extra output is read back and makes the strings differ.
    std::string written(expected.size() + 1, '\0');
    ASSERT_EQ(::lseek(::fileno(file), 0, SEEK_SET), 0);
    const ssize_t n = ::read(::fileno(file), written.data(), written.size());
    std::fclose(file);
    // A failed read returns -1, which becomes an empty string rather than a huge resize.
    written.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
    EXPECT_TRUE(written == expected) << (json ? "JSON" : "TSV");
  }
}

// Short texts in pieces are the short texts.
TEST_F(LineFormatTest, AddInPiecesOfShortAndEmptyTexts) {
  for (const bool json : {false, true}) {
    for (const std::string_view text : {"", "a\tb", "2455934.5"}) {
      std::string expected;
      LineFormat format(json);
      format.Begin();
      format.Add(expected, "input", text);
      // Short texts never fill a block, so the loop ends before FlushIfFull and the descriptor is
      // never used. An empty text appends an empty piece, so JSON still gets its two quotes.
      Output output(-1, -1);
      format.Begin();
      format.AddInPieces(output, "input", text);
      EXPECT_EQ(output.Buffer(), expected) << text;
    }
  }
}

TEST_F(LineFormatTest, ConvertedInput) {
  HeadlessConverter converter;
  // NORAD 12007.5 is noon on day 7 of 2012, which is Julian 2455934.0.
  ASSERT_TRUE(converter.Convert(Field::NoradDate, u"12007.50000000"));
  EXPECT_EQ(Line(false, "12007.50000000", &converter),
            "12007.50000000\t2012-01-07 12:00:00\t20120107.500\t"
            "2455934.00000000\t12007.50000000\n");
  EXPECT_EQ(Line(true, "12007.50000000", &converter),
            R"({"input": "12007.50000000", "iso": "2012-01-07 12:00:00", )"
            R"("fractional": "20120107.500", "julian": "2455934.00000000", )"
            R"("norad": "12007.50000000"})"
            "\n");
}

TEST_F(LineFormatTest, FailedInputKeepsItsLineWithEmptyNotations) {
  // The input field, then four tabs opening the four empty notation fields; the error shows only
  // in JSON.
  EXPECT_EQ(Line(false, "abc", nullptr, "Invalid date format"),
            "abc\t\t\t\t\n");
  EXPECT_EQ(Line(true, "abc", nullptr, "Invalid date format"),
            R"({"input": "abc", "iso": "", "fractional": "", "julian": "", )"
            R"("norad": "", "error": "Invalid date format"})"
            "\n");
  // The error is escaped like any other JSON string.
  EXPECT_EQ(Line(true, "", nullptr, "bad \"x\"\n"),
            R"({"input": "", "iso": "", "fractional": "", "julian": "", )"
            R"("norad": "", "error": "bad \"x\"\n"})"
            "\n");
}

TEST_F(LineFormatTest, BeginStartsEachLineAfresh) {
  LineFormat tsv(false);
  LineFormat json(true);
  std::string tsv_out;
  std::string json_out;
  for (const std::string_view text : {"a", "b"}) {
    tsv.Begin();
    json.Begin();
    tsv.Add(tsv_out, "catalogue", text);
    // The UTF-16 overload takes the plain shortcut. Begin resets first_, so the second line starts
    // without a tab or a comma.
    tsv.Add(tsv_out, "name", u"N");
    json.Add(json_out, "catalogue", text);
    json.Add(json_out, "name", u"N");
    tsv.End(tsv_out, "");
    json.End(json_out, "");
  }
  EXPECT_EQ(tsv_out, "a\tN\nb\tN\n");
  EXPECT_EQ(json_out,
            "{\"catalogue\": \"a\", \"name\": \"N\"}\n"
            "{\"catalogue\": \"b\", \"name\": \"N\"}\n");
}

TEST_F(LineFormatTest, FieldsAreEscaped) {
  struct Row {
    std::u16string text;
    std::string tsv;
    std::string json;
  };
  // clang-format off
  const Row rows[] = {
      {.text = u"a\tb", .tsv = "a\\tb", .json = R"("a\tb")"},
      {.text = u"C:\\x\r\n", .tsv = "C:\\\\x\\r\\n", .json = R"("C:\\x\r\n")"},
      {.text = u"say \"hi\"", .tsv = "say \"hi\"", .json = R"("say \"hi\"")"},
      {.text = u"\u00E9t\u00E9", .tsv = "\xC3\xA9t\xC3\xA9", .json = "\"\xC3\xA9t\xC3\xA9\""},
      {.text = u"\x01\x7F", .tsv = "\\x01\\x7F", .json = "\"\\u0001\x7F\""},
      {.text = u"\x1B[2J\a", .tsv = "\\x1B[2J\\x07", .json = R"("\u001B[2J\u0007")"},
  };
  // clang-format on
  for (const Row& row : rows) {
    LineFormat tsv(false);
    LineFormat json(true);
    // The "<" prefix shows that Add appends, and that the first field gets no separator.
    std::string tsv_out = "<";
    std::string json_out;
    tsv.Begin();
    json.Begin();
    tsv.Add(tsv_out, "k", row.text);
    json.Add(json_out, "k", row.text);
    EXPECT_EQ(tsv_out, "<" + row.tsv) << "tsv: " << QuotedWholeEscaped(row.tsv);
    // End is not called, so the JSON object has no closing brace.
    EXPECT_EQ(json_out, "{\"k\": " + row.json)
        << "json: " << QuotedWholeEscaped(row.json);
  }
}

// The shortcut for plain UTF-16 text writes what the escaping path writes,
// for every ASCII character in both forms.
TEST_F(LineFormatTest, PlainShortcutAgreesWithEscaping) {
  for (const bool json : {false, true}) {
    // Every ASCII code, including those that force the fallback. Adding two fields per format
    // checks that the rollback restores first_: the second field must get exactly one separator.
    for (char16_t c = 0; c < 0x80; ++c) {
      const std::u16string text = {u'x', c, u'y'};
      const std::string utf8 = {'x', static_cast<char>(c), 'y'};
      LineFormat shortcut(json);
      LineFormat escaping(json);
      std::string from_utf16;
      std::string from_utf8;
      for (int field = 0; field < 2; ++field) {
        shortcut.Add(from_utf16, "k", std::u16string_view(text));
        escaping.Add(from_utf8, "k", std::string_view(utf8));
      }
      EXPECT_EQ(from_utf16, from_utf8)
          << "json: " << json << " character: " << static_cast<int>(c);
    }
  }
  for (const std::u16string_view text : {u"2012-01-07 13:27:09", u""}) {
    // Filled with '?' so any byte that NarrowedIfPlain does not write would show in the
    // comparison.
    std::string narrow(text.size(), '?');
    EXPECT_TRUE(NarrowedIfPlain(text, narrow.data()));
    EXPECT_EQ(narrow, std::string(text.begin(), text.end()));
  }
  // Each text has one character that the shortcut must refuse: a quote, a backslash, a tab, DEL, a
  // non-ASCII character, or 0x1F.
  for (const std::u16string_view text :
       {u"a\"", u"a\\", u"\t", u"\x7F", u"\u00E9", u"\x1F"}) {
    std::string narrow(text.size(), '?');
    EXPECT_FALSE(NarrowedIfPlain(text, narrow.data()));
  }
}

TEST_F(LineFormatTest, HeaderNamesEveryColumn) {
  EXPECT_EQ(HeaderLine(false), "input\tiso\tfractional\tjulian\tnorad\n");
  EXPECT_EQ(HeaderLine(true),
            "catalogue\tname\tiso\tfractional\tjulian\tnorad\n");
  // As many columns as a line of either kind has fields.
  const std::string line = Line(false, "x", nullptr);
  const std::string header = HeaderLine(false);
  // With the input field first, the header and a line have one tab fewer than they have columns,
  // so equal counts mean equal widths.
  EXPECT_EQ(std::count(line.begin(), line.end(), '\t'),
            std::count(header.begin(), header.end(), '\t'));
  // A JSON line has a member for each column, named alike, in that order.
  std::string members = "{\"";
  // Each tab ends one key with an empty value and opens the next; the newline closes the object.
  for (const char c : header) {
    if (c == '\t') {
      members += "\": \"\", \"";
    } else if (c == '\n') {
      members += "\": \"\"}\n";
    } else {
      members += c;
    }
  }
  EXPECT_EQ(Line(true, "", nullptr), members);
}

// Chosen columns: each under its name, empty for an input that did not
// convert, and formed from the Julian text as the converter holds it.
TEST_F(LineFormatTest, ChosenColumns) {
  // The instant converted below is 2012-01-07 12:00 UTC, half a day before now, so age is 0.500.
  // mjd is 2455934.0 − 2400000.5 = 55933.5, and unix is 1325980800 − 43200 = 1325937600.
  const ColumnChoice choice{
      .columns = {Notation::kAge, Notation::kNorad, Notation::kMjd,
                  Notation::kUnix, Notation::kYday},
      .now_unix_ms = 1'325'980'800'000};  // 2012-01-08 00:00 UTC
  EXPECT_EQ(HeaderLine(true, choice.columns),
            "catalogue\tname\tage\tnorad\tmjd\tunix\tyday\n");
  HeadlessConverter converter;
  ASSERT_TRUE(converter.Convert(Field::NoradDate, u"12007.50000000"));
  for (const bool json : {false, true}) {
    LineFormat format(json, choice);
    std::string out;
    format.Begin();
    format.AddNotations(out, &converter);
    format.End(out, "");
    // A second line with no input field: in TSV, five empty columns give four tabs.
    format.Begin();
    format.AddNotations(out, nullptr);
    format.End(out, "Invalid date format!");
    EXPECT_EQ(out, json ? R"({"age": "0.500", "norad": "12007.50000000", )"
                          R"("mjd": "55933.50000000", "unix": "1325937600", )"
                          R"("yday": "2012-007 12:00:00"})"
                          "\n"
                          R"({"age": "", "norad": "", "mjd": "", "unix": "", )"
                          R"("yday": "", "error": "Invalid date format!"})"
                          "\n"
                        : "0.500\t12007.50000000\t55933.50000000\t"
                          "1325937600\t2012-007 12:00:00\n\t\t\t\t\n");
  }
  // A Julian input written otherwise counts as the chain reads it.
  ASSERT_TRUE(converter.Convert(Field::JulianDate, u"2.4559345e6"));
  // 2.4559345e6 is not decimal text, so it is parsed as a float and rewritten as 2455934.50000000.
  // That gives mjd 55934.0 and an age of 0.000, since it equals now.
  LineFormat format(false, choice);
  std::string out;
  format.Begin();
  format.AddNotations(out, &converter);
  format.End(out, "");
  EXPECT_EQ(out,
            "0.000\t12008.00000000\t55934.00000000\t1325980800\t"
            "2012-008 00:00:00\n");
}

}  // namespace
}  // namespace orbenta

/*
 * Checks ErrorReportText against a table of message endings on either side of '.', plus the empty
 * message and a non-ASCII ending.
 */
#include "window/error_report.h"

#include <gtest/gtest.h>

#include <QString>

namespace orbenta {
namespace {

TEST(ErrorReportText, AppendsAFullStopAfterCharactersAboveIt) {
  struct Row {
    const char* message;
    const char* shown;
  };
  // The empty row checks that the isEmpty test comes before back(), which needs at least one
  // character in the string.
  const Row rows[] = {
      {"Cannot open clipboard: Access denied",
       "Cannot open clipboard: Access denied."},
      {"Clock stopped", "Clock stopped."},
      {"Ends in a digit 7", "Ends in a digit 7."},  // '7' is above '.'
      {"Ends in a slash/", "Ends in a slash/."},    // '/' is just above '.'
      {"Already a sentence.", "Already a sentence."},
      {"Invalid date format!", "Invalid date format!"},  // '!' is below '.'
      {"Ends in a comma,", "Ends in a comma,"},
      {"Ends in a hyphen-", "Ends in a hyphen-"},  // '-' is just below '.'
      {"Ends in a blank ", "Ends in a blank "},
      {"", ""},
  };
  for (const Row& row : rows) {
    // Streaming the message makes a failing row name itself in the test output.
    EXPECT_EQ(ErrorReportText(QString::fromUtf8(row.message)),
              QString::fromUtf8(row.shown))
        << "message: " << row.message;
  }
  // Not only ASCII: "ä" is above ".".
  EXPECT_EQ(ErrorReportText(QStringLiteral("Datei geändert: ä")),
            QStringLiteral("Datei geändert: ä."));
}

}  // namespace
}  // namespace orbenta

/*
 * Checks that --version gives exactly its one line, and that --help opens with the usage line,
 * names every listed option and notation, and ends in a line break.
 */
#include "cli/help_text.h"

#include <gtest/gtest.h>

#include <string>

namespace orbenta {
namespace {

TEST(HelpAndVersionTest, GnuForm) {
  EXPECT_EQ(VersionText(), "orbenta-convert (Orbenta) 1.3b\n");
  const std::string help = HelpText();
  EXPECT_TRUE(
      help.starts_with("Usage: orbenta-convert [OPTION]... [TEXT]...\n"));
  // "\\0" is a backslash followed by a zero, looked for as those two characters.
  for (const char* option :
       {"--from=NOTATION", "--to=LIST", "--now", "--utc", "--tle=FILE",
        "--json", "--header", "--help", "--version", "mjd", "yday", "unix",
        "age", "\\0"}) {
    EXPECT_NE(help.find(option), std::string::npos) << "option: " << option;
  }
  EXPECT_EQ(help.back(), '\n');
}

}  // namespace
}  // namespace orbenta

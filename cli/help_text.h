// The texts of orbenta-convert's --help and --version.
//
// The help text is the program's short manual: its forms, how an input is
// recognised, the options, the notations, the output and the exit status.
// The manual page (packaging/orbenta-convert.1.scd) tells the same at
// length.
//
//   HelpText();     // "Usage: orbenta-convert [OPTION]... [TEXT]...\n..."
//   VersionText();  // "orbenta-convert (Orbenta) 1.3b\n"
#ifndef ORBENTA_CLI_HELP_TEXT_H_
#define ORBENTA_CLI_HELP_TEXT_H_

#include <string>

namespace orbenta {

// The texts of --help and --version, each ending in a line break.
std::string HelpText();
std::string VersionText();

}  // namespace orbenta

#endif  // ORBENTA_CLI_HELP_TEXT_H_

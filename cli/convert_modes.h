// The modes of orbenta-convert, one for each kind of input; each writes its
// output lines and messages to an Output and says how the run went.
//
// ConvertTexts converts single instants: the current time (--now), each TEXT
// operand, or else each line of standard input, each through the window's
// conversion chain (HeadlessConverter), one output line an input; an input
// that does not convert is reported and keeps its line with the notations
// empty (text_mode.cpp). ConvertCatalogueFile converts the epoch of every
// element set of a catalogue (--tle), ConvertOmmFile that of every record of
// an OMM file (--omm), in batches by worker threads and written in the
// file's order (record_modes.cpp). Every mode reads with ReadEach
// (block_reading.h), answering what it has read before it waits for more.
//
// ProgramFormat must be set first (UseMachineReadableProgramFormat).
//
//   Output out;
//   ConvertOptions options;
//   options.texts = {"2455934.5"};
//   ConvertTexts(options, ColumnChoice{}, out);
//   // {.trouble = false, .any_failed = false}; out.Buffer() ==
//   // "2455934.5\t2012-01-08\t20120108.000\t2455934.5\t12008.00000000\n"
#ifndef ORBENTA_CLI_CONVERT_MODES_H_
#define ORBENTA_CLI_CONVERT_MODES_H_

#include "cli/command_line.h"
#include "cli/notations.h"
#include "cli/program_output.h"
#include "conversions/element_set_output.h"

namespace orbenta {

// How a mode's run went, for the exit status.
struct ModeOutcome {
  // A file could not be opened or read (exit status 2).
  bool trouble = false;
  // Some input did not convert or was reported (exit status 1).
  bool any_failed = false;
};

// --now, the TEXT operands, or the lines of standard input.
ModeOutcome ConvertTexts(const ConvertOptions& options,
                         const ColumnChoice& columns, Output& out);

// The element sets of the catalogue of --tle. A file that is OMM is said to
// be once ("looks like OMM JSON; use --omm") rather than reported line by
// line (TleFileLookout).
ModeOutcome ConvertCatalogueFile(const ConvertOptions& options,
                                 const ColumnChoice& columns, Output& out);

// The records of the OMM file of --omm.
ModeOutcome ConvertOmmFile(const ConvertOptions& options,
                           const ColumnChoice& columns, Output& out);

// The element sets of --tle or the records of --omm written in the form of
// --as, with `header` in the forms that have one (element_set_writing.h).
ModeOutcome WriteElementSets(const ConvertOptions& options,
                             const OmmHeader& header, Output& out);

}  // namespace orbenta

#endif  // ORBENTA_CLI_CONVERT_MODES_H_

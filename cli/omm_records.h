// The records of an OMM file, converted in batches by worker threads and
// written in the file's order.
//
// OmmConversion takes the content of an OMM file block by block (OmmReader:
// JSON, CSV, XML or KVN, told apart by content) and gathers each record's
// catalogue number, name and epoch, and the reports about records that do
// not check out, into the same batches as a TLE catalogue's element sets
// (BatchQueue). A record's epoch enters the conversion chain as ReadOmmEpoch
// reads it: through the NORAD field as its NORAD epoch text within
// 1957-2056, else through the Julian field as its Julian text. A report
// names the record by its number and, where the encoding has lines, its
// line ("record 3 (line 4): no EPOCH"). A name that is not valid UTF-8
// comes with U+FFFD for its bad bytes, reported by the reader; the record is
// kept.
//
//   Output out;
//   OmmConversion omm(out, /*json=*/false, CatalogueWorkerCount());
//   omm.Feed(R"([{"OBJECT_NAME":"ISS (ZARYA)","NORAD_CAT_ID":25544,)");
//   omm.Feed(R"("EPOCH":"2008-09-20T12:25:40.104192"}])");
//   omm.Finish();
//   // out.Buffer() == "25544\tISS (ZARYA)\t2008-09-20 12:25:40\t"
//   //                 "20080920.517\t2454730.01782528\t08264.51782528\n"
//
// TleFileLookout watches the first lines of a --tle file for OMM, so that
// --tle given an OMM file says so once ("looks like OMM JSON; use --omm")
// rather than reporting its every line. The first line that is not blank,
// when it looks like OMM (DetectOmmEncoding), is held back until the next
// line that is not blank: the file is OMM unless that line begins an element
// set, as after a name line that merely begins with '[' or '<'.
//
//   TleFileLookout lookout;
//   lookout.Look("[");                 // Step::kHold
//   lookout.Look("{\"EPOCH\": ...},");  // Step::kOmm; Encoding() is kJson
//
// ProgramFormat must be set first (UseMachineReadableProgramFormat).
#ifndef ORBENTA_CLI_OMM_RECORDS_H_
#define ORBENTA_CLI_OMM_RECORDS_H_

#include <string_view>

#include "cli/batch_pool.h"
#include "omm/omm_reader.h"

namespace orbenta {

// "JSON", "CSV", "XML" or "KVN".
std::string_view OmmEncodingName(OmmEncoding encoding);

class TleFileLookout {
 public:
  enum class Step {
    kPass,      // hand the line on
    kHold,      // keep it back: the lookout holds it
    kPassBoth,  // hand on the line held (Held()), then this one
    kOmm,       // the file is OMM: read no further
  };

  // Judges the next line of the file.
  Step Look(std::string_view line);
  // At the end of the file: the encoding of a first line still held (a file
  // of one line that looks like OMM), or nothing.
  std::optional<OmmEncoding> AtEnd() const;
  const std::string& Held() const { return held_; }
  // Settles on element sets without a look at the next line (one that
  // could not be read): the line held back, if any, to hand on first.
  std::optional<std::string_view> Settle();
  // The encoding found, once Look has said kOmm.
  OmmEncoding Encoding() const { return encoding_; }
  // "looks like OMM JSON; use --omm"
  static std::string Message(OmmEncoding encoding);

 private:
  bool decided_ = false;
  bool holding_ = false;
  std::string held_;
  OmmEncoding encoding_ = OmmEncoding::kJson;
};

class OmmConversion : private OmmSink {
 public:
  OmmConversion(Output& out, bool json, unsigned workers,
                const ColumnChoice& columns = {});

  // Takes the next block of the content.
  void Feed(std::string_view block) { reader_.Feed(block); }
  // Writes out everything read so far.
  void Drain() { queue_.Drain(); }
  // Ends the content: reports what it leaves incomplete and writes out the
  // rest.
  void Finish();
  // Whether any record or stretch was reported or any epoch did not
  // convert.
  bool AnyFailed() const { return queue_.AnyFailed(); }

 private:
  void OnRecord(const OmmRecord& record) override;
  void OnError(const OmmPlace& place, std::string_view message) override;

  BatchQueue queue_;
  OmmReader reader_;
};

}  // namespace orbenta

#endif  // ORBENTA_CLI_OMM_RECORDS_H_

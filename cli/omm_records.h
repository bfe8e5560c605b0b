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
// line ("record 3 (line 4): no EPOCH"). A name that is not valid UTF-8 is
// written with U+FFFD for its bad bytes and reported; the record is kept.
//
//   Output out;
//   OmmConversion omm(out, /*json=*/false, CatalogueWorkerCount());
//   omm.Feed(R"([{"OBJECT_NAME":"ISS (ZARYA)","NORAD_CAT_ID":25544,)");
//   omm.Feed(R"("EPOCH":"2008-09-20T12:25:40.104192"}])");
//   omm.Finish();
//   // out.Buffer() == "25544\tISS (ZARYA)\t2008-09-20 12:25:40\t"
//   //                 "20080920.517\t2454730.01782528\t08264.51782528\n"
//
// OmmEncodingName names an encoding for messages; --tle uses it to say that
// a file is OMM rather than reporting its every line.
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
  std::string repaired_;  // a name with U+FFFD for its invalid bytes
};

}  // namespace orbenta

#endif  // ORBENTA_CLI_OMM_RECORDS_H_

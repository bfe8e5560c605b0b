// OMM content in any of its four encodings, told apart by its first bytes,
// never by a file name; the records' values checked and their epochs read.
//
// The encoding is decided by the first byte that is not blank, after a UTF-8
// byte-order mark: '[' or '{' is JSON (an array of objects, one object, or
// objects one after another); '<' is XML (an ndm document or a single omm
// root); a first line that begins with CCSDS_OMM_VERS or COMMENT is KVN;
// a first line that names the EPOCH column is a CSV header. Anything else is
// not OMM.
//
// OmmReader hands its sink every record whose EPOCH reads (omm_epoch.h) and
// whose NORAD_CAT_ID, when present, is one to nine digits; every other record
// is reported with its place and the reason ("record 3 (line 4): no EPOCH").
//
//   OmmReader reader(sink);
//   reader.Feed(R"([{"OBJECT_NAME":"ISS (ZARYA)","NORAD_CAT_ID":25544,)");
//   reader.Feed(R"("EPOCH":"2008-09-20T12:25:40.104192"}])");
//   reader.Finish();
//   // sink.OnRecord({.place = {1, 1}, .catalogue_number = "25544",
//   //                .name = "ISS (ZARYA)",
//   //                .epoch = {.field = EpochField::kNorad,
//   //                          .text = "08264.51782528"}})
#ifndef ORBENTA_OMM_OMM_READER_H_
#define ORBENTA_OMM_OMM_READER_H_

#include <memory>
#include <optional>
#include <string_view>

#include "omm/omm_epoch.h"
#include "omm/omm_record.h"

namespace orbenta {

enum class OmmEncoding { kJson, kCsv, kXml, kKvn };

// The encoding `start` (the first bytes of a content, at least its first
// line where there is one) is in, or nothing when it is not OMM.
//   DetectOmmEncoding("[{\"OBJECT_NAME\":");  // OmmEncoding::kJson
//   DetectOmmEncoding("CCSDS_OMM_VERS = 3.0");  // OmmEncoding::kKvn
//   DetectOmmEncoding("1 25544U 98067A ...");   // std::nullopt
std::optional<OmmEncoding> DetectOmmEncoding(std::string_view start);

// A record that checked out. Valid during OnRecord.
struct OmmRecord {
  OmmPlace place;
  std::string_view catalogue_number;  // as given; "" when absent
  std::string_view name;              // as given; "" when absent
  EpochEntry epoch;                   // how the epoch enters the chain
};

class OmmSink {
 public:
  virtual ~OmmSink() = default;
  virtual void OnRecord(const OmmRecord& record) = 0;
  // A record that does not check out, or a stretch that is not a record.
  virtual void OnError(const OmmPlace& place, std::string_view message) = 0;
  virtual bool Done() const { return false; }
};

class OmmReader {
 public:
  explicit OmmReader(OmmSink& sink);
  ~OmmReader();
  // Takes the next block; the encoding is decided on the first blocks.
  void Feed(std::string_view block);
  void Finish();
  // The encoding decided on, once it is.
  std::optional<OmmEncoding> Encoding() const;

 private:
  class Checker;
  std::unique_ptr<Checker> checker_;
  std::unique_ptr<OmmEncodingReader> reader_;
  std::string start_;  // the first bytes, until the encoding is decided
};

// The first record of `text` that checks out, read no further than its end:
// what the window takes from a copied OMM record. Nothing when `text` is not
// OMM or holds no such record.
//   FirstOmmEpoch(R"({"EPOCH":"2008-09-20T12:25:40.104192"})");
//   // EpochEntry{EpochField::kNorad, "08264.51782528"}
std::optional<EpochEntry> FirstOmmEpoch(std::string_view text);

}  // namespace orbenta

#endif  // ORBENTA_OMM_OMM_READER_H_

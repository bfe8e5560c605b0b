// OMM content in any of its four encodings, told apart by its first bytes,
// never by a file name; the records' values checked and their epochs read.
//
// The encoding is decided by the first byte that is not blank, after a UTF-8
// byte-order mark: '[' or '{' is JSON (an array of objects, one object, or
// objects one after another); '<' is XML (an ndm document or a single omm
// root); a first line that begins with CCSDS_OMM_VERS or COMMENT is KVN;
// a first row that the CSV reader takes for a header (it names the EPOCH
// column, in any case: omm_keys.h) is CSV. Anything else is not OMM.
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
#include <string>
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
  const OmmFields* fields = nullptr;  // every value read, as given
};

class OmmSink {
 public:
  virtual ~OmmSink() = default;
  virtual void OnRecord(const OmmRecord& record) = 0;
  // A record that does not check out, or a stretch that is not a record.
  virtual void OnError(const OmmPlace& place, std::string_view message) = 0;
  virtual bool Done() const { return false; }
  // The keys to read: with OmmKeyScope::kAll, OnRecord's `fields` hold
  // every key of the table the record gives.
  virtual OmmKeyScope KeyScope() const { return OmmKeyScope::kEpoch; }
};

class OmmReader {
 public:
  explicit OmmReader(OmmSink& sink);
  ~OmmReader();
  // Takes the next block; the encoding is decided on the first blocks, and
  // at once on a block that is `last` (no more will come but Finish).
  void Feed(std::string_view block, bool last = false);
  void Finish();
  // The encoding decided on, once it is.
  std::optional<OmmEncoding> Encoding() const;
  // Whether the content was found not to be OMM: nothing more is read.
  bool Refused() const;

 private:
  class Checker;
  void Begin(OmmEncoding encoding, std::string_view content);
  std::unique_ptr<Checker> checker_;
  std::unique_ptr<OmmEncodingReader> reader_;
  std::string start_;  // the first bytes, until the encoding is decided
};

// The epoch of a content's first record that checks out, read block by
// block no further than that record's end: the one path by which the window
// and orbenta-convert's detection of notations take an epoch from a copied
// OMM record (ClassifyText, conversions/text_classifier.h). Reports are not
// kept.
//   FirstOmmEpochReader first;
//   first.Feed("EPOCH,NORAD_CAT_ID\n");            // true: more is wanted
//   first.Feed("2008-09-20T12:25:40.104192,5\n");  // false: found
//   first.Finish();  // EpochEntry{EpochField::kNorad, "08264.51782528"}
class FirstOmmEpochReader final : private OmmSink {
 public:
  FirstOmmEpochReader();
  // Takes the next block (`last` when no more will come); false once no
  // more is wanted: the record is found, or the content is not OMM.
  bool Feed(std::string_view block, bool last = false);
  // Ends the content: the epoch, or nothing when the content is not OMM or
  // holds no record that checks out.
  std::optional<EpochEntry> Finish();

 private:
  void OnRecord(const OmmRecord& record) override;
  void OnError(const OmmPlace&, std::string_view) override {}
  bool Done() const override { return epoch_.has_value(); }

  std::optional<EpochEntry> epoch_;
  OmmReader reader_;
};

// FirstOmmEpochReader over `text`, given whole.
//   FirstOmmEpoch(R"({"EPOCH":"2008-09-20T12:25:40.104192"})");
//   // EpochEntry{EpochField::kNorad, "08264.51782528"}
std::optional<EpochEntry> FirstOmmEpoch(std::string_view text);

}  // namespace orbenta

#endif  // ORBENTA_OMM_OMM_READER_H_

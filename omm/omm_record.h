// Records of the CCSDS Orbit Mean-elements Message (OMM), the element-set
// format that carries catalogue numbers of six digits and more.
//
// The publishers write OMM in four encodings: JSON, CSV, XML and KVN
// (KEYWORD = value lines). Each encoding has its reader
// (omm_encodings.h); OmmReader (omm_reader.h) tells the
// encoding from the first bytes of the content and hands every record to
// the matching one. The readers take the content in blocks of any size, so
// that memory stays flat however long the file is, and hand over the values
// of the keys their sink asks for from each record (omm_keys.h), as given:
// EPOCH, NORAD_CAT_ID and OBJECT_NAME for the epochs, every key of the table
// for an element set's conversion. Every other value is skipped.
//
//   OmmFields fields;  // from {"OBJECT_NAME":"ISS (ZARYA)",
//                      //       "NORAD_CAT_ID":25544,
//                      //       "EPOCH":"2008-09-20T12:25:40.104192"}
//   fields[OmmKey::kEpoch];       // "2008-09-20T12:25:40.104192"
//   fields[OmmKey::kNoradCatId];  // "25544"
//   fields[OmmKey::kObjectName];  // "ISS (ZARYA)"
#ifndef ORBENTA_OMM_OMM_RECORD_H_
#define ORBENTA_OMM_OMM_RECORD_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "omm/omm_keys.h"

namespace orbenta {

// A record longer than this is reported and skipped: real records are a
// few kilobytes, and a record without an end must not fill the memory.
inline constexpr std::size_t kMaxOmmRecordBytes = 1 << 20;

// Where a record or a report is in the content: the record's number (from
// 1, in the content's order; 0 for a report on a stretch that is no record,
// such as an array without its closing bracket) and, for the encodings that
// have lines, the line it begins on (from 1; 0 when unknown). XML's
// records begin on the line of their omm start tag, and a report of
// malformed XML gives the line expat stopped on.
struct OmmPlace {
  std::int64_t record_number = 0;
  std::int64_t line_number = 0;
};

// The values of one record by key, as given in the content (quotes and
// escapes resolved, surrounding blanks removed); nothing for a value the
// record does not hold or holds as null. Valid during the call that hands
// it over.
struct OmmFields {
  using Value = std::optional<std::string_view>;

  OmmPlace place;
  std::array<Value, kOmmKeyCount> values;

  Value& operator[](OmmKey key) { return values[IndexOf(key)]; }
  const Value& operator[](OmmKey key) const { return values[IndexOf(key)]; }
};

// Receives what an encoding's reader finds, in the content's order.
class OmmFieldSink {
 public:
  virtual ~OmmFieldSink() = default;
  // A record, whatever its values hold: checking them is the caller's.
  virtual void OnFields(const OmmFields& fields) = 0;
  // A stretch of the content that holds no readable record: where, and
  // what is wrong ("unbalanced XML: ..."). Reading goes on after it where
  // the encoding allows.
  virtual void OnError(const OmmPlace& place, std::string_view message) = 0;
  // True once the sink wants no more: a reader checks it after each record
  // and then reads nothing further (the window needs only the first).
  virtual bool Done() const { return false; }
  // The keys to read, asked once when a reader is made.
  virtual OmmKeyScope KeyScope() const { return OmmKeyScope::kEpoch; }
};

// The reader of one encoding, fed the content block by block.
class OmmEncodingReader {
 public:
  virtual ~OmmEncodingReader() = default;
  // Takes the next block of the content; a record may span blocks.
  virtual void Feed(std::string_view block) = 0;
  // Ends the content: reports what it leaves incomplete.
  virtual void Finish() = 0;
};

}  // namespace orbenta

#endif  // ORBENTA_OMM_OMM_RECORD_H_

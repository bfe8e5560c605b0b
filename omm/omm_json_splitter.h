// The JSON reader's splitter: cuts a stream of JSON, fed in blocks of any
// size, into its top-level objects and hands each, a record, to the field
// reader (omm_json_fields.h). It tracks strings, escapes and nesting across
// blocks and counts lines; a record of more than kMaxOmmRecordBytes is
// reported and skipped, never held, so that memory holds at most one record
// however long the content is.
//
// The stream is an array of objects, one object, or objects one after
// another (JSON Lines, or separated by commas). A value that is no object is
// reported: in an array up to the next comma or bracket at its level,
// elsewhere up to its line's end. A closing bracket of the other kind ends
// the record it is in, reported; the next record most likely begins after
// it.
//
//   JsonSplitter splitter(emitter, fields);
//   splitter.Feed("[{\"EPOCH\":\"a\"},\n{\"EP");
//   splitter.Feed("OCH\":\"b\"}, 7]");
//   splitter.Finish();
//   // fields.Read({1, 1}, "{\"EPOCH\":\"a\"}", false)
//   // fields.Read({2, 2}, "{\"EPOCH\":\"b\"}", false)
//   // emitter.Report({3, 2}, "not a JSON object")
#ifndef ORBENTA_OMM_OMM_JSON_SPLITTER_H_
#define ORBENTA_OMM_OMM_JSON_SPLITTER_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "omm/omm_json_fields.h"
#include "omm/omm_reading.h"
#include "omm/omm_record.h"

namespace orbenta {

class JsonSplitter {
 public:
  JsonSplitter(OmmRecordEmitter& emitter, JsonFieldReader& fields)
      : emitter_(emitter), fields_(fields) {}

  void Feed(std::string_view block);
  // Ends the stream: reports a record or an array it leaves open.
  void Finish();

 private:
  enum class Mode { kBetween, kRecord, kOther };

  // Each scans `block` from `i` in its mode and returns where it stopped:
  // at the end of the block or where the mode changed.
  std::size_t ScanBetween(std::string_view block, std::size_t i);
  std::size_t ScanRecord(std::string_view block, std::size_t i);
  std::size_t ScanOther(std::string_view block, std::size_t i);
  // Scans the window at `i` at once when it can (outside an escape, no
  // backslash in it): returns where the record ends within it, the end of
  // the window when it goes on, or i when the bytes are left to ScanBytes.
  std::size_t ScanWindow(std::string_view block, std::size_t i);
  // Scans a record's bytes from `i` up to `limit` or just past the first
  // one that matters; `ended` when that one ends the record.
  std::size_t ScanBytes(std::string_view block, std::size_t i,
                        std::size_t limit, bool& ended);

  // Takes the byte `c` inside a string.
  void StringByte(char c);
  // Takes the byte `c` outside strings, one of '"', a bracket, a line feed
  // or NUL; true when it ends the record.
  bool Structural(char c);
  void Open(char opener);
  // True when `closer` ends the record: it closes the outermost level, or
  // does not match its opener.
  bool Close(char closer);

  void BeginRecord();
  void Keep(std::string_view bytes);
  void EndRecord();
  void BeginOther(char first);

  OmmRecordEmitter& emitter_;
  JsonFieldReader& fields_;
  Mode mode_ = Mode::kBetween;
  bool in_array_ = false;  // inside the top-level array, between records
  bool in_string_ = false;
  bool escape_ = false;       // the previous byte was a backslash
  std::int64_t depth_ = 0;    // nesting inside the record or other value
  std::string closers_;       // the closers it awaits, up to kTrackedDepth
  std::int64_t line_ = 1;     // the line the scan is on
  std::int64_t records_ = 0;  // records begun so far
  OmmPlace place_;            // of the record being read
  std::string record_;        // its bytes, while within kMaxOmmRecordBytes
  bool oversized_ = false;    // it is longer, and reported
  bool has_nul_ = false;      // it holds a NUL byte
  bool mismatched_ = false;   // a closer did not match its opener
};

}  // namespace orbenta

#endif  // ORBENTA_OMM_OMM_JSON_SPLITTER_H_

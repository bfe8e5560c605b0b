// What every encoding's reader shares on the way from its content to its
// sink: the record emitter each hands its records and reports to, the store
// of values for the readers that gather a record's values in pieces, and
// the wording of the reports more than one reader gives.
//
// The emitter reports the bytes a record's reading replaced with U+FFFD,
// then hands the record over; after anything it hands the sink it asks
// whether the sink is done, and from then on hands nothing more: the reader
// reads no further once Stopped().
//
//   OmmRecordEmitter emitter(sink);
//   OmmFields fields;
//   fields.place = {1, 2};
//   fields[OmmKey::kEpoch] = "2008-09-20T12:25:40.104192";
//   emitter.Emit(fields, {.invalid = 1});
//   // sink.OnError({1, 2}, "invalid UTF-8 in the record, read as U+FFFD")
//   // sink.OnFields(fields)
//   TooLong("row", kMaxOmmRecordBytes) += kSkipped;
//   // "row longer than 1048576 bytes; skipped"
#ifndef ORBENTA_OMM_OMM_READING_H_
#define ORBENTA_OMM_OMM_READING_H_

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "omm/omm_keys.h"
#include "omm/omm_record.h"
#include "omm/omm_text.h"
#include "omm/omm_utf8.h"

namespace orbenta {

// "<what> longer than <limit> bytes": what a size limit's report says,
// followed by what became of it.
//   TooLong("line", 1024);  // "line longer than 1024 bytes"
std::string TooLong(std::string_view what, std::size_t limit);
inline constexpr std::string_view kSkipped = "; skipped";
inline constexpr std::string_view kRecordSkipped = "; the record is skipped";

// The report of bytes read as U+FFFD in `where`: NUL bytes when `nul`, else
// bytes of no UTF-8 sequence.
//   RepairReport(true, "OBJECT_NAME");
//   // "NUL byte in OBJECT_NAME, read as U+FFFD"
std::string RepairReport(bool nul, std::string_view where);

class OmmRecordEmitter {
 public:
  explicit OmmRecordEmitter(OmmFieldSink& sink) : sink_(sink) {}

  // Reports what the reading of the record replaced (NUL bytes, then bytes
  // of no UTF-8 sequence), then hands the record over.
  void Emit(const OmmFields& fields, const Utf8Repairs& repairs = {});
  // A record that does not read: what its reading replaced, then why.
  void Refuse(const OmmPlace& place, const Utf8Repairs& repairs,
              std::string_view problem);
  // A report on a stretch of the content.
  void Report(const OmmPlace& place, std::string_view message);

  // True once the sink is done or the reader stopped: nothing more is
  // handed over.
  bool Stopped() const { return stopped_; }
  void Stop() { stopped_ = true; }

 private:
  void ReportRepairs(const OmmPlace& place, const Utf8Repairs& repairs);
  void CheckDone() {
    if (sink_.Done()) stopped_ = true;
  }

  OmmFieldSink& sink_;
  bool stopped_ = false;
};

// The frame of the readers of lines of text (CSV and KVN): a byte-order
// mark passed over at the start, every block scanned while the emitter
// goes on, and at the end of the content whatever the last line leaves.
class OmmTextReader : public OmmEncodingReader {
 public:
  explicit OmmTextReader(OmmFieldSink& sink) : emitter_(sink) {}

  void Feed(std::string_view block) final {
    if (!emitter_.Stopped()) {
      bom_.Feed(block, [this](std::string_view b) { Scan(b); });
    }
  }
  void Finish() final {
    if (emitter_.Stopped()) return;
    bom_.Finish([this](std::string_view b) { Scan(b); });
    EndContent();
    emitter_.Stop();
  }

 protected:
  // Reads the next bytes of the content, the mark passed over.
  virtual void Scan(std::string_view block) = 0;
  // Reads what the content leaves unended.
  virtual void EndContent() = 0;

  OmmRecordEmitter emitter_;

 private:
  ByteOrderMarkSkipper bom_;
};

// The values of one record, by key, for a reader that gathers them in
// pieces (KVN line by line, XML from expat's pieces of text) and owns them
// until the record ends.
class OmmValueStore {
 public:
  struct Value {
    std::string text;
    bool seen = false;      // the key was given, with a value or none
    bool too_long = false;  // the value outgrew what the reader keeps
  };

  // A store of the keys of `scope`: only those are cleared and handed over.
  explicit OmmValueStore(OmmKeyScope scope = OmmKeyScope::kEpoch)
      : count_(OmmKeyCountOf(scope)) {}

  Value& operator[](OmmKey key) { return values_[IndexOf(key)]; }
  const Value& operator[](OmmKey key) const { return values_[IndexOf(key)]; }
  // Every value unseen and empty, for the next record.
  void Clear();
  // The record as handed over: a value not seen, or empty without the
  // white space around it, is absent.
  OmmFields Fields(const OmmPlace& place) const;

 private:
  std::array<Value, kOmmKeyCount> values_;
  std::size_t count_;
};

}  // namespace orbenta

#endif  // ORBENTA_OMM_OMM_READING_H_

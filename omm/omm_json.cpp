// The JSON reader: the splitter cuts the stream into one top-level object
// at a time (omm_json_splitter.h), and the field reader reads each with
// simdjson (omm_json_fields.h); both hand what they find to one emitter.
#include <memory>
#include <string_view>

#include "omm/omm_encodings.h"
#include "omm/omm_json_fields.h"
#include "omm/omm_json_splitter.h"
#include "omm/omm_reading.h"

namespace orbenta {
namespace {

class JsonReader final : public OmmEncodingReader {
 public:
  explicit JsonReader(OmmFieldSink& sink)
      : emitter_(sink),
        fields_(emitter_, sink.KeyScope()),
        splitter_(emitter_, fields_) {}

  void Feed(std::string_view block) override { splitter_.Feed(block); }
  void Finish() override { splitter_.Finish(); }

 private:
  OmmRecordEmitter emitter_;
  JsonFieldReader fields_;
  JsonSplitter splitter_;
};

}  // namespace

std::unique_ptr<OmmEncodingReader> MakeOmmJsonReader(OmmFieldSink& sink) {
  return std::make_unique<JsonReader>(sink);
}

}  // namespace orbenta

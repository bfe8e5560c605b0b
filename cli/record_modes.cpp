// The modes of record files: the element sets of --tle and the records of
// --omm, their epochs converted or the sets written in another form
// (convert_modes.h).
#include <cstddef>
#include <optional>
#include <string_view>

#include "cli/batch_pool.h"
#include "cli/block_reading.h"
#include "cli/convert_modes.h"
#include "cli/element_set_writing.h"
#include "cli/line_reader.h"
#include "cli/omm_records.h"

namespace orbenta {
namespace {

// The bytes of an OMM file read at once: a few records of XML, a few
// hundred of CSV.
constexpr std::size_t kOmmReadBlock = std::size_t{1} << 16;

// The lines of a --tle file handed to the catalogue (a CatalogueConversion
// or an ElementSetWriting), its first lines looked at for OMM on the way
// (TleFileLookout).
template <typename Catalogue>
class CatalogueLines {
 public:
  CatalogueLines(Catalogue& catalogue, Output& out)
      : catalogue_(catalogue), out_(out) {}

  // Takes the next line, passed over for `skipped` unless kNone; false once
  // the file is found to be OMM, which is said on `out`.
  bool Take(std::string_view line, LineReader::Skip skipped);
  // At the end of the file: whether it is OMM after all (a file of one
  // line), which is then said.
  bool EndsAsOmm();
  // Whether the file was found to be OMM.
  bool Omm() const { return omm_; }

 private:
  void SayOmm(OmmEncoding encoding);

  Catalogue& catalogue_;
  Output& out_;
  TleFileLookout lookout_;
  bool omm_ = false;
};

template <typename Catalogue>
bool CatalogueLines<Catalogue>::Take(std::string_view line,
                                     LineReader::Skip skipped) {
  if (skipped != LineReader::Skip::kNone) {
    // A line too long to read is no start of OMM content.
    if (const std::optional<std::string_view> held = lookout_.Settle()) {
      catalogue_.AddLine(*held);
    }
    catalogue_.SkipLine(SkippedLineMessage(skipped));
    return true;
  }
  switch (lookout_.Look(line)) {
    case TleFileLookout::Step::kPassBoth:
      catalogue_.AddLine(lookout_.Held());
      [[fallthrough]];
    case TleFileLookout::Step::kPass:
      catalogue_.AddLine(line);
      return true;
    case TleFileLookout::Step::kHold:
      return true;
    case TleFileLookout::Step::kOmm:
      SayOmm(lookout_.Encoding());
      return false;
  }
  return true;
}

template <typename Catalogue>
bool CatalogueLines<Catalogue>::EndsAsOmm() {
  if (omm_) return true;
  if (const std::optional<OmmEncoding> encoding = lookout_.AtEnd()) {
    SayOmm(*encoding);
  }
  return omm_;
}

template <typename Catalogue>
void CatalogueLines<Catalogue>::SayOmm(OmmEncoding encoding) {
  out_.Report(ReportText("", TleFileLookout::Message(encoding)));
  omm_ = true;
}

}  // namespace

ModeOutcome ConvertCatalogueFile(const ConvertOptions& options,
                                 const ColumnChoice& columns, Output& out) {
  const InputFile input(*options.tle_file, out);
  if (!input.IsOpen()) return {.trouble = true};
  CatalogueConversion catalogue(out, options.json, CatalogueWorkerCount(),
                                columns);
  CatalogueLines<CatalogueConversion> lines(catalogue, out);
  LineReader reader(input.Descriptor());
  const bool read = ReadEach(
      reader, input, out,
      [&lines, &reader](std::string_view line) {
        return lines.Take(line, reader.Skipped());
      },
      [&catalogue, &out] {
        catalogue.Drain();
        out.Flush();
      });
  if (read && !lines.EndsAsOmm()) catalogue.Finish();
  return {.trouble = !read, .any_failed = lines.Omm() || catalogue.AnyFailed()};
}

ModeOutcome ConvertOmmFile(const ConvertOptions& options,
                           const ColumnChoice& columns, Output& out) {
  const InputFile input(*options.omm_file, out);
  if (!input.IsOpen()) return {.trouble = true};
  OmmConversion omm(out, options.json, CatalogueWorkerCount(), columns);
  BlockReader reader(input.Descriptor(), kOmmReadBlock);
  const bool read = ReadEach(
      reader, input, out,
      [&omm](std::string_view block) {
        omm.Feed(block);
        return true;
      },
      [&omm, &out] {
        omm.Drain();
        out.Flush();
      });
  if (read) omm.Finish();
  return {.trouble = !read, .any_failed = omm.AnyFailed()};
}

ModeOutcome WriteElementSets(const ConvertOptions& options,
                             const OmmHeader& header, Output& out) {
  const bool omm = options.omm_file.has_value();
  const InputFile input(omm ? *options.omm_file : *options.tle_file, out);
  if (!input.IsOpen()) return {.trouble = true};
  ElementSetWriting writing(out, *options.as, header);
  const auto flush = [&out] { out.Flush(); };
  if (omm) {
    BlockReader reader(input.Descriptor(), kOmmReadBlock);
    const bool read = ReadEach(
        reader, input, out,
        [&writing](std::string_view block) {
          writing.Feed(block);
          return true;
        },
        flush);
    read ? writing.FinishOmm() : writing.Close();
    return {.trouble = !read, .any_failed = writing.AnyFailed()};
  }
  CatalogueLines<ElementSetWriting> lines(writing, out);
  LineReader reader(input.Descriptor());
  const bool read = ReadEach(
      reader, input, out,
      [&lines, &reader](std::string_view line) {
        return lines.Take(line, reader.Skipped());
      },
      flush);
  (read && !lines.EndsAsOmm()) ? writing.FinishCatalogue() : writing.Close();
  return {.trouble = !read, .any_failed = lines.Omm() || writing.AnyFailed()};
}

}  // namespace orbenta

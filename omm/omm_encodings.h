// The readers of the four OMM encodings, one each; OmmReader (omm_reader.h)
// chooses among them. Each hands its sink the values of every record in
// the content's order (OmmFields), whatever blocks the content comes in.
//
// JSON (omm_json.cpp): an array of objects, one object, or objects one
//   after another (JSON Lines); values numbers or strings, null for none;
//   keys by name in any order. A small splitter of ours cuts the stream into
//   one object at a time, which simdjson then reads.
// CSV (omm_csv.cpp): a header row naming the columns, then a row per
//   record; quoted fields as RFC 4180 has them, CRLF or LF; a repeated
//   header is skipped.
// XML (omm_xml.cpp): an ndm document of omm elements, or one omm root;
//   elements by local name, with or without a namespace; fed to expat in
//   blocks; a DOCTYPE is refused and no external entity is read.
// KVN (omm_kvn.cpp): KEYWORD = value lines with an optional [unit], COMMENT
//   and blank lines; each message begins with CCSDS_OMM_VERS.
//
//   auto reader = MakeOmmCsvReader(sink);
//   reader->Feed("OBJECT_NAME,NORAD_CAT_ID,EPOCH\r\n");
//   reader->Feed("ISS (ZARYA),25544,2008-09-20T12:25:40.104192\r\n");
//   reader->Finish();
//   // sink.OnFields({.place = {1, 2}, .epoch = "2008-09-20T12:25:40.104192",
//   //                .catalogue_number = "25544", .name = "ISS (ZARYA)"})
#ifndef ORBENTA_OMM_OMM_ENCODINGS_H_
#define ORBENTA_OMM_OMM_ENCODINGS_H_

#include <memory>

#include "omm/omm_record.h"

namespace orbenta {

std::unique_ptr<OmmEncodingReader> MakeOmmJsonReader(OmmFieldSink& sink);
std::unique_ptr<OmmEncodingReader> MakeOmmCsvReader(OmmFieldSink& sink);
std::unique_ptr<OmmEncodingReader> MakeOmmXmlReader(OmmFieldSink& sink);
std::unique_ptr<OmmEncodingReader> MakeOmmKvnReader(OmmFieldSink& sink);

}  // namespace orbenta

#endif  // ORBENTA_OMM_OMM_ENCODINGS_H_

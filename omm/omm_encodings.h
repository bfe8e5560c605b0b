// The readers of the four OMM encodings, one each; OmmReader (omm_reader.h)
// chooses among them. Each hands its sink the values of every record in
// the content's order (OmmFields), whatever blocks the content comes in.
//
// JSON (omm_json.cpp): an array of objects, one object, or objects one
//   after another (JSON Lines); values numbers or strings, null for none;
//   keys by name in any order. A small splitter of ours cuts the stream into
//   one object at a time, which simdjson then reads.
// CSV (omm_csv.cpp): a header row naming the columns, then a row per
//   record. Columns are found by name (the keys of omm_keys.h, in any case
//   and order; the others are passed over). Fields are quoted or not as
//   RFC 4180 has them: a quoted field may hold commas, line breaks and
//   doubled quotes. CRLF, LF and CR alone end lines. Blank lines are
//   passed over; a row that names EPOCH where the header in force does, or
//   names EPOCH and NORAD_CAT_ID anywhere, is a header (a file joined on)
//   and takes over. A row of another number of fields than its header, with
//   more of a value after a closing quote, with a quote not closed by the
//   end, or longer than kMaxOmmRecordBytes is reported and skipped (an
//   over-long row up to its next line end, never held whole).
// XML (omm_xml.cpp): an ndm document of omm elements, or one omm root;
//   elements by local name, with or without a namespace; fed to expat in
//   blocks; a DOCTYPE is refused and no external entity is read.
// KVN (omm_kvn.cpp): KEYWORD = value lines (blanks around "=" optional;
//   keywords in capitals, digits and "_"), COMMENT and blank lines; each
//   message begins with CCSDS_OMM_VERS and is one record, placed on that
//   line. A unit in square brackets at the end of a value is dropped, but
//   not from OBJECT_NAME, which may end in brackets. Other keywords are
//   passed over. A line that is not KEYWORD = value, or is longer than
//   kMaxOmmRecordBytes, is reported; the record keeps its other values
//   unless the line held a value of a key read (or the record gives one
//   twice), and is then skipped.
// CSV and KVN pass over a UTF-8 byte-order mark at the start, take blanks
// around a value off, and hand an empty value as absent. Values are bytes
// as given: checking their UTF-8 is the caller's.
//
//   auto reader = MakeOmmCsvReader(sink);
//   reader->Feed("OBJECT_NAME,NORAD_CAT_ID,EPOCH\r\n");
//   reader->Feed("ISS (ZARYA),25544,2008-09-20T12:25:40.104192\r\n");
//   reader->Finish();
//   // sink.OnFields: place {1, 2}, EPOCH "2008-09-20T12:25:40.104192",
//   //                NORAD_CAT_ID "25544", OBJECT_NAME "ISS (ZARYA)"
#ifndef ORBENTA_OMM_OMM_ENCODINGS_H_
#define ORBENTA_OMM_OMM_ENCODINGS_H_

#include <memory>
#include <string_view>

#include "omm/omm_record.h"

namespace orbenta {

std::unique_ptr<OmmEncodingReader> MakeOmmJsonReader(OmmFieldSink& sink);
// The CSV reader, the place of a record being its row's first line.
//   MakeOmmCsvReader(sink)->Feed("EPOCH,NORAD_CAT_ID\nE1,5\nE2\n");
//   // sink.OnFields: place {1, 2}, EPOCH "E1", NORAD_CAT_ID "5"
//   // sink.OnError({2, 3}, "1 field where the header names 2")
std::unique_ptr<OmmEncodingReader> MakeOmmCsvReader(OmmFieldSink& sink);

// What the CSV reader makes of the first row of `text` that is not blank: a
// header (a row naming the EPOCH column, by the CSV rule of omm_keys.h), a
// row of another kind, or nothing yet, when the row does not end within
// `text` and more may come (not `complete`). The detection of the encoding
// asks it, so that it takes a header exactly as the reader does.
//   ReadCsvStart("epoch,norad_cat_id\n", false);  // CsvStart::kHeader
//   ReadCsvStart("\"EPOCH", false);               // CsvStart::kWait
//   ReadCsvStart("\"EPOCH", true);                // CsvStart::kNoHeader
enum class CsvStart { kHeader, kNoHeader, kWait };
CsvStart ReadCsvStart(std::string_view text, bool complete);
std::unique_ptr<OmmEncodingReader> MakeOmmXmlReader(OmmFieldSink& sink);
// The KVN reader, the place of a record being its CCSDS_OMM_VERS line.
//   auto kvn = MakeOmmKvnReader(sink);
//   kvn->Feed("CCSDS_OMM_VERS = 2.0\nCOMMENT x\nOBJECT_NAME = ISS\n");
//   kvn->Feed("NORAD_CAT_ID = 25544 [-]\nEPOCH 2008\n");
//   kvn->Finish();
//   // sink.OnError({1, 5}, "not KEYWORD = value: 'EPOCH 2008'; the record
//   //                       is skipped")
std::unique_ptr<OmmEncodingReader> MakeOmmKvnReader(OmmFieldSink& sink);

}  // namespace orbenta

#endif  // ORBENTA_OMM_OMM_ENCODINGS_H_

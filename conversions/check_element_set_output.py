#!/usr/bin/python3
"""Checks what ElementSetOutput writes with readers that are not Orbenta's:
Python's json, csv and xml.etree (expat) modules, and for KVN and the
two-line form the rules of those formats, read here.

    check_element_set_output.py DUMP_PROGRAM DATA_DIR OUT_DIR

DUMP_PROGRAM (element_set_output_dump) writes the same records in every
form into OUT_DIR: the published sets, the generated sets of sgp4_sets.tsv
and the ISS under each awkward name (see that program). This script works
out on its own what each record must read back as: the published values as
texts and exact decimals, and for a set given by its lines the values its
columns hold (Python's decimal and datetime, no code of Orbenta's). Each
document must parse, hold exactly the records that were not refused, each
with exactly those values, and refuse exactly the records whose names the
form cannot carry. The CSV must be minimally quoted: Python's csv writer
gives back its bytes. Exit status 1 on any mismatch.
"""

import csv
import datetime
import io
import json
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ET
from decimal import Decimal

KEYS = ["OBJECT_NAME", "OBJECT_ID", "EPOCH", "MEAN_MOTION", "ECCENTRICITY",
        "INCLINATION", "RA_OF_ASC_NODE", "ARG_OF_PERICENTER", "MEAN_ANOMALY",
        "EPHEMERIS_TYPE", "CLASSIFICATION_TYPE", "NORAD_CAT_ID",
        "ELEMENT_SET_NO", "REV_AT_EPOCH", "BSTAR", "MEAN_MOTION_DOT",
        "MEAN_MOTION_DDOT"]
TEXTS = {"OBJECT_NAME", "OBJECT_ID", "EPOCH", "CLASSIFICATION_TYPE"}
WHOLES = {"EPHEMERIS_TYPE", "NORAD_CAT_ID", "ELEMENT_SET_NO", "REV_AT_EPOCH"}
ALPHA5 = "ABCDEFGHJKLMNPQRSTUVWXYZ"
CREATION_DATE = "2026-12-17T06:26:10"
DEFAULT_ORIGINATOR = "ORBENTA"
SPACETRACK_ORIGINATOR = "18 SPCS"
KVN_UNITS = {"MEAN_MOTION": "rev/day", "INCLINATION": "deg",
             "RA_OF_ASC_NODE": "deg", "ARG_OF_PERICENTER": "deg",
             "MEAN_ANOMALY": "deg", "BSTAR": "1/ER",
             "MEAN_MOTION_DOT": "rev/day**2",
             "MEAN_MOTION_DDOT": "rev/day**3"}
SCHEMA = ("https://sanaregistry.org/r/ndmxml_unqualified/"
          "ndmxml-2.0.0-master-2.0.xsd")
XSI = "{http://www.w3.org/2001/XMLSchema-instance}"
# xsd:double and xsd:int as lexical forms.
XSD_DOUBLE = re.compile(r"^[+-]?(\d+(\.\d*)?|\.\d+)([eE][+-]?\d+)?$")
XSD_INT = re.compile(r"^[+-]?\d+$")
# KVN numbers: fixed point with a digit on both sides of the point, or a
# mantissa with its point after the first digit and an exponent; integers
# for whole numbers.
KVN_FIXED = re.compile(r"^[+-]?\d+\.\d+$")
KVN_FLOAT = re.compile(r"^[+-]?\d\.\d+[eE][+-]?\d+$")
KVN_MAX_DIGITS = 16
KVN_MAX_LINE = 254

FORMS = ["tle", "omm-json", "omm-csv", "omm-xml", "omm-kvn"]


class Failures:
    def __init__(self):
        self.messages = []

    def check(self, condition, message):
        if not condition:
            self.messages.append(message)
        return condition


def rows(data_dir, name):
    with open(os.path.join(data_dir, "element-sets", name),
              encoding="utf-8") as f:
        return [line.rstrip("\n").split("\t") for line in f
                if not line.startswith("#")]


def checksum(line):
    return str(sum(int(c) if c.isdigit() else c == "-" for c in line[:68])
               % 10)


def canonical_line1(line):
    """Line 1 with an exponent 0 signed '+', as the writer signs it when a
    set comes from OMM values, and its checksum recomputed."""
    chars = list(line)
    for sign in (50, 59):  # the exponent signs of columns 51 and 60
        if chars[sign] == "-" and chars[sign + 1] == "0":
            chars[sign] = "+"
    line = "".join(chars)
    return line[:68] + checksum(line)


def exponent_field(field):
    """' 27310-3' -> Decimal('0.0002731')"""
    sign = "-" if field[0] == "-" else ""
    return Decimal(sign + "0." + field[1:6]).scaleb(int(field[6:8]))


def year_of(two_digits):
    return 1900 + two_digits if two_digits >= 57 else 2000 + two_digits


def omm_epoch(epoch):
    """'24127.82853009' -> '2024-05-06T19:53:04.999776': 1e-8 day is 864 us."""
    start = datetime.datetime(year_of(int(epoch[:2])), 1, 1)
    instant = start + datetime.timedelta(days=int(epoch[2:5]) - 1,
                                         microseconds=int(epoch[6:]) * 864)
    return instant.strftime("%Y-%m-%dT%H:%M:%S.%f")


def values_of_lines(name, line1, line2):
    number = line1[2:7]
    if number[0].isalpha():
        norad = (ALPHA5.index(number[0]) + 10) * 10000 + int(number[1:])
    else:
        norad = int(number)
    designator = line1[9:17].strip()
    return {
        "OBJECT_NAME": name,
        "OBJECT_ID": ("%d-%s" % (year_of(int(designator[:2])), designator[2:])
                      if designator else ""),
        "EPOCH": omm_epoch(line1[18:32]),
        "MEAN_MOTION": Decimal(line2[52:63]),
        "ECCENTRICITY": Decimal("0." + line2[26:33]),
        "INCLINATION": Decimal(line2[8:16]),
        "RA_OF_ASC_NODE": Decimal(line2[17:25]),
        "ARG_OF_PERICENTER": Decimal(line2[34:42]),
        "MEAN_ANOMALY": Decimal(line2[43:51]),
        "EPHEMERIS_TYPE": int(line1[62]),
        "CLASSIFICATION_TYPE": line1[7],
        "NORAD_CAT_ID": norad,
        "ELEMENT_SET_NO": int(line1[64:68]),
        "REV_AT_EPOCH": int(line2[63:68]),
        "BSTAR": exponent_field(line1[53:61]),
        "MEAN_MOTION_DOT": Decimal(line1[33:43].strip()),
        "MEAN_MOTION_DDOT": exponent_field(line1[44:52]),
    }


def values_of_texts(texts):
    values = {}
    for key, text in zip(KEYS, texts):
        text = "" if text == "~" else text
        if key in TEXTS:
            values[key] = text
        elif key in WHOLES:
            values[key] = int(Decimal(text))
        else:
            values[key] = Decimal(text)
    return values


class Record:
    """What one record must read back as."""

    def __init__(self, values, originator, tle, name_bytes=None):
        self.values = values
        self.originator = originator
        self.tle = tle  # the two-line form's text, bytes
        self.name_bytes = name_bytes  # an awkward name, as bytes

    def refused(self, form):
        raw = self.name_bytes
        if raw is None:
            return False
        if form == "tle":
            return any(b < 0x20 or b == 0x7F for b in raw)
        try:
            text = raw.decode("utf-8")
        except UnicodeDecodeError:
            return True
        if "\0" in text:
            return True
        if form == "omm-xml":
            return any((ord(c) < 0x20 and c not in "\t\n\r") or
                       c in "\ufffe\uffff" for c in text)
        if form == "omm-kvn":
            return any(b < 0x20 or b > 0x7E for b in raw)
        return False


def tle_text(name, line1, line2):
    head = b""
    if name:
        if name[:2] in (b"0 ", b"1 ", b"2 "):
            head = b"0 "
        head += name + b"\n"
    return head + (line1 + "\n" + line2 + "\n").encode()


def expected_records(data_dir):
    records = []
    published = rows(data_dir, "published.tsv")
    for row in published:
        ident, form, name, line1, line2 = row[:5]
        name = "" if name == "~" else name
        if form == "tle":
            records.append(Record(values_of_lines(name, line1, line2),
                                  DEFAULT_ORIGINATOR,
                                  tle_text(name.encode(), line1, line2)))
        else:
            originator = (SPACETRACK_ORIGINATOR
                          if ident.startswith("spacetrack-")
                          else DEFAULT_ORIGINATOR)
            records.append(Record(values_of_texts(row[6:]), originator,
                                  tle_text(name.encode(),
                                           canonical_line1(line1), line2)))
    for row in rows(data_dir, "sgp4_sets.tsv"):
        name, line1, line2 = row[4], row[0], row[1]
        records.append(Record(values_of_lines(name, line1, line2),
                              DEFAULT_ORIGINATOR,
                              tle_text(name.encode(), line1, line2)))
    iss = published[0]
    for row in rows(data_dir, "awkward_names.tsv"):
        raw = bytes.fromhex(row[0])
        values = values_of_texts(iss[6:])
        try:
            values["OBJECT_NAME"] = raw.decode("utf-8")
        except UnicodeDecodeError:
            values["OBJECT_NAME"] = None  # refused wherever it is text
        originator = values["OBJECT_NAME"] or DEFAULT_ORIGINATOR
        records.append(Record(values, originator,
                              tle_text(raw, canonical_line1(iss[3]), iss[4]),
                              raw))
    return records


def ccsds(key, text):
    """OBJECT_NAME and OBJECT_ID as the CCSDS forms write none."""
    if key in ("OBJECT_NAME", "OBJECT_ID") and text == "":
        return "UNKNOWN"
    return text


def same_value(key, expected, text_or_number):
    if key in TEXTS:
        return text_or_number == expected
    if key in WHOLES:
        return (not isinstance(text_or_number, bool) and
                int(text_or_number) == expected)
    return Decimal(text_or_number) == expected


def check_json(raw, written, fail):
    document = json.loads(raw.decode("utf-8"), parse_float=Decimal,
                          object_pairs_hook=list)
    if not fail.check(isinstance(document, list) and
                      len(document) == len(written),
                      "omm-json: not an array of %d objects" % len(written)):
        return
    for index, (pairs, record) in enumerate(zip(document, written)):
        fail.check([k for k, _ in pairs] == KEYS,
                   "omm-json %d: keys %s" % (index, [k for k, _ in pairs]))
        for key, value in pairs:
            kind_ok = (isinstance(value, str) if key in TEXTS else
                       isinstance(value, int) if key in WHOLES else
                       isinstance(value, (int, Decimal)))
            fail.check(kind_ok and same_value(key, record.values[key], value),
                       "omm-json %d: %s is %r, not %r" % (
                           index, key, value, record.values[key]))


def check_csv(raw, written, fail):
    text = raw.decode("utf-8")
    table = list(csv.reader(io.StringIO(text, newline=""), strict=True))
    again = io.StringIO(newline="")
    csv.writer(again, lineterminator="\r\n").writerows(table)
    fail.check(again.getvalue() == text,
               "omm-csv: not as minimally quoted as Python's writer has it")
    if not fail.check(table[:1] == [KEYS] and len(table) == len(written) + 1,
                      "omm-csv: not the header and %d rows" % len(written)):
        return
    for index, (row, record) in enumerate(zip(table[1:], written)):
        for key, field in zip(KEYS, row):
            well_formed = key in TEXTS or (field.isdigit() if key in WHOLES
                                           else XSD_DOUBLE.match(field))
            fail.check(well_formed and len(row) == len(KEYS) and
                       same_value(key, record.values[key], field),
                       "omm-csv %d: %s is %r, not %r" % (
                           index, key, field, record.values[key]))


def children(element, tags, where, fail):
    found = [child.tag for child in element]
    fail.check(found == tags, "%s: %s, not %s" % (where, found, tags))
    return list(element)


def check_xml_values(elements, record, where, fail):
    for element in elements:
        key, text = element.tag, element.text or ""
        if key in ("CENTER_NAME", "REF_FRAME", "TIME_SYSTEM",
                   "MEAN_ELEMENT_THEORY"):
            expected = {"CENTER_NAME": "EARTH", "REF_FRAME": "TEME",
                        "TIME_SYSTEM": "UTC",
                        "MEAN_ELEMENT_THEORY": "SGP4"}[key]
            fail.check(text == expected, "%s: %s is %r" % (where, key, text))
            continue
        expected = record.values[key]
        lexical = (True if key in TEXTS else XSD_INT.match(text) if key in
                   WHOLES else XSD_DOUBLE.match(text))
        if key in TEXTS:
            expected = ccsds(key, expected)
        fail.check(lexical and same_value(key, expected, text),
                   "%s: %s is %r, not %r" % (where, key, text, expected))


def check_xml_message(omm, record, where, fail):
    fail.check(omm.attrib == {"id": "CCSDS_OMM_VERS", "version": "2.0"},
               "%s: attributes %s" % (where, omm.attrib))
    header, body = children(omm, ["header", "body"], where, fail)
    date, originator = children(header, ["CREATION_DATE", "ORIGINATOR"],
                                where, fail)
    fail.check(date.text == CREATION_DATE and
               originator.text == record.originator,
               "%s: header %r %r" % (where, date.text, originator.text))
    segment, = children(body, ["segment"], where, fail)
    metadata, data = children(segment, ["metadata", "data"], where, fail)
    check_xml_values(children(metadata, [
        "OBJECT_NAME", "OBJECT_ID", "CENTER_NAME", "REF_FRAME",
        "TIME_SYSTEM", "MEAN_ELEMENT_THEORY"], where, fail), record,
        where, fail)
    elements, parameters = children(data, ["meanElements", "tleParameters"],
                                    where, fail)
    check_xml_values(children(elements, KEYS[2:9], where, fail), record,
                     where, fail)
    check_xml_values(children(parameters, KEYS[9:], where, fail), record,
                     where, fail)


def check_xml(raw, written, fail):
    root = ET.fromstring(raw)
    fail.check(root.tag == "ndm" and
               root.attrib == {XSI + "noNamespaceSchemaLocation": SCHEMA},
               "omm-xml: root %s %s" % (root.tag, root.attrib))
    messages = children(root, ["omm"] * len(written), "omm-xml", fail)
    for index, (omm, record) in enumerate(zip(messages, written)):
        where = "omm-xml %d" % index
        try:
            check_xml_message(omm, record, where, fail)
        except ValueError:
            pass  # children() has told what is missing


KVN_LAYOUT = (["CCSDS_OMM_VERS", "CREATION_DATE", "ORIGINATOR", "",
               "OBJECT_NAME", "OBJECT_ID", "CENTER_NAME", "REF_FRAME",
               "TIME_SYSTEM", "MEAN_ELEMENT_THEORY", ""] + KEYS[2:9] + [""] +
              KEYS[9:])
KVN_FIXED_VALUES = {"CCSDS_OMM_VERS": "2.0", "CREATION_DATE": CREATION_DATE,
                    "CENTER_NAME": "EARTH", "REF_FRAME": "TEME",
                    "TIME_SYSTEM": "UTC", "MEAN_ELEMENT_THEORY": "SGP4"}


def kvn_number_ok(key, text):
    if key in WHOLES:
        return XSD_INT.match(text)
    digits = sum(c.isdigit() for c in text.split("e")[0].split("E")[0])
    return ((KVN_FIXED.match(text) or KVN_FLOAT.match(text)) and
            digits <= KVN_MAX_DIGITS)


def check_kvn_line(line, key, record, where, fail):
    match = re.match(r"^([A-Z0-9_]+) =(?: (.*))?$", line)
    if not fail.check(match and match.group(1) == key,
                      "%s: %r where %s belongs" % (where, line, key)):
        return
    value = match.group(2) or ""
    if key in KVN_FIXED_VALUES or key == "ORIGINATOR":
        expected = (record.originator if key == "ORIGINATOR"
                    else KVN_FIXED_VALUES[key])
        fail.check(value == expected, "%s: %r" % (where, line))
        return
    if key in TEXTS:
        expected = ccsds(key, record.values[key])
        fail.check(value == expected, "%s: %r, not %r" % (where, line,
                                                          expected))
        return
    number, _, unit = value.partition(" ")
    fail.check(unit == ("[%s]" % KVN_UNITS[key] if key in KVN_UNITS else "")
               and kvn_number_ok(key, number) and
               same_value(key, record.values[key], number),
               "%s: %r, not %r" % (where, line, record.values[key]))


def check_kvn(raw, written, fail):
    fail.check(all(0x20 <= b <= 0x7E or b == 0x0A for b in raw),
               "omm-kvn: a byte not printable ASCII or LF")
    lines = raw.decode("ascii", "replace").split("\n")
    fail.check(lines[-1] == "", "omm-kvn: no line end at the end")
    fail.check(all(len(line) <= KVN_MAX_LINE for line in lines),
               "omm-kvn: a line longer than %d" % KVN_MAX_LINE)
    expected = []
    for index in range(len(written)):
        expected += ([""] if index > 0 else []) + KVN_LAYOUT
    body = lines[:-1]
    if not fail.check(len(body) == len(expected),
                      "omm-kvn: %d lines, not %d" % (len(body),
                                                     len(expected))):
        return
    message = -1
    for number, (line, key) in enumerate(zip(body, expected)):
        if key == "CCSDS_OMM_VERS":
            message += 1
        record = written[message]
        where = "omm-kvn line %d" % (number + 1)
        if key == "":
            fail.check(line == "", "%s: %r is not blank" % (where, line))
        else:
            check_kvn_line(line, key, record, where, fail)


def check_tle(raw, written, fail):
    fail.check(raw == b"".join(record.tle for record in written),
               "tle: the lines differ from the sets' own")
    for line in raw.split(b"\n"):
        if line[:2] in (b"1 ", b"2 ") and len(line) == 69:
            text = line.decode("ascii")
            fail.check(text[68] == checksum(text), "tle: checksum of " + text)


def check_refusals(form, out_dir, records, fail):
    with open(os.path.join(out_dir, "records." + form + ".refused"),
              encoding="utf-8", errors="replace") as f:
        refused = {int(line.split("\t")[0]): line.rstrip("\n") for line in f}
    expected = {i for i, record in enumerate(records) if record.refused(form)}
    fail.check(set(refused) == expected,
               "%s: refused %s, expected %s" % (
                   form, sorted(refused.values()), sorted(expected)))
    return [r for i, r in enumerate(records) if i not in refused]


CHECKS = {"tle": check_tle, "omm-json": check_json, "omm-csv": check_csv,
          "omm-xml": check_xml, "omm-kvn": check_kvn}


def main():
    dump, data_dir, out_dir = sys.argv[1:4]
    os.makedirs(out_dir, exist_ok=True)
    subprocess.run([dump, out_dir], check=True)
    records = expected_records(data_dir)
    fail = Failures()
    for form in FORMS:
        written = check_refusals(form, out_dir, records, fail)
        with open(os.path.join(out_dir, "records." + form), "rb") as f:
            raw = f.read()
        try:
            CHECKS[form](raw, written, fail)
        except (ValueError, ET.ParseError, csv.Error) as error:
            fail.check(False, "%s: does not parse: %s" % (form, error))
        print("%s: %d records written, %d refused" % (
            form, len(written), len(records) - len(written)))
    for message in fail.messages[:40]:
        print("FAIL " + message)
    return 1 if fail.messages else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""Runs orbenta-convert --as as a user would and checks what it writes with
readers that are not Orbenta's: Python's json, csv and xml.etree (expat)
modules, and the rules of the two-line form worked out here.

    check_element_set_conversion.py PROGRAM DATA_DIR WORK_DIR [COUNT]

DATA_DIR holds element-sets/published (the publishers' files) and
element-sets/published.tsv (their records as rows: the lines and the
seventeen values as published). WORK_DIR receives a generated catalogue of
COUNT sets (bench/make_catalogue.py's layout, written here with a fixed
seed) and its conversions; it is not kept small, so it is not committed.
"""

import csv
import datetime
import io
import json
import os
import random
import subprocess
import sys
import unittest
import xml.etree.ElementTree as ET
from decimal import Decimal

KEYS = ["OBJECT_NAME", "OBJECT_ID", "EPOCH", "MEAN_MOTION", "ECCENTRICITY",
        "INCLINATION", "RA_OF_ASC_NODE", "ARG_OF_PERICENTER", "MEAN_ANOMALY",
        "EPHEMERIS_TYPE", "CLASSIFICATION_TYPE", "NORAD_CAT_ID",
        "ELEMENT_SET_NO", "REV_AT_EPOCH", "BSTAR", "MEAN_MOTION_DOT",
        "MEAN_MOTION_DDOT"]
TEXTS = {"OBJECT_NAME", "OBJECT_ID", "EPOCH", "CLASSIFICATION_TYPE"}
FORMS = ["tle", "omm-json", "omm-csv", "omm-xml", "omm-kvn"]
OMM_FORMS = FORMS[1:]
SOURCE_DATE_EPOCH = "1797488770"  # 2026-12-17T06:26:10
CREATION_DATE = "2026-12-17T06:26:10"

PROGRAM = DATA = WORK = None
COUNT = 20000


def run(args, stdin=None, env_extra=None):
    """(stdout, stderr, status) of the program; SOURCE_DATE_EPOCH set."""
    env = dict(os.environ, LC_ALL="C", SOURCE_DATE_EPOCH=SOURCE_DATE_EPOCH)
    env.update(env_extra or {})
    done = subprocess.run([PROGRAM] + args, input=stdin, capture_output=True,
                          env=env)
    return done.stdout.decode(), done.stderr.decode(), done.returncode


def convert(form, source, text=None):
    """`text` (or the file `source`) converted: --tle or --omm by name."""
    option = "--tle" if source.endswith(".tle") else "--omm"
    path = "-" if text is not None else source
    stdin = text.encode() if text is not None else None
    return run([option, path, "--as", form], stdin)


def checksum(line):
    total = sum(int(c) if c.isdigit() else (1 if c == "-" else 0)
                for c in line[:68])
    return str(total % 10)


def tle_sets(text):
    """[(name, line1, line2)] of a two-line text, each line checked."""
    sets, name, lines = [], "", text.splitlines()
    i = 0
    while i < len(lines):
        if lines[i].startswith("1 "):
            line1, line2 = lines[i], lines[i + 1]
            for line in (line1, line2):
                assert len(line) == 69 and line[68] == checksum(line), line
            sets.append((name, line1, line2))
            name, i = "", i + 2
        else:
            name, i = lines[i], i + 1
    return sets


def omm_records(form, text):
    """The records of an OMM document as {key: text}, parsed by Python."""
    if form == "omm-json":
        return [{k: v if isinstance(v, str) else json.dumps(v)
                 for k, v in record.items()} for record in json.loads(text)]
    if form == "omm-csv":
        return list(csv.DictReader(io.StringIO(text, newline="")))
    if form == "omm-xml":
        root = ET.fromstring(text.encode())
        records = []
        for omm in root.iter("omm"):
            record = {e.tag: (e.text or "") for e in omm.iter()
                      if len(e) == 0 and e.tag != "omm"}
            record["CCSDS_OMM_VERS"] = omm.get("version")
            records.append(record)
        return records
    records = []
    for line in text.splitlines():
        if not line.strip():
            continue
        key, value = (part.strip() for part in line.split("=", 1))
        if key == "CCSDS_OMM_VERS":
            records.append({})
        if value.endswith("]") and key != "OBJECT_NAME":
            value = value[:value.rindex("[")].strip()
        records[-1][key] = value
    return records


def same_value(key, ours, theirs):
    if key in TEXTS:
        return ours == theirs
    return Decimal(ours) == Decimal(theirs)


def published_rows():
    path = os.path.join(DATA, "element-sets", "published.tsv")
    with open(path, encoding="utf-8") as f:
        for line in f:
            cells = line.rstrip("\n").split("\t")
            yield {"id": cells[0], "form": cells[1],
                   "name": "" if cells[2] == "~" else cells[2],
                   "line1": cells[3], "line2": cells[4],
                   "rounded": int(cells[5]),
                   "values": dict(zip(KEYS, cells[6:]))}


def with_plus_zero(line):
    """A line with its zero exponents written "+0" and its checksum again:
    the sign of an exponent 0 is the one thing OMM does not carry."""
    for start in (44, 53):
        if line[start + 1:start + 8] == "00000-0":
            line = line[:start + 6] + "+" + line[start + 7:]
    return line[:68] + checksum(line)


class PublishedPairs(unittest.TestCase):
    """The publishers' records, converted to every form and back: exact."""

    def test_omm_records_give_the_published_lines(self):
        for row in published_rows():
            if row["form"] == "tle":
                continue
            source = os.path.join(DATA, "element-sets", "published",
                                  row["id"].split(" ")[0])
            out, err, status = convert("tle", source)
            self.assertEqual(status, 0, (row["id"], err))
            lines = {(s[1][2:7]): s for s in tle_sets(out)}
            name, line1, line2 = lines[row["line1"][2:7]]
            self.assertEqual(name.strip(), row["name"], row["id"])
            self.assertEqual(line1, with_plus_zero(row["line1"]), row["id"])
            self.assertEqual(line2, row["line2"], row["id"])

    def test_lines_give_the_published_values_in_every_omm_form(self):
        for row in published_rows():
            if row["rounded"] or row["form"] == "tle":
                continue
            text = "\n".join([row["name"], row["line1"], row["line2"]]) + "\n"
            for form in OMM_FORMS:
                out, err, status = convert(form, "x.tle", text)
                self.assertEqual(status, 0, err)
                record = omm_records(form, out)[0]
                for key in KEYS:
                    published = row["values"][key]
                    if published == "~" or (key == "OBJECT_NAME"
                                            and not row["name"]):
                        continue
                    self.assertTrue(same_value(key, record[key], published),
                                    (row["id"], form, key, record[key],
                                     published))

    def test_two_line_sets_come_back_through_every_omm_form(self):
        path = os.path.join(DATA, "element-sets", "published")
        for tle in sorted(f for f in os.listdir(path) if f.endswith(".tle")):
            source = os.path.join(path, tle)
            canonical, err, status = convert("tle", source)
            self.assertEqual(status, 0, (tle, err))
            for form in OMM_FORMS:
                omm, _, _ = convert(form, source)
                back, err, status = convert("tle", "x.omm", omm)
                self.assertEqual(status, 0, (tle, form, err))
                self.assertEqual(
                    [(n, with_plus_zero(a), b) for n, a, b in
                     tle_sets(canonical)], tle_sets(back), (tle, form))


class Sgp4Agreement(unittest.TestCase):
    """python-sgp4's export_omm of random sets (sgp4_sets.tsv, see its
    script): the values agree within the error of its binary doubles, the
    EPOCH within half a grid step (432 microseconds)."""

    def test_values_agree_with_python_sgp4(self):
        path = os.path.join(DATA, "element-sets", "sgp4_sets.tsv")
        with open(path, encoding="utf-8") as f:
            rows = [line.rstrip("\n").split("\t") for line in f]
        text = "".join(f"{r[0]}\n{r[1]}\n" for r in rows)
        out, err, status = convert("omm-json", "x.tle", text)
        self.assertEqual((err, status), ("", 0))
        records = omm_records("omm-json", out)
        self.assertEqual(len(records), len(rows))
        for row, record in zip(rows, records):
            for key, theirs in zip(KEYS, row[4:]):
                ours = record[key]
                if theirs == "~" or key == "OBJECT_NAME":
                    continue
                if key == "EPOCH":
                    step = (datetime.datetime.fromisoformat(ours) -
                            datetime.datetime.fromisoformat(theirs))
                    self.assertLess(abs(step.total_seconds()), 432e-6,
                                    (row[0], ours, theirs))
                elif key in TEXTS:
                    self.assertEqual(ours, theirs, (row[0], key))
                else:
                    error = abs(Decimal(ours) - Decimal(theirs))
                    self.assertLessEqual(error, abs(Decimal(ours)) * Decimal(
                        "1e-14"), (row[0], key, ours, theirs))


def generated_catalogue(path, count):
    """Sets in the canonical layout, values over their columns' range."""
    rng = random.Random(25544)
    alpha5 = "ABCDEFGHJKLMNPQRSTUVWXYZ"
    with open(path, "w") as f:
        for i in range(count):
            number = rng.choice([rng.randrange(1, 100000),
                                 rng.randrange(100000, 340000)])
            catalogue = (f"{number:05d}" if number < 100000 else
                         alpha5[number // 10000 - 10] + f"{number % 10000:04d}")
            year = rng.randrange(0, 100)
            day = rng.randrange(1, 366)
            epoch = f"{year:02d}{day:03d}.{rng.randrange(10**8):08d}"

            def exponent_field():
                mantissa = rng.randrange(10000, 100000)
                if rng.random() < 0.1:
                    return " 00000+0"
                sign, power = rng.choice(" -"), rng.randrange(10)
                # An exponent 0 is "+0" in the canonical layout.
                power_sign = rng.choice("+-") if power else "+"
                return f"{sign}{mantissa}{power_sign}{power}"
            dot = rng.randrange(10**8)
            dot_text = rng.choice(" -") + f".{dot:08d}"
            line1 = (f"1 {catalogue}{rng.choice('UCS')} "
                     f"{rng.randrange(57, 100):02d}{rng.randrange(1, 999):03d}"
                     f"{rng.choice(['A', 'BC', 'XYZ']):<3} {epoch} {dot_text} "
                     f"{exponent_field()} {exponent_field()} 0 "
                     f"{rng.randrange(10000):4d}")
            angles = [f"{rng.randrange(10**7) / 10**4:8.4f}" for _ in range(4)]
            line2 = (f"2 {catalogue} {angles[0]} {angles[1]} "
                     f"{rng.randrange(10**7):07d} {angles[2]} {angles[3]} "
                     f"{rng.randrange(10**10) / 10**8:11.8f}"
                     f"{rng.randrange(100000):5d}")
            line1 += checksum(line1)
            line2 += checksum(line2)
            f.write(f"SAT {i}\n{line1}\n{line2}\n")


class GeneratedCatalogue(unittest.TestCase):
    """Round trips over a large catalogue: every set back byte for byte,
    every OMM form giving the same values."""

    @classmethod
    def setUpClass(cls):
        cls.path = os.path.join(WORK, "catalogue.tle")
        generated_catalogue(cls.path, COUNT)
        with open(cls.path) as f:
            cls.text = f.read()

    def test_canonical_sets_are_written_back_unchanged(self):
        out, err, status = convert("tle", self.path)
        self.assertEqual((err, status), ("", 0))
        self.assertEqual(out, self.text)

    def test_every_omm_form_gives_back_the_sets_and_the_same_values(self):
        values = None
        for form in OMM_FORMS:
            omm = os.path.join(WORK, "catalogue." + form)
            out, err, status = convert(form, self.path)
            self.assertEqual((err, status), ("", 0), form)
            with open(omm, "w") as f:
                f.write(out)
            records = omm_records(form, out)
            self.assertEqual(len(records), COUNT, form)
            ours = [{k: r[k] for k in KEYS} for r in records]
            if values is None:
                values = ours
            for a, b in zip(values, ours):
                for key in KEYS:
                    self.assertTrue(same_value(key, a[key], b[key]),
                                    (form, key, a[key], b[key]))
            back, err, status = convert("tle", omm)
            self.assertEqual((err, status), ("", 0), form)
            self.assertEqual(back, self.text, form)

    def test_omm_to_omm_keeps_every_value(self):
        json_path = os.path.join(WORK, "direct.json")
        out, _, _ = convert("omm-json", self.path)
        with open(json_path, "w") as f:
            f.write(out)
        expected = omm_records("omm-json", out)
        for form in ["omm-csv", "omm-xml", "omm-kvn"]:
            again, err, status = convert(form, json_path)
            self.assertEqual((err, status), ("", 0), form)
            for a, b in zip(expected, omm_records(form, again)):
                for key in KEYS:
                    self.assertTrue(same_value(key, a[key], b[key]), form)


ISS = ("ISS (ZARYA)\n"
       "1 25544U 98067A   24127.82853009  .00015698  00000+0  27310-3 0  9995\n"
       "2 25544  51.6393 160.4574 0003580 140.6673 205.7250 15.50957674452123\n")
ISS_JSON = ('{"OBJECT_NAME":"ISS (ZARYA)","OBJECT_ID":"1998-067A",'
            '"EPOCH":"2024-05-06T19:53:04.999776","MEAN_MOTION":15.50957674,'
            '"ECCENTRICITY":0.000358,"INCLINATION":51.6393,'
            '"RA_OF_ASC_NODE":160.4574,"ARG_OF_PERICENTER":140.6673,'
            '"MEAN_ANOMALY":205.725,"EPHEMERIS_TYPE":0,'
            '"CLASSIFICATION_TYPE":"U","NORAD_CAT_ID":%s,"ELEMENT_SET_NO":999,'
            '"REV_AT_EPOCH":45212,"BSTAR":0.0002731,'
            '"MEAN_MOTION_DOT":0.00015698,"MEAN_MOTION_DDOT":0%s}')


def iss_json(number="25544", extra=""):
    return ISS_JSON % (number, extra)


class Refusals(unittest.TestCase):
    """What a form cannot hold is refused per record, reported with its
    place; the others are written and the document parses."""

    def test_refused_records_are_reported_and_the_others_written(self):
        cases = [
            (iss_json("412345"),
             "catalogue number 412345 has no two-line form (above 339999)"),
            (iss_json().replace("15.50957674", "100.5"),
             "mean motion 100.5 outside its column"),
            (iss_json().replace("0.000358", "1.2"), "eccentricity 1.2"),
            (iss_json().replace(',"BSTAR":0.0002731', ""), "no BSTAR"),
            (iss_json(extra=',"REF_FRAME":"GCRF"'),
             "REF_FRAME is 'GCRF': the forms written are in TEME"),
        ]
        for bad, message in cases:
            text = "[\n" + iss_json() + ",\n" + bad + ",\n" + iss_json() + "\n]"
            out, err, status = convert("tle", "x.omm", text)
            self.assertEqual(status, 1, message)
            self.assertIn("record 2 (line 3): ", err)
            self.assertIn(message, err)
            self.assertEqual(len(tle_sets(out)), 2, message)

    def test_a_six_digit_object_is_written_in_every_omm_form(self):
        for form in OMM_FORMS:
            out, err, status = convert(form, "x.omm",
                                       "[" + iss_json("412345") + "]")
            self.assertEqual((err, status), ("", 0), form)
            self.assertEqual(omm_records(form, out)[0]["NORAD_CAT_ID"],
                             "412345")

    def test_values_with_more_digits_are_rounded_and_counted(self):
        text = "[" + iss_json().replace("0.000358", "0.00035850001") + "]"
        out, err, status = convert("tle", "x.omm", text)
        self.assertEqual(status, 0)
        self.assertEqual(tle_sets(out)[0][2][26:33], "0003585")
        self.assertEqual(err, "orbenta-convert: 1 value rounded to the "
                              "digits of the two-line columns\n")


class DamagedInput(unittest.TestCase):
    """Damaged input in each encoding: reported, exit status 1, and the
    output a whole document holding the records that read."""

    def check(self, form, source, text, where):
        out, err, status = convert(form, source, text)
        self.assertEqual(status, 1, (form, text))
        self.assertIn(where, err)
        if form != "tle":
            self.assertEqual(len(omm_records(form, out)), 1, (form, err))
        else:
            self.assertEqual(len(tle_sets(out)), 1)

    def test_each_encoding(self):
        json_cut = "[" + iss_json() + "," + iss_json()[:80]
        xml, _, _ = convert("omm-xml", "x.tle", ISS + ISS)
        kvn, _, _ = convert("omm-kvn", "x.tle", ISS + ISS)
        csv_text, _, _ = convert("omm-csv", "x.tle", ISS + ISS)
        bad_checksum = ISS + ISS.replace("452123", "452124")
        cases = [
            ("x.omm", json_cut, "truncated"),
            ("x.omm", xml[:xml.rindex("<MEAN_MOTION_DOT>")], "truncated XML"),
            ("x.omm", kvn.replace("EPOCH = 2024", "EPOCH 2024", 1),
             "record 1 (line 12)"),
            ("x.omm", csv_text.rstrip("\r\n").rsplit(",", 1)[0] + "\r\n",
             "record 2 (line 3): 16 fields where the header names 17"),
            ("x.tle", bad_checksum, "line 6"),
        ]
        for source, text, where in cases:
            for form in FORMS:
                self.check(form, source, text, where)

    def test_omm_given_as_a_catalogue_is_said_once(self):
        out, err, status = convert("omm-json", "x.tle", "[" + iss_json() + "]")
        self.assertEqual(status, 1)
        self.assertIn("looks like OMM JSON; use --omm", err)
        self.assertEqual(json.loads(out), [])


class CommandLine(unittest.TestCase):
    def test_usage_errors(self):
        cases = [
            (["--tle", "-", "--as", "omm-json", "--to", "iso"],
             "--as and --to cannot be combined"),
            (["--tle", "-", "--as", "omm-json", "--json"],
             "--as and --json cannot be combined"),
            (["--omm", "-", "--as", "tle", "--header"],
             "--as and --header cannot be combined"),
            (["--as", "tle"], "--as needs --tle or --omm"),
            (["--tle", "-", "--as", "omm"], "invalid form 'omm' for '--as'"),
        ]
        for args, message in cases:
            out, err, status = run(args, b"")
            self.assertEqual((out, status), ("", 2), args)
            self.assertIn(message, err)

    def test_source_date_epoch_makes_runs_reproducible(self):
        for form in ["omm-xml", "omm-kvn"]:
            first = convert(form, "x.tle", ISS)
            self.assertIn(CREATION_DATE, first[0])
            self.assertEqual(first, convert(form, "x.tle", ISS))
        out, err, status = run(["--tle", "-", "--as", "omm-kvn"], ISS.encode(),
                               {"SOURCE_DATE_EPOCH": "soon"})
        self.assertEqual((out, status), ("", 2))
        self.assertIn("SOURCE_DATE_EPOCH 'soon'", err)

    def test_originator_is_the_records_or_the_programs(self):
        kvn, _, _ = convert("omm-kvn", "x.omm",
                            "[" + iss_json(extra=',"ORIGINATOR":"18 SPCS"')
                            + "," + iss_json() + "]")
        originators = [r["ORIGINATOR"] for r in omm_records("omm-kvn", kvn)]
        self.assertEqual(originators, ["18 SPCS", "orbenta-convert"])


if __name__ == "__main__":
    PROGRAM, DATA, WORK = sys.argv[1:4]
    if len(sys.argv) > 4:
        COUNT = int(sys.argv[4])
    os.makedirs(WORK, exist_ok=True)
    unittest.main(argv=[sys.argv[0]], verbosity=1)

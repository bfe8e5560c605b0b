#!/usr/bin/python3
"""Writes the python-sgp4 reference for Orbenta's OMM readers: random
records (fixed seed) as CSV and as XML, and what python-sgp4's own OMM
readers make of them. Needs Debian's python3-sgp4.

Each file is read back with sgp4.omm.parse_csv or sgp4.omm.parse_xml, and
each record is handed to sgp4.omm.initialize, which sets the satellite's
epoch as a Julian date in two parts (jdsatepoch + jdsatepochF). Both
readers must agree on every record; the table holds, a row per record:

  catalogue number (int() of NORAD_CAT_ID), OBJECT_NAME, jdsatepoch,
  jdsatepochF (repr of each double)

Files written beside this script: sgp4_records.csv, sgp4_records.xml,
sgp4_expected.tsv.

    /usr/bin/python3 tests/data/omm/make_sgp4_fixture.py
"""

import csv
import datetime
import os
import random
from xml.sax.saxutils import escape

from sgp4 import omm
from sgp4.api import Satrec

HERE = os.path.dirname(os.path.abspath(__file__))
COUNT = 400

KEYS = [
    "OBJECT_NAME", "OBJECT_ID", "EPOCH", "MEAN_MOTION", "ECCENTRICITY",
    "INCLINATION", "RA_OF_ASC_NODE", "ARG_OF_PERICENTER", "MEAN_ANOMALY",
    "EPHEMERIS_TYPE", "CLASSIFICATION_TYPE", "NORAD_CAT_ID", "ELEMENT_SET_NO",
    "REV_AT_EPOCH", "BSTAR", "MEAN_MOTION_DOT", "MEAN_MOTION_DDOT"]

NAMES = ["ISS (ZARYA)", "VANGUARD 1", "STARLINK-%d", "COSMOS %d DEB",
         "ONEWEB-%04d", "SL-16 R/B", "FENGYUN 1C DEB", "A, B & C",
         'THE "BIRD"', "SAT <%d>", "\u00c9TOILE %d", "\u5929\u5bab",
         "OBJECT %d"]


def RandomNumber(rng):
    digits = rng.choice([1, 3, 5, 5, 6, 6, 7, 9])
    return rng.randint(10**(digits - 1) if digits > 1 else 1, 10**digits - 1)


def RandomEpoch(rng):
    """An epoch of 1900-2100 to the microsecond, with 6, 3 or 1 decimals."""
    day = datetime.date(1900, 1, 1) + datetime.timedelta(
        rng.randrange((datetime.date(2100, 12, 31) -
                       datetime.date(1900, 1, 1)).days + 1))
    microsecond = rng.randrange(86400 * 10**6)
    decimals = rng.choice([6, 6, 6, 3, 1])
    microsecond -= microsecond % 10**(6 - decimals)
    seconds, fraction = divmod(microsecond, 10**6)
    text = "%sT%02d:%02d:%02d.%s" % (
        day.isoformat(), seconds // 3600, seconds // 60 % 60, seconds % 60,
        ("%06d" % fraction)[:decimals])
    return text


def RandomRecord(rng):
    name = rng.choice(NAMES)
    if "%" in name:
        name = name % rng.randint(1, 9999)
    year = rng.randint(1957, 2026)
    return {
        "OBJECT_NAME": name,
        "OBJECT_ID": "%d-%03d%s" % (year, rng.randint(1, 300),
                                    rng.choice(["A", "B", "AZ", "BXF"])),
        "EPOCH": RandomEpoch(rng),
        "MEAN_MOTION": "%.8f" % rng.uniform(1.0, 16.5),
        "ECCENTRICITY": "%.7f" % rng.uniform(0, 0.9),
        "INCLINATION": "%.4f" % rng.uniform(0, 180),
        "RA_OF_ASC_NODE": "%.4f" % rng.uniform(0, 360),
        "ARG_OF_PERICENTER": "%.4f" % rng.uniform(0, 360),
        "MEAN_ANOMALY": "%.4f" % rng.uniform(0, 360),
        "EPHEMERIS_TYPE": "0",
        "CLASSIFICATION_TYPE": "U",
        "NORAD_CAT_ID": str(RandomNumber(rng)),
        "ELEMENT_SET_NO": str(rng.randint(1, 999)),
        "REV_AT_EPOCH": str(rng.randint(0, 99999)),
        "BSTAR": "%.4e" % rng.uniform(-1e-3, 1e-3),
        "MEAN_MOTION_DOT": "%.8f" % rng.uniform(-1e-4, 1e-4),
        "MEAN_MOTION_DDOT": "0",
    }


def WriteXml(records, path):
    with open(path, "w", encoding="utf-8") as out:
        out.write('<?xml version="1.0" encoding="UTF-8"?>\n'
                  '<ndm xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" '
                  'xsi:noNamespaceSchemaLocation="https://sanaregistry.org/r/'
                  'ndmxml_unqualified/ndmxml-2.0.0-master-2.0.xsd">\n')
        groups = [
            ("metadata", ["OBJECT_NAME", "OBJECT_ID"]),
            ("meanElements", ["EPOCH", "MEAN_MOTION", "ECCENTRICITY",
                              "INCLINATION", "RA_OF_ASC_NODE",
                              "ARG_OF_PERICENTER", "MEAN_ANOMALY"]),
            ("tleParameters", ["EPHEMERIS_TYPE", "CLASSIFICATION_TYPE",
                               "NORAD_CAT_ID", "ELEMENT_SET_NO",
                               "REV_AT_EPOCH", "BSTAR", "MEAN_MOTION_DOT",
                               "MEAN_MOTION_DDOT"]),
        ]
        for r in records:
            parts = {}
            for group, keys in groups:
                parts[group] = "<%s>%s</%s>" % (group, "".join(
                    "<%s>%s</%s>" % (k, escape(r[k]), k) for k in keys), group)
            out.write(
                '<omm id="CCSDS_OMM_VERS" version="2.0"><header>'
                "<CREATION_DATE/><ORIGINATOR/></header><body><segment>%s"
                "<data>%s%s</data></segment></body></omm>\n" % (
                    parts["metadata"], parts["meanElements"],
                    parts["tleParameters"]))
        out.write("</ndm>\n")


def Reference(fields):
    sat = Satrec()
    omm.initialize(sat, fields)
    return (int(fields["NORAD_CAT_ID"]), fields["OBJECT_NAME"],
            sat.jdsatepoch, sat.jdsatepochF)


def main():
    rng = random.Random(20261217)
    records = [RandomRecord(rng) for _ in range(COUNT)]
    csv_path = os.path.join(HERE, "sgp4_records.csv")
    xml_path = os.path.join(HERE, "sgp4_records.xml")
    with open(csv_path, "w", newline="", encoding="utf-8") as out:
        writer = csv.DictWriter(out, KEYS, lineterminator="\r\n")
        writer.writeheader()
        writer.writerows(records)
    WriteXml(records, xml_path)

    with open(csv_path, newline="", encoding="utf-8") as f:
        from_csv = [Reference(fields) for fields in omm.parse_csv(f)]
    with open(xml_path, "rb") as f:
        from_xml = [Reference(fields) for fields in omm.parse_xml(f)]
    assert from_csv == from_xml and len(from_csv) == COUNT

    with open(os.path.join(HERE, "sgp4_expected.tsv"), "w",
              encoding="utf-8") as out:
        out.write("# catalogue_number\tname\tjdsatepoch\tjdsatepochF\n")
        for number, name, jd, fraction in from_csv:
            out.write("%d\t%s\t%r\t%r\n" % (number, name, jd, fraction))


main()

#!/usr/bin/python3
"""Writes the OMM fixtures: a handful of element sets in every encoding and
both publishers' flavours, their two-line form where one exists, and the
table the tests check them against. Deterministic; standard library only.

Each set's epoch is given as its NORAD epoch digits (yyddd.dddddddd); the
OMM EPOCH (six decimals, as the publishers write it) and the Julian date
(eight decimals) are formed from those digits here in exact rational
arithmetic, independently of Orbenta's code.

Files written beside this script:
  sets.tle          the two-line (three-line) form of the sets that have one
  sets.tsv          catalogue number, name, OMM EPOCH, NORAD epoch ("-" for a
                    set without a two-line form), Julian date
  celestrak.json    CelesTrak's JSON: an array, numbers unquoted, pretty
  spacetrack.json   Space-Track's JSON: every value a string, null for none
  celestrak.csv     CelesTrak's CSV: 17 columns unquoted, CRLF
  spacetrack.csv    Space-Track's CSV: 40 columns, every field quoted, LF
  celestrak.xml     an ndm document of omm elements, CelesTrak's layout
  spacetrack.xml    an ndm document of omm elements, Space-Track's layout
  iss.xml           a single omm root in the CCSDS namespace
  celestrak.kvn     KVN messages one after another

    /usr/bin/python3 tests/data/omm/make_fixtures.py
"""

import datetime
import os
from fractions import Fraction

HERE = os.path.dirname(os.path.abspath(__file__))

# Alpha-5: the first digit of numbers 100000-339999 as a letter, I and O
# skipped.
ALPHA5 = "ABCDEFGHJKLMNPQRSTUVWXYZ"

# name, catalogue number, international designator, NORAD epoch digits,
# line 1 drag terms and line 2 elements (or None for a set without a
# two-line form: its catalogue number does not fit five characters).
SETS = [
    ("ISS (ZARYA)", 25544, "98067A", "08264.51782528",
     ("-.00002182", " 00000-0", "-11606-4", 292),
     ("51.6416", "247.4627", "0006703", "130.5360", "325.0288",
      "15.72125391", 56353)),
    ("VANGUARD 1", 5, "58002B", "00179.78495062",
     (" .00000023", " 00000-0", " 28098-4", 475),
     ("34.2682", "348.7242", "1859667", "331.7664", "19.3264",
      "10.82419157", 41366)),
    ("OBJECT A", 100000, "26071A", "26341.12345678",
     (" .00001234", " 00000-0", " 56789-4", 999),
     ("97.4012", "120.0001", "0001234", "90.1234", "270.0012",
      "15.20123456", 123)),
    ("STARLINK-32109", 270009, "26080BX", "26350.99999999",
     (" .00010000", " 00000-0", " 12345-3", 12),
     ("53.0551", "10.5000", "0001500", "95.0000", "265.1234",
      "15.06412345", 57)),
    ("OBJECT BZ", 412345, "26090BZ", "26344.25000001", None,
     ("70.0001", "200.2000", "0010000", "45.0000", "315.0000",
      "14.90000000", 34)),
    ("DEBRIS 800123456", 800123456, "26099ZZZ", "26349.77083834", None,
     ("98.7000", "33.3000", "0020000", "10.0000", "350.0000",
      "14.50000000", 5)),
]


def Checksum(line):
    return sum(int(c) if c.isdigit() else 1 if c == "-" else 0
               for c in line[:68]) % 10


def TleNumber(number):
    if number < 100000:
        return "%05d" % number
    return ALPHA5[number // 10000 - 10] + "%04d" % (number % 10000)


def Instant(norad):
    """The epoch as (datetime of its day, fraction of day) from its digits."""
    yy = int(norad[:2])
    year = 2000 + yy if yy < 57 else 1900 + yy
    day = int(norad[2:5])
    fraction = Fraction(int(norad[6:]), 10**8)
    return datetime.date(year, 1, 1) + datetime.timedelta(day - 1), fraction


def OmmEpoch(norad):
    date, fraction = Instant(norad)
    microseconds = fraction * 86400 * 10**6
    assert microseconds.denominator == 1  # on the 864 us grid
    us = microseconds.numerator
    return "%sT%02d:%02d:%02d.%06d" % (date.isoformat(), us // 3600000000,
                                      us // 60000000 % 60, us // 1000000 % 60,
                                      us % 1000000)


def JulianText(norad):
    date, fraction = Instant(norad)
    # JD of 1970-01-01T00:00 is 2440587.5.
    days = Fraction(2 * 2440587 + 1, 2) + (date - datetime.date(1970, 1, 1)).days
    units = (days + fraction) * 10**8
    assert units.denominator == 1
    return "%d.%08d" % divmod(units.numerator, 10**8)


def Designator(cospar):
    """OBJECT_ID as OMM writes it: 98067A -> 1998-067A."""
    yy = int(cospar[:2])
    return "%d-%s" % (2000 + yy if yy < 57 else 1900 + yy, cospar[2:])


def Record(s):
    name, number, cospar, norad, drag, elements = s
    inclination, node, eccentricity, perigee, anomaly, motion, rev = elements
    ndot, nddot, bstar, element_set = drag or (" .00000000", " 00000-0",
                                               " 10000-3", 999)
    def Exponent(text):  # " 28098-4" -> 2.8098e-05
        text = text.strip()
        sign = -1 if text.startswith("-") else 1
        text = text.lstrip("+-")
        return sign * float("0." + text[:-2]) * 10**int(text[-2:])
    return {
        "OBJECT_NAME": name,
        "OBJECT_ID": Designator(cospar),
        "EPOCH": OmmEpoch(norad),
        "MEAN_MOTION": motion,
        "ECCENTRICITY": "0." + eccentricity,
        "INCLINATION": inclination,
        "RA_OF_ASC_NODE": node,
        "ARG_OF_PERICENTER": perigee,
        "MEAN_ANOMALY": anomaly,
        "EPHEMERIS_TYPE": "0",
        "CLASSIFICATION_TYPE": "U",
        "NORAD_CAT_ID": str(number),
        "ELEMENT_SET_NO": str(element_set),
        "REV_AT_EPOCH": str(rev),
        "BSTAR": "%.10g" % Exponent(bstar),
        "MEAN_MOTION_DOT": "%.10g" % float(ndot),
        "MEAN_MOTION_DDOT": "%.10g" % Exponent(nddot),
    }


def TleLines(s):
    name, number, cospar, norad, drag, elements = s
    if drag is None:
        return None
    ndot, nddot, bstar, element_set = drag
    inclination, node, eccentricity, perigee, anomaly, motion, rev = elements
    line1 = "1 %sU %-8s %s %s %s %s 0 %4d" % (
        TleNumber(number), cospar, norad, ndot, nddot, bstar, element_set)
    line2 = "2 %s %8s %8s %s %8s %8s %11s%5d" % (
        TleNumber(number), inclination, node, eccentricity, perigee, anomaly,
        motion, rev)
    assert len(line1) == 68 and len(line2) == 68, (line1, line2)
    return [name, line1 + str(Checksum(line1)), line2 + str(Checksum(line2))]


CELESTRAK_KEYS = [
    "OBJECT_NAME", "OBJECT_ID", "EPOCH", "MEAN_MOTION", "ECCENTRICITY",
    "INCLINATION", "RA_OF_ASC_NODE", "ARG_OF_PERICENTER", "MEAN_ANOMALY",
    "EPHEMERIS_TYPE", "CLASSIFICATION_TYPE", "NORAD_CAT_ID", "ELEMENT_SET_NO",
    "REV_AT_EPOCH", "BSTAR", "MEAN_MOTION_DOT", "MEAN_MOTION_DDOT"]
CELESTRAK_TEXTS = {"OBJECT_NAME", "OBJECT_ID", "EPOCH", "CLASSIFICATION_TYPE"}

SPACETRACK_KEYS = [
    "CCSDS_OMM_VERS", "COMMENT", "CREATION_DATE", "ORIGINATOR", "OBJECT_NAME",
    "OBJECT_ID", "CENTER_NAME", "REF_FRAME", "TIME_SYSTEM",
    "MEAN_ELEMENT_THEORY", "EPOCH", "MEAN_MOTION", "ECCENTRICITY",
    "INCLINATION", "RA_OF_ASC_NODE", "ARG_OF_PERICENTER", "MEAN_ANOMALY",
    "EPHEMERIS_TYPE", "CLASSIFICATION_TYPE", "NORAD_CAT_ID", "ELEMENT_SET_NO",
    "REV_AT_EPOCH", "BSTAR", "MEAN_MOTION_DOT", "MEAN_MOTION_DDOT",
    "SEMIMAJOR_AXIS", "PERIOD", "APOAPSIS", "PERIAPSIS", "OBJECT_TYPE",
    "RCS_SIZE", "COUNTRY_CODE", "LAUNCH_DATE", "SITE", "DECAY_DATE", "FILE",
    "GP_ID", "TLE_LINE0", "TLE_LINE1", "TLE_LINE2"]


def SpaceTrackRecord(s, index):
    record = Record(s)
    tle = TleLines(s)
    motion = float(record["MEAN_MOTION"])
    period = 1440.0 / motion
    semimajor = (398600.8 * (period * 60 / (2 * 3.141592653589793))**2)**(1/3)
    e = float(record["ECCENTRICITY"])
    extra = {
        "CCSDS_OMM_VERS": "2.0",
        "COMMENT": "GENERATED VIA SPACE-TRACK.ORG API",
        "CREATION_DATE": "2026-12-17T06:26:10",
        "ORIGINATOR": "18 SPCS",
        "CENTER_NAME": "EARTH",
        "REF_FRAME": "TEME",
        "TIME_SYSTEM": "UTC",
        "MEAN_ELEMENT_THEORY": "SGP4",
        "SEMIMAJOR_AXIS": "%.3f" % semimajor,
        "PERIOD": "%.3f" % period,
        "APOAPSIS": "%.3f" % (semimajor * (1 + e) - 6378.135),
        "PERIAPSIS": "%.3f" % (semimajor * (1 - e) - 6378.135),
        "OBJECT_TYPE": "PAYLOAD",
        "RCS_SIZE": "LARGE" if index == 0 else None,
        "COUNTRY_CODE": "ISS" if index == 0 else "US",
        "LAUNCH_DATE": Designator(s[2])[:4] + "-11-20",
        "SITE": "TTMTR" if index == 0 else "AFETR",
        "DECAY_DATE": None,
        "FILE": str(4701234 + index),
        "GP_ID": str(290123456 + index),
        "TLE_LINE0": "0 " + s[0] if tle else None,
        "TLE_LINE1": tle[1] if tle else None,
        "TLE_LINE2": tle[2] if tle else None,
    }
    record.update(extra)
    return {key: record[key] for key in SPACETRACK_KEYS}


def JsonText(value):
    if value is None:
        return "null"
    return '"%s"' % value.replace("\\", "\\\\").replace('"', '\\"')


def WriteJson():
    with open(os.path.join(HERE, "celestrak.json"), "w") as out:
        records = []
        for s in SETS:
            r = Record(s)
            records.append("{\n" + ",\n".join(
                '    "%s": %s' % (key, JsonText(r[key]) if key in
                                  CELESTRAK_TEXTS else r[key])
                for key in CELESTRAK_KEYS) + "\n}")
        out.write("[" + ",".join(records) + "]")
    with open(os.path.join(HERE, "spacetrack.json"), "w") as out:
        out.write("[" + ",".join(
            "{" + ",".join('"%s":%s' % (key, JsonText(value))
                           for key, value in SpaceTrackRecord(s, i).items())
            + "}" for i, s in enumerate(SETS)) + "]")


def WriteCsv():
    with open(os.path.join(HERE, "celestrak.csv"), "w", newline="") as out:
        out.write(",".join(CELESTRAK_KEYS) + "\r\n")
        for s in SETS:
            r = Record(s)
            out.write(",".join(r[key] for key in CELESTRAK_KEYS) + "\r\n")
    with open(os.path.join(HERE, "spacetrack.csv"), "w", newline="") as out:
        out.write(",".join('"%s"' % key for key in SPACETRACK_KEYS) + "\n")
        for i, s in enumerate(SETS):
            out.write(",".join(
                '"%s"' % ("" if v is None else v.replace('"', '""'))
                for v in SpaceTrackRecord(s, i).values()) + "\n")


def XmlText(value):
    return (value.replace("&", "&amp;").replace("<", "&lt;")
            .replace(">", "&gt;"))


def OmmXml(record, header, indent):
    def Elements(keys, depth):
        pad = indent * depth
        return "".join("%s<%s>%s</%s>\n" % (pad, k, XmlText(record[k] or ""), k)
                       for k in keys)
    i = indent
    return (
        i + '<omm id="CCSDS_OMM_VERS" version="2.0">\n' +
        i * 2 + "<header>\n" + header(i * 3) + i * 2 + "</header>\n" +
        i * 2 + "<body>\n" + i * 3 + "<segment>\n" +
        i * 4 + "<metadata>\n" +
        Elements(["OBJECT_NAME", "OBJECT_ID", "CENTER_NAME", "REF_FRAME",
                  "TIME_SYSTEM", "MEAN_ELEMENT_THEORY"], 5) +
        i * 4 + "</metadata>\n" + i * 4 + "<data>\n" +
        i * 5 + "<meanElements>\n" +
        Elements(["EPOCH", "MEAN_MOTION", "ECCENTRICITY", "INCLINATION",
                  "RA_OF_ASC_NODE", "ARG_OF_PERICENTER", "MEAN_ANOMALY"], 6) +
        i * 5 + "</meanElements>\n" + i * 5 + "<tleParameters>\n" +
        Elements(["EPHEMERIS_TYPE", "CLASSIFICATION_TYPE", "NORAD_CAT_ID",
                  "ELEMENT_SET_NO", "REV_AT_EPOCH", "BSTAR", "MEAN_MOTION_DOT",
                  "MEAN_MOTION_DDOT"], 6) +
        i * 5 + "</tleParameters>\n" +
        (i * 5 + "<userDefinedParameters>\n" + "".join(
            '%s<USER_DEFINED parameter="%s">%s</USER_DEFINED>\n' % (
                i * 6, k, XmlText(record[k] or ""))
            for k in ["SEMIMAJOR_AXIS", "PERIOD", "APOAPSIS", "PERIAPSIS",
                      "OBJECT_TYPE", "RCS_SIZE", "COUNTRY_CODE", "LAUNCH_DATE",
                      "SITE", "DECAY_DATE", "FILE", "GP_ID", "TLE_LINE0",
                      "TLE_LINE1", "TLE_LINE2"]) +
         i * 5 + "</userDefinedParameters>\n" if "GP_ID" in record else "") +
        i * 4 + "</data>\n" + i * 3 + "</segment>\n" + i * 2 + "</body>\n" +
        i + "</omm>\n")


def WriteXml():
    with_defaults = lambda s: dict(Record(s), CENTER_NAME="EARTH",
                                   REF_FRAME="TEME", TIME_SYSTEM="UTC",
                                   MEAN_ELEMENT_THEORY="SGP4")
    empty_header = lambda pad: "%s<CREATION_DATE/>\n%s<ORIGINATOR/>\n" % (
        pad, pad)
    with open(os.path.join(HERE, "celestrak.xml"), "w") as out:
        out.write(
            '<?xml version="1.0" encoding="UTF-8"?>\n'
            '<ndm xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" '
            'xsi:noNamespaceSchemaLocation="https://sanaregistry.org/r/'
            'ndmxml_unqualified/ndmxml-2.0.0-master-2.0.xsd">\n')
        for s in SETS:
            out.write(OmmXml(with_defaults(s), empty_header, "  "))
        out.write("</ndm>\n")
    with open(os.path.join(HERE, "spacetrack.xml"), "w") as out:
        out.write(
            '<?xml version="1.0" encoding="UTF-8"?>\n'
            '<ndm xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" '
            'xsi:noNamespaceSchemaLocation="http://sanaregistry.org/r/ndmxml/'
            'ndmxml-1.0-master.xsd">\n')
        for i, s in enumerate(SETS):
            r = SpaceTrackRecord(s, i)
            header = lambda pad, r=r: (
                "%s<COMMENT>%s</COMMENT>\n%s<CREATION_DATE>%s</CREATION_DATE>\n"
                "%s<ORIGINATOR>%s</ORIGINATOR>\n" % (
                    pad, r["COMMENT"], pad, r["CREATION_DATE"], pad,
                    r["ORIGINATOR"]))
            out.write(OmmXml(r, header, ""))
        out.write("</ndm>\n")
    with open(os.path.join(HERE, "iss.xml"), "w") as out:
        out.write('<?xml version="1.0" encoding="UTF-8"?>\n')
        text = OmmXml(with_defaults(SETS[0]), empty_header, " ")
        out.write(text.replace(
            '<omm id=', '<omm xmlns="urn:ccsds:schema:ndmxml" '
            'xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" id=', 1)
            .lstrip())


def WriteKvn():
    with open(os.path.join(HERE, "celestrak.kvn"), "w") as out:
        for s in SETS:
            r = Record(s)
            out.write(
                "CCSDS_OMM_VERS = 2.0\n"
                "COMMENT = GENERATED VIA CELESTRAK.ORG\n"
                "CREATION_DATE = 2026-12-17T06:26:10\n"
                "ORIGINATOR = 18 SPCS\n\n"
                "OBJECT_NAME = %s\nOBJECT_ID = %s\nCENTER_NAME = EARTH\n"
                "REF_FRAME = TEME\nTIME_SYSTEM = UTC\n"
                "MEAN_ELEMENT_THEORY = SGP4\n\n"
                "EPOCH = %s\nMEAN_MOTION = %s [rev/day]\n"
                "ECCENTRICITY = %s\nINCLINATION = %s [deg]\n"
                "RA_OF_ASC_NODE = %s [deg]\nARG_OF_PERICENTER = %s [deg]\n"
                "MEAN_ANOMALY = %s [deg]\n\n"
                "EPHEMERIS_TYPE = 0\nCLASSIFICATION_TYPE = U\n"
                "NORAD_CAT_ID = %s\nELEMENT_SET_NO = %s\n"
                "REV_AT_EPOCH = %s\nBSTAR = %s [1/ER]\n"
                "MEAN_MOTION_DOT = %s [rev/day**2]\n"
                "MEAN_MOTION_DDOT = %s [rev/day**3]\n\n" % tuple(
                    r[k] for k in [
                        "OBJECT_NAME", "OBJECT_ID", "EPOCH", "MEAN_MOTION",
                        "ECCENTRICITY", "INCLINATION", "RA_OF_ASC_NODE",
                        "ARG_OF_PERICENTER", "MEAN_ANOMALY", "NORAD_CAT_ID",
                        "ELEMENT_SET_NO", "REV_AT_EPOCH", "BSTAR",
                        "MEAN_MOTION_DOT", "MEAN_MOTION_DDOT"]))


def main():
    with open(os.path.join(HERE, "sets.tle"), "w") as out:
        for s in SETS:
            lines = TleLines(s)
            if lines:
                out.write("\n".join(lines) + "\n")
    with open(os.path.join(HERE, "sets.tsv"), "w") as out:
        out.write("# catalogue_number\tname\tomm_epoch\tnorad_epoch\t"
                  "julian_date\n")
        for s in SETS:
            out.write("%d\t%s\t%s\t%s\t%s\n" % (
                s[1], s[0], OmmEpoch(s[3]), s[3] if s[4] else "-",
                JulianText(s[3])))
    WriteJson()
    WriteCsv()
    WriteXml()
    WriteKvn()


main()

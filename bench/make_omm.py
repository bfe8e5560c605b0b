#!/usr/bin/env python3
"""Writes the element sets of a TLE catalogue as OMM records.

usage: make_omm.py CATALOGUE ENCODING PREFIX

ENCODING is json (CelesTrak's: an array of objects, numbers as numbers),
csv (CelesTrak's 17 columns, unquoted), xml (Space-Track's ndm document) or
kvn (Space-Track's KEYWORD = value messages). Each set of the catalogue (in
the three-line form, as make_catalogue.py writes it) becomes one record whose
EPOCH is the set's epoch as the publishers write it: six decimals of the
second, exact, since a hundred-millionth of a day is 864 microseconds.

Four files are written, so that a file of any multiple of the catalogue can
be put together with cat, without writing it out:
  PREFIX.head  what opens the document ('[', the CSV header, '<ndm>')
  PREFIX.body  the records
  PREFIX.join  what goes between two bodies (',' in JSON; empty otherwise)
  PREFIX.tail  what closes the document
  cat PREFIX.head PREFIX.body PREFIX.tail          # one record per set
"""
import datetime
import sys


def epoch_text(epoch):
    """yyddd.dddddddd as yyyy-mm-ddThh:mm:ss.ffffff, in whole numbers."""
    yy = int(epoch[:2])
    year = 2000 + yy if yy < 57 else 1900 + yy
    day = int(epoch[2:5])
    units = int(epoch[6:14])  # hundred-millionths of a day
    microseconds = units * 864
    date = datetime.date(year, 1, 1) + datetime.timedelta(days=day - 1)
    seconds, micro = divmod(microseconds, 1000000)
    return '%04d-%02d-%02dT%02d:%02d:%02d.%06d' % (
        date.year, date.month, date.day, seconds // 3600, seconds // 60 % 60,
        seconds % 60, micro)


def tle_number(text):
    """A TLE's implied-decimal number ' 12345-4' as a float text."""
    text = text.strip()
    if not text:
        return '0'
    sign = '-' if text[0] == '-' else ''
    text = text.lstrip('+-')
    mantissa, exponent = text[:-2], text[-2:]
    return '%s0.%se%s' % (sign, mantissa, exponent.replace('+', ''))


def records(path):
    with open(path) as f:
        while True:
            name = f.readline()
            if not name:
                return
            line1 = f.readline()
            line2 = f.readline()
            designator = line1[9:17].strip()
            yy = int(designator[:2])
            year = 2000 + yy if yy < 57 else 1900 + yy
            yield {
                'OBJECT_NAME': name.strip(),
                'OBJECT_ID': '%d-%s' % (year, designator[2:]),
                'EPOCH': epoch_text(line1[18:32]),
                'MEAN_MOTION': float(line2[52:63]),
                'ECCENTRICITY': float('0.' + line2[26:33]),
                'INCLINATION': float(line2[8:16]),
                'RA_OF_ASC_NODE': float(line2[17:25]),
                'ARG_OF_PERICENTER': float(line2[34:42]),
                'MEAN_ANOMALY': float(line2[43:51]),
                'EPHEMERIS_TYPE': 0,
                'CLASSIFICATION_TYPE': 'U',
                'NORAD_CAT_ID': int(line1[2:7]),
                'ELEMENT_SET_NO': int(line1[64:68]),
                'REV_AT_EPOCH': int(line2[63:68]),
                'BSTAR': float(tle_number(line1[53:61])),
                'MEAN_MOTION_DOT': float(line1[33:43]),
                'MEAN_MOTION_DDOT': float(tle_number(line1[44:52])),
            }


def json_record(r):
    fields = []
    for key, value in r.items():
        if isinstance(value, str):
            fields.append('"%s":"%s"' % (key, value))
        else:
            fields.append('"%s":%s' % (key, repr(value)))
    return '{' + ','.join(fields) + '}'


def csv_record(r):
    return ','.join(str(v) for v in r.values()) + '\r\n'


XML_MEAN = ('EPOCH', 'MEAN_MOTION', 'ECCENTRICITY', 'INCLINATION',
            'RA_OF_ASC_NODE', 'ARG_OF_PERICENTER', 'MEAN_ANOMALY')
XML_TLE = ('EPHEMERIS_TYPE', 'CLASSIFICATION_TYPE', 'NORAD_CAT_ID',
           'ELEMENT_SET_NO', 'REV_AT_EPOCH', 'BSTAR', 'MEAN_MOTION_DOT',
           'MEAN_MOTION_DDOT')


def xml_record(r):
    def elements(keys):
        return ''.join('<%s>%s</%s>' % (k, r[k], k) for k in keys)
    return ('<omm id="CCSDS_OMM_VERS" version="2.0">\n'
            '<header><CREATION_DATE>2026-12-17T00:00:00</CREATION_DATE>'
            '<ORIGINATOR>18 SPCS</ORIGINATOR></header>\n<body>\n<segment>\n'
            '<metadata><OBJECT_NAME>%s</OBJECT_NAME><OBJECT_ID>%s</OBJECT_ID>'
            '<CENTER_NAME>EARTH</CENTER_NAME><REF_FRAME>TEME</REF_FRAME>'
            '<TIME_SYSTEM>UTC</TIME_SYSTEM>'
            '<MEAN_ELEMENT_THEORY>SGP4</MEAN_ELEMENT_THEORY></metadata>\n'
            '<data>\n<meanElements>%s</meanElements>\n'
            '<tleParameters>%s</tleParameters>\n</data>\n'
            '</segment>\n</body>\n</omm>\n'
            % (r['OBJECT_NAME'], r['OBJECT_ID'], elements(XML_MEAN),
               elements(XML_TLE)))


KVN_UNITS = {'MEAN_MOTION': ' [rev/day]', 'INCLINATION': ' [deg]',
             'RA_OF_ASC_NODE': ' [deg]', 'ARG_OF_PERICENTER': ' [deg]',
             'MEAN_ANOMALY': ' [deg]', 'BSTAR': ' [1/ER]'}


def kvn_record(r):
    lines = ['CCSDS_OMM_VERS = 2.0',
             'COMMENT GENERATED FOR A BENCHMARK',
             'CREATION_DATE = 2026-12-17T00:00:00',
             'ORIGINATOR = 18 SPCS', '',
             'OBJECT_NAME = ' + r['OBJECT_NAME'],
             'OBJECT_ID = ' + r['OBJECT_ID'],
             'CENTER_NAME = EARTH', 'REF_FRAME = TEME', 'TIME_SYSTEM = UTC',
             'MEAN_ELEMENT_THEORY = SGP4', '']
    for key, value in r.items():
        if key in ('OBJECT_NAME', 'OBJECT_ID'):
            continue
        lines.append('%s = %s%s' % (key, value, KVN_UNITS.get(key, '')))
    return '\n'.join(lines) + '\n\n'


def main():
    if len(sys.argv) != 4 or sys.argv[2] not in ('json', 'csv', 'xml', 'kvn'):
        sys.exit(__doc__.strip().splitlines()[2])
    catalogue, encoding, prefix = sys.argv[1:]
    head, join, tail = {
        'json': ('[', ',\n', ']\n'),
        'csv': (None, '', ''),
        'xml': ('<?xml version="1.0" encoding="UTF-8"?>\n<ndm xmlns:xsi='
                '"http://www.w3.org/2001/XMLSchema-instance">\n', '',
                '</ndm>\n'),
        'kvn': ('', '', ''),
    }[encoding]
    write = {'json': json_record, 'csv': csv_record, 'xml': xml_record,
             'kvn': kvn_record}[encoding]
    with open(prefix + '.body', 'w', newline='\n') as body:
        first = True
        for r in records(catalogue):
            if head is None:
                head = ','.join(r) + '\r\n'
            if encoding == 'json' and not first:
                body.write(',\n')
            body.write(write(r))
            first = False
    for suffix, text in (('.head', head or ''), ('.join', join),
                         ('.tail', tail)):
        with open(prefix + suffix, 'w', newline='\n') as f:
            f.write(text)


if __name__ == '__main__':
    main()

/*
 * Supplies the texts of orbenta-convert's --help and --version. The help is one constant raw
 * string literal that HelpText copies out whole, and the version line is joined from kProgramName
 * (declared in command_line.h) and the ORBENTA_VERSION macro. Neither function reads or keeps any
 * state, so they can be called in any order, as often as needed, from any thread.
 */
#include "cli/help_text.h"

#include <string_view>

#include "cli/command_line.h"

namespace orbenta {
namespace {

// A raw string literal, so that the backslash sequences the text documents ("\t", "\n", "\\",
// "\0", "\x1B") and "$TZDIR" appear to the user exactly as typed. Turning it into an ordinary
// literal would make them real tabs, line breaks and a NUL. It begins with "Usage:" right after
// the opening delimiter and ends with the newline after the exit-status list, so it can be printed
// verbatim with no line break added. As a constexpr string_view it needs no construction at
// startup. Its figures (the 12-character fractional field, 80 quoted characters, 1 GiB lines, exit
// statuses 0-2, the default --to list) are prose only: nothing in this file ties them to the
// behaviour they describe, so a change of behaviour needs a matching edit here.
constexpr std::string_view kHelpText =
    R"(Usage: orbenta-convert [OPTION]... [TEXT]...
  or:  orbenta-convert [OPTION]... --tle FILE
  or:  orbenta-convert [OPTION]... --omm FILE
  or:  orbenta-convert --tle FILE|--omm FILE --as FORM
  or:  orbenta-convert [OPTION]... --now [--utc]
Convert each TEXT, or else each line of standard input, between the
notations of an instant: ISO date-time, date with the time as a decimal
fraction of the day, Julian date and NORAD TLE epoch, and on request the
Modified Julian Date, the ordinal date and Unix time.

Each input is recognised by the shape of its text without surrounding blanks:
  2012-01-07 13:27:09   ISO date-time ('-' at positions 5 and 8)
  2455934.06052083      Julian date (begins with 24, '.' at position 8)
  20120107.560          fractional day (begins with 19 or 20, '.' at
                          position 9)
  12007.56052083        NORAD TLE epoch (14 characters, '.' at position 6)
The input itself goes into the field of its notation as given, blanks
included, as a text pasted or typed into a field of the Orbenta window does.
Seconds may have a decimal fraction of any length ('13:27:09.5' is half a
second past 13:27:09), rounded to the millisecond. A numeric UTC offset after
the time ('+05:00', '-0330', '+02', up to 14 hours) names the instant at that
offset: the other notations are those of the UTC instant.

  -f, --from=NOTATION  read every input in NOTATION: iso, fractional, julian,
                         norad, mjd, yday, unix, omm, jyear, byear,
                         decimalyear or gpsweek (for texts of other shapes,
                         such as '2012-1-7 13:27')
      --to=LIST        write the notations of LIST, comma-separated, in its
                         order (default: iso,fractional,julian,norad); also
                         mjd, yday, unix, omm, jyear, byear, decimalyear,
                         gpsweek, and with --tle or --omm age; each once
  -n, --now            convert the current local time
      --utc            with --now: convert the current UTC time
      --julian-scale=SCALE  read and write julian and mjd in the time scale
                         SCALE: utc (default), tai, tt, tdb or gps; every
                         other notation stays UTC (see Time scales)
  -t, --tle=FILE       convert the epochs of the element sets in FILE, in the
                         two- or three-line form; FILE - is standard input
      --omm=FILE       convert the epochs of the OMM records in FILE (JSON,
                         CSV, XML or KVN, told apart by content); FILE - is
                         standard input
      --as=FORM        write the element sets of --tle or --omm in FORM
                         instead of their epochs: tle, omm-json, omm-csv,
                         omm-xml or omm-kvn (see Element sets)
  -j, --json           write JSON Lines instead of tab-separated lines
  -H, --header         begin with a line of column names (not with --json)
      --leap-seconds   print the leap-second table in use (each step's date
                         and TAI - UTC, where it came from, its expiry)
  -h, --help           display this help and exit
  -V, --version        output version information and exit

Notations:
  iso         2012-01-07 13:27:09
  fractional  20120107.560
  julian      2455934.06052083, eight decimals
  norad       12007.56052083; empty for an instant outside 1957-2056, whose
                two-digit year would name another century
  mjd         55933.56052083, the Modified Julian Date (Julian date minus
                2400000.5), formed in decimal from the Julian text
  yday        2012-007 13:27:09, the ISO 8601 ordinal date; read also as
                'yyyy-ddd', 'yyyy-ddd hh:nn' or with 'T' before the time
  unix        1325942829, seconds since 1970-01-01 00:00:00 with the instant
                taken as UTC; three decimals when it has milliseconds
  omm         2012-01-07T13:27:09.000000, the EPOCH of an OMM record, formed
                in decimal from the Julian text; read also by day of the
                year, 'yyyy-dddThh:mm:ss', any number of decimals, and 'Z'
  jyear       J2012.01659489897, the Julian epoch year, always in TT:
                2000 + (JD_TT - 2451545.0) / 365.25; read with or
                without the 'J'
  byear       B2012.01812907544, the Besselian epoch year, always in TT,
                as the IAU and astropy define it; read with or without 'B'
  decimalyear 2012.01792492030, the year and the fraction of it elapsed
                in UTC (a day that ends in a leap second has 86,401 s)
  gpsweek     1669:566844.000, the GPS week from 1980-01-06 without
                rollover, a colon, and the seconds of the week in GPS time
  age         with --tle or --omm: days from each epoch to the time of the
                run in UTC, three decimals (one clock reading for the run)
An mjd or unix input enters the conversion through the Julian field as the
eight-decimal Julian text it denotes, a yday input through the ISO field.
An omm input, and the EPOCH of each --omm record, is read exactly onto the
grid of 1e-8 day (864 microseconds; between two points to the nearer, a tie
to the even one) and enters through the NORAD field as its NORAD epoch
within 1957-2056, else through the Julian field.

Time scales:
  --julian-scale applies to julian and mjd only, inputs and outputs alike;
  iso, fractional, norad, yday, unix and age are always UTC, counted in days
  of 86,400 seconds as element-set epochs are; jyear and byear are TT and
  gpsweek GPS time whatever --julian-scale says. TAI - UTC comes from
  tzdata's leap-seconds.list in $TZDIR (else /usr/share/zoneinfo), checked
  by its hash, merged with ERFA's table (a list absent or corrupt: ERFA's
  table alone, noted once). After the last leap second the last offset
  holds; an instant past the list's expiry converts so, with one note on
  standard error ("update tzdata"), exit status 0. TT is
  TAI + 32.184 s, GPS is TAI - 19 s, TDB is TT plus ERFA's TDB - TT at the
  geocentre (under 1.7 ms). ERFA has no UTC before 1960-01-01: such an input
  fails, with the reason on standard error. An instant inside a leap second
  (23:59:60.x UTC), which a count of 86,400-second days cannot name, is
  written as 23:59:59.999, the last millisecond before it.

One output line per input: the input, then the chosen notations (by default
the ISO, fractional-day, Julian and NORAD texts as the fields of the Orbenta
window hold them after the same conversion), separated by tabs. With --tle:
the catalogue number, the name (empty in the two-line form), then the
notations. With --omm: the catalogue number as the record gives it, the
name (empty when absent), then the notations, records in the file's order.
In JSON Lines, one member per notation under its name. In a field,
a tab, line break, carriage return, backslash or NUL is written as \t, \n,
\r, \\ or \0, any other control character as \xHH (ESC as \x1B). Numbers
are written with '.' and times with ':' whatever the locale. As in the
window, the fractional field holds at most 12 characters: a longer
fractional input is converted from its first 12, counted without the blanks
around it.

Element sets (--as): every field of each set or record is carried as its
decimal digits, never through a binary number, and written as:
  tle       a name line when the record has a name, lines 1 and 2 with
              their checksums; Alpha-5 for catalogue numbers 100000-339999
  omm-json  one JSON array, an object a record with CelesTrak's 17 keys
  omm-csv   CelesTrak's header and columns
  omm-xml   an ndm document of omm messages with their header and metadata
  omm-kvn   the same messages as KEYWORD = value lines
From the two-line form every value keeps exactly the digits its column
holds, the EPOCH six decimals of the second. To it, each value is rounded
half to even to its column (the EPOCH onto the grid of 1e-8 day), and one
line on standard error counts the values rounded; REV_AT_EPOCH is taken
modulo 100000, as the publishers write it. A set is rewritten in the
canonical layout (zero exponents as +0), its checksums verified, never
repaired. A record the form cannot hold is reported with its place and not
written: a catalogue number above 339999, ELEMENT_SET_NO above 9999 or a
value outside its column in the two-line form; a missing mean element; a
CENTER_NAME, REF_FRAME, TIME_SYSTEM or MEAN_ELEMENT_THEORY other than EARTH,
TEME, UTC and SGP4. CREATION_DATE is the time of the run in UTC, or the one
SOURCE_DATE_EPOCH names (seconds since 1970), so that a run can be repeated
byte for byte; ORIGINATOR is the record's, else orbenta-convert. The JSON
array and the XML document are closed whatever happened to the records.

An input that does not convert is reported on standard error (quoting at
most its first 80 characters, and naming the supported range, 0001-01-01
00:00 up to 9999-12-31 12:00, when the instant lies outside it) and keeps its
output line, with the notations empty (and an "error" member in JSON).
Element sets that are malformed, truncated, fail their checksum or have an
epoch that cannot be read are reported with their line number and skipped;
the epoch is read by its columns (a year written ' 8' is 2008). Lines end in
a line feed, a carriage return or both; a byte-order mark at the start is
passed over. A line longer than 1 GiB is reported and skipped. OMM records
without a readable EPOCH, and stretches of an OMM file that hold no record,
are reported with their record number (and line) and skipped; --tle given an
OMM file says so once.

Exit status:
 0  if every input converted,
 1  if any input failed,
 2  for a usage error, or a file that cannot be read or written.
)";

}  // namespace

// Returns a fresh copy on each call, owned by the caller. The view's length was fixed from the
// literal up to its first NUL character. The "\0" written in the text is a backslash followed by a
// zero, not a NUL, so the copy holds the whole help through its final newline.
std::string HelpText() { return std::string(kHelpText); }

// Builds one line: the program name, " (Orbenta) ", the version and a newline.
std::string VersionText() {
  // " (Orbenta) ", ORBENTA_VERSION and "\n" are adjacent literals joined at compile time, so
  // ORBENTA_VERSION must expand to a string literal or this line does not compile. Only
  // kProgramName is joined at run time, through the std::string built from it.
  return std::string(kProgramName) + " (Orbenta) " ORBENTA_VERSION "\n";
}

}  // namespace orbenta

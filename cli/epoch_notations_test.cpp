// orbenta-convert --to and --from jyear, byear, decimalyear and gpsweek, run
// as a user would; the values are those of conversions/epoch_years.h, whose
// own tests check them against astropy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/convert_test_support.h"

namespace orbenta {
namespace {

// clang-format off
const std::vector<ProgramExample> kExamples = {
    // 2000-01-01 12:00 UTC in the four notations.
    {{"--to", "jyear,byear,decimalyear,gpsweek", "2000-01-01 12:00:00"}, "2000-01-01 12:00:00\tJ2000.00000203387\tB2000.00127954758\t2000.00136612022\t1042:561613.000\n"},
    // jyear is TT whatever --julian-scale says; the Julian date follows it.
    {{"--julian-scale", "tt", "--to", "jyear,julian", "2000-01-01 12:00:00"}, "2000-01-01 12:00:00\tJ2000.00000203387\t2451545.00074287\n"},
    {{"--julian-scale", "tai", "--to", "jyear", "2000-01-01 12:00:00"}, "2000-01-01 12:00:00\tJ2000.00000203387\n"},
    // Read, with and without the letter; J2000.0 is 11:58:55.816 UTC.
    {{"--from", "jyear", "--to", "julian", "J2000.0", "2000.0", "j2000"}, "J2000.0\t2451544.99925713\n2000.0\t2451544.99925713\nj2000\t2451544.99925713\n"},
    {{"--from", "byear", "--to", "julian", "1960"}, "1960\t2436934.84506343\n"},
    {{"--from", "decimalyear", "--to", "julian", "2016.99863386397"}, "2016.99863386397\t2457754.00000000\n"},
    {{"--from", "gpsweek", "--to", "julian", "1042:561613", "1042 561613.000"}, "1042:561613\t2451545.00000000\n1042 561613.000\t2451545.00000000\n"},
    // A UTC instant whatever the Julian scale: written in TT.
    {{"--julian-scale", "tt", "--from", "gpsweek", "--to", "julian", "1042:561613"}, "1042:561613\t2451545.00074287\n"},
    // What each writes, each reads back.
    {{"--from", "decimalyear", "--to", "iso", "2000.00136612022"}, "2000.00136612022\t2000-01-01 12:00:00\n"},
    {{"--json", "--to", "gpsweek,decimalyear", "2020-01-01"}, "{\"input\": \"2020-01-01\", \"gpsweek\": \"2086:259218.000\", \"decimalyear\": \"2020.00000000000\"}\n"},
    // No instant: before UTC, before GPS week 0, or a shape not read.
    {{"--to", "jyear,gpsweek", "1959-12-31"}, "1959-12-31\t\t\n"},
    {{"--from", "jyear", "J1950.0"}, "J1950.0\t\t\t\t\n", "orbenta-convert: argument 1: 'J1950.0': Invalid date format! (no UTC before 1960-01-01 in ERFA's leap-second table)\n", 1},
    {{"--from", "jyear", "B2000"}, "B2000\t\t\t\t\n", "orbenta-convert: argument 1: 'B2000': Invalid date format!\n", 1},
    {{"--from", "gpsweek", "0:604800"}, "0:604800\t\t\t\t\n", "orbenta-convert: argument 1: '0:604800': Invalid date format!\n", 1},
};
// clang-format on

TEST(EpochNotationsTest, Examples) { ExpectExamples(kExamples); }

}  // namespace
}  // namespace orbenta

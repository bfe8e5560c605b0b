// The floor for `orbenta-convert --tle`: the least a program must do to
// convert a catalogue's epochs, written the plain C way. It reads the
// catalogue, takes the epoch of each line 1 (columns 19-32), computes its
// Julian date and writes the epoch and the Julian date with eight decimals,
// tab-separated, with snprintf. No checksum, no other notation, no care for
// the last bit: a yardstick, not a converter.
//   tle_floor catalogue.tle > epochs.tsv
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The Julian date of 31 December 00:00 of the year before `year` (day 0 of
// `year`) in the proleptic Gregorian calendar.
double JulianOfDayZero(long year) {
  const long y = year - 1;
  return 1721424.5 + 365.0 * static_cast<double>(y) +
         static_cast<double>(y / 4 - y / 100 + y / 400);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tle_floor CATALOGUE\n");
    return 2;
  }
  std::FILE* in = std::fopen(argv[1], "r");
  if (in == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  static char out_buffer[1 << 16];
  std::setvbuf(stdout, out_buffer, _IOFBF, sizeof out_buffer);
  char line[512];
  char text[64];
  while (std::fgets(line, sizeof line, in) != nullptr) {
    if (line[0] != '1' || line[1] != ' ' || std::strlen(line) < 32) continue;
    char epoch[15];
    std::memcpy(epoch, line + 18, 14);
    epoch[14] = '\0';
    const long two_digit_year = (epoch[0] - '0') * 10 + (epoch[1] - '0');
    const long year =
        two_digit_year < 57 ? 2000 + two_digit_year : 1900 + two_digit_year;
    const double jd = JulianOfDayZero(year) + std::strtod(epoch + 2, nullptr);
    const int length =
        std::snprintf(text, sizeof text, "%s\t%.8f\n", epoch, jd);
    std::fwrite(text, 1, static_cast<std::size_t>(length), stdout);
  }
  std::fclose(in);
  return std::fflush(stdout) == 0 ? 0 : 1;
}

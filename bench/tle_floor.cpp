// The floor for `orbenta-convert --tle`: the least a program must do to
// convert a catalogue's epochs, written as a careful C programmer would. It
// reads the catalogue in large blocks, finds the lines with memchr, takes
// the epoch of each line 1 (columns 19-32), computes its Julian date in
// whole numbers (days, and the count of 1e-8 day) and writes the epoch and
// the Julian date with eight decimals, tab-separated, digit by digit into a
// large buffer. No checksum, no other notation, no check of the digits: a
// yardstick, not a converter.
//   tle_floor catalogue.tle > epochs.tsv
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

constexpr std::size_t kReadBlock = std::size_t{1} << 20;
constexpr std::size_t kWriteBlock = std::size_t{1} << 16;
constexpr std::int64_t kUnitsPerDay = 100'000'000;

// The Julian date of 31 December 00:00 of the year before `year` (day 0 of
// `year`) in the proleptic Gregorian calendar, in 1e-8 day.
std::int64_t UnitsOfDayZero(std::int64_t year) {
  const std::int64_t y = year - 1;
  const std::int64_t days = 1721424 + 365 * y + y / 4 - y / 100 + y / 400;
  return days * kUnitsPerDay + kUnitsPerDay / 2;
}

// The value of `n` decimal digits at `p`.
std::int64_t Digits(const char* p, int n) {
  std::int64_t value = 0;
  for (int i = 0; i < n; ++i) value = value * 10 + (p[i] - '0');
  return value;
}

// Writes `value` as exactly `n` digits ending before `end`.
void PutDigits(char* end, std::int64_t value, int n) {
  for (int i = 0; i < n; ++i) {
    *--end = static_cast<char>('0' + value % 10);
    value /= 10;
  }
}

bool WriteAll(const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(STDOUT_FILENO, data, size);
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Appends "EPOCH\tJULIAN\n" for a line 1 at `line`; 31 bytes.
char* Convert(const char* line, char* out) {
  const char* epoch = line + 18;
  const std::int64_t yy = Digits(epoch, 2);
  const std::int64_t year = yy < 57 ? 2000 + yy : 1900 + yy;
  const std::int64_t jd = UnitsOfDayZero(year) +
                          Digits(epoch + 2, 3) * kUnitsPerDay +
                          Digits(epoch + 6, 8);
  std::memcpy(out, epoch, 14);
  out[14] = '\t';
  PutDigits(out + 22, jd / kUnitsPerDay, 7);
  out[22] = '.';
  PutDigits(out + 31, jd % kUnitsPerDay, 8);
  out[31] = '\n';
  return out + 32;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tle_floor CATALOGUE\n");
    return 2;
  }
  const int fd = ::open(argv[1], O_RDONLY);
  if (fd < 0) {
    std::perror(argv[1]);
    return 1;
  }
  static char in[kReadBlock + 512];
  static char out[kWriteBlock + 64];
  std::size_t held = 0;  // the start of a line left from the last read
  char* to = out;
  for (;;) {
    const ssize_t n = ::read(fd, in + held, kReadBlock);
    if (n < 0) {
      std::perror(argv[1]);
      return 1;
    }
    const std::size_t size = held + static_cast<std::size_t>(n);
    const char* p = in;
    const char* const end = in + size;
    for (;;) {
      const char* line_end = static_cast<const char*>(
          std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
      if (line_end == nullptr) {
        if (n > 0) break;
        line_end = end;  // the last line, without its line feed
      }
      if (line_end - p >= 32 && p[0] == '1' && p[1] == ' ') {
        to = Convert(p, to);
        if (to >= out + kWriteBlock) {
          if (!WriteAll(out, static_cast<std::size_t>(to - out))) return 1;
          to = out;
        }
      }
      if (line_end == end) break;
      p = line_end + 1;
    }
    if (n == 0) break;
    held = static_cast<std::size_t>(end - p);
    if (held > 512) held = 0;  // no line 1 is this long: skip its start
    std::memmove(in, p, held);
  }
  ::close(fd);
  return WriteAll(out, static_cast<std::size_t>(to - out)) ? 0 : 1;
}

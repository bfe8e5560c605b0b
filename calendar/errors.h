// The failure classes of Orbenta.
//
// Every failure is an exception derived from `Exception`, which carries the
// message as UTF-8 text (what()): EConvertError for text or fields that make
// no value, EInvalidOp and EOverflow for the floating-point failures. No
// step divides by a number that can be zero, so there is no failure for a
// division by zero. The conversion chain catches them all alike and shows its
// own message; the messages matter for the command-line tool, the
// application's error report and the tests.
//
//   try {
//     MakeDate(2012, 13, 1);
//   } catch (const EConvertError& e) {
//     e.what();  // "Invalid argument to date encode"
//   }
#ifndef ORBENTA_CALENDAR_ERRORS_H_
#define ORBENTA_CALENDAR_ERRORS_H_

#include <stdexcept>
#include <string>

namespace orbenta {

// The base of every failure: a message and nothing else.
class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message)
      : std::runtime_error(message) {}
};

// Text that cannot be read, or fields that make no valid date or time.
//   EConvertError("Invalid argument to date encode").what();
//   // "Invalid argument to date encode"
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// An instant outside the calendar, 0001-01-01 00:00 up to 9999-12-31 12:00
// (the Julian dates 1721425.5 up to 5373484): text that would read well but
// for its range. A conversion error like any other, which a program may name
// more precisely.
//   DateTimeFromJulian(JulianDate(5373484.0));
//   // throws EOutOfRange: "5373484.00 Julian cannot be represented as a
//   // DateTime"
class EOutOfRange : public EConvertError {
 public:
  using EConvertError::EConvertError;
};

// An invalid floating-point operation: NaN, an infinity, or a number outside
// the signed 64-bit range where an integer is needed.
//   WholePart(1e19);  // throws EInvalidOp: "Invalid floating point operation"
class EInvalidOp : public Exception {
 public:
  EInvalidOp() : Exception("Invalid floating point operation") {}
};

// A number beyond the range of the type it is stored in, as the number
// text 1e400 is for a double: "Floating point overflow".
class EOverflow : public Exception {
 public:
  EOverflow() : Exception("Floating point overflow") {}
};

}  // namespace orbenta

#endif  // ORBENTA_CALENDAR_ERRORS_H_

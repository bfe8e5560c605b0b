// The failure classes of Orbenta.
//
// Every failure is an exception derived from `Exception`, which carries the
// message as UTF-8 text (what()). The conversion chain catches them all alike
// and shows its own message; the messages matter for the command-line tool,
// the application's error report and the tests.
//
//   try { MakeDate(2012, 13, 1); }
//   catch (const EConvertError& e) { e.what(); }  // "Invalid argument to date
//   encode"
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
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// An invalid floating-point operation: NaN, an infinity, or a number outside
// the signed 64-bit range where an integer is needed.
class EInvalidOp : public Exception {
 public:
  EInvalidOp() : Exception("Invalid floating point operation") {}
};

// A number beyond the range of the type it is stored in.
class EOverflow : public Exception {
 public:
  EOverflow() : Exception("Floating point overflow") {}
};

// A division by zero.
class EZeroDivide : public Exception {
 public:
  EZeroDivide() : Exception("Floating point division by zero") {}
};

}  // namespace orbenta

#endif  // ORBENTA_CALENDAR_ERRORS_H_

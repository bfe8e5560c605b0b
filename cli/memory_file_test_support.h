// A fixture for the tests of a conversion inside the test process: its
// output and its messages both go into one memory file, so that their order
// shows.
//
//   TEST_F(MemoryFileTest, Example) {
//     Output out(fd_, fd_);
//     ...
//     out.Flush();
//     Written();  // all that went into the file, in its order
//   }
#ifndef ORBENTA_CLI_MEMORY_FILE_TEST_SUPPORT_H_
#define ORBENTA_CLI_MEMORY_FILE_TEST_SUPPORT_H_

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <string>

#include "cli/headless_converter.h"

namespace orbenta {

class MemoryFileTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { UseMachineReadableProgramFormat(); }
  void SetUp() override {
    fd_ = ::memfd_create("conversion_output", MFD_CLOEXEC);
    ASSERT_GE(fd_, 0);
  }
  void TearDown() override { ::close(fd_); }

  // Empties the file for the next conversion.
  void Reset() {
    ASSERT_EQ(::ftruncate(fd_, 0), 0);
    ASSERT_EQ(::lseek(fd_, 0, SEEK_SET), 0);
  }

  // Everything written so far.
  std::string Written() const {
    std::string text;
    char block[65536];
    ssize_t n;
    off_t at = 0;
    while ((n = ::pread(fd_, block, sizeof block, at)) > 0) {
      text.append(block, static_cast<std::size_t>(n));
      at += n;
    }
    return text;
  }

  int fd_ = -1;
};

}  // namespace orbenta

#endif  // ORBENTA_CLI_MEMORY_FILE_TEST_SUPPORT_H_

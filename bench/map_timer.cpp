// map_timer PROGRAM [ARGUMENTS...]: how long a program takes from its launch
// until its first top-level window is mapped, and its peak memory.
//
// Watches the X server's root window for a MapNotify of a top-level window
// of the launched process (by _NET_WM_PID where set), then lets the program
// paint for a moment, ends it and reads its peak resident set and the
// processor time it used (user and system, a figure that other load on the
// machine disturbs less than the wall-clock time) from wait4.
// Prints one line:  map_ms=123.45 maxrss_kb=45678 cpu_ms=67.89
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kTimeoutMs = 20000;
// Time for the first paint after the map, before the program is ended.
constexpr useconds_t kSettleMicroseconds = 300000;

double NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) * 1e3 +
         static_cast<double>(now.tv_nsec) / 1e6;
}

// The _NET_WM_PID of a window, or 0 when it has none.
long WindowPid(Display* display, Window window) {
  const Atom pid_atom = XInternAtom(display, "_NET_WM_PID", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  long pid = 0;
  if (XGetWindowProperty(display, window, pid_atom, 0, 1, False, XA_CARDINAL,
                         &type, &format, &count, &after, &data) == Success &&
      data != nullptr) {
    if (type == XA_CARDINAL && format == 32 && count == 1) {
      pid = *reinterpret_cast<long*>(data);
    }
    XFree(data);
  }
  return pid;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s PROGRAM [ARGUMENTS...]\n", argv[0]);
    return 2;
  }
  // A lone X server may be resetting after the last program left: retry.
  Display* display = nullptr;
  for (int attempt = 0; attempt < 40 && display == nullptr; ++attempt) {
    display = XOpenDisplay(nullptr);
    if (display == nullptr) usleep(50000);
  }
  if (display == nullptr) {
    std::fprintf(stderr, "map_timer: no X display\n");
    return 1;
  }
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);

  const double launched = NowMs();
  const pid_t child = fork();
  if (child == 0) {
    execvp(argv[1], argv + 1);
    std::perror("map_timer: exec");
    _exit(127);
  }

  double mapped = -1;
  pollfd connection{ConnectionNumber(display), POLLIN, 0};
  while (mapped < 0 && NowMs() - launched < kTimeoutMs) {
    if (XPending(display) == 0) {
      poll(&connection, 1, 50);
      continue;
    }
    XEvent event;
    XNextEvent(display, &event);
    if (event.type != MapNotify || event.xmap.override_redirect) continue;
    const long pid = WindowPid(display, event.xmap.window);
    if (pid != 0 && pid != child) continue;
    mapped = NowMs();
  }

  if (mapped >= 0) usleep(kSettleMicroseconds);
  kill(child, SIGTERM);
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  XCloseDisplay(display);
  if (mapped < 0) {
    std::fprintf(stderr, "map_timer: no window mapped\n");
    return 1;
  }
  const double cpu_ms =
      static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
      static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) /
          1e3;
  std::printf("map_ms=%.2f maxrss_kb=%ld cpu_ms=%.2f\n", mapped - launched,
              usage.ru_maxrss, cpu_ms);
  return 0;
}

// How long a program takes from its start until both its windows are mapped by the window manager:
// runs the command RUNS times on the X server of DISPLAY, where a reparenting window manager runs, and
// counts the frames it maps (MapNotify on the root), prints each time and the median in milliseconds.
//   startup_timer RUNS COMMAND [ARGUMENT...]
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds until two windows were mapped on the root, or a negative number after 20 s.
double OneRun(xcb_connection_t* c, char** command) {
  const Clock::time_point start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execvp(command[0], command);
    std::_Exit(127);
  }
  int mapped = 0;
  double ms = -1;
  pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
  while (mapped < 2 && Clock::now() - start < std::chrono::seconds(20)) {
    while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
      if ((event->response_type & ~0x80) == XCB_MAP_NOTIFY &&
          !reinterpret_cast<xcb_map_notify_event_t*>(event)->override_redirect && ++mapped == 2)
        ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      std::free(event);
    }
    if (mapped < 2) poll(&fd, 1, 100);
  }
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  // What its end unmaps and destroys is not the next run's.
  usleep(200000);
  while (xcb_generic_event_t* event = xcb_poll_for_event(c)) std::free(event);
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: startup_timer RUNS COMMAND [ARGUMENT...]\n");
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) {
    std::fprintf(stderr, "startup_timer: no X server\n");
    return 2;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(c);
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const double ms = OneRun(c, argv + 2);
    if (ms < 0) {
      std::fprintf(stderr, "startup_timer: run %d mapped fewer than two windows in 20 s\n", i + 1);
      return 1;
    }
    times.push_back(ms);
    std::printf("%.1f ", ms);
  }
  std::sort(times.begin(), times.end());
  std::printf("\nmedian %.1f ms over %d runs\n", times[times.size() / 2], runs);
  xcb_disconnect(c);
  return 0;
}

// The program's start-up against a bare Qt Widgets window with the same controls: each is
// started in turn, alternating, on an X server of its own with no window manager. Prints the
// median time from the start of the process to its window being mapped, and the resident
// memory once it has shown its window and gone idle.
#include <poll.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "background_process.h"
#include "x_display.h"

namespace {

using Clock = std::chrono::steady_clock;
using test_support::XDisplay;

// Starts swing by several milliseconds with what else the machine does; enough rounds let the
// median settle. A number on the command line asks for another count.
constexpr int kDefaultRounds = 31;
constexpr auto kSettleTime = std::chrono::milliseconds(1500);
constexpr auto kMapTimeout = std::chrono::seconds(30);

struct Sample {
  double startMs = 0;
  double idleRssMiB = 0;
};

// An X connection that watches the root window for top-level windows being mapped.
class MapWatcher {
 public:
  explicit MapWatcher(const std::string& display) : connection_(xcb_connect(display.c_str(), nullptr)) {
    if (xcb_connection_has_error(connection_) != 0) return;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    std::free(xcb_request_check(connection_,
                                xcb_change_window_attributes_checked(connection_, root, XCB_CW_EVENT_MASK, &mask)));
  }
  MapWatcher(const MapWatcher&) = delete;
  MapWatcher& operator=(const MapWatcher&) = delete;
  ~MapWatcher() { xcb_disconnect(connection_); }

  // When the first ordinary (not override-redirect) top-level window was mapped; nothing when
  // none was by the deadline, as when the program ended without showing one.
  [[nodiscard]] std::optional<Clock::time_point> WaitForMap(Clock::time_point deadline) {
    pollfd readable{xcb_get_file_descriptor(connection_), POLLIN, 0};
    while (xcb_connection_has_error(connection_) == 0) {
      while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        const bool mapped = (event->response_type & 0x7F) == XCB_MAP_NOTIFY &&
                            reinterpret_cast<xcb_map_notify_event_t*>(event)->override_redirect == 0;
        std::free(event);
        if (mapped) return Clock::now();
      }
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
      if (left.count() <= 0) break;
      poll(&readable, 1, static_cast<int>(left.count()));
    }
    return std::nullopt;
  }

 private:
  xcb_connection_t* connection_;
};

double ResidentMiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmRSS:")) return std::stod(line.substr(6)) / 1024.0;
  }
  return 0;
}

std::optional<Sample> StartOnce(const std::string& program) {
  const XDisplay display(XDisplay::WindowManager::kNone);
  MapWatcher watcher(display.Name());
  const Clock::time_point started = Clock::now();
  test_support::BackgroundProcess process(program, {}, display.Environment(), {});
  const std::optional<Clock::time_point> mapped = watcher.WaitForMap(started + kMapTimeout);
  if (!mapped) return std::nullopt;
  std::this_thread::sleep_for(kSettleTime);
  return Sample{std::chrono::duration<double, std::milli>(*mapped - started).count(), ResidentMiB(process.Pid())};
}

double Median(std::vector<double> values) {
  std::ranges::sort(values);
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct Medians {
  double startMs;
  double idleRssMiB;
};

Medians MediansOf(const std::vector<Sample>& samples) {
  std::vector<double> starts, memories;
  for (const Sample& s : samples) {
    starts.push_back(s.startMs);
    memories.push_back(s.idleRssMiB);
  }
  return {Median(starts), Median(memories)};
}

}  // namespace

int main(int argc, char* argv[]) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultRounds;
  std::vector<Sample> program, bare;
  for (int round = 0; round < rounds; ++round) {
    for (auto& [path, samples] : {std::pair{RESOLVER_EXECUTABLE, &program}, std::pair{BARE_WINDOW, &bare}}) {
      const std::optional<Sample> sample = StartOnce(path);
      if (!sample) {
        std::fprintf(stderr, "%s showed no window\n", path);
        return 1;
      }
      samples->push_back(*sample);
    }
  }
  const Medians ours = MediansOf(program);
  const Medians yardstick = MediansOf(bare);
  std::printf("medians of %d alternating starts, each on its own Xvfb without a window manager\n", rounds);
  std::printf("%-22s %14s %16s\n", "", "start to map", "idle RSS");
  std::printf("%-22s %11.1f ms %12.1f MiB\n", "share-link-resolver", ours.startMs, ours.idleRssMiB);
  std::printf("%-22s %11.1f ms %12.1f MiB\n", "bare Qt Widgets window", yardstick.startMs, yardstick.idleRssMiB);
  std::printf("%-22s %13.2fx %15.2fx\n", "ratio", ours.startMs / yardstick.startMs,
              ours.idleRssMiB / yardstick.idleRssMiB);
  return 0;
}

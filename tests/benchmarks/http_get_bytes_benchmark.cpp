// HttpGetBytes against a bare libcurl transfer to memory, both fetching the same 256 MiB
// loopback body. Each transfer runs in a child process of its own, so that its peak
// resident memory is its own and not the benchmark's.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <string_view>

#include "child_process.h"
#include "local_http_server.h"
#include "platform/http/http_get_bytes.h"

namespace {

// Times downloads by running this same executable in two roles. The parent serves the body from a
// local server and registers one benchmark per mode; each iteration starts the executable again
// with a flag, a mode and a URL. That child makes one transfer and prints its figures, which the
// parent parses, checks and hands to the benchmark library as manual time, so starting the process
// is not counted.
constexpr std::size_t kBodySize = std::size_t{256} << 20;
constexpr std::size_t kChunkSize = std::size_t{1} << 20;

struct Memory {
  char* data = nullptr;
  std::size_t size = 0;
};

// The usual libcurl way of gathering a body in memory: realloc as the pieces come.
std::size_t AppendToMemory(char* piece, std::size_t size, std::size_t count, void* target) {
  auto& memory = *static_cast<Memory*>(target);
  const std::size_t bytes = size * count;
  char* grown = static_cast<char*>(std::realloc(memory.data, memory.size + bytes));
  // Returning fewer bytes than were delivered makes libcurl abort the transfer. The old block
  // survives a failed realloc and is still in memory.data, so the caller frees it.
  if (grown == nullptr) return 0;
  std::memcpy(grown + memory.size, piece, bytes);
  memory.data = grown;
  memory.size += bytes;
  return bytes;
}

std::size_t BareCurlTransfer(const char* url) {
  CURL* handle = curl_easy_init();
  Memory memory;
  curl_easy_setopt(handle, CURLOPT_URL, url);
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &AppendToMemory);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &memory);
  const bool ok = curl_easy_perform(handle) == CURLE_OK;
  curl_easy_cleanup(handle);
  std::free(memory.data);
  return ok ? memory.size : 0;
}

// The child's side: one transfer, then "<seconds> <bytes> <peak resident KiB>" on standard output.
int RunTransferChild(std::string_view mode, const char* url) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  // The clock starts after curl's global set-up, which is therefore not timed.
  const auto start = std::chrono::steady_clock::now();
  std::size_t bytes = 0;
  if (mode == "bare") {
    bytes = BareCurlTransfer(url);
  } else if (mode == "http-get-bytes") {
    bytes = static_cast<std::size_t>(platform::HttpGetBytes(url).Size());
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The peak is a high-water mark, so it still includes a body that has already been freed.
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("%.6f %zu %ld\n", seconds, bytes, usage.ru_maxrss);
  curl_global_cleanup();
  return 0;
}

void ServeLargeBody(const std::string&, test_support::ServerConnection& connection) {
  static const std::string chunk = [] {
    std::string bytes(kChunkSize, '\0');
    // The cast keeps the low eight bits: i = 0, 1, 2 give 7, 138 and 13 (269 - 256).
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131 + 7);
    return bytes;
  }();
  if (!connection.Write("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(kBodySize) + "\r\n\r\n")) return;
  // The chunk size divides the body size exactly, so 256 writes match the announced
  // Content-Length; a failed write ends the loop early.
  for (std::size_t sent = 0; sent < kBodySize && connection.Write(chunk); sent += chunk.size()) {
  }
}

void BM_LoopbackTransfer(benchmark::State& state, const char* mode, const test_support::LocalHttpServer* server) {
  long peakKiB = 0;
  for (auto _ : state) {
    const test_support::ChildResult child =
        test_support::RunChild("/proc/self/exe", {"--transfer-child", mode, server->Url("/large")});
    std::istringstream fields(child.output);
    double seconds = 0;
    std::size_t bytes = 0;
    long childPeakKiB = 0;
    // A failed transfer or an unknown mode still exits with 0, so the byte count is what reveals
    // it.
    if (child.exitCode != 0 || !(fields >> seconds >> bytes >> childPeakKiB) || bytes != kBodySize) {
      state.SkipWithError(("transfer failed: " + child.output).c_str());
      return;
    }
    state.SetIterationTime(seconds);
    peakKiB = std::max(peakKiB, childPeakKiB);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kBodySize));
  state.counters["peak_rss_MiB"] = static_cast<double>(peakKiB) / 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
  // Checked first, so that a child neither starts a server nor runs benchmarks.
  if (argc == 4 && std::string_view(argv[1]) == "--transfer-child") return RunTransferChild(argv[2], argv[3]);

  // The registered benchmarks keep a pointer to this server, so it must live until they have run.
  const test_support::LocalHttpServer server(&ServeLargeBody);
  for (const char* mode : {"bare", "http-get-bytes"}) {
    benchmark::RegisterBenchmark((std::string("BM_LoopbackTransfer/") + mode).c_str(), &BM_LoopbackTransfer, mode,
                                 &server)
        ->UseManualTime()
        ->Iterations(5)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// Time per MiB of preparing request URLs with long paths, which a pasted link can make:
// plain segments, segments that ".." takes back and "." segments. Run with
// --benchmark_counters_tabular=true; a flat per_MiB column means the work is linear.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "per_mib.h"
#include "platform/http/request_url.h"

namespace {

constexpr std::int64_t kKiB = 1 << 10;
constexpr std::array<std::string_view, 3> kSegments = {"/a", "/a/..", "/."};

std::string UrlWithPathOf(std::string_view segment, std::int64_t pathSize) {
  std::string url = "http://h";
  url.reserve(url.size() + static_cast<std::size_t>(pathSize));
  while (static_cast<std::int64_t>(url.size()) - 8 + static_cast<std::int64_t>(segment.size()) <= pathSize) {
    url += segment;
  }
  return url;
}

void BM_PrepareLongPath(benchmark::State& state) {
  const std::string_view segment = kSegments[static_cast<std::size_t>(state.range(0))];
  const std::string url = UrlWithPathOf(segment, state.range(1) * kKiB);
  for (auto _ : state) benchmark::DoNotOptimize(platform::PrepareRequestUrl(url));
  state.SetLabel(std::string(segment));
  benchmarks::SetPerMiB(state, static_cast<std::int64_t>(url.size()));
}

BENCHMARK(BM_PrepareLongPath)
    ->ArgsProduct({{0, 1, 2}, {64, 256, 1024, 4096}})
    ->ArgNames({"segment", "KiB"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

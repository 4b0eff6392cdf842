#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

namespace benchmarks {

inline constexpr std::int64_t kMiB = 1 << 20;

// Reports the size in MiB and the time each MiB took, beside the usual bytes per second.
inline void SetPerMiB(benchmark::State& state, std::int64_t bytes) {
  state.SetBytesProcessed(state.iterations() * bytes);
  state.counters["MiB"] = static_cast<double>(bytes) / kMiB;
  state.counters["per_MiB"] = benchmark::Counter(static_cast<double>(bytes) / kMiB,
                                                 benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}

}  // namespace benchmarks

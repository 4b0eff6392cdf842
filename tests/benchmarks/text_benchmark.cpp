// Time per MiB of the searching text operations against a plain std::string_view::find
// over the same bytes; run with --benchmark_counters_tabular=true.
#include <benchmark/benchmark.h>

#include <string>

#include "per_mib.h"
#include "platform/text/text_operations.h"
#include "resolver/extract_between.h"

namespace {

using benchmarks::kMiB;
using benchmarks::SetPerMiB;

// ASCII filler with one link near the end, the way a large answer would hold it.
std::string AsciiAnswer(std::int64_t size) {
  const std::string link = "\"url\":\"https://d.example/file\",";
  std::string text;
  text.reserve(static_cast<std::size_t>(size));
  while (static_cast<std::int64_t>(text.size()) < size - static_cast<std::int64_t>(link.size())) {
    text += "{\"name\":\"a-long-file-name\",\"size\":12345},";
  }
  text.resize(static_cast<std::size_t>(size - static_cast<std::int64_t>(link.size())));
  return text + link;
}

// Double-byte characters whose second bytes keep producing false hits for "a".
std::string GbkText(std::int64_t size) {
  std::string text;
  text.reserve(static_cast<std::size_t>(size));
  while (static_cast<std::int64_t>(text.size()) < size - 2) text += "\xB0" "a";
  return text + "za";
}

void BM_StringViewFind(benchmark::State& state) {
  const std::string text = AsciiAnswer(state.range(0) * kMiB);
  const std::string_view view = text;
  for (auto _ : state) {
    const std::size_t left = view.find("http");
    benchmark::DoNotOptimize(view.find("\",", left + 4));
  }
  SetPerMiB(state, static_cast<std::int64_t>(text.size()));
}

void BM_ExtractBetween(benchmark::State& state) {
  const std::string text = AsciiAnswer(state.range(0) * kMiB);
  for (auto _ : state) benchmark::DoNotOptimize(resolver::ExtractBetween(text, "http", "\",", 0, false));
  SetPerMiB(state, static_cast<std::int64_t>(text.size()));
}

void BM_FindTextAscii(benchmark::State& state) {
  const std::string text = AsciiAnswer(state.range(0) * kMiB);
  for (auto _ : state) benchmark::DoNotOptimize(platform::FindText(text, "\"url\":", 1, false));
  SetPerMiB(state, static_cast<std::int64_t>(text.size()));
}

void BM_FindTextGbkFalseHits(benchmark::State& state) {
  const std::string text = GbkText(state.range(0) * kMiB);
  for (auto _ : state) benchmark::DoNotOptimize(platform::FindText(text, "a", 1, false));
  SetPerMiB(state, static_cast<std::int64_t>(text.size()));
}

void BM_FindTextIgnoringCase(benchmark::State& state) {
  const std::string text = AsciiAnswer(state.range(0) * kMiB);
  for (auto _ : state) benchmark::DoNotOptimize(platform::FindText(text, "\"URL\":", 1, true));
  SetPerMiB(state, static_cast<std::int64_t>(text.size()));
}

void BM_ReplaceSubtext(benchmark::State& state) {
  const std::string text = AsciiAnswer(state.range(0) * kMiB);
  for (auto _ : state) {
    benchmark::DoNotOptimize(platform::ReplaceSubtext(text, "\"name\"", "\"n\"", 1, platform::kEveryOccurrence, true));
  }
  SetPerMiB(state, static_cast<std::int64_t>(text.size()));
}

#define SIZES RangeMultiplier(4)->Range(1, 64)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_StringViewFind)->SIZES;
BENCHMARK(BM_ExtractBetween)->SIZES;
BENCHMARK(BM_FindTextAscii)->SIZES;
BENCHMARK(BM_FindTextGbkFalseHits)->SIZES;
BENCHMARK(BM_FindTextIgnoringCase)->SIZES;
BENCHMARK(BM_ReplaceSubtext)->SIZES;

}  // namespace

BENCHMARK_MAIN();

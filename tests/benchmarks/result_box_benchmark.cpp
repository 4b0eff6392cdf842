// Time per MiB of writing a long result into the real result box of the main window, with
// blanks between words and as one run without a break point; run with
// --benchmark_counters_tabular=true.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdint>
#include <string>

#include "app/main_window_definition.h"
#include "per_mib.h"
#include "platform/runtime/application_framework.h"
#include "platform/runtime/control_properties.h"
#include "platform/runtime/runtime.h"
#include "platform/text/constant_area.h"
#include "resolver/main_window.h"

namespace {

using benchmarks::kMiB;

// "http" and then letters and digits, which offer no line break between them, or short
// words between blanks.
std::string Result(std::int64_t size, bool withBlanks) {
  const std::string piece = withBlanks ? "abcdefg " : "abcd0123";
  std::string text = "http";
  text.reserve(static_cast<std::size_t>(size));
  while (static_cast<std::int64_t>(text.size()) < size) text += piece;
  text.resize(static_cast<std::size_t>(size));
  return text;
}

void BM_WriteResult(benchmark::State& state) {
  const std::string result = Result(state.range(0) * kMiB, state.range(1) != 0);
  const std::string_view resultBox = platform::Constants().resultBoxName;
  for (auto _ : state) {
    platform::WriteControlProperty(resolver::kMainWindowId, resultBox, platform::kEditBoxText, result);
    // Whatever the box left for later, such as its repaint, belongs to showing the result.
    QApplication::processEvents();
  }
  benchmarks::SetPerMiB(state, static_cast<std::int64_t>(result.size()));
}

BENCHMARK(BM_WriteResult)
    ->ArgNames({"MiB", "blanks"})
    ->ArgsProduct({{1, 4, 16}, {1, 0}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const auto application = platform::CreateApplicationObject();
  platform::StartRuntime(app::WindowDefinition());
  platform::LoadStartWindow(resolver::kMainWindowId);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  platform::ShutdownRuntime();
  return 0;
}

// BitmapToRegion's scanning against its floor: a plain pass over the same
// 1024 x 768 pixels that only counts the runs. Prints the ratio of the best
// repetitions at the end (region building needs the system: see
// region_bench_win.cpp).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "bench/run_pattern.h"
#include "resources/region_runs.h"

namespace {

const std::vector<uint8_t>& Pattern() {
  static const std::vector<uint8_t> bits = MakeRunPattern();
  return bits;
}

// Takes the batches and makes no region: the scanning part alone.
class CountingBatches : public RegionBatches {
 public:
  void Add(const RegionDataHeader* data, size_t) override { rectangles += data->nCount; }
  uint64_t rectangles = 0;
};

void CountRunsFloor(benchmark::State& state) {
  const std::vector<uint8_t>& bits = Pattern();
  uint32_t runs = 0;
  for (auto _ : state) {
    runs = CountRuns(bits.data(), kPatternWidth, kPatternHeight, kPatternWidth * 4, kPatternKey);
    benchmark::DoNotOptimize(runs);
  }
  state.counters["runs"] = runs;
}

void ScanRegionRunsOnly(benchmark::State& state) {
  const std::vector<uint8_t>& bits = Pattern();
  uint64_t rectangles = 0;
  for (auto _ : state) {
    CountingBatches batches;
    ScanRegionRuns(bits.data(), kPatternWidth, kPatternHeight, kPatternWidth * 4, kPatternKey, true,
                   batches);
    rectangles = batches.rectangles;
    benchmark::DoNotOptimize(rectangles);
  }
  state.counters["runs"] = static_cast<double>(rectangles);
}

// The best of several repetitions: the machine may be busy with other work.
double Fastest(const std::vector<double>& times) {
  return times.empty() ? 0 : *std::min_element(times.begin(), times.end());
}

BENCHMARK(CountRunsFloor)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(12)
    ->ComputeStatistics("min", Fastest);
BENCHMARK(ScanRegionRunsOnly)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(12)
    ->ComputeStatistics("min", Fastest);

// Keeps each benchmark's time per iteration for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "min")
        seconds[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> seconds;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double floor = reporter.seconds["CountRunsFloor"];
  const double scan = reporter.seconds["ScanRegionRunsOnly"];
  if (floor > 0 && scan > 0) {
    std::printf(
        "\nScanRegionRuns / counting floor on 1024 x 768 (%u runs): %.2fx (goal: within 3x)\n",
        CountRuns(Pattern().data(), kPatternWidth, kPatternHeight, kPatternWidth * 4, kPatternKey),
        scan / floor);
  }
  benchmark::Shutdown();
  return 0;
}

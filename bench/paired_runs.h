// Benchmarks that time two ways of one job in turn in every iteration, so that both meet the
// machine in the same state and their ratio means something on a busy machine.
#pragma once
#include <benchmark/benchmark.h>

#include <utility>

// Runs timed(false) and then timed(true) in each iteration, each returning its seconds; the
// iteration's time is the first's. Returns the sums of both.
template <class Timed>
std::pair<double, double> paired_iterations(benchmark::State& state, Timed&& timed) {
  double first = 0, second = 0;
  for (auto _ : state) {
    const double t = timed(false);
    state.SetIterationTime(t);
    first += t;
    second += timed(true);
  }
  return {first, second};
}

// The runs of such a benchmark: its own times in milliseconds, medians of 3 runs of 5.
inline void paired_runs(benchmark::internal::Benchmark* b) {
  b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)->ReportAggregatesOnly(true);
}

#include "Micro.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <vector>

#include "Tools.h"
#include "framework/editmodel/EditModel.h"

namespace bench {

namespace {

using zen::edit::EditModel;

EditModel* g_model = nullptr;

std::vector<int> RandomValues(int limit) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> pick(0, limit - 1);
  std::vector<int> values(1 << 16);
  for (int& v : values) v = pick(random);
  return values;
}

void PositionToLine(benchmark::State& state) {
  const std::vector<int> positions = RandomValues(g_model->GetTextLength());
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(g_model->LineFromChar(positions[i++ & 0xFFFF]));
}

void LineToPosition(benchmark::State& state) {
  const std::vector<int> lines = RandomValues(g_model->GetLineCount());
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(g_model->LineIndex(lines[i++ & 0xFFFF]));
}

// Typing on at one place in the middle of the text.
void TypingSamePlace(benchmark::State& state) {
  const int middle = g_model->LineIndex(g_model->GetLineCount() / 2);
  g_model->SetSel(middle, middle);
  for (auto _ : state) g_model->Char("x");
}

// One keystroke each at places far apart, alternately near the start and near the end.
void FirstKeystrokeAtNewPlace(benchmark::State& state) {
  const int lines = g_model->GetLineCount();
  bool early = true;
  for (auto _ : state) {
    state.PauseTiming();
    const int pos = g_model->LineIndex(early ? lines / 10 : lines - lines / 10);
    g_model->SetSel(pos, pos);
    early = !early;
    state.ResumeTiming();
    g_model->Char("x");
  }
}

// Word wrap switched on for the whole text (at 80 units of the fixed-width measurer, one unit a
// byte) and off again. The lines are laid out at the first query after WrapChanged, so the
// line count is part of what is timed.
// A width never laid out before each time: a width kept from an earlier round costs nothing.
void WrapWholeText(benchmark::State& state) {
  int width = 80;
  for (auto _ : state) {
    g_model->SetWordWrap(1);
    g_model->SetWrapWidth(width++);
    g_model->WrapChanged();
    benchmark::DoNotOptimize(g_model->GetLineCount());
    state.PauseTiming();
    g_model->SetWordWrap(0);
    g_model->WrapChanged();
    state.ResumeTiming();
  }
}

// Prints one line per figure: "name: time unit" per operation.
class LineReporter : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      std::printf("%s: %.3f %s per operation (%lld iterations)\n", run.benchmark_name().c_str(),
                  run.GetAdjustedRealTime(), benchmark::GetTimeUnitString(run.time_unit),
                  static_cast<long long>(run.iterations));
    }
    std::fflush(stdout);
  }
};

}  // namespace

int RunMicro(const std::string& file, int argc, char** argv) {
  EditModel model;
  model.Load(ReadFile(file));
  g_model = &model;
  benchmark::RegisterBenchmark("position_to_line", PositionToLine)->Unit(benchmark::kNanosecond);
  benchmark::RegisterBenchmark("line_to_position", LineToPosition)->Unit(benchmark::kNanosecond);
  benchmark::RegisterBenchmark("typing_same_place", TypingSamePlace)->Unit(benchmark::kNanosecond);
  benchmark::RegisterBenchmark("first_keystroke_at_new_place", FirstKeystrokeAtNewPlace)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(40);
  benchmark::RegisterBenchmark("wrap_whole_text", WrapWholeText)->Unit(benchmark::kMillisecond)->Iterations(3);
  benchmark::Initialize(&argc, argv);
  LineReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench

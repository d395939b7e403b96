#include <benchmark/benchmark.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

// The benchmarks stand on the tests' fixtures, whose checks report through GoogleTest: an error
// that is logged, an exception that reaches the frame loop, a failed expectation. A benchmark whose
// work fails that way, or that skips with an error, is reported as failed instead of with a time,
// and the run ends with an error once every benchmark has run.

namespace {

// What failed since the last benchmark was reported.
class Failures : public testing::EmptyTestEventListener {
 public:
  // The failures of the benchmark that is being reported, taken once for all its reporters.
  const std::vector<std::string>& takeForReport(int64_t family, int64_t instance) {
    if (std::pair(family, instance) != m_reported) {
      m_reported = {family, instance};
      m_of_report = std::exchange(m_pending, {});
    }
    return m_of_report;
  }

  void noteFailedBenchmark() { m_any = true; }
  // Also what failed outside every benchmark.
  bool anyFailed() const { return m_any || !m_pending.empty(); }

 private:
  void OnTestPartResult(const testing::TestPartResult& result) override {
    if (!result.failed()) return;
    // The first few of a benchmark are enough to tell what went wrong.
    constexpr size_t kShown = 3;
    if (m_pending.size() < kShown) {
      fmt::print(stderr, "{}:{}: {}\n", result.file_name() ? result.file_name() : "?",
                 result.line_number(), result.message());
    }
    std::string_view summary = result.summary();
    if (summary.starts_with(kFailedLine)) summary.remove_prefix(kFailedLine.size());
    m_pending.emplace_back(summary);
  }

  // What GoogleTest puts before the message of a plain failure.
  static constexpr std::string_view kFailedLine = "Failed\n";

  std::vector<std::string> m_pending;
  std::vector<std::string> m_of_report;
  std::pair<int64_t, int64_t> m_reported{-1, -1};
  bool m_any = false;
};

Failures* g_failures = nullptr;

// Passes the runs on to a reporter of the library's, a failed one marked as such.
class FailureMarking : public benchmark::BenchmarkReporter {
 public:
  explicit FailureMarking(benchmark::BenchmarkReporter* inner) : m_inner(inner) {}

  bool ReportContext(const Context& context) override {
    m_inner->SetOutputStream(&GetOutputStream());
    m_inner->SetErrorStream(&GetErrorStream());
    return m_inner->ReportContext(context);
  }

  void ReportRuns(const std::vector<Run>& runs) override {
    std::vector<Run> marked = runs;
    for (Run& run : marked) {
      const std::vector<std::string>& failures =
          g_failures->takeForReport(run.family_index, run.per_family_instance_index);
      if (!failures.empty() && !run.error_occurred) {
        run.error_occurred = true;
        run.error_message =
            failures.size() == 1
                ? failures.front()
                : fmt::format("{} (and {} more failures)", failures.front(), failures.size() - 1);
      }
      if (run.error_occurred) g_failures->noteFailedBenchmark();
    }
    m_inner->ReportRuns(marked);
  }

  void Finalize() override { m_inner->Finalize(); }

 private:
  std::unique_ptr<benchmark::BenchmarkReporter> m_inner;
};

// The reporter of the format that the flags ask for, for the file of --benchmark_out; none for the
// library's own (its deprecated CSV, which then goes unmarked: the run still ends with the error).
benchmark::BenchmarkReporter* fileReporter(int argc, char** argv) {
  std::string_view out, format = "json";
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument.starts_with("--benchmark_out=")) out = argument.substr(argument.find('=') + 1);
    if (argument.starts_with("--benchmark_out_format="))
      format = argument.substr(argument.find('=') + 1);
  }
  if (out.empty() || format == "csv") return nullptr;
  if (format == "console") return new benchmark::ConsoleReporter;
  return new benchmark::JSONReporter;
}

}  // namespace

int main(int argc, char** argv) {
  // Before the library takes its flags out of the arguments.
  benchmark::BenchmarkReporter* const file = fileReporter(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
  // Its lines would break the output's format; the failures go to the error stream instead.
  delete listeners.Release(listeners.default_result_printer());
  auto* failures = new Failures;
  listeners.Append(failures);
  g_failures = failures;

  FailureMarking display(benchmark::CreateDefaultDisplayReporter());
  std::optional<FailureMarking> marked_file;
  if (file) marked_file.emplace(file);
  benchmark::RunSpecifiedBenchmarks(&display, marked_file ? &*marked_file : nullptr);
  benchmark::Shutdown();
  if (failures->anyFailed()) {
    fmt::print(stderr, "A benchmark failed: its work went wrong, and its time measures nothing\n");
    return 1;
  }
  return 0;
}

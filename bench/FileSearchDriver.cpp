// The folder search from the command line, for the benchmark beside grep and ripgrep:
//   filesearch_driver [--regex] [--ignore-case] [--stop-at-first] [--stats FILE] TEXT FOLDER
// searches as the program does (TEXT in UTF-8, each file in the encoding detected in it) and
// prints one line per match, "path:line:text" as grep -n does (the text as the search hands
// it over), and writes to FILE: the time to the first result and to the end, the resident
// memory's peak above what it was before the search, and the summary's counts. With
// --stop-at-first the search is stopped as its first results come, as Esc stops it, and FILE
// says how long the stop took to end it.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stop_token>
#include <string>

#include "Tools.h"
#include "framework/filesearch/DetectedEncoding.h"
#include "framework/filesearch/FileSearch.h"

namespace {

// The process's peak resident memory so far (VmHWM), in bytes.
long PeakResidentBytes() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmHWM:") {
      long kb = 0;
      status >> kb;
      return kb * 1024;
    }
    status.ignore(1 << 20, '\n');
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  zen::filesearch::Query query;
  query.matchCase = true;
  std::string statsFile;
  bool stopAtFirst = false;
  int i = 1;
  for (; i < argc && std::strncmp(argv[i], "--", 2) == 0; ++i) {
    if (std::strcmp(argv[i], "--regex") == 0) query.regex = true;
    if (std::strcmp(argv[i], "--ignore-case") == 0) query.matchCase = false;
    if (std::strcmp(argv[i], "--stop-at-first") == 0) stopAtFirst = true;
    if (std::strcmp(argv[i], "--stats") == 0 && i + 1 < argc) statsFile = argv[++i];
  }
  if (argc - i != 2) {
    std::fprintf(stderr, "usage: filesearch_driver [--regex] [--ignore-case] [--stop-at-first] [--stats FILE] TEXT FOLDER\n");
    return 2;
  }
  query.text = argv[i];
  zen::filesearch::Options options;
  options.folder = argv[i + 1];
  options.decoderFor = zen::filesearch::DetectedEncodings();

  static char buffer[1 << 16];
  std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
  const long before = bench::ResidentBytes();
  const auto start = std::chrono::steady_clock::now();
  double first = -1;
  std::stop_source stop;
  std::chrono::steady_clock::time_point stopped;
  std::string line;
  const zen::filesearch::Summary summary = zen::filesearch::SearchFiles(query, options, [&](std::vector<zen::filesearch::Hit>&& batch) {
    if (first < 0) {
      first = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      if (stopAtFirst) {
        stopped = std::chrono::steady_clock::now();
        stop.request_stop();
      }
    }
    for (const zen::filesearch::Hit& hit : batch) {
      line.assign(hit.path).append(":").append(std::to_string(hit.line)).append(":").append(hit.text).append("\n");
      std::fwrite(line.data(), 1, line.size(), stdout);
    }
  }, stop.get_token());
  const auto end = std::chrono::steady_clock::now();
  std::fflush(stdout);
  const double seconds = std::chrono::duration<double>(end - start).count();
  if (summary.problem != zen::filesearch::QueryProblem::None) {
    std::fprintf(stderr, "cannot search: %s\n", summary.patternError.c_str());
    return 2;
  }
  if (!statsFile.empty()) {
    std::ofstream stats(statsFile);
    stats << "first " << first << "\nseconds " << seconds << "\npeak_above " << (PeakResidentBytes() - before)
          << "\nmatches " << summary.matches << "\nfiles " << summary.files << "\nskipped " << summary.skipped.size()
          << "\n";
    if (stopAtFirst) stats << "stop " << std::chrono::duration<double>(end - stopped).count() << "\n";
  }
  return summary.matches > 0 ? 0 : 1;
}

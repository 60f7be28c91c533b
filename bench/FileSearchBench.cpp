// The folder search over a tree of 10,000 CP932 files holding 1 GB, cut from the benchmark
// text, warm cache, beside ripgrep and grep in the same run:
//   filesearch_bench TEXT DIR DRIVER
// TEXT is the 100 MB benchmark text; the tree is made in DIR/tree once (ten copies of the
// text, each begun at another line, cut into 1,000 files of about 100 KB, in 100 folders).
// For a text with few results and one with many, DRIVER (filesearch_driver) runs the search
// to its last result beside `rg -F --no-ignore -E shift_jis -n TEXT TREE` and `LC_ALL=C grep
// -rnF TEXT TREE`, all writing their lines to files; the sets of path:line results must be
// the same. Prints the ratios, the time to the first result and the memory the search took,
// and how soon a stop ends a search.
//   filesearch_bench --tree TEXT DIR
// only makes the tree (for bench/file_search_first_result.sh).
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "Tools.h"
#include "framework/base/Cp932.h"

namespace {

namespace fs = std::filesystem;

constexpr int kVolumes = 10;
constexpr int kFolders = 10;
constexpr int kFilesPerFolder = 100;
constexpr int kRuns = 3;

std::string Name(const char* prefix, int i) {
  char name[16];
  std::snprintf(name, sizeof name, "%s%02d", prefix, i);
  return name;
}

// Makes the tree unless a finished one is there.
void MakeTree(const std::string& textPath, const std::string& tree) {
  const std::string done = tree + ".complete";
  if (fs::exists(done)) return;
  fs::remove_all(tree);
  const std::string text = bench::ReadFile(textPath);
  const std::size_t files = static_cast<std::size_t>(kFolders) * kFilesPerFolder;
  for (int v = 0; v < kVolumes; ++v) {
    // The text from a line about v tenths in, then its beginning: another cut of the lines.
    std::size_t from = text.find("\r\n", text.size() / kVolumes * static_cast<std::size_t>(v));
    from = v == 0 ? 0 : from + 2;
    const std::string rotated = text.substr(from) + text.substr(0, from);
    std::size_t at = 0;
    for (std::size_t f = 0; f < files; ++f) {
      std::size_t end = rotated.size();
      if (f + 1 < files) end = rotated.find("\r\n", rotated.size() / files * (f + 1)) + 2;
      const std::string folder = tree + "/" + Name("v", v) + "/" + Name("d", static_cast<int>(f / kFilesPerFolder));
      fs::create_directories(folder);
      bench::WriteFile(folder + "/" + Name("f", static_cast<int>(f % kFilesPerFolder)) + ".txt",
                       rotated.substr(at, end - at));
      at = end;
    }
  }
  bench::WriteFile(done, "");
}

// The path:line of each line of a tool's output ("path:line:text"), as a set.
std::set<std::string> PathLines(const std::string& output) {
  std::set<std::string> lines;
  std::ifstream in(output, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t first = line.find(':');
    const std::size_t second = first == std::string::npos ? first : line.find(':', first + 1);
    lines.insert(line.substr(0, second));
  }
  return lines;
}

std::string Stat(const std::string& stats, const std::string& key) {
  std::istringstream in(bench::ReadFile(stats));
  std::string k, v;
  while (in >> k >> v) {
    if (k == key) return v;
  }
  return "?";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string_view(argv[1]) == "--tree") {
    MakeTree(argv[2], std::string(argv[3]) + "/tree");
    return 0;
  }
  if (argc < 4) {
    std::fprintf(stderr, "usage: filesearch_bench TEXT DIR DRIVER | --tree TEXT DIR\n");
    return 2;
  }
  const std::string dir = argv[2];
  const std::string tree = dir + "/tree";
  const std::string driver = argv[3];
  MakeTree(argv[1], tree);
  ::setenv("LC_ALL", "C", 1);
  struct Pattern {
    const char* name;
    std::string cp932;
  };
  const Pattern patterns[] = {
      {"few_results", "alpha beta gamma delta"},
      {"many_results", "\x93\xFA\x96\x7B\x8C\xEA \x83\x5C\x83\x74\x83\x67"},  // 日本語 ソフト
  };
  const std::string ours = dir + "/filesearch-ours.txt";
  const std::string rg = dir + "/filesearch-rg.txt";
  const std::string grep = dir + "/filesearch-grep.txt";
  const std::string stats = dir + "/filesearch-stats.txt";
  bool ok = true;
  for (const Pattern& p : patterns) {
    const std::vector<std::string> oursArgv = {driver, "--stats", stats, cp932::ToUtf8(p.cp932), tree};
    const std::vector<std::string> rgArgv = {"rg", "-F", "--no-ignore", "-E", "shift_jis", "-n", cp932::ToUtf8(p.cp932), tree};
    const std::vector<std::string> grepArgv = {"grep", "-rnF", p.cp932, tree};
    // Warm the cache, then the best of a few runs of each.
    bench::RunTool(grepArgv, "/dev/null", 1);
    const double oursTime = bench::BestRun(kRuns, oursArgv, ours, 1);
    const double rgTime = bench::BestRun(kRuns, rgArgv, rg, 1);
    const double grepTime = bench::BestRun(kRuns, grepArgv, grep, 1);
    if (oursTime < 0 || rgTime < 0 || grepTime < 0) {
      std::printf("filesearch_1gb_%s: FAILED: a run failed (ours %.3f, rg %.3f, grep %.3f)\n", p.name, oursTime, rgTime,
                  grepTime);
      ok = false;
      continue;
    }
    const std::set<std::string> oursLines = PathLines(ours);
    if (oursLines != PathLines(rg) || oursLines != PathLines(grep)) {
      std::printf("filesearch_1gb_%s: FAILED: the path:line results differ (ours %zu, rg %zu, grep %zu)\n", p.name,
                  oursLines.size(), PathLines(rg).size(), PathLines(grep).size());
      ok = false;
      continue;
    }
    std::printf("# file search %s: %zu lines, the same path:line set as ripgrep's and grep's; %s matches in %s files\n",
                p.name, oursLines.size(), Stat(stats, "matches").c_str(), Stat(stats, "files").c_str());
    bench::PrintRatio("filesearch_1gb_" + std::string(p.name) + "_vs_ripgrep", oursTime, rgTime);
    bench::PrintRatio("filesearch_1gb_" + std::string(p.name) + "_vs_grep", oursTime, grepTime);
    std::printf("filesearch_1gb_%s_first_result: %s s\n", p.name, Stat(stats, "first").c_str());
    std::printf("filesearch_1gb_%s_peak_memory_above_start: %.1f MB\n", p.name,
                std::atof(Stat(stats, "peak_above").c_str()) / (1 << 20));
    std::fflush(stdout);
  }
  // A stop asked as the first results of the search with many come, as Esc asks it: how long
  // the search takes to end then.
  const std::vector<std::string> stopArgv = {driver, "--stop-at-first", "--stats", stats, cp932::ToUtf8(patterns[1].cp932), tree};
  bench::RunTool(stopArgv, "/dev/null", 1);
  std::printf("filesearch_1gb_stop_heard_after: %s s\n", Stat(stats, "stop").c_str());
  return ok ? 0 : 1;
}

/*
 * Times work on a steady clock, either a callable in this process or a tool spawned as a child,
 * and reads the process's own memory and read counters from Linux's /proc. Best and BestRun keep
 * the smallest of several timings, and PrintRatio sets two such times against each other. ReadFile
 * and WriteFile throw when the file fails, while RunTool and BestRun report failure as a negative
 * time, which callers must test before using it.
 */
#include "Tools.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

extern char** environ;

namespace bench {

double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Best(int runs, const std::function<void()>& work) {
  double best = 1e300;
  for (int i = 0; i < runs; ++i) best = std::min(best, Seconds(work));
  return best;
}

double RunTool(const std::vector<std::string>& argv, const std::string& output, int highestOk) {
  std::vector<char*> args;
  // The pointers borrow the strings in argv, which must outlive the spawn.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  int status = 0;
  const double seconds = Seconds([&] {
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) {
      status = -1;
      return;
    }
    waitpid(pid, &status, 0);
  });
  posix_spawn_file_actions_destroy(&actions);
  // A failed spawn left -1 here, and a child ended by a signal fails WIFEXITED. Exit status 1
  // passes with highestOk 1 but gives -1.0 with 0.
  return (status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) <= highestOk) ? seconds : -1.0;
}

double BestRun(int runs, const std::vector<std::string>& argv, const std::string& output, int highestOk) {
  double best = 1e300;
  for (int i = 0; i < runs; ++i) {
    const double t = RunTool(argv, output, highestOk);
    if (t < 0) return t;
    best = std::min(best, t);
  }
  return best;
}

long ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  long size = 0;
  long resident = 0;
  statm >> size >> resident;
  // statm counts in pages, hence the page size.
  return resident * sysconf(_SC_PAGESIZE);
}

long PeakResidentBytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // The figure is in kB and stol stops at the unit: 2048 kB gives 2097152.
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6)) * 1024;
  }
  return -1;
}

void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

long long BytesRead() {
  std::ifstream io("/proc/self/io");
  std::string line;
  while (std::getline(io, line)) {
    if (line.rfind("rchar:", 0) == 0) return std::stoll(line.substr(6));
  }
  return -1;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

void PrintRatio(const std::string& name, double ours, double reference) {
  // Above 1 means ours took longer: 3 s against 2 s prints 1.50.
  std::printf("%s: ratio %.2f (ours %.4f s, reference %.4f s)\n", name.c_str(), ours / reference, ours, reference);
  std::fflush(stdout);
}

}  // namespace bench

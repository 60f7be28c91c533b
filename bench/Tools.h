// Timing helpers: wall-clock time of a piece of code and of a standard tool run as its own
// process, the best of several runs; the process's resident memory and what it has read.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace bench {

double Seconds(const std::function<void()>& work);
double Best(int runs, const std::function<void()>& work);
// Runs argv[0] with the arguments, standard output to `output` ("/dev/null" for none);
// returns its wall-clock time, or a negative number when it failed (ended with a status above
// highestOk: grep and ripgrep end with 1 when they found nothing).
double RunTool(const std::vector<std::string>& argv, const std::string& output, int highestOk = 0);
// The best time of `runs` runs of the tool, or a negative number when one failed.
double BestRun(int runs, const std::vector<std::string>& argv, const std::string& output, int highestOk = 0);
long ResidentBytes();
// The most memory the process has held since the last ResetPeak.
long PeakResidentBytes();
// From now on the peak counts from the memory held now.
void ResetPeak();
// The bytes the process has read from files so far (by read and pread, from the disk or the
// page cache alike).
long long BytesRead();
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);
void PrintRatio(const std::string& name, double ours, double reference);

}  // namespace bench

// Per-operation figures on a loaded text, measured with Google Benchmark.
#pragma once

#include <string>

namespace bench {

// argv[0] is the file; later arguments go to Google Benchmark.
int RunMicro(const std::string& file, int argc, char** argv);

}  // namespace bench

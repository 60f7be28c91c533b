// The program's reading of its own command line on arbitrary arguments (the input split at
// NUL bytes): it never fails, every argument after "--" is a file, and every file it reports
// is an argument that was given, in the order given.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "framework/docview/WinApp.h"

namespace {

void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "command line: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args{"zendrile"};
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  while (!rest.empty()) {
    const std::size_t nul = rest.find('\0');
    args.emplace_back(rest.substr(0, nul));
    rest.remove_prefix(nul == std::string_view::npos ? rest.size() : nul + 1);
  }
  CCommandLineInfo info;
  ParseArguments(args, info);

  // The files, as the arguments that must be files: everything after the first "--", and
  // before it what does not start with "-" (or is "-" alone).
  std::vector<std::string> expected;
  bool options = true;
  bool sawOption = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (options && args[i] == "--") {
      options = false;
    } else if (options && args[i].size() > 1 && args[i][0] == '-') {
      sawOption = true;
    } else {
      expected.push_back(args[i]);
    }
  }
  Require(info.m_files.size() == expected.size(), "a file lost or made up");
  for (std::size_t i = 0; i < expected.size(); ++i) Require(info.m_files[i].str() == expected[i], "files out of order");
  Require(!sawOption == (info.m_nShellCommand == CCommandLineInfo::FileNew || info.m_nShellCommand == CCommandLineInfo::FileOpen),
          "an option without effect, or an effect without an option");
  if (!sawOption) {
    Require((info.m_nShellCommand == CCommandLineInfo::FileOpen) == !expected.empty(), "files but no open");
  }
  const int argc = static_cast<int>(args.size());
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  Require(AfxCommandLineNeedsScreen(argc, argv.data()) == !sawOption, "a screen for an option, or none for files");
  return 0;
}

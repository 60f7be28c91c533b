// Whole-process benchmarks of the edit model on a large generated CP932 text, each beside a
// standard tool doing the same job in the same run, and Google Benchmark figures for the
// per-operation costs:
//   edit_bench generate FILE        writes the text
//   edit_bench load FILE            load into the control vs `wc -l`
//   edit_bench replace FILE DIR     replace-all foo -> bazz and save vs `sed s/foo/bazz/g`, match
//                                   case off vs the same with sed's I flag; find; save vs dd
//   edit_bench undo FILE DIR        the exact undo and redo of that replace-all vs
//                                   `sed s/bazz/foo/g`
//   edit_bench memory FILE          resident memory after load, against the file size
//   edit_bench micro FILE           line queries and typing, per operation
//   edit_bench doublebyte           find and replace-all over one line of 1,000,000
//                                   double-byte characters beside the same on ASCII text
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Generate.h"
#include "Micro.h"
#include "Tools.h"
#include "framework/editmodel/EditModel.h"

namespace {

using zen::edit::EditModel;

// Loads a file the way the document does: the model reads it straight into its storage.
void LoadFile(EditModel& model, const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) throw std::runtime_error("cannot open " + path);
  const auto size = static_cast<std::size_t>(lseek(fd, 0, SEEK_END));
  lseek(fd, 0, SEEK_SET);
  model.LoadFrom(
      [fd](char* buffer, std::size_t capacity) {
        const ssize_t n = read(fd, buffer, capacity);
        return n > 0 ? static_cast<std::size_t>(n) : 0;
      },
      size);
  close(fd);
}

std::size_t FileSize(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) throw std::runtime_error("cannot open " + path);
  const auto size = static_cast<std::size_t>(lseek(fd, 0, SEEK_END));
  close(fd);
  return size;
}

void SaveTo(const EditModel& model, const std::string& path, bool durable = false) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) throw std::runtime_error("cannot write " + path);
  model.Save([fd](std::string_view piece) {
    while (!piece.empty()) {
      const ssize_t n = write(fd, piece.data(), piece.size());
      if (n <= 0) throw std::runtime_error("write failed");
      piece.remove_prefix(static_cast<std::size_t>(n));
    }
  });
  if (durable) fsync(fd);
  close(fd);
}

int Generate(const std::string& path) {
  const std::string text = bench::GenerateText(100'000'000);
  bench::WriteFile(path, text);
  return 0;
}

int Load(const std::string& path) {
  bench::RunTool({"wc", "-l", path}, "/dev/null");  // warm the page cache
  // Runs alternate between the tool and the model, so both see the machine alike.
  double reference = 1e300;
  double ours = 1e300;
  for (int i = 0; i < 7; ++i) {
    reference = std::min(reference, bench::RunTool({"wc", "-l", path}, "/dev/null"));
    auto model = std::make_unique<EditModel>();
    ours = std::min(ours, bench::Seconds([&] { LoadFile(*model, path); }));
  }
  bench::PrintRatio("load", ours, reference);
  return 0;
}

// Replace-all foo -> bazz and save, with match case on beside `sed s/foo/bazz/g` and with it
// off beside the same with sed's I flag (bytes compared as bytes, as in the C locale); then
// find of a text that is not there with match case on and off, and the save after the
// replace-all made durable beside `dd conv=fsync` writing the same bytes.
int Replace(const std::string& path, const std::string& dir) {
  const std::string oursOut = dir + "/replaced_ours.txt";
  const std::string sedOut = dir + "/replaced_sed.txt";
  struct Figures {
    double reference = 1e300, ours = 1e300, whole = 1e300, find = 1e300;
  };
  Figures figures[2];  // match case on, off
  double save = 1e300;
  double dd = 1e300;
  int count = 0;
  for (int i = 0; i < 3; ++i) {
    for (const bool matchCase : {false, true}) {
      Figures& f = figures[matchCase ? 0 : 1];
      const char* script = matchCase ? "s/foo/bazz/g" : "s/foo/bazz/gI";
      f.reference = std::min(f.reference, bench::RunTool({"env", "LC_ALL=C", "sed", script, path}, sedOut));
      EditModel model;
      const double load = bench::Seconds([&] { LoadFile(model, path); });
      f.find = std::min(f.find, bench::Seconds([&] {
        if (model.FindText("no such text", matchCase, false)) throw std::runtime_error("found what is not there");
      }));
      std::remove(oursOut.c_str());  // each save writes a new file, whatever the last run left
      const double replace = bench::Seconds([&] {
        count = model.ReplaceAll("foo", "bazz", matchCase, false);
        SaveTo(model, oursOut);
      });
      f.ours = std::min(f.ours, replace);
      f.whole = std::min(f.whole, load + replace);
      if (bench::ReadFile(oursOut) != bench::ReadFile(sedOut)) {
        std::printf("replace_all_and_save: FAILED: the output differs from sed's (match case %d)\n", matchCase);
        return 1;
      }
      if (!matchCase) {
        std::remove(oursOut.c_str());
        save = std::min(save, bench::Seconds([&] { SaveTo(model, oursOut, true); }));
        dd = std::min(dd, bench::RunTool({"dd", "if=" + sedOut, "of=" + oursOut, "bs=1M", "conv=fsync", "status=none"},
                                         "/dev/null"));
      }
    }
  }
  std::printf("# %d occurrences replaced; output identical to sed's with match case on and off\n", count);
  bench::PrintRatio("replace_all_and_save", figures[0].ours, figures[0].reference);
  bench::PrintRatio("load_replace_all_and_save", figures[0].whole, figures[0].reference);
  bench::PrintRatio("replace_all_and_save_match_case_off_vs_sed_I", figures[1].ours, figures[1].reference);
  bench::PrintRatio("replace_all_and_save_match_case_off_vs_sed", figures[1].ours, figures[0].reference);
  bench::PrintRatio("replace_all_and_save_match_case_off_vs_on", figures[1].ours, figures[0].ours);
  bench::PrintRatio("find_absent_match_case_off_vs_on", figures[1].find, figures[0].find);
  bench::PrintRatio("save_with_fsync_vs_dd_conv_fsync", save, dd);
  std::remove(oursOut.c_str());
  std::remove(sedOut.c_str());
  return 0;
}

// The exact undo and redo of a replace-all (the special undo's), each with a save, beside sed
// replacing back the other way on sed's output; the undo must give the file back and the
// redo sed's output, byte for byte.
int UndoRedo(const std::string& path, const std::string& dir) {
  const std::string oursOut = dir + "/undone_ours.txt";
  const std::string sedOut = dir + "/replaced_sed.txt";
  const std::string backOut = dir + "/replaced_back_sed.txt";
  bench::RunTool({"env", "LC_ALL=C", "sed", "s/foo/bazz/g", path}, sedOut);
  double back = 1e300;
  double undo = 1e300;
  double redo = 1e300;
  bool exact = true;
  EditModel model;
  LoadFile(model, path);
  zen::edit::BulkReplacement done;
  model.ReplaceAll("foo", "bazz", true, false, &done);
  for (int i = 0; i < 3; ++i) {
    back = std::min(back, bench::RunTool({"env", "LC_ALL=C", "sed", "s/bazz/foo/g", sedOut}, backOut));
    undo = std::min(undo, bench::Seconds([&] {
      exact = model.UndoReplaceAll(done) && exact;
      SaveTo(model, oursOut);
    }));
    exact = exact && bench::ReadFile(oursOut) == bench::ReadFile(path);
    redo = std::min(redo, bench::Seconds([&] {
      exact = model.RedoReplaceAll(done) && exact;
      SaveTo(model, oursOut);
    }));
    exact = exact && bench::ReadFile(oursOut) == bench::ReadFile(sedOut);
  }
  std::remove(backOut.c_str());
  std::remove(oursOut.c_str());
  std::remove(sedOut.c_str());
  if (!exact) {
    std::printf("undo_replace_all_and_save: FAILED: the undo is not the original or the redo not sed's output\n");
    return 1;
  }
  std::printf("# %zu replacements undone and redone; the original and sed's output byte for byte\n",
              done.positions.size());
  bench::PrintRatio("undo_replace_all_and_save_vs_sed_back", undo, back);
  bench::PrintRatio("redo_replace_all_and_save_vs_sed_back", redo, back);
  return 0;
}

int Memory(const std::string& path) {
  const long before = bench::ResidentBytes();
  EditModel model;
  const std::size_t size = FileSize(path);
  LoadFile(model, path);
  const long after = bench::ResidentBytes();
  const double ratio = static_cast<double>(after - before) / static_cast<double>(size);
  std::printf("memory_after_load: %.3f x file size (%.1f MB resident for a %.1f MB file)\n", ratio,
              static_cast<double>(after - before) / 1e6, static_cast<double>(size) / 1e6);
  return model.GetLineCount() > 0 ? 0 : 1;
}

// One paragraph of `characters` characters cycling through `units`.
std::string OneLine(const std::vector<std::string>& units, int characters) {
  std::string text;
  for (int i = 0; i < characters; ++i) text += units[static_cast<std::size_t>(i) % units.size()];
  return text;
}

struct SearchTimes {
  double find = 0;
  double replaceAll = 0;
  int replaced = 0;
};

// Find of text that is not there (the whole line searched) and replace-all of one of the
// characters, case folded as the dialogs search by default.
SearchTimes SearchOneLine(const std::string& line, const std::string& absent, const std::string& present) {
  SearchTimes t;
  EditModel searched;
  searched.Load(line);
  t.find = bench::Best(5, [&] {
    if (searched.FindText(absent, false, false)) throw std::runtime_error("found what is not there");
  });
  t.replaceAll = 1e300;
  for (int i = 0; i < 5; ++i) {
    EditModel model;
    model.Load(line);
    t.replaceAll = std::min(t.replaceAll, bench::Seconds([&] { t.replaced = model.ReplaceAll(present, "x", false, false); }));
  }
  return t;
}

int DoubleByte() {
  constexpr int kCharacters = 1'000'000;
  // 亜 唖 娃 阿: no spaces, no breaks, every byte in the lead range.
  const std::string dbcs = OneLine({"\x88\x9F", "\x88\xA0", "\x88\xA1", "\x88\xA2"}, kCharacters);
  const std::string ascii = OneLine({"a", "b", "c", "d"}, kCharacters);
  const std::string asciiSameBytes = OneLine({"a", "b", "c", "d"}, 2 * kCharacters);
  const SearchTimes d = SearchOneLine(dbcs, "\x88\xA3", "\x88\x9F");
  const SearchTimes a = SearchOneLine(ascii, "e", "a");
  const SearchTimes b = SearchOneLine(asciiSameBytes, "e", "a");
  if (d.replaced != a.replaced) throw std::runtime_error("the double-byte and ASCII lines differ in count");
  std::printf("# %d replacements on each line\n", d.replaced);
  bench::PrintRatio("find_double_byte_line_vs_ascii_same_characters", d.find, a.find);
  bench::PrintRatio("find_double_byte_line_vs_ascii_same_bytes", d.find, b.find);
  bench::PrintRatio("replace_all_double_byte_line_vs_ascii_same_characters", d.replaceAll, a.replaceAll);
  bench::PrintRatio("replace_all_double_byte_line_vs_ascii_same_bytes", d.replaceAll, b.replaceAll);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::string mode = argc > 1 ? argv[1] : "";
    const std::string file = argc > 2 ? argv[2] : "";
    if (mode == "generate" && argc == 3) return Generate(file);
    if (mode == "load" && argc == 3) return Load(file);
    if (mode == "replace" && argc == 4) return Replace(file, argv[3]);
    if (mode == "undo" && argc == 4) return UndoRedo(file, argv[3]);
    if (mode == "memory" && argc == 3) return Memory(file);
    if (mode == "micro" && argc >= 3) return bench::RunMicro(file, argc - 2, argv + 2);
    if (mode == "doublebyte") return DoubleByte();
    std::fprintf(stderr, "usage: edit_bench generate|load|memory|micro FILE, or replace|undo FILE DIR\n");
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "edit_bench: %s\n", e.what());
    return 1;
  }
}

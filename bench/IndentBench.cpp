// Block indent and unindent of 100,000 lines with Tab and Shift+Tab in an editing view, beside
// the same change made as one replace of the whole block, and beside sed doing the same job
// on the file:
//   indent_bench [DIR]   (DIR holds the generated file; default: the temporary directory)
// The view runs without a screen; its key hook receives the keys through the framework's
// input path, as a user's would.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "Generate.h"
#include "Tools.h"
#include "editor/ZendrileView.h"
#include "framework/toolkit/Toolkit.h"
#include "framework/window/Wnd.h"

namespace {

constexpr int kLines = 100'000;

// kLines lines of generated text, then a last line that is not part of the block.
std::string BlockText() {
  std::string text = bench::GenerateText(static_cast<std::size_t>(kLines) * 70);
  std::size_t pos = 0;
  for (int i = 0; i < kLines; ++i) pos = text.find("\r\n", pos) + 2;
  text.resize(pos);
  return text;
}

// The block with a tab before every non-empty line, or with one leading tab taken off.
std::string Indented(std::string_view block) {
  std::string out;
  out.reserve(block.size() + static_cast<std::size_t>(kLines));
  for (std::size_t pos = 0; pos < block.size();) {
    const std::size_t end = block.find("\r\n", pos) + 2;
    if (end - pos > 2) out += '\t';
    out.append(block.substr(pos, end - pos));
    pos = end;
  }
  return out;
}
std::string Unindented(std::string_view block) {
  std::string out;
  out.reserve(block.size());
  for (std::size_t pos = 0; pos < block.size();) {
    const std::size_t end = block.find("\r\n", pos) + 2;
    const std::size_t from = block[pos] == '\t' ? pos + 1 : pos;
    out.append(block.substr(from, end - from));
    pos = end;
  }
  return out;
}

// A view in a plain window, as a document window holds it.
class Editor {
 public:
  Editor() {
    if (!m_parent.CreateEx(0, ZEN_WC_GENERIC, "bench", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr, nullptr)) {
      throw std::runtime_error("cannot create the window");
    }
    m_view = std::make_unique<CZendrileView>();
    if (!m_view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 600), &m_parent,
                        AFX_IDW_PANE_FIRST, nullptr)) {
      throw std::runtime_error("cannot create the view");
    }
    m_view->OnInitialUpdate();
  }
  void Load(const std::string& text) {
    m_view->SetWindowText((text + "end").c_str());
    Ctrl().SetSel(0, static_cast<long>(text.size()));
  }
  void Key(bool shift) {
    zen::toolkit::sink::KeyEvent key;
    key.vk = VK_TAB;
    key.modifiers.shift = shift;
    zen::toolkit::sink::Key(m_view->m_hWnd, key);
    key.down = false;
    zen::toolkit::sink::Key(m_view->m_hWnd, key);
  }
  void ReplaceBlock(std::string (*change)(std::string_view)) {
    const CString block = Ctrl().GetSelText();
    Ctrl().ReplaceSel(change(block.view()).c_str(), FALSE);
  }
  std::string Text() const {
    CString text;
    m_view->GetWindowText(text);
    return text.str();
  }
  CRichEditCtrl& Ctrl() const { return m_view->GetRichEditCtrl(); }

 private:
  CWnd m_parent;
  std::unique_ptr<CZendrileView> m_view;
};

void Measure(const char* name, const std::string& before, bool shift, std::string (*change)(std::string_view),
             const std::string& file, const char* sedScript) {
  const std::string expected = change(before) + "end";
  double ours = 1e300;
  double oneReplace = 1e300;
  double sed = 1e300;
  for (int run = 0; run < 5; ++run) {
    Editor keys;
    keys.Load(before);
    ours = std::min(ours, bench::Seconds([&] { keys.Key(shift); }));
    if (keys.Text() != expected) throw std::runtime_error(std::string(name) + ": the keys gave another text");

    Editor replace;
    replace.Load(before);
    oneReplace = std::min(oneReplace, bench::Seconds([&] { replace.ReplaceBlock(change); }));
    if (replace.Text() != expected) throw std::runtime_error(std::string(name) + ": the replace gave another text");

    sed = std::min(sed, bench::RunTool({"sed", sedScript, file}, "/dev/null"));
  }
  bench::PrintRatio(std::string(name) + "_100k_lines_vs_one_replace", ours, oneReplace);
  bench::PrintRatio(std::string(name) + "_100k_lines_vs_sed", ours, sed);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::filesystem::path dir = argc > 1 ? argv[1] : std::filesystem::temp_directory_path();
    const std::string text = BlockText();
    const std::string plainFile = (dir / "indent-100k.txt").string();
    bench::WriteFile(plainFile, text);
    Measure("indent", text, false, &Indented, plainFile, "s/^./\t&/");

    const std::string tabbed = Indented(text);
    const std::string tabbedFile = (dir / "unindent-100k.txt").string();
    bench::WriteFile(tabbedFile, tabbed);
    Measure("unindent", tabbed, true, &Unindented, tabbedFile, "s/^\t//");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "indent_bench: %s\n", e.what());
    return 1;
  }
  return 0;
}

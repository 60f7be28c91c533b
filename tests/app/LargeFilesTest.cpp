// Files of many megabytes: their first lines show at once, the rest is read on other threads
// once the window is on the screen, and nothing can see or change a text that is not whole:
// input, questions about the text and saving wait for it; a reading that fails closes the
// window with a message and leaves the file and the other work as they were.
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "app/ProgramFixture.h"
#include "editor/ZendrileView.h"
#include "framework/docview/Document.h"
#include "framework/docview/WinApp.h"
#include "framework/editmodel/EditModel.h"
#include "framework/editmodel/Parallel.h"
#include "framework/richedit/RichEditReading.h"
#include "framework/toolkit/EditSurface.h"
#include "res/Resource.h"
#include "support/FailingAllocations.h"

namespace zen::test {
namespace {

// A file past the size from which the first lines show first: Japanese lines with a lone LF
// now and then, and a last line of its own. `text` is what the control holds of it.
struct LargeFile {
  std::string bytes;
  std::string text;
  int lines = 0;
};

const LargeFile& CP932File() {
  static const LargeFile file = [] {
    LargeFile f;
    const std::string body = Sj("日本語の行、その ");
    for (int i = 0; f.bytes.size() < richedit::kShownFirstFrom + (1 << 20); ++i) {
      const std::string line = body + std::to_string(i);
      f.bytes += line + (i % 1000 == 7 ? "\n" : "\r\n");
      f.text += line + "\r\n";
      ++f.lines;
    }
    f.bytes += "the end";
    f.text += "the end";
    ++f.lines;
    return f;
  }();
  return file;
}

class LargeFilesTest : public ProgramFixture {
 protected:
  std::string Written(std::string_view name, const std::string& bytes) {
    const std::string path = DataFile(name);
    WriteBytes(path, bytes);
    return path;
  }
  // The lines the active window shows, as the screen asks for them (which waits for nothing).
  int ShownLines() const { return tk->Peer(View().m_hWnd).surface->LineCount(); }
  bool Whole() const { return View().GetRichEditCtrl().GetModel().Document().IsWhole(); }
  // Turns the loop, as a program waiting for input does, until `done` holds (or a minute
  // passed, however busy the machine).
  bool LoopUntil(const std::function<bool()>& done) {
    for (int round = 0; round < 6000; ++round) {
      tk->RunUntilIdle();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
  }
  bool SaysOutOfMemoryFor(std::string_view name) const {
    const std::string& text = tk->messageBoxes.back().text;
    return text.find(Sj("メモリが足りないため、")) != std::string::npos &&
           text.find(std::string(name) + Sj(" を開けません。")) != std::string::npos;
  }
  // Opened as the command line or a drop would, without the loop turning in between.
  CDocument* OpenNow(const std::string& path) { return app->OpenDocumentFile(path.c_str()); }
};

TEST_F(LargeFilesTest, TheFirstLinesShowAtOnceAndTheWholeTextOnceTheWindowIsPainted) {
  const LargeFile& file = CP932File();
  const std::string path = Written("large.txt", file.bytes);
  ASSERT_TRUE(Start());
  ASSERT_NE(OpenNow(path), nullptr);
  EXPECT_FALSE(Whole());
  EXPECT_GT(ShownLines(), 40) << "a screenful and more";
  EXPECT_LT(ShownLines(), file.lines);
  // Nothing is asked of the text: the painted window starts the reading, which comes in by
  // itself.
  ASSERT_TRUE(LoopUntil([&] { return ShownLines() == file.lines; }));
  EXPECT_TRUE(Whole());
  EXPECT_TRUE(Text() == file.text);
  EXPECT_FALSE(ActiveDocument()->IsModified());
  ASSERT_TRUE(Command(ID_FILE_SAVE));
  EXPECT_TRUE(ReadBytes(path) == file.bytes);
}

TEST_F(LargeFilesTest, InputAndQuestionsAboutTheTextWaitForTheWholeText) {
  const LargeFile& file = CP932File();
  const std::string path = Written("large.txt", file.bytes);
  struct Case {
    const char* name;
    std::function<void()> act;
    std::function<void()> check;
  } cases[] = {
      {"the line count", [] {}, [&] { EXPECT_EQ(View().GetRichEditCtrl().GetLineCount(), file.lines); }},
      {"the last line's start", [] {},
       [&] { EXPECT_EQ(View().GetRichEditCtrl().LineIndex(file.lines - 1), static_cast<int>(file.text.size()) - 7); }},
      {"the length", [] {},
       [&] { EXPECT_EQ(View().GetRichEditCtrl().GetTextLength(), static_cast<long>(file.text.size())); }},
      {"Ctrl+End and typing",
       [&] {
         Press(VK_END, false, true);
         Type("!");
       },
       [&] {
         const long end = static_cast<long>(file.text.size()) + 1;
         EXPECT_EQ(Sel(), std::make_pair(end, end));
         EXPECT_TRUE(Text() == file.text + "!");
       }},
      {"select all", [&] { Press('A', false, true); },
       [&] { EXPECT_EQ(Sel(), std::make_pair(0L, static_cast<long>(file.text.size()))); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewRun();
    ASSERT_TRUE(Start());
    ASSERT_NE(OpenNow(path), nullptr);
    ASSERT_FALSE(Whole());
    c.act();
    c.check();
    EXPECT_TRUE(Whole());
    EXPECT_EQ(ShownLines(), file.lines);
    ActiveDocument()->SetModifiedFlag(FALSE);
  }
}

TEST_F(LargeFilesTest, AUtf8FileShowsItsFirstLinesDecodedAndComesInWholeWithItsCodes) {
  // Characters CP932 lacks take codes of the text's own, in the first lines and past them.
  std::string bytes;
  std::string characters;
  while (bytes.size() < richedit::kShownFirstFrom + 4096) {
    const std::string line = "日本語 é 😀 line\r\n";
    bytes += line;
    characters += line;
  }
  bytes += "Ω the end";
  characters += "Ω the end";
  const std::string path = Written("utf8.txt", bytes);
  ASSERT_TRUE(Start());
  ASSERT_NE(OpenNow(path), nullptr);
  EXPECT_FALSE(Whole());
  ASSERT_TRUE(LoopUntil([&] { return Whole(); }));
  EXPECT_TRUE(Characters() == characters);
  ASSERT_TRUE(Command(ID_FILE_SAVE));
  EXPECT_TRUE(ReadBytes(path) == bytes);
}

TEST_F(LargeFilesTest, MemoryRunningOutWhileTheRestIsReadClosesTheWindowWithAMessageAndTheWorkStays) {
  if (zen::edit::Workers() < 2) GTEST_SKIP() << "large files are read on one thread here";
  const std::string path = Written("large.txt", CP932File().bytes);
  ASSERT_TRUE(Start());
  Type("unsaved work");
  tk->AnswerMessageBox(IDOK);
  {
    const WorkerAllocationsFail failing;
    OpenThroughDialog(path);
    ASSERT_TRUE(LoopUntil([&] { return !tk->messageBoxes.empty(); }));
    EXPECT_GT(failing.Failures(), 0);
  }
  ASSERT_EQ(tk->messageBoxes.size(), 1u);
  EXPECT_TRUE(SaysOutOfMemoryFor("large.txt"));
  ASSERT_EQ(Children().size(), 1u);
  EXPECT_EQ(Text(), "unsaved work");
  EXPECT_TRUE(ActiveDocument()->IsModified());
  EXPECT_TRUE(ReadBytes(path) == CP932File().bytes);
  ActiveDocument()->SetModifiedFlag(FALSE);
}

TEST_F(LargeFilesTest, AReadingFoundFailedByAQuestionHoldsNothingOfTheFileAndItsWindowGoesBeforeAnyInput) {
  if (zen::edit::Workers() < 2) GTEST_SKIP() << "large files are read on one thread here";
  const std::string path = Written("large.txt", CP932File().bytes);
  struct Case {
    const char* name;
    std::function<void()> next;  // what comes after the question
  } cases[] = {
      {"the loop turns", [&] { tk->RunUntilIdle(); }},
      {"a key", [&] { Press(VK_RIGHT); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewRun();
    ASSERT_TRUE(Start());
    const std::size_t windows = Children().size();
    CDocument* document = OpenNow(path);
    ASSERT_NE(document, nullptr);
    {
      const WorkerAllocationsFail failing;
      EXPECT_EQ(Text(), "") << "the question is answered from nothing of the file";
      EXPECT_GT(failing.Failures(), 0);
    }
    EXPECT_FALSE(document->IsModified()) << "nothing to save when it closes";
    tk->AnswerMessageBox(IDOK);
    c.next();
    ASSERT_EQ(tk->messageBoxes.size(), 1u);
    EXPECT_TRUE(SaysOutOfMemoryFor("large.txt"));
    EXPECT_EQ(Children().size(), windows);
    EXPECT_TRUE(ReadBytes(path) == CP932File().bytes);
  }
}

TEST_F(LargeFilesTest, AReadingFoundFailedUnderADialogClosesItsWindowOnlyOnceTheDialogIsGone) {
  if (zen::edit::Workers() < 2) GTEST_SKIP() << "large files are read on one thread here";
  const std::string path = Written("large.txt", CP932File().bytes);
  ASSERT_TRUE(Start());
  const std::size_t windows = Children().size();
  std::size_t windowsUnderTheDialog = 0;
  std::size_t boxesUnderTheDialog = 0;
  bool answered = true;
  tk->Then([&] {
    // Opened by the program (as a file handed over by a later start is) while a dialog is
    // open, and found unreadable there.
    CWnd* dialog = CWnd::GetActiveWindow();
    ASSERT_NE(OpenNow(path), nullptr);
    {
      const WorkerAllocationsFail failing;
      answered = Text().empty();
    }
    tk->RunUntilIdle();
    windowsUnderTheDialog = Children().size();
    boxesUnderTheDialog = tk->messageBoxes.size();
    tk->ClickDlgButton(dialog->m_hWnd, IDOK);
  });
  ASSERT_TRUE(Command(ID_APP_ABOUT));
  EXPECT_TRUE(answered) << "the question is answered from nothing of the file";
  EXPECT_EQ(windowsUnderTheDialog, windows + 1) << "the window stays while the dialog is open";
  EXPECT_EQ(boxesUnderTheDialog, 0u);
  tk->AnswerMessageBox(IDOK);
  Press(VK_RIGHT);
  ASSERT_EQ(tk->messageBoxes.size(), 1u);
  EXPECT_TRUE(SaysOutOfMemoryFor("large.txt"));
  EXPECT_EQ(Children().size(), windows);
  EXPECT_TRUE(ReadBytes(path) == CP932File().bytes);
}

TEST_F(LargeFilesTest, AWindowClosedWhileItsFileIsReadLeavesTheFileAsItWas) {
  const std::string path = Written("large.txt", CP932File().bytes);
  ASSERT_TRUE(Start());
  const std::size_t windows = Children().size();
  ASSERT_NE(OpenNow(path), nullptr);
  tk->RunUntilIdle();  // painted: the reading runs
  ActiveDocument()->OnCloseDocument();
  tk->RunUntilIdle();
  EXPECT_EQ(Children().size(), windows);
  EXPECT_TRUE(tk->messageBoxes.empty());
  EXPECT_TRUE(ReadBytes(path) == CP932File().bytes);
}

TEST(FirstLines, EndAfterTheLastLineBreakInTheFilesEncoding) {
  using encoding::Encoding;
  struct Case {
    const char* name;
    Encoding kind;
    std::string start;
    std::string text;  // what the control holds of them, in CP932
  } cases[] = {
      {"CP932", Encoding::Cp932, "one\r\ntwo\nthr", "one\r\ntwo\r\n"},
      {"CP932 without a break", Encoding::Cp932, "no break at all", "no break at all"},
      {"UTF-8", Encoding::Utf8, "日本\nその", Sj("日本\r\n")},
      {"UTF-16LE", Encoding::Utf16Le, std::string("a\0\n\0b\0c", 7), "a\r\n"},
      {"UTF-16BE", Encoding::Utf16Be, std::string("\0a\0\n\0b\0", 7), "a\r\n"},
      {"UTF-16LE with a unit cut in two", Encoding::Utf16Le, std::string("a\0b", 3), "a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const edit::ReadText first = richedit::FirstLines(c.start, encoding::FileEncoding{c.kind, false});
    std::string text(static_cast<std::size_t>(first.text.bytes.Length()), '\0');
    first.text.bytes.CopyTo(text.data(), 0, first.text.bytes.Length());
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(first.codes != nullptr, c.kind != Encoding::Cp932);
  }
}

}  // namespace
}  // namespace zen::test

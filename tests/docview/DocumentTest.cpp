// Documents and their files: opening, saving atomically, Save As, the save-changes prompt,
// failures reported in Japanese.
#include <sys/stat.h>

#include "docview/TestProgram.h"
#include "framework/base/CString.h"
#include "framework/base/FileName.h"
#include "framework/editmodel/EditModel.h"

namespace zen::test::docview {
namespace {

namespace fs = std::filesystem;

// Each test writes a file as raw bytes, drives the program by keys and commands, and compares the
// bytes on disk afterwards. Answers for message boxes and file dialogs are queued before the step
// that opens them, and the toolkit keeps a record of each one shown, so a test can check both what
// was asked and that nothing was.
class DocumentTest : public DocViewTest {
 protected:
  // Gives the model's text as it is held in memory: CP932 bytes with CR LF breaks, whatever breaks
  // the file has.
  std::string TextOf(CTestView* view) const { return view->GetRichEditCtrl().GetModel().GetText(); }
  // A file dialog closed with OK on this path; std::nullopt takes its place for a cancel.
  toolkit::FileDialogResult Chosen(const std::string& path) { return toolkit::FileDialogResult{path, 0, false}; }
  // Needs at least one box to have been shown, as back() on an empty list is undefined.
  const MessageBoxRecord& LastBox() const { return tk.messageBoxes.back(); }
};

// "ソ" (0x83 0x5C) and "表" (0x95 0x5C) end in the backslash byte; the file uses LF alone.
const std::string kUnixFile = "abc\n\x83\x5C\x95\x5C\nlast";

TEST_F(DocumentTest, AFileOpensTitledWithItsNameAndSavesBackByteForByte) {
  const std::string path = Path("notes.txt");
  WriteBytes(path, kUnixFile);
  ASSERT_TRUE(Start({path}));
  EXPECT_EQ(TitlesByZ(), (std::vector<std::string>{"notes.txt"}));
  // In memory each lone LF has become CR LF, while the 0x5C bytes inside the two characters stay
  // untouched. Saving must turn the breaks back into LF.
  EXPECT_EQ(TextOf(ActiveView()), "abc\r\n\x83\x5C\x95\x5C\r\nlast");
  EXPECT_FALSE(ActiveDoc()->IsModified());
  Command(ID_FILE_SAVE);
  EXPECT_EQ(ReadBytes(path), kUnixFile);
  // The document already has a path, so saving must not ask for one.
  EXPECT_TRUE(tk.fileDialogs.empty());
}

TEST_F(DocumentTest, AFileOfManyMegabytesIsReadWholeAndSavedBackByteForByte) {
  // Lines of every length up to 199 bytes, so that a CR LF and a double-byte character fall
  // on the edges of the pieces the file is read in.
  std::string file;
  // i % 200 runs from 0 to 199, so with the two-byte character and the CR LF the lines are 4 to
  // 203 bytes long. The drifting lengths shift the breaks against any fixed piece size. The loop
  // stops once 3 MiB are reached.
  for (int i = 0; file.size() < (3u << 20); ++i) file += std::string(static_cast<std::size_t>(i % 200), 'a') + "\x83\x5C\r\n";
  const std::string path = Path("large.txt");
  WriteBytes(path, file);
  ASSERT_TRUE(Start({path}));
  // The file uses CR LF throughout, so the text in memory equals the file itself.
  EXPECT_EQ(TextOf(ActiveView()), file);
  EXPECT_FALSE(ActiveDoc()->IsModified());
  Command(ID_FILE_SAVE);
  EXPECT_EQ(ReadBytes(path), file);
}

TEST_F(DocumentTest, AFileLargeEnoughToBeReadInPartsAtOnceIsReadWholeAndSavedBackByteForByte) {
  // 40 MB of lines of every length, most ending in a lone LF, some in CR LF: read by several
  // threads at once, the lone LFs made CR LF, and written back as they were.
  std::string file;
  // Built alongside the file: the same lines, but with CR LF after each, as the view should hold
  // them.
  std::string text;
  for (int i = 0; file.size() < (40u << 20); ++i) {
    const std::string line = std::string(static_cast<std::size_t>(i % 200), 'a') + "\x83\x5C";
    // Every seventh line, starting with the first, ends in CR LF and the others in LF. Saving has
    // to remember which break was which, as one style for the whole file would change some of
    // them.
    file += line + (i % 7 == 0 ? "\r\n" : "\n");
    text += line + "\r\n";
  }
  const std::string path = Path("large.txt");
  WriteBytes(path, file);
  ASSERT_TRUE(Start({path}));
  EXPECT_EQ(TextOf(ActiveView()), text);
  EXPECT_FALSE(ActiveDoc()->IsModified());
  // An edit at the very end that is taken back makes the document go through a change before the
  // save, and the original breaks must survive that too.
  tk.PressKey(VK_END, {.control = true});
  tk.Type("x");
  tk.PressKey(VK_BACK);
  Command(ID_FILE_SAVE);
  EXPECT_EQ(ReadBytes(path), file);
}

// Files whose breaks are mixed, or that hold binary bytes, come back byte for byte.
struct OddFile {
  const char* name;
  std::string bytes;
};
// GoogleTest calls this to show a parameter; the name is readable where the raw bytes would not
// be.
void PrintTo(const OddFile& f, std::ostream* os) { *os << f.name; }

class OddFiles : public DocumentTest, public ::testing::WithParamInterface<OddFile> {};

TEST_P(OddFiles, SaveBackByteForByteUnchangedAndAfterAnEditUndone) {
  const std::string& file = GetParam().bytes;
  const std::string path = Path("odd.txt");
  WriteBytes(path, file);
  ASSERT_TRUE(Start({path}));
  // Saved without any edit first, so a loss in mere loading and writing shows up apart from one
  // caused by editing.
  Command(ID_FILE_SAVE);
  EXPECT_EQ(ReadBytes(path), file) << "opened and saved unchanged";
  // Typed in at the end and taken away again: still the same bytes.
  tk.PressKey(VK_END, {.control = true});
  tk.Type("x");
  tk.PressKey(VK_BACK);
  Command(ID_FILE_SAVE);
  EXPECT_EQ(ReadBytes(path), file) << "edited and saved";
}

// The breaks are mixed in different ways, among them a lone CR right before a CR LF. "Binary"
// needs its explicit length, since a plain literal would end at the first NUL; the 10 bytes are
// the nine written out and the literal's own terminator. In it the lead byte 0x83 is followed by
// CR, so no double-byte character may be made of the pair. The names become part of the test
// names.
INSTANTIATE_TEST_SUITE_P(
    Files, OddFiles,
    ::testing::Values(OddFile{"CrLfLfAndCr", "a\r\nb\nc\rd"}, OddFile{"CrBeforeCrLf", "a\r\r\nb"},
                      OddFile{"MostlyLf", "a\nb\nc\r\nd"},
                      OddFile{"Binary", std::string("\0\r\xFF\n\n\x83\r\x5C\0", 10)},
                      OddFile{"OnlyBreaks", "\r\r\n\n\r"}),
    [](const ::testing::TestParamInfo<OddFile>& param) { return std::string(param.param.name); });

TEST_F(DocumentTest, TypingModifiesTheDocumentAndSaveWritesItAndClearsTheFlag) {
  const std::string path = Path("a.txt");
  WriteBytes(path, "one\r\n");
  ASSERT_TRUE(Start({path}));
  // The caret stands at the start of a newly opened file, which is why the result is "xone".
  tk.Type("x");
  EXPECT_TRUE(ActiveDoc()->IsModified());
  tk.PressKey('S', {.control = true});  // the accelerator
  EXPECT_EQ(ReadBytes(path), "xone\r\n");
  EXPECT_FALSE(ActiveDoc()->IsModified());
  // Closing is the second proof that the save cleared the flag: a modified document would bring up
  // the prompt.
  tk.ClickClose(Active()->m_hWnd);
  EXPECT_TRUE(tk.messageBoxes.empty()) << "nothing left to ask about";
}

TEST_F(DocumentTest, SavingAnUntitledDocumentAsksForANameWithTheTemplatesFilter) {
  ASSERT_TRUE(Start());
  tk.Type("hello");
  const std::string path = Path("hello.txt");
  tk.AnswerFileDialog(Chosen(path));
  Command(ID_FILE_SAVE);
  ASSERT_EQ(tk.fileDialogs.size(), 1u);
  const toolkit::FileDialogRequest& request = tk.fileDialogs.front();
  EXPECT_FALSE(request.open);
  ASSERT_GE(request.filters.size(), 1u);
  EXPECT_EQ(request.filters.front().name, J("ﾃｷｽﾄ ﾌｧｲﾙ (*.txt)"));
  EXPECT_EQ(request.filters.front().pattern, "*.txt");
  EXPECT_EQ(request.defaultExt, "txt");
  // An untitled document suggests its title with the template's extension: X1 becomes X1.txt.
  EXPECT_EQ(request.initialName, "X1.txt");
  EXPECT_EQ(ReadBytes(path), "hello");
  EXPECT_EQ(TitlesByZ(), (std::vector<std::string>{"hello.txt"}));
}

// Cancelling must leave everything as it was: the bytes on disk, the modified flag and the title.
TEST_F(DocumentTest, CancellingSaveAsWritesNothingAndKeepsTheChanges) {
  const std::string path = Path("keep.txt");
  WriteBytes(path, "old");
  ASSERT_TRUE(Start({path}));
  tk.Type("new ");
  tk.AnswerFileDialog(std::nullopt);
  Command(ID_FILE_SAVE_AS);
  EXPECT_EQ(ReadBytes(path), "old");
  EXPECT_TRUE(ActiveDoc()->IsModified());
  EXPECT_EQ(TitlesByZ(), (std::vector<std::string>{"keep.txt"}));
}

TEST_F(DocumentTest, SaveAsMovesTheDocumentToTheNewFile) {
  const std::string oldPath = Path("first.txt");
  WriteBytes(oldPath, "text");
  ASSERT_TRUE(Start({oldPath}));
  const std::string newPath = Path("second.txt");
  tk.AnswerFileDialog(Chosen(newPath));
  Command(ID_FILE_SAVE_AS);
  // A document that has a file offers its full path in the dialog, unlike an untitled one, which
  // offers a bare name.
  EXPECT_EQ(tk.fileDialogs.back().initialName, oldPath);
  EXPECT_EQ(ReadBytes(newPath), "text");
  // From here on the document belongs to the new file, so the next plain save would go there.
  EXPECT_EQ(ActiveDoc()->GetPathName(), newPath);
  EXPECT_EQ(TitlesByZ(), (std::vector<std::string>{"second.txt"}));
}

// One answer to the save-changes prompt, with whether the window then closes and whether the file
// is written.
struct PromptCase {
  int answer;
  bool closed;
  bool saved;
};

class ClosePrompt : public DocumentTest, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(ClosePrompt, ClosingAModifiedDocumentsLastWindowAsks) {
  const std::string path = Path("doc.txt");
  WriteBytes(path, "body");
  ASSERT_TRUE(Start({path}));
  tk.Type("more ");
  tk.AnswerMessageBox(GetParam().answer);
  tk.ClickClose(Active()->m_hWnd);
  ASSERT_EQ(tk.messageBoxes.size(), 1u);
  // The question names the file by its display name, not by its full path.
  EXPECT_EQ(LastBox().text, CString(DisplayNameFromPath(path)).str() + J(" への変更を保存しますか?"));
  // The low four bits of the type hold the set of buttons; icon and default-button flags lie above
  // them.
  EXPECT_EQ(LastBox().type & 0x0F, MB_YESNOCANCEL);
  EXPECT_EQ(CTestChild::Count(), GetParam().closed ? 0 : 1);
  // Typed at the start of the file, the new text stands in front: "more " and "body" give "more
  // body".
  EXPECT_EQ(ReadBytes(path), GetParam().saved ? "more body" : "body");
}

// Yes saves and closes, No closes without saving, Cancel does neither.
INSTANTIATE_TEST_SUITE_P(Answers, ClosePrompt,
                         ::testing::Values(PromptCase{IDYES, true, true}, PromptCase{IDNO, true, false},
                                           PromptCase{IDCANCEL, false, false}));

// Two questions follow each other: Yes leads to the file dialog, since there is no path yet, and
// cancelling that must cancel the close as well. Otherwise the draft would be lost after the user
// had asked to keep it.
TEST_F(DocumentTest, YesForAnUntitledDocumentGoesThroughSaveAsAndCancelThereKeepsTheWindow) {
  ASSERT_TRUE(Start());
  tk.Type("draft");
  tk.AnswerMessageBox(IDYES);
  tk.AnswerFileDialog(std::nullopt);
  Command(ID_FILE_CLOSE);
  // Without a file the prompt uses the title, X1.
  EXPECT_EQ(LastBox().text, J("X1 への変更を保存しますか?"));
  EXPECT_EQ(CTestChild::Count(), 1);
  EXPECT_TRUE(ActiveDoc()->IsModified());
}

TEST_F(DocumentTest, OnlyTheLastWindowOfADocumentAsks) {
  ASSERT_TRUE(Start());
  tk.Type("draft");
  // Opens a second window on the same document. Closing one of the two loses nothing, so the
  // prompt waits for the last.
  Command(ID_WINDOW_NEW);
  tk.ClickClose(Active()->m_hWnd);
  EXPECT_TRUE(tk.messageBoxes.empty());
  tk.AnswerMessageBox(IDNO);
  tk.ClickClose(Active()->m_hWnd);
  EXPECT_EQ(tk.messageBoxes.size(), 1u);
  EXPECT_EQ(CTestChild::Count(), 0);
}

TEST_F(DocumentTest, ExitAsksAboutEachModifiedDocumentAndCancelStopsIt) {
  ASSERT_TRUE(Start());
  tk.Type("one");
  Command(ID_FILE_NEW);
  tk.Type("two");
  const std::string saved = Path("one.txt");
  // X1 first: Yes and a name; then X2: Cancel, so the program stays.
  tk.AnswerMessageBox(IDYES);
  tk.AnswerFileDialog(Chosen(saved));
  tk.AnswerMessageBox(IDCANCEL);
  Command(ID_APP_EXIT);
  EXPECT_EQ(tk.messageBoxes.size(), 2u);
  EXPECT_EQ(ReadBytes(saved), "one");
  EXPECT_TRUE(::IsWindow(MainHwnd()));
  // Both windows remain, although X1 has been saved by now: the documents are all asked about
  // before any window closes.
  EXPECT_EQ(CTestChild::Count(), 2);
  EXPECT_FALSE(tk.QuitRequested());
  // Again: no to the one left modified, and the program ends.
  tk.AnswerMessageBox(IDNO);
  Command(ID_APP_EXIT);
  // One more box, not two: X1 is saved and no longer modified, so just X2 asks.
  EXPECT_EQ(tk.messageBoxes.size(), 3u);
  EXPECT_EQ(app->m_pMainWnd, nullptr);
  EXPECT_EQ(CTestChild::Count(), 0);
  EXPECT_TRUE(tk.QuitRequested());
}

TEST_F(DocumentTest, AFailedSaveLeavesTheOldFileWholeAndSaysSo) {
  const std::string path = Path("big.txt");
  WriteBytes(path, "small");
  ASSERT_TRUE(Start({path}));
  // With "small" this makes 205 bytes, well above the limit of 64 set below, so the write has to
  // fail part of the way through.
  tk.Type(std::string(200, 'z'));
  tk.AnswerMessageBox(IDOK);
  {
    // The limit holds for this block alone, so that the checks and other tests can write files
    // freely again.
    FileSizeLimit limit(64);
    Command(ID_FILE_SAVE);
  }
  EXPECT_EQ(ReadBytes(path), "small");
  ASSERT_EQ(tk.messageBoxes.size(), 1u);
  EXPECT_NE(LastBox().text.find(J("big.txt")), std::string::npos) << LastBox().text;
  // The changes are not on disk, so the document must still count as modified and ask before
  // closing.
  EXPECT_TRUE(ActiveDoc()->IsModified());
  // No temporary file is left beside it.
  int files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path())) ++files;
  EXPECT_EQ(files, 2) << "the file and the profile folder";
}

// The mode 0640 is set before opening. A save that puts a new file in place of the old one must
// carry the mode over, or the file would end up with the default permissions.
TEST_F(DocumentTest, SavingKeepsTheFilesPermissions) {
  const std::string path = Path("mode.txt");
  WriteBytes(path, "a");
  ::chmod(path.c_str(), 0640);
  ASSERT_TRUE(Start({path}));
  tk.Type("b");
  Command(ID_FILE_SAVE);
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // The mask keeps the permission bits and drops the file type, which st_mode holds as well.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(ReadBytes(path), "ba");
}

TEST_F(DocumentTest, AReadOnlyFileIsSavedThroughSaveAs) {
  const std::string path = Path("locked.txt");
  WriteBytes(path, "locked");
  ::chmod(path.c_str(), 0444);
  ASSERT_TRUE(Start({path}));
  tk.Type("x");
  const std::string copy = Path("copy.txt");
  tk.AnswerFileDialog(Chosen(copy));
  // This is plain Save, not Save As; the dialog appears because the file itself may not be
  // written.
  Command(ID_FILE_SAVE);
  ASSERT_EQ(tk.fileDialogs.size(), 1u);
  // The original keeps its content and the edit goes to the copy.
  EXPECT_EQ(ReadBytes(path), "locked");
  EXPECT_EQ(ReadBytes(copy), "xlocked");
}

TEST_F(DocumentTest, AMissingFileIsReportedInJapaneseAndOpensNothing) {
  ASSERT_TRUE(Start());
  const std::string path = Path("absent.txt");
  tk.AnswerMessageBox(IDOK);
  // A null result tells the caller that nothing opened, and the user has already been told by the
  // box.
  EXPECT_EQ(app->OpenDocumentFile(path.c_str()), nullptr);
  ASSERT_EQ(tk.messageBoxes.size(), 1u);
  // The message names the full path, so the user can see where the program looked.
  EXPECT_EQ(LastBox().text, J("ファイル ") + path + J(" が見つかりません。"));
  EXPECT_EQ(TitlesByZ(), (std::vector<std::string>{"X1"}));
  EXPECT_EQ(app->GetOpenDocumentCount(), 1);
}

// On Linux a folder can be opened for reading and fails just when it is read, so it is a different
// failure from a missing file and needs its own case.
TEST_F(DocumentTest, AFolderCannotBeOpenedAsADocument) {
  ASSERT_TRUE(Start());
  tk.AnswerMessageBox(IDOK);
  EXPECT_EQ(app->OpenDocumentFile(dir.path().c_str()), nullptr);
  EXPECT_EQ(tk.messageBoxes.size(), 1u);
  EXPECT_EQ(app->GetOpenDocumentCount(), 1);
}

TEST_F(DocumentTest, AFileAlreadyOpenIsActivatedNotOpenedTwice) {
  const std::string path = Path("once.txt");
  WriteBytes(path, "1");
  ASSERT_TRUE(Start({path}));
  // Puts another window on top, so that bringing once.txt forward can be seen.
  Command(ID_FILE_NEW);
  ASSERT_EQ(Title(Active()), "X1");
  // The same file by another spelling of its path.
  const std::string other = dir.path().string() + "/./once.txt";
  CDocument* document = app->OpenDocumentFile(other.c_str());
  EXPECT_EQ(app->GetOpenDocumentCount(), 2);
  EXPECT_EQ(Title(Active()), "once.txt");
  // The caller gets the document that was already open, not null and not a new one.
  EXPECT_EQ(document, ActiveDoc());
}

TEST_F(DocumentTest, FilesDroppedOnTheMainWindowOpen) {
  ASSERT_TRUE(Start());
  const std::string a = Path("d1.txt"), b = Path("d2.txt");
  WriteBytes(a, "1");
  WriteBytes(b, "2");
  tk.DropFiles(MainHwnd(), {a, b});
  // Dropped files open in the given order, the last on top, and the existing X1 stays open beneath
  // them.
  EXPECT_EQ(TitlesByZ(), (std::vector<std::string>{"d2.txt", "d1.txt", "X1"}));
  // The main window must also have told the toolkit that it accepts files; otherwise no drop would
  // reach it outside a test.
  EXPECT_TRUE(tk.Peer(MainHwnd()).acceptFiles);
}

}  // namespace
}  // namespace zen::test::docview

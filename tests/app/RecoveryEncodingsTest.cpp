// Recovery of unsaved work in a file of another encoding than CP932: the journal of a killed
// run keeps the text's encoding, byte-order mark and codes (the characters CP932 lacks among
// them, those put in after the file was read too), so that the restored text shows its
// characters and saves in its own encoding, whether it was restored over its file's text
// (read again as the run had read it) or from a snapshot.
#include "app/RecoveryFixture.h"
#include "editor/ZendrileDoc.h"
#include "editor/ZendrileView.h"
#include "framework/editmodel/TextDocument.h"
#include "framework/encoding/Unicode.h"
#include "res/Resource.h"

namespace zen::test {
namespace {

class RecoveryEncodingsTest : public RecoveryFixture {
 protected:
  edit::TextDocument& Document() const { return View().GetDocument()->GetTextDocument(); }
  std::string Shown() const { return encoding::ToUtf8(Text(), Document().Codes()); }
  // Characters put in by the document's rule, as typing and pasting put them, and the idle
  // time after input.
  void Insert(std::string_view utf8) {
    const encoding::Converted bytes = encoding::FromUtf8(utf8, Document().Codes());
    View().GetRichEditCtrl().ReplaceSel(CString(bytes.bytes), TRUE);
    tk->RunUntilIdle();
  }
  // Opens through the Open dialog, reading the file in the encoding of that entry.
  void OpenAs(const std::string& path, int choice) {
    toolkit::FileDialogResult answer{path, 0, false};
    answer.choice = choice;
    tk->AnswerFileDialog(answer);
    Command(ID_FILE_OPEN);
  }
  std::string StatusName() const {
    return std::string(encoding::StatusName(Document().GetFileEncoding()));
  }
};

struct KillCase {
  const char* what;
  std::string file;
  int choice;  // the Open dialog's entry: 0 detects
  bool replaceAll;  // a change kept as a snapshot
  std::string shown;  // the text restored, as characters
  std::string saved;  // the file then saved
  const char* encoding;
};

TEST_F(RecoveryEncodingsTest, AKilledRunsTextComesBackInItsEncodingWithItsCodesAndSavesInIt) {
  const std::string utf8 = "\xEF\xBB\xBF一行目 é\n二行目\n";
  const KillCase cases[] = {
      {"UTF-8 with a mark, edits over the file", utf8, 0, false, "😀一行目 é\r\n二行目\r\n〜",
       "\xEF\xBB\xBF😀一行目 é\n二行目\n〜", "UTF-8 BOM"},
      {"UTF-8 with a mark, a replace-all kept whole", utf8, 0, true, "😀壱行目 é\r\n二行目\r\n〜",
       "\xEF\xBB\xBF😀壱行目 é\n二行目\n〜", "UTF-8 BOM"},
      // Read as EUC-JP by choice: the restore reads the file again the same way, and the
      // UTF-8 bytes (mojibake in EUC-JP) go back unchanged around the edits.
      {"a file read in a chosen encoding", "日本\n", 5, false, "", "", "EUC-JP"},
  };
  int n = 0;
  for (const KillCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = DataFile("kill" + std::to_string(++n) + ".txt");
    WriteBytes(path, c.file);
    FreshApp();
    ASSERT_EQ(RunThatDies({}, [&] {
                OpenAs(path, c.choice);
                Select(0, 0);
                Insert("😀");  // a code the file did not have
                if (c.replaceAll) ReplaceAll(Sj("一"), Sj("壱"));
                Select(static_cast<long>(Text().size()), static_cast<long>(Text().size()));
                Insert("〜");
              }),
              SIGKILL);
    ASSERT_TRUE(Restart({IDYES}));
    ASSERT_EQ(Offers(), 1u);
    EXPECT_TRUE(ActiveDocument()->IsModified());
    EXPECT_EQ(StatusName(), c.encoding);
    if (!c.shown.empty()) {
      EXPECT_EQ(Shown(), c.shown);
    }
    if (c.saved.empty()) tk->AnswerMessageBox(IDYES);  // the emoji becomes "?"
    ASSERT_TRUE(Command(ID_FILE_SAVE));
    if (!c.saved.empty()) {
      EXPECT_EQ(ReadBytes(path), c.saved);
    } else {
      // EUC-JP lacks the emoji: saved after the question, as "?" around the file's bytes.
      EXPECT_EQ(ReadBytes(path).value_or("").substr(0, 1), "?");
      EXPECT_EQ(ReadBytes(path).value_or("").substr(1, c.file.size()), c.file);
    }
    EXPECT_FALSE(ActiveDocument()->IsModified());
  }
}

}  // namespace
}  // namespace zen::test

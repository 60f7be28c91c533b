// Files in other encodings than CP932 through the program as a user meets them: opened through
// the Open dialog (detected, or in the encoding chosen there), named in the status bar, saved
// back byte for byte without an edit, edited at the start, in the middle and at the end and
// then holding the file's bytes around the edit with the edit in the file's encoding (the
// expected files were written by Python's codecs, tests/encoding/edits), saved in another
// encoding through Save As (asking first when characters would become "?"), read again in
// another encoding, and a file with more kinds of characters than a text has codes for.
#include <cstdio>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/ProgramFixture.h"
#include "editor/ZendrileDoc.h"
#include "editor/ZendrileView.h"
#include "frame/MainFrm.h"
#include "framework/editmodel/EditModel.h"
#include "framework/editmodel/TextDocument.h"
#include "framework/encoding/Unicode.h"
#include "res/Resource.h"

namespace zen::test {
namespace {

const std::string kEdits = std::string(ZEN_ENCODING_FIXTURES) + "/edits/";

// The encodings the Open dialog and the reopen command list, in their order.
const std::vector<std::string> kReadChoices = {"自動判別", "SJIS", "UTF-8", "UTF-16LE", "UTF-16BE", "EUC-JP", "JIS"};
// And Save As.
const std::vector<std::string> kWriteChoices = {"SJIS", "UTF-8", "UTF-8 BOM", "UTF-16LE", "UTF-16BE", "EUC-JP", "JIS"};

int IndexOf(const std::vector<std::string>& list, std::string_view name) {
  for (std::size_t k = 0; k < list.size(); ++k) {
    if (list[k] == name) return static_cast<int>(k);
  }
  ADD_FAILURE() << "no choice " << name;
  return 0;
}

std::string Fixture(std::string_view name) { return ReadBytes(kEdits + std::string(name)).value_or(""); }

// UTF-16 code units as a file's bytes.
std::string Utf16(std::u16string_view units, bool little) {
  std::string out;
  for (const char16_t u : units) {
    const auto high = static_cast<char>(u >> 8);
    const auto low = static_cast<char>(u & 0xFF);
    out += little ? low : high;
    out += little ? high : low;
  }
  return out;
}
std::string Le(std::u16string_view units) { return Utf16(units, true); }
std::string Be(std::u16string_view units) { return Utf16(units, false); }

class EncodingsTest : public ProgramFixture {
 protected:
  // Opens a file holding `bytes` through the Open dialog, in the encoding chosen there.
  std::string OpenFile(std::string_view name, std::string_view bytes, std::string_view choice = "自動判別") {
    const std::string path = DataFile(name);
    WriteBytes(path, bytes);
    toolkit::FileDialogResult answer{path, 0, false};
    answer.choice = IndexOf(kReadChoices, choice);
    tk->AnswerFileDialog(answer);
    Command(ID_FILE_OPEN);
    return path;
  }
  // The status bar's encoding pane as shown after the idle update.
  std::string EncodingPane() {
    tk->RunUntilIdle();
    for (const toolkit::StatusPane& pane : tk->Peer(MainFrame().m_wndStatusBar.m_hWnd).statusPanes) {
      if (pane.id == ID_INDICATOR_ENCODING) return pane.text;
    }
    ADD_FAILURE() << "no encoding pane";
    return {};
  }
  edit::TextDocument& Document() const { return View().GetDocument()->GetTextDocument(); }
  // The window's text as its characters.
  std::string Shown() const { return encoding::ToUtf8(Text(), Document().Codes()); }
  // Text put in as a caller does with characters: by the document's own rule.
  void Insert(std::string_view utf8) {
    const encoding::Converted bytes = encoding::FromUtf8(utf8, Document().Codes());
    View().GetRichEditCtrl().ReplaceSel(CString(bytes.bytes), TRUE);
  }
  // Save As under this name in the encoding chosen there.
  void AnswerSaveAs(const std::string& path, std::string_view encoding) {
    toolkit::FileDialogResult answer{path, 0, false};
    answer.choice = IndexOf(kWriteChoices, encoding);
    tk->AnswerFileDialog(answer);
  }
  std::size_t BoxesSaying(std::string_view utf8) const {
    std::size_t count = 0;
    for (const MessageBoxRecord& box : tk->messageBoxes) count += box.text.find(Sj(utf8)) != std::string::npos;
    return count;
  }
};

struct FileCase {
  const char* what;
  std::string bytes;
  const char* pane;                  // the status bar's name for it; null where detection may go either way
  std::optional<std::string> shown;  // the text as characters (breaks made CR LF); none to leave unchecked
};

std::vector<FileCase> Files() {
  const std::string prose = "日本語のテキスト、ｶﾀｶﾅと①\r\n二行目\n";
  const std::string shown = "日本語のテキスト、ｶﾀｶﾅと①\r\n二行目\r\n";
  const std::nullopt_t unchecked = std::nullopt;
  return {
      {"CP932 prose", Sj(prose), "SJIS", shown},
      {"ASCII", "plain text\r\n", "SJIS", "plain text\r\n"},
      {"CP932 with bytes that form no character", Sj("ソ表\r\n") + "\x80\xff\r\nend", "SJIS", unchecked},
      {"UTF-8 prose", prose, "UTF-8", shown},
      {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + prose, "UTF-8 BOM", shown},
      {"UTF-8 byte-order mark alone", "\xEF\xBB\xBF", "UTF-8 BOM", ""},
      {"UTF-8 characters CP932 lacks", "日本語 😀 é ß 〜 ¢ \uE000 한국어\n", "UTF-8", "日本語 😀 é ß 〜 ¢ \uE000 한국어\r\n"},
      // Short, and of characters Japanese prose seldom has: UTF-8 all the same, since neither
      // CP932 nor EUC-JP reads its bytes.
      {"UTF-8 of an emoji, é and private use", "A😀é\uE000Z\n", "UTF-8", "A😀é\uE000Z\r\n"},
      {"UTF-8 cut at the end", "日本語のテキスト\xE8\xAA", "UTF-8", "日本語のテキスト\uFFFD\uFFFD"},
      {"UTF-8 NUL bytes", std::string("日本語\0テキスト\0", 23), "UTF-8", unchecked},
      {"UTF-8 mixed line breaks", "一行目\r\n二行目\n三行目\r四行目", "UTF-8", "一行目\r\n二行目\r\n三行目\r\n四行目"},
      {"half UTF-8 and half CP932", "こんにちは UTF-8\n\x93\xFA\x96\x7B", nullptr, unchecked},
      {"UTF-16LE with a byte-order mark", "\xFF\xFE" + Le(u"日本語のテキスト\r\n😀\n"), "UTF-16LE",
       "日本語のテキスト\r\n😀\r\n"},
      {"UTF-16BE with a byte-order mark", "\xFE\xFF" + Be(u"日本語のテキスト\r\n😀\n"), "UTF-16BE",
       "日本語のテキスト\r\n😀\r\n"},
      {"UTF-16LE byte-order mark alone", "\xFF\xFE", "UTF-16LE", ""},
      {"UTF-16LE lone surrogate", "\xFF\xFE" + Le(u"日本\xD83D語"), "UTF-16LE", "日本\uFFFD語"},
      {"UTF-16BE odd byte count", "\xFE\xFF" + Be(u"日本語") + "\x41", "UTF-16BE", "日本語\uFFFD"},
      {"UTF-16LE NUL units", "\xFF\xFE" + Le(std::u16string(u"日\0本", 3)), "UTF-16LE", unchecked},
      {"UTF-16LE without a byte-order mark", Le(u"日本語"), "SJIS", unchecked},
      {"EUC-JP prose", Fixture("eucjp.file"), "EUC-JP", unchecked},
      {"ISO-2022-JP prose", Fixture("jis.file"), "JIS", unchecked},
      {"ISO-2022-JP with escapes of its own", "\x1B$@F|K\\\x1B(J abc\x1B(B\x1B(B\r\n\x1B$B8l\x1B$B8l\n\x1B$BF|\x1B(B",
       "JIS", "日本 abc\r\n語語\r\n日"},
  };
}

TEST_F(EncodingsTest, EveryFileOpensNamedInTheStatusBarAndSavesBackByteForByte) {
  ASSERT_TRUE(Start());
  int n = 0;
  for (const FileCase& c : Files()) {
    SCOPED_TRACE(c.what);
    const std::string path = OpenFile("file" + std::to_string(++n) + ".txt", c.bytes);
    ASSERT_EQ(Title(ActiveChild()), "file" + std::to_string(n) + ".txt");
    if (c.pane) {
      EXPECT_EQ(EncodingPane(), c.pane);
    }
    if (c.shown) {
      EXPECT_EQ(Shown(), *c.shown);
    }
    EXPECT_FALSE(ActiveDocument()->IsModified());
    ASSERT_TRUE(Command(ID_FILE_SAVE));
    EXPECT_EQ(ReadBytes(path), c.bytes);
    EXPECT_TRUE(tk->messageBoxes.empty());
  }
}

TEST_F(EncodingsTest, TheEncodingPaneFollowsTheActiveWindowAndIsBlankWithoutOne) {
  ASSERT_TRUE(Start());
  EXPECT_EQ(EncodingPane(), "SJIS");  // the new document of the start
  OpenFile("utf8.txt", "日本語\n");
  EXPECT_EQ(EncodingPane(), "UTF-8");
  OpenFile("euc.txt", Fixture("eucjp.file"));
  EXPECT_EQ(EncodingPane(), "EUC-JP");
  ASSERT_TRUE(Command(ID_WINDOW_FORWARD) || Command(ID_WINDOW_PREVIOUS));
  EXPECT_NE(EncodingPane(), "EUC-JP");
  while (!Children().empty()) ASSERT_TRUE(Command(ID_FILE_CLOSE));
  EXPECT_EQ(EncodingPane(), "");
}

struct EditCase {
  const char* file;
  const char* choice;  // how the Open dialog reads it
  const char* pane;
};

// Each fixture edited at its start, in its middle (before "日本語") and at its end, with
// characters CP932 has (typed) and with characters it lacks (put in by the document's rule),
// and saved: the file Python wrote with the same edit (edits/EDITS.txt lists them).
TEST_F(EncodingsTest, AnEditedFileHoldsItsOwnBytesAroundTheEditAndTheEditInItsEncoding) {
  ASSERT_TRUE(Start());
  const std::map<std::string, EditCase> cases = {
      {"utf8", {"utf8", "自動判別", "UTF-8"}},          {"utf8bom", {"utf8bom", "自動判別", "UTF-8 BOM"}},
      {"utf16le", {"utf16le", "UTF-16LE", "UTF-16LE"}}, {"utf16bebom", {"utf16bebom", "自動判別", "UTF-16BE"}},
      {"eucjp", {"eucjp", "自動判別", "EUC-JP"}},       {"jis", {"jis", "自動判別", "JIS"}},
  };
  std::istringstream listing(Fixture("EDITS.txt"));
  std::string line;
  int n = 0;
  while (std::getline(listing, line)) {
    std::istringstream fields(line);
    std::string name, edit, inserted;
    fields >> name >> edit >> inserted;
    const EditCase& c = cases.at(name);
    for (const char* where : {"start", "middle", "end"}) {
      SCOPED_TRACE(name + "." + edit + "." + where);
      const std::string path = OpenFile("edit" + std::to_string(++n) + ".txt", Fixture(name + ".file"), c.choice);
      EXPECT_EQ(EncodingPane(), c.pane);
      const std::string_view at = where;
      const long pos = at == "start"    ? 0
                       : at == "middle" ? static_cast<long>(Text().find(Sj("日本語")))
                                        : static_cast<long>(Text().size());
      Select(pos, pos);
      if (edit == "kanji") {
        Type(Sj(inserted));
      } else {
        Insert(inserted);
      }
      ASSERT_TRUE(Command(ID_FILE_SAVE));
      EXPECT_EQ(ReadBytes(path), Fixture(name + "." + edit + "." + where));
      EXPECT_TRUE(tk->messageBoxes.empty());
      ASSERT_TRUE(Command(ID_FILE_CLOSE));
    }
  }
  EXPECT_EQ(n, 36);
}

// Bad input (edits/BAD.txt lists the files: cut, lone or odd units, a byte-order mark alone, NUL
// bytes, two encodings in one file, redundant escapes, more kinds of characters than there are
// codes): each opens, saves back byte for byte unedited, and holds its own bytes around a
// paste at its start, before its marker and at its end, the pasted text in the file's encoding
// (the files Python wrote).
TEST_F(EncodingsTest, BadInputSavesBackByteForByteAndAroundAnEdit) {
  ASSERT_TRUE(Start());
  std::istringstream listing(Fixture("BAD.txt"));
  std::string line;
  int n = 0;
  int rows = 0;
  while (std::getline(listing, line)) {
    ++rows;
    std::istringstream fields(line);
    std::string name, choice, pane, marker, inserted, notice;
    for (std::string* field : {&name, &choice, &pane, &marker, &inserted, &notice}) std::getline(fields, *field, '\t');
    for (const std::string where : {"file", "start", "middle", "end"}) {
      SCOPED_TRACE(name + "." + where);
      tk->messageBoxes.clear();
      if (notice == "1") tk->AnswerMessageBox(IDOK);
      const std::string path = OpenFile("bad" + std::to_string(++n) + ".txt", Fixture("bad-" + name + ".file"), choice);
      EXPECT_EQ(BoxesSaying("として読むことができません"), notice == "1" ? 1u : 0u);
      tk->messageBoxes.clear();
      EXPECT_EQ(EncodingPane(), pane);
      if (where != "file") {
        const std::size_t middle = marker == "-" ? 0 : Text().find(Sj(marker));
        ASSERT_NE(middle, std::string::npos);
        const std::size_t at = where == "start" ? 0 : where == "middle" ? middle : Text().size();
        Select(static_cast<long>(at), static_cast<long>(at));
        tk->clipboard = inserted;
        tk->clipboardCp932.reset();
        ASSERT_TRUE(Command(ID_EDIT_PASTE));
      }
      ASSERT_TRUE(Command(ID_FILE_SAVE));
      EXPECT_EQ(ReadBytes(path), Fixture("bad-" + name + "." + where));
      EXPECT_TRUE(tk->messageBoxes.empty());
      ASSERT_TRUE(Command(ID_FILE_CLOSE));
    }
  }
  EXPECT_EQ(rows, 11);
}

TEST_F(EncodingsTest, TheOpenDialogOffersToDetectTheEncodingOrToReadTheFileInOne) {
  ASSERT_TRUE(Start());
  const std::string euc = Fixture("eucjp.file");
  OpenFile("detected.txt", euc);
  ASSERT_EQ(tk->fileDialogs.size(), 1u);
  const toolkit::FileDialogRequest::Choice& offered = tk->fileDialogs.back().choice;
  EXPECT_EQ(offered.label, Sj("文字コード(&E):"));
  std::vector<std::string> items;
  for (const std::string& item : offered.items) items.push_back(CString(item).ToUtf8());
  EXPECT_EQ(items, kReadChoices);
  EXPECT_EQ(offered.selected, 0);  // 自動判別
  EXPECT_EQ(EncodingPane(), "EUC-JP");
  EXPECT_EQ(Shown().substr(0, 9), "一行目");

  // The same bytes read as chosen: CP932's reading of them, saved back as they are.
  const std::string path = OpenFile("chosen.txt", euc, "SJIS");
  EXPECT_EQ(EncodingPane(), "SJIS");
  EXPECT_EQ(Text(), euc);
  ASSERT_TRUE(Command(ID_FILE_SAVE));
  EXPECT_EQ(ReadBytes(path), euc);

  // A UTF-8 file read as EUC-JP shows mojibake and keeps every byte.
  const std::string utf8 = Fixture("utf8.file");
  const std::string misread = OpenFile("misread.txt", utf8, "EUC-JP");
  EXPECT_EQ(EncodingPane(), "EUC-JP");
  EXPECT_EQ(Shown().find("一行目"), std::string::npos);
  ASSERT_TRUE(Command(ID_FILE_SAVE));
  EXPECT_EQ(ReadBytes(misread), utf8);
}

TEST_F(EncodingsTest, SaveAsWritesTheEncodingChosenThereTheTextsOwnFirst) {
  ASSERT_TRUE(Start());
  OpenFile("source.txt", Fixture("utf8.file"));
  struct Target {
    const char* choice;
    const char* expected;  // Python's file
    const char* pane;
  };
  const Target targets[] = {{"UTF-8 BOM", "utf8bom.file", "UTF-8 BOM"}, {"UTF-16BE", "utf16bebom.file", "UTF-16BE"},
                            {"EUC-JP", "eucjp.file", "EUC-JP"},         {"JIS", "jis.file", "JIS"},
                            {"UTF-8", "utf8.file", "UTF-8"}};
  std::string own = "UTF-8";
  int n = 0;
  for (const Target& t : targets) {
    SCOPED_TRACE(t.choice);
    const std::string path = DataFile("as" + std::to_string(++n) + ".txt");
    AnswerSaveAs(path, t.choice);
    ASSERT_TRUE(Command(ID_FILE_SAVE_AS));
    EXPECT_EQ(tk->fileDialogs.back().choice.selected, IndexOf(kWriteChoices, own));
    EXPECT_EQ(ReadBytes(path), Fixture(t.expected));
    EXPECT_EQ(EncodingPane(), t.pane);
    EXPECT_EQ(Shown().substr(0, 9), "一行目");
    EXPECT_FALSE(ActiveDocument()->IsModified());
    own = t.pane;
  }
  EXPECT_TRUE(tk->messageBoxes.empty());
  // The text saved as CP932 is the file the CP932 text of it would be.
  const std::string sjis = DataFile("sjis.txt");
  AnswerSaveAs(sjis, "SJIS");
  ASSERT_TRUE(Command(ID_FILE_SAVE_AS));
  EXPECT_EQ(ReadBytes(sjis), Sj("一行目 first line\r\n二行目：日本語のテキスト\r\n三行目 end"));
  EXPECT_EQ(EncodingPane(), "SJIS");
}

TEST_F(EncodingsTest, ANewDocumentIsCp932AndSaveAsOffersCp932First) {
  ASSERT_TRUE(Start());
  Type(Sj("新しい文書"));
  const std::string path = DataFile("new.txt");
  AnswerSaveAs(path, "SJIS");
  ASSERT_TRUE(Command(ID_FILE_SAVE));
  ASSERT_EQ(tk->fileDialogs.size(), 1u);
  EXPECT_EQ(tk->fileDialogs.back().choice.selected, IndexOf(kWriteChoices, "SJIS"));
  EXPECT_EQ(ReadBytes(path), Sj("新しい文書"));
}

// Saving into an encoding that lacks some of the text's characters asks first, naming how
// many would become "?": No writes nothing, Yes writes them as "?" and the window shows what
// was written.
TEST_F(EncodingsTest, SavingCharactersTheEncodingCannotHoldAsksFirst) {
  ASSERT_TRUE(Start());
  const std::string utf8 = "絵文字😀と😀、é\n";
  OpenFile("emoji.txt", utf8);
  struct Step {
    const char* target;
    int answer;
    const char* file;  // what the new file then holds; null: it is not written
  };
  const std::string path = DataFile("lossy.txt");
  for (const Step& step : {Step{"SJIS", IDNO, nullptr}, Step{"EUC-JP", IDNO, nullptr}}) {
    SCOPED_TRACE(step.target);
    tk->messageBoxes.clear();
    AnswerSaveAs(path, step.target);
    tk->AnswerMessageBox(step.answer);
    EXPECT_FALSE(Command(ID_FILE_SAVE_AS) && ReadBytes(path).has_value());
    ASSERT_EQ(tk->messageBoxes.size(), 1u);
    EXPECT_EQ(tk->messageBoxes.front().type & 0x0F, static_cast<UINT>(MB_YESNO));
    EXPECT_EQ(BoxesSaying(std::string("文字コード ") + step.target + " では表せない文字が "), 1u);
    EXPECT_EQ(BoxesSaying("\"?\""), 1u);
    EXPECT_FALSE(ReadBytes(path).has_value());
    EXPECT_EQ(Shown(), "絵文字😀と😀、é\r\n");
    EXPECT_EQ(EncodingPane(), "UTF-8");
  }
  // CP932 lacks the two emoji and é; EUC-JP has é in JIS X 0212.
  EXPECT_EQ(BoxesSaying("3 文字あります"), 0u);
  tk->messageBoxes.clear();
  AnswerSaveAs(path, "SJIS");
  tk->AnswerMessageBox(IDYES);
  ASSERT_TRUE(Command(ID_FILE_SAVE_AS));
  EXPECT_EQ(BoxesSaying("3 文字あります"), 1u);
  EXPECT_EQ(ReadBytes(path), Sj("絵文字?と?、?\n"));
  EXPECT_EQ(Shown(), "絵文字?と?、?\r\n");
  EXPECT_EQ(EncodingPane(), "SJIS");
  EXPECT_FALSE(ActiveDocument()->IsModified());

  // A text of EUC-JP that took an emoji in asks on a plain save too.
  const std::string euc = OpenFile("euc.txt", Fixture("eucjp.file"));
  Select(0, 0);
  Insert("😀");
  tk->messageBoxes.clear();
  tk->AnswerMessageBox(IDNO);
  EXPECT_FALSE(Command(ID_FILE_SAVE) && ReadBytes(euc) != Fixture("eucjp.file"));
  EXPECT_EQ(BoxesSaying("1 文字あります"), 1u);
  EXPECT_EQ(ReadBytes(euc), Fixture("eucjp.file"));
  EXPECT_TRUE(ActiveDocument()->IsModified());
  tk->AnswerMessageBox(IDYES);
  ASSERT_TRUE(Command(ID_FILE_SAVE));
  EXPECT_EQ(ReadBytes(euc), "?" + Fixture("eucjp.file"));
  EXPECT_EQ(Text().substr(0, 1), "?");
  EXPECT_EQ(EncodingPane(), "EUC-JP");
}

TEST_F(EncodingsTest, TheFileIsReadAgainInTheEncodingChosenAfterAskingAboutUnsavedChanges) {
  ASSERT_TRUE(Start());
  EXPECT_FALSE(Command(ID_FILE_REOPEN_ENCODING));  // a new document has no file to read
  const std::string euc = Fixture("eucjp.file");
  const std::string path = OpenFile("reopen.txt", euc);
  EXPECT_EQ(EncodingPane(), "EUC-JP");

  tk->AnswerListDialog(IndexOf(kReadChoices, "SJIS"));
  ASSERT_TRUE(Command(ID_FILE_REOPEN_ENCODING));
  ASSERT_EQ(tk->listDialogs.size(), 1u);
  std::vector<std::string> items;
  for (const std::string& item : tk->listDialogs.back().items) items.push_back(CString(item).ToUtf8());
  EXPECT_EQ(items, kReadChoices);
  EXPECT_EQ(tk->listDialogs.back().selected, IndexOf(kReadChoices, "EUC-JP"));
  EXPECT_EQ(EncodingPane(), "SJIS");
  EXPECT_EQ(Text(), euc);
  EXPECT_EQ(Titles(), (std::vector<std::string>{"reopen.txt", "Zendri1"}));  // the same window

  // Unsaved changes: No keeps them, Yes reads the file again as detected.
  Type("x");
  tk->AnswerListDialog(0);
  tk->AnswerMessageBox(IDNO);
  ASSERT_TRUE(Command(ID_FILE_REOPEN_ENCODING));
  EXPECT_EQ(BoxesSaying("保存されていない変更は失われます"), 1u);
  EXPECT_EQ(Text(), "x" + euc);
  EXPECT_EQ(EncodingPane(), "SJIS");
  tk->AnswerListDialog(0);
  tk->AnswerMessageBox(IDYES);
  ASSERT_TRUE(Command(ID_FILE_REOPEN_ENCODING));
  EXPECT_EQ(EncodingPane(), "EUC-JP");
  EXPECT_FALSE(ActiveDocument()->IsModified());
  EXPECT_EQ(Shown().substr(0, 9), "一行目");
  ASSERT_TRUE(Command(ID_FILE_SAVE));
  EXPECT_EQ(ReadBytes(path), euc);

  // Cancelled: nothing changes.
  tk->AnswerListDialog(std::nullopt);
  ASSERT_TRUE(Command(ID_FILE_REOPEN_ENCODING));
  EXPECT_EQ(EncodingPane(), "EUC-JP");
}

// More kinds of characters CP932 lacks than a text has codes for (3,556): the file opens as
// its raw bytes in CP932, saying so, and is written back unchanged.
TEST_F(EncodingsTest, AFileNeedingMoreCodesThanThereAreOpensAsItsRawBytes) {
  ASSERT_TRUE(Start());
  std::string hangul;
  for (char32_t c = 0xAC00; c < 0xAC00 + 4000; ++c) {
    hangul += static_cast<char>(0xE0 | (c >> 12));
    hangul += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    hangul += static_cast<char>(0x80 | (c & 0x3F));
    if (c % 40 == 0) hangul += "\n";
  }
  tk->AnswerMessageBox(IDOK);
  const std::string path = OpenFile("hangul.txt", hangul);
  EXPECT_EQ(BoxesSaying("として読むことができません"), 1u);
  EXPECT_EQ(EncodingPane(), "SJIS");
  EXPECT_EQ(ActiveDocument()->GetTitle(), "hangul.txt");
  Select(0, 0);
  Type("x");
  ASSERT_TRUE(Command(ID_FILE_SAVE));
  EXPECT_EQ(ReadBytes(path), "x" + hangul);
}

// The scripted toolkit's fixed-width rule: a wide character two columns, any other one,
// whatever the bytes the text holds it in.
TEST_F(EncodingsTest, ACodeOfTheTextIsMeasuredAsTheCharacterItShows) {
  ASSERT_TRUE(Start());
  OpenFile("wide.txt", "😀é〜a\n");
  const edit::EditModel& model = View().GetRichEditCtrl().GetModel();
  // 😀, é and 〜 (which CP932 holds only one way) are codes of two bytes each, a is one.
  ASSERT_EQ(Text(), "\xF0\x40\xF0\x41\xF0\x42" "a\r\n");
  const int column = tk->charWidth;
  EXPECT_EQ(model.XFromPosition(2), 2 * column);
  EXPECT_EQ(model.XFromPosition(4), 3 * column);
  EXPECT_EQ(model.XFromPosition(6), 5 * column);
  EXPECT_EQ(model.XFromPosition(7), 6 * column);
  // A CP932 text with the same first bytes shows its user-defined character there.
  OpenFile("sjis.txt", std::string("\xF0\x40\xF0\x41") + "a\r\n");
  EXPECT_EQ(EncodingPane(), "SJIS");
  EXPECT_EQ(View().GetRichEditCtrl().GetModel().XFromPosition(4), 4 * column);
}

// Read again after another program changed it: in the encoding the user chose for it, else
// detected again (the other program may have changed its encoding).
TEST_F(EncodingsTest, AFileChangedOnDiskIsReadAgainInTheEncodingChosenForItOrDetectedAgain) {
  ASSERT_TRUE(Start());
  const std::string euc = Fixture("eucjp.file");
  const std::string chosen = OpenFile("chosen.txt", euc, "SJIS");
  const std::string detected = OpenFile("detected.txt", Fixture("utf8.file"));
  const auto otherProgramWrites = [](const std::string& path, const std::string& bytes) {
    WriteBytes(path + ".new", bytes);
    std::rename((path + ".new").c_str(), path.c_str());
  };
  otherProgramWrites(chosen, "x" + euc);
  otherProgramWrites(detected, euc);  // converted to EUC-JP
  tk->AnswerMessageBox(IDYES);
  tk->AnswerMessageBox(IDYES);
  tk->ActivateApp();
  ASSERT_EQ(BoxesSaying("は、他のプログラムによって変更されています"), 2u);
  EXPECT_EQ(Title(ActiveChild()), "detected.txt");
  EXPECT_EQ(EncodingPane(), "EUC-JP");
  EXPECT_EQ(Shown().substr(0, 9), "一行目");
  ASSERT_TRUE(Command(ID_WINDOW_FORWARD) || Command(ID_WINDOW_PREVIOUS));
  ASSERT_EQ(Title(ActiveChild()), "chosen.txt");
  EXPECT_EQ(EncodingPane(), "SJIS");
  EXPECT_EQ(Text(), "x" + euc);
}

}  // namespace
}  // namespace zen::test

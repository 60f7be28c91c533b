// An editor moved onto another text document, as a view is when its document's text is shown:
// the text it had before may go away with the move, the new one is shown and shared, and the
// old one no longer hears from it. Built with the address checker as well (see CMakeLists.txt),
// so that any touch of a text that went away fails the test.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "EditTestSupport.h"

using namespace edittest;
using zen::edit::EditModel;
using zen::edit::TextDocument;

namespace {

struct SwitchCase {
  const char* name;
  bool oldTextKeptElsewhere;  // another editor still shows the text the editor leaves
};

}  // namespace

TEST(EditModelDocumentSwitch, TheNewTextIsShownAndSharedAndTheOldOneIsLeftAlone) {
  const SwitchCase cases[] = {
      {"the editor's own text, which goes with the move", false},
      {"a text another editor keeps showing", true},
  };
  for (const SwitchCase& c : cases) {
    auto oldText = std::make_shared<TextDocument>();
    auto stayer = c.oldTextKeptElsewhere ? std::make_unique<EditModel>(oldText) : nullptr;
    auto mover = std::make_unique<EditModel>(oldText);
    oldText.reset();  // only the editors hold it now
    mover->Load(kHyo + kSo + "\r\nold");
    mover->SetSel(2, 2);
    mover->Char("x");  // something to undo on the old text

    auto newText = std::make_shared<TextDocument>();
    EditModel shower(newText);
    shower.Load(kA + "new\r\n" + kWideA + "line");
    RecordingClient heard;
    mover->SetClient(&heard);

    mover->AttachDocument(newText);

    EXPECT_EQ(mover->GetText(), shower.GetText()) << c.name;
    EXPECT_FALSE(mover->CanUndo()) << c.name;
    EXPECT_GE(heard.reports, 1) << c.name;
    mover->SetSel(0, 0);
    mover->Char("A");
    EXPECT_EQ(shower.GetText(), "A" + kA + "new\r\n" + kWideA + "line") << c.name;
    shower.SetSel(shower.GetTextLength(), shower.GetTextLength());
    shower.Char("B");
    EXPECT_EQ(mover->GetText(), shower.GetText()) << c.name;
    if (stayer) {
      EXPECT_EQ(stayer->GetText(), kHyo + "x" + kSo + "\r\nold") << c.name;
      stayer->SetSel(0, 0);
      stayer->Char("C");
      EXPECT_EQ(stayer->GetText(), "C" + kHyo + "x" + kSo + "\r\nold") << c.name;
      EXPECT_EQ(mover->GetText(), shower.GetText()) << c.name;
    }
    mover->SetClient(nullptr);
    mover.reset();
    EXPECT_EQ(shower.GetText(), "A" + kA + "new\r\n" + kWideA + "lineB") << c.name;
  }
}

// The edit control's messages, as a window that wraps the model forwards them.
#include <gtest/gtest.h>

#include <cstring>

#include "EditTestSupport.h"
#include "framework/base/Constants.h"
#include "framework/editmodel/EditMessages.h"

using namespace edittest;
using zen::edit::EditModel;
using zen::edit::HandleEditMessage;
using zen::edit::IsEditMessage;

namespace {

// Pairs a model with the in-memory clipboard and passes messages straight to HandleEditMessage, so
// a test needs no window. Each test builds its own and so starts from the same text.
struct Control {
  EditModel model;
  MemoryClipboard clipboard;

  LRESULT Send(UINT msg, WPARAM w = 0, LPARAM l = 0) { return HandleEditMessage(model, msg, w, l, clipboard); }
  // Takes the calls whose last argument is a pointer, string literals included; plain integers,
  // even a literal 0, can't match T* and go to the overload above.
  template <typename T>
  LRESULT Send(UINT msg, WPARAM w, T* p) {
    return Send(msg, w, reinterpret_cast<LPARAM>(p));
  }
  // Positions the tests rely on: "first line" 0..9, CR LF 10..11, "ソ" 12..13, "x" 14, CR LF
  // 15..16, "last" 17..20, end 21.
  Control() { model.Load("first line\r\n" + kSo + "x\r\nlast"); }
};

}  // namespace

TEST(EditMessages, SelectionMessages) {
  Control c;
  c.Send(EM_SETSEL, 2, 5);
  DWORD start = 0;
  DWORD end = 0;
  // Both ends come back twice: through the two pointers, one of them carried in wParam, and packed
  // into the result's low and high words.
  const LRESULT packed = c.Send(EM_GETSEL, reinterpret_cast<WPARAM>(&start), &end);
  EXPECT_EQ(start, 2u);
  EXPECT_EQ(end, 5u);
  EXPECT_EQ(LOWORD(static_cast<std::uintptr_t>(packed)), 2);
  EXPECT_EQ(HIWORD(static_cast<std::uintptr_t>(packed)), 5);
  // A range of 0 to -1 selects everything, so the end comes back as 21, the text's length.
  CHARRANGE range{0, -1};
  EXPECT_EQ(c.Send(EM_EXSETSEL, 0, &range), 21);
  CHARRANGE got{};
  c.Send(EM_EXGETSEL, 0, &got);
  EXPECT_EQ(got.cpMin, 0);
  EXPECT_EQ(got.cpMax, 21);
  c.Send(EM_SETSEL, 0, -1);
  EXPECT_EQ(GetSel(c.model), (Sel{0, 21}));
}

TEST(EditMessages, LineMessages) {
  Control c;
  EXPECT_EQ(c.Send(EM_GETLINECOUNT), 3);
  // The position travels in lParam here, but in wParam for EM_LINEFROMCHAR.
  EXPECT_EQ(c.Send(EM_EXLINEFROMCHAR, 0, 13), 1);
  EXPECT_EQ(c.Send(EM_LINEFROMCHAR, 13), 1);
  EXPECT_EQ(c.Send(EM_LINEINDEX, 2), 17);
  EXPECT_EQ(c.Send(EM_LINEINDEX, 3), -1);
  c.Send(EM_SETSEL, 13, 13);
  EXPECT_EQ(c.Send(EM_LINEINDEX, static_cast<WPARAM>(-1)), 12);
  EXPECT_EQ(c.Send(EM_LINELENGTH, 12), 3);
  char buffer[32] = {};
  // EM_GETLINE reads its capacity from the buffer's first WORD, so it must be written before the
  // call. Two bytes hold "ソ" and leave out "x".
  const WORD limit = 2;
  std::memcpy(buffer, &limit, sizeof limit);
  EXPECT_EQ(c.Send(EM_GETLINE, 1, buffer), 2);
  EXPECT_EQ(std::string(buffer, 2), kSo);
}

TEST(EditMessages, EditingUndoAndClipboard) {
  Control c;
  c.Send(EM_SETSEL, 0, 5);
  c.Send(EM_REPLACESEL, TRUE, "1st");
  EXPECT_EQ(c.Send(EM_CANUNDO), TRUE);
  c.Send(EM_SETSEL, 0, 3);
  c.Send(EM_REPLACESEL, FALSE, "I");  // overlaps the recorded step: nothing to undo any more
  EXPECT_EQ(c.Send(EM_CANUNDO), FALSE);
  EXPECT_EQ(c.Send(EM_UNDO), FALSE);
  c.Send(EM_SETSEL, 0, 1);
  c.Send(WM_CUT);
  EXPECT_EQ(c.clipboard.m_text, "I");
  EXPECT_EQ(c.model.GetText().substr(0, 6), " line\r");
  c.Send(WM_PASTE);
  c.Send(WM_PASTE);
  EXPECT_EQ(c.model.GetText().substr(0, 7), "II line");
  EXPECT_EQ(c.Send(WM_UNDO), TRUE);
  c.Send(EM_SETSEL, 0, 2);
  c.Send(WM_COPY);
  EXPECT_EQ(c.clipboard.m_text, "I ");
  c.Send(WM_CLEAR);
  EXPECT_EQ(c.model.GetText().substr(0, 4), "line");
  // Clearing after an undo drops the paste that could have been redone.
  EXPECT_EQ(c.Send(EM_CANREDO), FALSE);
  EXPECT_EQ(c.Send(EM_UNDO), TRUE);
  EXPECT_EQ(c.model.GetText().substr(0, 4), "I li");
  EXPECT_EQ(c.Send(EM_CANREDO), TRUE);
  EXPECT_EQ(c.Send(EM_REDO), TRUE);
  EXPECT_EQ(c.model.GetText().substr(0, 4), "line");
  EXPECT_EQ(c.Send(EM_REDO), FALSE);
  // Leaves a step on both the undo and redo sides, so the two checks after emptying mean
  // something.
  c.Send(EM_UNDO);
  c.Send(EM_EMPTYUNDOBUFFER);
  EXPECT_EQ(c.Send(EM_CANUNDO), FALSE);
  EXPECT_EQ(c.Send(EM_CANREDO), FALSE);
}

TEST(EditMessages, SelectedTextIsBoundedByTheCapacity) {
  Control c;
  c.Send(EM_SETSEL, 11, 15);  // LF, "ソ", "x"
  char buffer[8];
  // The filler makes sure the terminating NUL is written by the call.
  std::memset(buffer, '#', sizeof buffer);
  EXPECT_EQ(c.Send(EM_GETSELTEXT, 3, buffer), 1);  // room for 2 bytes: the LF and half of "ソ"
  EXPECT_STREQ(buffer, "\n");
  // A capacity of 0 means no limit; the 4 bytes and their NUL fit in the buffer's 8.
  EXPECT_EQ(c.Send(EM_GETSELTEXT, 0, buffer), 4);
  EXPECT_EQ(std::string(buffer), "\n" + kSo + "x");
}

TEST(EditMessages, StateMessages) {
  Control c;
  EXPECT_EQ(c.Send(EM_GETMODIFY), FALSE);
  c.Send(EM_SETMODIFY, TRUE);
  EXPECT_EQ(c.Send(EM_GETMODIFY), TRUE);
  EXPECT_EQ(c.Send(WM_GETTEXTLENGTH), 21);
  char text[8];
  EXPECT_EQ(c.Send(WM_GETTEXT, sizeof text, text), 7);
  EXPECT_STREQ(text, "first l");
  // The result is the previous colour, white in a new model.
  EXPECT_EQ(static_cast<COLORREF>(c.Send(EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(RGB(1, 2, 3)))), RGB(255, 255, 255));
  EXPECT_EQ(c.model.GetBackgroundColor(), RGB(1, 2, 3));
  c.Send(WM_SETREDRAW, FALSE);
  EXPECT_FALSE(c.model.IsRedrawEnabled());
  c.Send(WM_SETREDRAW, TRUE);
  EXPECT_TRUE(c.model.IsRedrawEnabled());
  EXPECT_EQ(c.Send(WM_SETTEXT, 0, "new\ntext"), TRUE);
  EXPECT_EQ(c.model.GetText(), "new\r\ntext");
}

TEST(EditMessages, CharFormatMessages) {
  Control c;
  CHARFORMAT def{};
  EXPECT_EQ(static_cast<DWORD>(c.Send(EM_GETCHARFORMAT, SCF_DEFAULT, &def)), def.dwMask);
  def.dwMask = 0xF800000F;
  // With CFE_AUTOCOLOR set, crTextColor would be ignored.
  def.dwEffects &= ~CFE_AUTOCOLOR;
  def.crTextColor = RGB(0, 128, 0);
  EXPECT_EQ(c.Send(EM_SETCHARFORMAT, SCF_DEFAULT, &def), TRUE);
  CHARFORMAT red = def;
  red.crTextColor = RGB(255, 0, 0);
  c.Send(EM_SETSEL, 0, 5);
  c.Send(EM_SETCHARFORMAT, SCF_SELECTION, &red);
  CHARFORMAT sel{};
  c.Send(EM_GETCHARFORMAT, SCF_SELECTION, &sel);
  EXPECT_EQ(sel.crTextColor, RGB(255, 0, 0));
  // 3..8 covers red text up to 5 and default green after it, so the colour is mixed and its mask
  // bit must be off.
  c.Send(EM_SETSEL, 3, 8);
  c.Send(EM_GETCHARFORMAT, SCF_SELECTION, &sel);
  EXPECT_FALSE(sel.dwMask & CFM_COLOR);
  c.Send(EM_GETCHARFORMAT, SCF_DEFAULT, &sel);
  EXPECT_EQ(sel.crTextColor, RGB(0, 128, 0));
}

TEST(EditMessages, UnknownMessagesAreLeftAlone) {
  Control c;
  EXPECT_FALSE(IsEditMessage(WM_PAINT));
  EXPECT_FALSE(IsEditMessage(WM_SETFONT));
  EXPECT_TRUE(IsEditMessage(EM_REPLACESEL));
  EXPECT_EQ(c.Send(WM_PAINT), 0);
  EXPECT_EQ(c.model.GetTextLength(), 21);
}

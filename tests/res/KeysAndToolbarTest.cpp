// Accelerator tables and the toolbar: which keys give which commands, the buttons in order.
#include <algorithm>
#include <tuple>
#include <vector>

#include "ResFixture.h"
#include "framework/base/Constants.h"

namespace {

using Key = std::tuple<BYTE, WORD, WORD>;  // flags, virtual key, command

// FVIRTKEY is in each of these, so an entry's key is a virtual-key code and not a character. 'N'
// can stand for the N key because the codes of letter keys equal their upper-case ASCII values.
constexpr BYTE kPlain = FVIRTKEY;
constexpr BYTE kCtrl = FVIRTKEY | FCONTROL;
constexpr BYTE kShift = FVIRTKEY | FSHIFT;
constexpr BYTE kAlt = FVIRTKEY | FALT;

// A table that isn't found gives an empty list, which fails the tests that compare whole lists but
// leaves a loop over Keys with nothing to check. Duplicates are kept, so they can still be
// detected.
std::vector<Key> Keys(UINT table) {
  std::vector<Key> keys;
  if (const auto* t = zen::res::FindAccelerators(table))
    for (const auto& e : t->entries) keys.emplace_back(e.flags, e.key, e.command);
  std::sort(keys.begin(), keys.end());
  return keys;
}

// Puts an expected list in the order Keys returns: by flags, then key, then command. The lists
// below can therefore be written in any order.
std::vector<Key> Sorted(std::vector<Key> keys) {
  std::sort(keys.begin(), keys.end());
  return keys;
}

TEST_F(ProgramResources, MainFrameAcceleratorsAreExactlyTheListedKeys) {
  const std::vector<Key> expected = Sorted({
      {kCtrl, 'N', 57600},      {kCtrl, 'O', 57601},       {kCtrl, 'S', 57603},      {kCtrl, 'P', 57607},
      {kCtrl, 'Z', 57643},      {kCtrl, 'X', 57635},       {kCtrl, 'C', 57634},      {kCtrl, 'V', 57637},
      {kCtrl, 'A', 57642},      {kCtrl, 'F', 57636},       {kCtrl, 'H', 57641},      {kAlt, VK_RETURN, 57860},
      {kAlt, VK_BACK, 57643},   {kShift, VK_DELETE, 57635}, {kCtrl, VK_INSERT, 57634}, {kShift, VK_INSERT, 57637},
      {kPlain, VK_F6, 57680},   {kShift, VK_F6, 57681},    {kPlain, VK_ESCAPE, 32768}, {kPlain, VK_F3, 57640},
  });
  // Whole vectors are compared, so a missing, extra, repeated or changed entry fails. Two chords
  // may share a command: Ctrl+Z and Alt+Backspace both give 57643.
  EXPECT_EQ(Keys(128), expected);
}

TEST_F(ProgramResources, InPlaceAcceleratorsAreExactlyTheListedKeys) {
  const std::vector<Key> expected = Sorted({
      {kCtrl, 'N', 57600},
      {kCtrl, 'O', 57601},
      {kCtrl, 'P', 57607},
      {kCtrl, 'S', 57603},
      {kPlain, VK_ESCAPE, 32768},
      {kPlain, VK_F6, 57680},
      {kShift, VK_F6, 57681},
  });
  EXPECT_EQ(Keys(6), expected);
}

// The program's own keys: redo, closing the window, ending the program and the folder search,
// in a table the main frame looks in after table 128.
TEST_F(ProgramResources, TheProgramsOwnKeysAreExactlyTheListedKeys) {
  const std::vector<Key> expected = Sorted({
      {kCtrl, 'Y', 57644},
      {kCtrl | FSHIFT, 'Z', 57644},
      {kCtrl, 'W', 32806},
      {kCtrl, 'Q', 57665},
      {kCtrl, 'G', 32820},
  });
  EXPECT_EQ(Keys(137), expected);
}

TEST_F(ProgramResources, TheProgramsOwnKeysAreKeysTable128LeavesFree) {
  const std::vector<Key> main = Keys(128);
  for (const auto& [flags, key, command] : Keys(137)) {
    // The command is left out, since a chord bound in both tables is a clash whatever it does. The
    // flags must match exactly: Ctrl+Shift+Z here doesn't collide with Ctrl+Z in table 128.
    const auto same = [&](const Key& k) { return std::get<0>(k) == flags && std::get<1>(k) == key; };
    EXPECT_EQ(std::find_if(main.begin(), main.end(), same), main.end()) << "key " << key << " flags " << int{flags};
  }
}

// Help has no key: F1 is in no table, with or without Shift, Ctrl or Alt.
TEST_F(ProgramResources, NoTableBindsF1) {
  for (UINT table : {128u, 6u, 137u}) {
    for (const auto& [flags, key, command] : Keys(table)) EXPECT_NE(key, VK_F1) << "table " << table;
  }
}

TEST_F(ProgramResources, NoKeyIsBoundTwiceInATable) {
  for (UINT table : {128u, 6u, 137u}) {
    std::vector<std::pair<BYTE, WORD>> chords;
    for (const auto& [flags, key, command] : Keys(table)) chords.emplace_back(flags, key);
    // Looking at neighbours is enough because Keys sorted by flags and key before the command was
    // dropped, so equal chords stand side by side.
    EXPECT_EQ(std::adjacent_find(chords.begin(), chords.end()), chords.end()) << "table " << table;
  }
}

TEST_F(ProgramResources, ToolbarButtonsInOrderWithSeparators) {
  const zen::res::Toolbar* bar = zen::res::FindToolbar(128);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->buttonWidth, 18);
  EXPECT_EQ(bar->buttonHeight, 15);
  EXPECT_EQ(bar->bitmap, 128u);
  // A 0 is a separator (ID_SEPARATOR), kept in the list so that the grouping is checked as well as
  // the order.
  const std::vector<UINT> expected{57600, 57601, 57603, 32778, 0,     57607, 57609, 0,     57635, 57634,
                                   57637, 57643, 32771, 0,     32791, 32793, 0,     32779, 32790};
  EXPECT_EQ(bar->buttons, expected);
}

TEST_F(ProgramResources, EveryToolbarButtonHasAPromptAndATooltip) {
  for (UINT id : zen::res::FindToolbar(128)->buttons) {
    if (id == ID_SEPARATOR) continue;
    CString text;
    ASSERT_TRUE(zen::res::LoadString(id, text)) << id;
    // The string is the prompt, a newline, then the tooltip. Find gives -1 without a newline and 0
    // with an empty prompt, and both fail the check. For "ab\n" the newline is at 2 and the length
    // is 3, so 3 < 3 fails as an empty tooltip.
    const int newline = text.Find('\n');
    ASSERT_GT(newline, 0) << "no prompt before the tooltip of " << id;
    EXPECT_LT(newline + 1, text.GetLength()) << "empty tooltip of " << id;
  }
}

}  // namespace

// The globals as the program finds them at start, in a process of their own so that no other
// test has touched them yet.
#include "state/AppGlobals.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "TempDir.h"
#include "state/ModuleDir.h"
#include "state/Settings.h"

namespace {

// Runs twice in the first test, before and after LoadSettings, so both moments are held to one
// list. The sizeof check relies on g_szFaceName being an array: 32 bytes hold a name of at most 31
// and its terminating zero.
void ExpectInitialValues() {
  EXPECT_EQ(g_nFontSize, 12);
  EXPECT_STREQ(g_szFaceName, "");
  EXPECT_EQ(sizeof g_szFaceName, 32u);
  EXPECT_EQ(g_nBackBlue, 255);
  EXPECT_EQ(g_nBackGreen, 255);
  EXPECT_EQ(g_nBackRed, 255);
  EXPECT_EQ(g_nAllFiles, 1);
  EXPECT_EQ(g_nTextBlue, 0);
  EXPECT_EQ(g_nTextGreen, 0);
  EXPECT_EQ(g_nTextRed, 0);
  EXPECT_EQ(g_nAutoIndent, 1);
  EXPECT_TRUE(g_strFind.IsEmpty());
  EXPECT_TRUE(g_strReplace.IsEmpty());
  EXPECT_EQ(g_nMatchCase, 0);
  EXPECT_EQ(g_nChainIndex, 0);
  EXPECT_EQ(g_nChildCount, 0);
  EXPECT_EQ(g_nUndoKind, 0);
  EXPECT_EQ(g_nUndoStart, 0);
  EXPECT_EQ(g_nUndoEnd, 0);
  EXPECT_EQ(g_nReplStart, 0);
  EXPECT_EQ(g_nReplEnd, 0);
  EXPECT_EQ(g_bWasModified, 0);
  EXPECT_EQ(g_bNavFirst, 1);
  EXPECT_EQ(g_pLastChild, nullptr);
  EXPECT_EQ(g_pMainFrame, nullptr);
}

TEST(AppGlobals, StartValuesSurviveAMissingSettingsFile) {
  ExpectInitialValues();
  TempDir dir;
  SetModuleDirOverride(CString(dir.path().string()));
  LoadSettings();
  // An empty string lifts the override. It applies to the whole process, so leaving it set would
  // send the next test to a temporary directory instead of the real one.
  SetModuleDirOverride(CString());
  ExpectInitialValues();
}

TEST(ModuleDir, IsTheExecutablesDirectory) {
  const CString dir = GetModuleDir();
  ASSERT_FALSE(dir.IsEmpty());
  // Callers append a file name directly to the result, so the slash belongs to the contract. An
  // override given without one gets it added, as checked below.
  EXPECT_EQ(dir[dir.GetLength() - 1], '/');
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
  EXPECT_EQ(dir, CString(exe.parent_path().string() + "/"));
  SetModuleDirOverride(CString("/somewhere/else"));
  EXPECT_EQ(GetModuleDir(), CString("/somewhere/else/"));
  SetModuleDirOverride(CString());
  EXPECT_EQ(GetModuleDir(), dir);
}

}  // namespace

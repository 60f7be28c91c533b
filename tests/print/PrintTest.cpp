// Printing with the substitute face: every job shows and prints the text in "ＭＳ ゴシック"
// from its begin step to its end step, the view's own face comes back, the selection and the
// modified flag stay, and the settings file is written at the end step; a cancelled print
// dialog changes nothing. Also the print sequence around the steps: cancel and failure of a
// job, the printer kept from printer setup, printing without a dialog.
#include "editor/ZendrileView.h"
#include "frame/MainFrm.h"
#include "framework/docview/Document.h"
#include "print/PrintFixture.h"
#include "res/Resource.h"
#include "state/AppGlobals.h"

namespace zen::test {
namespace {

constexpr COLORREF kBlue = RGB(0, 0, 255);

class PrintTest : public PrintFixture {};

TEST_F(PrintTest, AnotherFaceAtTenPointsBoldBluePrintsInTheSubstituteFaceAndComesBack) {
  ASSERT_TRUE(Start());
  SetText("abc\r\ndef");
  SetAppearance("Noto Serif", 10, true, kBlue);
  ASSERT_TRUE(PrintAll());

  ASSERT_EQ(Printer().jobs.size(), 1u);
  const PrintedJob& job = Printer().jobs[0];
  EXPECT_TRUE(job.finished);
  ASSERT_EQ(job.pages.size(), 1u);
  // The page gives its drawn lines joined by a single \n, whatever break the text itself holds.
  EXPECT_EQ(job.pages[0].Text(), "abc\ndef");
  for (const DrawnText& drawn : job.pages[0].texts) {
    EXPECT_EQ(Face(drawn.format), Sj("ＭＳ ゴシック"));
    // Ten points at twenty twips each; swapping the face must not touch the size.
    EXPECT_EQ(drawn.format.yHeight, 200);
    EXPECT_TRUE(drawn.format.dwEffects & CFE_BOLD);
    EXPECT_EQ(drawn.format.crTextColor, kBlue);
  }
  EXPECT_EQ(Face(Shown()), Sj("Noto Serif"));
  EXPECT_EQ(Shown().yHeight, 200);
  // The flag tells whether a swap is in effect, not the saved name: after the job the flag is 0
  // while the name below is still filled.
  EXPECT_EQ(View().m_bFontSwapped, 0);
  EXPECT_EQ(View().m_strSavedFace.str(), Sj("Noto Serif"));
}

TEST_F(PrintTest, WhileTheJobRunsTheWindowShowsTheSubstituteFace) {
  ASSERT_TRUE(Start());
  SetText(NumberedLines(3));
  SetAppearance("Noto Serif", 10, false, kBlue);
  std::string faceDuringJob;
  // Queued before the command, because the step runs inside the job while PrintAll has not yet
  // returned. If it never ran, the string would stay empty and the check would fail.
  tk->Then([&] { faceDuringJob = Face(Shown()); });
  ASSERT_TRUE(PrintAll());
  EXPECT_EQ(faceDuringJob, Sj("ＭＳ ゴシック"));
  EXPECT_EQ(Face(Shown()), Sj("Noto Serif"));
}

TEST_F(PrintTest, AViewAlreadyInTheSubstituteFaceLooksTheSameDuringAndAfterTheJob) {
  ASSERT_TRUE(Start());
  SetText("abc");
  // Saved face and substitute are the same here, so the swap and its undoing must both come out as
  // no change.
  SetAppearance("ＭＳ ゴシック", 12, false, kBlue);
  const CHARFORMAT before = Shown();
  // Starts zeroed, so a step that never ran shows up as an empty face in the loop below.
  CHARFORMAT during{};
  tk->Then([&] { during = Shown(); });
  ASSERT_TRUE(PrintAll());
  for (const CHARFORMAT& format : {during, Shown()}) {
    EXPECT_EQ(Face(format), Face(before));
    EXPECT_EQ(format.yHeight, before.yHeight);
    EXPECT_EQ(format.dwEffects, before.dwEffects);
    EXPECT_EQ(format.crTextColor, before.crTextColor);
  }
}

// The selection and the modified flag after a print job and after a preview, from either
// state of the flag.
struct FlagCase {
  const char* name;
  bool modifiedBefore;
  bool preview;
};

class PrintFlagTest : public PrintFixture, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(PrintFlagTest, TheSelectionAndTheModifiedFlagStayAsTheyWere) {
  const FlagCase& c = GetParam();
  ASSERT_TRUE(Start());
  // The two ways of filling the view differ in the flag: RetypeAll leaves the text modified and
  // SetText leaves it unmodified, as the ASSERT below confirms before anything is printed.
  if (c.modifiedBefore) {
    RetypeAll("abcdef\r\nghi");
  } else {
    SetText("abcdef\r\nghi");
  }
  ASSERT_EQ(Modified(), c.modifiedBefore);
  SetAppearance("Noto Serif", 10, false, kBlue);
  ASSERT_EQ(Modified(), c.modifiedBefore);  // formatting does not mark the document
  // The range runs past the six letters of the first line into the line break, so a selection put
  // back only within one line would be noticed.
  Select(2, 7);
  if (c.preview) {
    ASSERT_TRUE(Command(ID_FILE_PRINT_PREVIEW));
    ASSERT_NE(PreviewWindow(), nullptr);
    // The swap already happens when the preview opens, and the selection must have survived it by
    // then, not only after closing.
    EXPECT_EQ(Face(Shown()), Sj("ＭＳ ゴシック"));
    EXPECT_EQ(Sel(), std::make_pair(2L, 7L));
    tk->PressKeyIn(PreviewWindow(), VK_ESCAPE);
    ASSERT_EQ(PreviewWindow(), nullptr);
  } else {
    ASSERT_TRUE(PrintAll());
  }
  EXPECT_EQ(Sel(), std::make_pair(2L, 7L));
  EXPECT_EQ(Modified(), c.modifiedBefore);
  // The control's flag and the document's answer are checked separately, since the title and the
  // save prompt of a framework document depend on the latter.
  EXPECT_EQ(ActiveDocument()->IsModified() != FALSE, c.modifiedBefore);
  EXPECT_EQ(Face(Shown()), Sj("Noto Serif"));
}

// Both states of the flag crossed with both ways of printing. An unmodified text must not become
// modified by the swap, and a modified one must not be cleared by undoing it.
INSTANTIATE_TEST_SUITE_P(States, PrintFlagTest,
                         ::testing::Values(FlagCase{"UnmodifiedPrinted", false, false},
                                           FlagCase{"ModifiedPrinted", true, false},
                                           FlagCase{"UnmodifiedPreviewed", false, true},
                                           FlagCase{"ModifiedPreviewed", true, true}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(PrintTest, CancellingThePrintDialogLeavesTheViewAndTheSettingsFileUntouched) {
  ASSERT_TRUE(Start());
  SetText("abc");
  SetAppearance("Noto Serif", 10, true, kBlue);
  Select(1, 2);
  // No file may exist beforehand, or its absence at the end would say nothing about the end step.
  ASSERT_FALSE(SettingsFile().has_value());
  Printer().AnswerPrintDialog(std::nullopt);
  // Command answers whether the command was carried out, not whether anything was printed, so it
  // is true for a cancelled dialog as well.
  ASSERT_TRUE(Command(ID_FILE_PRINT));
  // One dialog and no job show that the cancel stopped the printing, and not that the command went
  // nowhere.
  EXPECT_EQ(Printer().printDialogs.size(), 1u);
  EXPECT_TRUE(Printer().jobs.empty());
  EXPECT_EQ(Face(Shown()), Sj("Noto Serif"));
  EXPECT_EQ(View().m_bFontSwapped, 0);
  // The saved face is still empty, so the begin step was not even entered; after a finished job it
  // would hold the name.
  EXPECT_TRUE(View().m_strSavedFace.IsEmpty());
  EXPECT_FALSE(Modified());
  EXPECT_EQ(Sel(), std::make_pair(1L, 2L));
  EXPECT_FALSE(SettingsFile().has_value());
}

TEST_F(PrintTest, TheEndStepWritesTheSettingsWithThisViewsSizeAndTheStoredFace) {
  WriteBytes(ProgramFile("Zendrile.ini"), Sj("12,Noto Serif,255,255,255,1,0,0,0"));
  ASSERT_TRUE(Start());
  SetText("abc");
  SetAppearance("Noto Serif", 10, false, 0);
  ASSERT_TRUE(PrintAll());
  // Only the first field changes, from the stored 12 to this view's 10 points. The face must be
  // the chosen one and not the substitute, and the other fields are written back as they were
  // read.
  EXPECT_EQ(SettingsFile(), Sj("10,Noto Serif,255,255,255,1,0,0,0"));
}

TEST_F(PrintTest, AnEndStepWithoutABeginStepKeepsFaceAndFlagButWritesTheSettings) {
  ASSERT_TRUE(Start());
  SetText("abc");
  SetAppearance("Noto Serif", 10, false, kBlue);
  // Marks the text as modified after the formatting, so that a flag wrongly cleared by the end
  // step can be seen.
  RetypeAll("abc");
  g_bWasModified = 0;  // a stale value from an earlier operation must not clear the flag
  // Called directly with null for both arguments, so the end step has to manage without a device
  // context or print information.
  View().OnEndPrinting(nullptr, nullptr);
  EXPECT_EQ(Face(Shown()), Sj("Noto Serif"));
  EXPECT_TRUE(Modified());
  EXPECT_TRUE(SettingsFile().has_value());
}

TEST_F(PrintTest, AWindowOpenedAfterPrintingShowsTheChosenFace) {
  // The face comes from the settings file and not from SetAppearance, because a new window starts
  // from the stored choice and not from another view's format.
  WriteBytes(ProgramFile("Zendrile.ini"), Sj("10,Noto Serif,255,255,255,1,0,0,0"));
  ASSERT_TRUE(Start());
  SetText("abc");
  ASSERT_TRUE(PrintAll());
  ASSERT_TRUE(Command(ID_FILE_NEW));
  ASSERT_EQ(Children().size(), 2u);
  EXPECT_EQ(Face(Shown()), Sj("Noto Serif"));
  // Both the new window and the global name are checked: a substitute left in the global would be
  // handed to later windows and to the settings file.
  EXPECT_EQ(std::string(g_szFaceName), Sj("Noto Serif"));
}

TEST_F(PrintTest, CancellingBetweenPagesEndsTheJobAndRunsTheEndStep) {
  ASSERT_TRUE(Start());
  SetText(NumberedLines(200));  // four pages
  SetAppearance("Noto Serif", 10, false, kBlue);
  bool inputBlocked = false;
  tk->Then([&] { inputBlocked = !MainFrame().IsWindowEnabled(); });  // before page 1
  // The queued steps run one by one in the order they were added, so this cancel falls after page
  // 1 is drawn, and the job ends with exactly one page.
  tk->Then([&] { ASSERT_TRUE(tk->ClickDlgButton(PrintingDialog(), IDCANCEL)); });  // before page 2
  ASSERT_TRUE(PrintAll());
  ASSERT_EQ(Printer().jobs.size(), 1u);
  EXPECT_EQ(Printer().jobs[0].pages.size(), 1u);
  EXPECT_TRUE(Printer().jobs[0].aborted);
  EXPECT_FALSE(Printer().jobs[0].finished);
  // The main frame takes no input during the job, which keeps the text from changing between
  // pages, and it must be enabled again however the job ends.
  EXPECT_TRUE(inputBlocked);
  EXPECT_TRUE(MainFrame().IsWindowEnabled());
  EXPECT_EQ(PrintingDialog(), nullptr);
  EXPECT_EQ(Face(Shown()), Sj("Noto Serif"));
  EXPECT_FALSE(Modified());
  EXPECT_TRUE(SettingsFile().has_value());
  // A cancel is the user's own wish, so unlike a failure it brings up no message.
  EXPECT_TRUE(tk->messageBoxes.empty());
}

TEST_F(PrintTest, APageThatFailsEndsTheJobWithAMessageAndTheEndStep) {
  ASSERT_TRUE(Start());
  SetText(NumberedLines(200));
  SetAppearance("Noto Serif", 10, false, kBlue);
  // 200 lines make four pages, so the failure comes in the middle of a job that has already begun
  // and the end step is still owed.
  Printer().failAtPage = 2;
  tk->AnswerMessageBox(IDOK);
  ASSERT_TRUE(PrintAll());
  ASSERT_EQ(Printer().jobs.size(), 1u);
  EXPECT_TRUE(Printer().jobs[0].aborted);
  ASSERT_EQ(tk->messageBoxes.size(), 1u);
  EXPECT_EQ(tk->messageBoxes[0].text, Sj("印刷できませんでした。ﾌﾟﾘﾝﾀまたは出力先を確かめてください。"));
  EXPECT_EQ(Face(Shown()), Sj("Noto Serif"));
  // The restored face and the written file together show that the end step ran after the failure.
  EXPECT_TRUE(SettingsFile().has_value());
}

TEST_F(PrintTest, APrinterThatCannotBeOpenedRunsNoStepAndSaysSo) {
  ASSERT_TRUE(Start());
  SetText("abc");
  SetAppearance("Noto Serif", 10, false, kBlue);
  // The job fails before its begin step here, so the end step must not run either. That is why no
  // settings file is expected below, in contrast to a page that fails.
  Printer().failStart = true;
  tk->AnswerMessageBox(IDOK);
  ASSERT_TRUE(PrintAll());
  ASSERT_EQ(tk->messageBoxes.size(), 1u);
  EXPECT_EQ(tk->messageBoxes[0].text, Sj("印刷を開始できませんでした。ﾌﾟﾘﾝﾀまたは出力先を確かめてください。"));
  EXPECT_EQ(Face(Shown()), Sj("Noto Serif"));
  EXPECT_FALSE(SettingsFile().has_value());
}

TEST_F(PrintTest, WithoutAPrinterPrintingAndPreviewSaySoAndDoNothing) {
  ASSERT_TRUE(Start());
  SetText("abc");
  Printer().hasPrinter = false;
  // One answer for each of the two commands, as each shows its own message.
  tk->AnswerMessageBox(IDOK);
  tk->AnswerMessageBox(IDOK);
  ASSERT_TRUE(Command(ID_FILE_PRINT));
  ASSERT_TRUE(Command(ID_FILE_PRINT_PREVIEW));
  ASSERT_EQ(tk->messageBoxes.size(), 2u);
  // The lack of a printer is noticed before the dialog, so the user is never asked for pages that
  // cannot be printed.
  EXPECT_TRUE(Printer().printDialogs.empty());
  EXPECT_EQ(PreviewWindow(), nullptr);
  EXPECT_FALSE(SettingsFile().has_value());
}

TEST_F(PrintTest, ThePrinterAndPaperOfPrinterSetupStayForTheNextJobs) {
  ASSERT_TRUE(Start());
  SetText("abc");
  toolkit::PrinterSetup chosen{"Office", "", "A4", true, 1, true};
  Printer().AnswerPrinterSetup(chosen);
  ASSERT_TRUE(Command(ID_FILE_PRINT_SETUP));
  ASSERT_EQ(Printer().setupDialogs.size(), 1u);
  // Before anything is chosen, printer setup opens on the default printer.
  EXPECT_EQ(Printer().setupDialogs[0].setup, Printer().defaultPrinter);

  toolkit::PrintDialogResult ok{chosen, 0, 0};
  Printer().AnswerPrintDialog(ok);
  ASSERT_TRUE(Command(ID_FILE_PRINT));
  ASSERT_EQ(Printer().printDialogs.size(), 1u);
  // Checks what the dialog was opened with, not what it answered: the choice from printer setup
  // must already be in it.
  EXPECT_EQ(Printer().printDialogs[0].setup, chosen);
  View().SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT, 0);  // no dialog, the kept printer
  ASSERT_EQ(Printer().jobs.size(), 2u);
  EXPECT_EQ(Printer().jobs[1].setup, chosen);
  // Still one dialog after two jobs, so the direct print took the kept printer without asking.
  EXPECT_EQ(Printer().printDialogs.size(), 1u);

  Printer().AnswerPrinterSetup(std::nullopt);  // cancelled: the choice stays
  ASSERT_TRUE(Command(ID_FILE_PRINT_SETUP));
  EXPECT_EQ(Printer().setupDialogs[1].setup, chosen);
}

// The page of printer setup shows the margins that printing uses: the active view's half
// inch on every side, and nothing where no document is open to say.
TEST_F(PrintTest, PrinterSetupIsGivenTheMarginsTheActiveViewPrintsInside) {
  ASSERT_TRUE(Start());
  Printer().AnswerPrinterSetup(std::nullopt);
  ASSERT_TRUE(Command(ID_FILE_PRINT_SETUP));
  ASSERT_EQ(Printer().setupDialogs.size(), 1u);
  ASSERT_TRUE(Printer().setupDialogs[0].marginsTwips.has_value());
  // Margins are in twips, 1440 to the inch, so half an inch is 720.
  EXPECT_EQ(*Printer().setupDialogs[0].marginsTwips, (RECT{720, 720, 720, 720}));
  EXPECT_EQ(Printer().setupDialogs[0].owner, MainHwnd());

  // Closing the only document leaves no active view, and with it nobody to ask for margins. The
  // dialog must still open, with the margins left out instead of zero.
  ASSERT_TRUE(Command(ID_FILE_CLOSE));
  ASSERT_EQ(ActiveView(), nullptr);
  Printer().AnswerPrinterSetup(std::nullopt);
  ASSERT_TRUE(Command(ID_FILE_PRINT_SETUP));
  ASSERT_EQ(Printer().setupDialogs.size(), 2u);
  EXPECT_FALSE(Printer().setupDialogs[1].marginsTwips.has_value());
}

TEST_F(PrintTest, AFileToPrintIntoIsForThatJobOnly) {
  ASSERT_TRUE(Start());
  SetText("abc");
  toolkit::PrintDialogResult toFile{Printer().defaultPrinter, 0, 0};
  // Only the output file differs from the default printer, so what the second dialog shows can be
  // traced to this field.
  toFile.setup.outputFile = DataFile("out.pdf");
  Printer().AnswerPrintDialog(toFile);
  ASSERT_TRUE(Command(ID_FILE_PRINT));
  ASSERT_EQ(Printer().jobs.size(), 1u);
  EXPECT_EQ(Printer().jobs[0].setup.outputFile, DataFile("out.pdf"));
  // Runs printing once more just to open the second dialog; what counts is the setup it was given.
  // A file name kept from the first job would make the next one overwrite that file.
  PrintAll();
  ASSERT_EQ(Printer().printDialogs.size(), 2u);
  EXPECT_TRUE(Printer().printDialogs[1].setup.outputFile.empty());
}

}  // namespace
}  // namespace zen::test

namespace zen::test {
namespace {

// Only what follows the last dot is replaced, so notes.v2.txt becomes notes.v2.pdf. A dot at the
// very start does not count, so .plan becomes .plan.pdf and not just .pdf.
TEST_F(PrintTest, ThePrintDialogOffersAPdfFileNamedAfterTheDocumentInItsFolder) {
  struct Case {
    const char* name;
    std::string file;  // empty: a document never saved
    std::string pdf;
  };
  // Without HOME the expected folder is the current one.
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : ".";
  const Case cases[] = {
      {"its extension replaced", DataFile("memo.txt"), DataFile("memo.pdf")},
      {"only the last extension", DataFile("notes.v2.txt"), DataFile("notes.v2.pdf")},
      {"a name without one", DataFile("README"), DataFile("README.pdf")},
      {"a dot that starts the name is no extension", DataFile(".plan"), DataFile(".plan.pdf")},
      {"never saved: its title in the home folder", "", home + "/Zendri1.pdf"},
  };
  for (const Case& c : cases) {
    // Every case starts the program anew, but the printer's record of dialogs has to be emptied by
    // hand for the count of one below to hold.
    NewRun();
    Printer().printDialogs.clear();
    if (!c.file.empty()) WriteBytes(c.file, "text");
    ASSERT_TRUE(c.file.empty() ? Start() : Start({c.file})) << c.name;
    // Cancelled, because the offered name is already recorded when the dialog opens and no file
    // needs to be written.
    Printer().AnswerPrintDialog(std::nullopt);
    ASSERT_TRUE(Command(ID_FILE_PRINT)) << c.name;
    ASSERT_EQ(Printer().printDialogs.size(), 1u) << c.name;
    EXPECT_EQ(Printer().printDialogs[0].pdfFile, c.pdf) << c.name;
  }
}

}  // namespace
}  // namespace zen::test

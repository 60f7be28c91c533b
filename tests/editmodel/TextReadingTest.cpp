// A text whose first part is held while the whole is read on a thread of its own: the whole
// comes in before anything changes the text or reads it whole, and only then; the reading
// runs where it is asked to, and its failure reaches the one who takes the text.
#include <gtest/gtest.h>
#include <poll.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "EditTestSupport.h"
#include "framework/editmodel/EditMessages.h"
#include "framework/editmodel/EditModel.h"
#include "framework/editmodel/TextDocument.h"
#include "framework/editmodel/TextReading.h"
#include "framework/base/Constants.h"

using zen::edit::NormalizeFile;
using zen::edit::ReadText;
using zen::edit::TextDocument;
using zen::edit::TextReading;

namespace {

const std::string kFirst = "first line\r\nsecond line\r\n";
// The first part is 12 + 13 = 25 bytes and the whole 53. The lone LF after "third line" becomes CR
// LF on loading, which gives the 54 the tests expect; with each of the four breaks counted as one
// unit, that is 50.
const std::string kWhole = kFirst + "third line\nfourth line\r\nlast";

// A document holding the first lines of kWhole, which `complete` puts in whole; counts how
// often it ran.
struct Awaiting {
  TextDocument doc;
  int completions = 0;
  Awaiting() {
    doc.Load(NormalizeFile(kFirst));
    // The first part is loaded before this call because a Load on a waiting document takes the
    // whole text first. The callback holds this, so an Awaiting must stay where it was built.
    doc.AwaitWhole([this] {
      ++completions;
      // This Load runs inside the completion and must not set it off again; a count of 1 in the
      // tests shows that it doesn't.
      doc.Load(NormalizeFile(kWhole));
    });
  }
};

struct Question {
  const char* name;
  std::function<void(TextDocument&)> ask;
};

TEST(TextReading, WhatReadsTheWholeTextOrChangesItTakesTheWholeTextFirstAndOnce) {
  const std::vector<Question> questions = {
      {"Text", [](TextDocument& d) { EXPECT_EQ(d.Text(), "first line\r\nsecond line\r\nthird line\r\nfourth line\r\nlast"); }},
      {"Contiguous", [](TextDocument& d) { EXPECT_EQ(d.Contiguous().size(), 54u); }},
      {"Save", [](TextDocument& d) { EXPECT_EQ(d.SaveBytes(), kWhole); }},
      {"Replace at the end", [](TextDocument& d) { d.Replace(d.Length(), 0, "!"); }},
      {"Load", [](TextDocument& d) { d.Load(NormalizeFile("other")); }},
      {"break style", [](TextDocument& d) { (void)d.GetLineBreakStyle(); }},
      {"break marks", [](TextDocument& d) { EXPECT_EQ(d.BreakMarks().size(), 1u) << "the lone LF of the third line"; }},
      {"UTF-16 count", [](TextDocument& d) { EXPECT_EQ(d.Utf16().Length(), 50) << "a break is one unit"; }},
      {"codes to add to", [](TextDocument& d) { (void)d.Codes(); }},
      {"asked for", [](TextDocument& d) { d.MakeWhole(); }},
  };
  // Each question is put twice to the same document: the first must bring in the whole, the second
  // must find it there. The questions with expectations of their own leave the text as it is, so
  // these hold both times.
  for (const Question& q : questions) {
    SCOPED_TRACE(q.name);
    Awaiting a;
    q.ask(a.doc);
    EXPECT_EQ(a.completions, 1);
    EXPECT_TRUE(a.doc.IsWhole());
    q.ask(a.doc);
    EXPECT_EQ(a.completions, 1) << "once only";
  }
}

TEST(TextReading, WhatTheScreenShowsIsTheFirstPartWithoutWaiting) {
  Awaiting a;
  // The const reference matters: Codes() on a document that can be changed takes the whole text,
  // as the question "codes to add to" shows, while here it answers null at once.
  const TextDocument& shown = a.doc;
  // Two lines and the empty paragraph after the last break.
  EXPECT_EQ(shown.Store().ParagraphCount(), 3);
  EXPECT_EQ(shown.Length(), static_cast<int>(kFirst.size()));
  EXPECT_EQ(shown.Codes(), nullptr);
  EXPECT_FALSE(shown.IsModified());
  EXPECT_EQ(a.completions, 0);
  EXPECT_FALSE(a.doc.IsWhole());
}

TEST(TextReading, AnEditorAnswersLinesAndTextOfTheWholeButItsSelectionAndLookWithoutWaiting) {
  struct Message {
    const char* name;
    UINT msg;
    WPARAM wParam;
    bool whole;
  } messages[] = {
      {"line count", EM_GETLINECOUNT, 0, true},
      {"line index", EM_LINEINDEX, 3, true},
      {"text length", WM_GETTEXTLENGTH, 0, true},
      {"selection set", EM_SETSEL, 0, true},
      {"selection asked", EM_GETSEL, 0, false},
      {"undo asked", EM_CANUNDO, 0, false},
      {"redraw", WM_SETREDRAW, TRUE, false},
  };
  for (const Message& m : messages) {
    SCOPED_TRACE(m.name);
    Awaiting a;
    // The deleter does nothing because the document is a member of a, which is declared first and
    // so outlives both this pointer and the model.
    auto shared = std::shared_ptr<TextDocument>(&a.doc, [](TextDocument*) {});
    zen::edit::EditModel model;
    model.AttachDocument(shared);
    edittest::MemoryClipboard clipboard;
    const LRESULT result = zen::edit::HandleEditMessage(model, m.msg, m.wParam, 0, clipboard);
    EXPECT_EQ(a.completions, m.whole ? 1 : 0);
    if (m.msg == EM_GETLINECOUNT) {
      EXPECT_EQ(result, 5);
    } else if (m.msg == EM_LINEINDEX) {
      EXPECT_EQ(result, 37);
    } else if (m.msg == WM_GETTEXTLENGTH) {
      EXPECT_EQ(result, 54);
    }
    model.AttachDocument(std::make_shared<TextDocument>());
  }
}

ReadText TextOf(const std::string& bytes) {
  ReadText read;
  read.text = NormalizeFile(bytes);
  return read;
}

// True only if the descriptor has input within waitMs; 0 looks without waiting. A timeout, a
// failed poll or an event other than input counts as not readable.
bool Readable(int fd, int waitMs) {
  pollfd entry{fd, POLLIN, 0};
  return ::poll(&entry, 1, waitMs) == 1 && (entry.revents & POLLIN);
}

// Without Start no thread runs, so the descriptor stays unreadable and Take does the reading
// itself, on the caller's thread.
TEST(TextReading, ReadingNotStartedIsDoneByWhoeverTakesTheText) {
  std::thread::id readOn;
  TextReading reading([&] {
    readOn = std::this_thread::get_id();
    return TextOf(kWhole);
  });
  EXPECT_FALSE(Readable(reading.ReadyDescriptor(), 0));
  const ReadText text = reading.Take();
  EXPECT_EQ(readOn, std::this_thread::get_id());
  EXPECT_EQ(text.text.bytes.Length(), 54);
}

TEST(TextReading, AStartedReadingRunsOnItsOwnThreadAndSaysWhenItIsDone) {
  std::thread::id readOn;
  TextReading reading([&] {
    // Written on the reading's thread without a lock; the test looks at it only after Take has
    // returned the finished text.
    readOn = std::this_thread::get_id();
    return TextOf(kWhole);
  });
  reading.Start();
  reading.Start();  // once only
  // Generous: the descriptor must become readable, however busy the machine.
  EXPECT_TRUE(Readable(reading.ReadyDescriptor(), 60'000));
  const ReadText text = reading.Take();
  EXPECT_NE(readOn, std::this_thread::get_id());
  EXPECT_EQ(text.text.bytes.Length(), 54);
}

TEST(TextReading, AFailedReadingThrowsWhereTheTextIsTaken) {
  for (const bool started : {false, true}) {
    SCOPED_TRACE(started ? "started" : "taken at once");
    // The return type is spelled out because a lambda that only throws would be deduced to return
    // void.
    TextReading reading([]() -> ReadText { throw std::runtime_error("the disk went away"); });
    if (started) {
      reading.Start();
      // A failure must signal the descriptor as well, or whoever waits on it would never come to
      // take the text. The exception itself is kept until Take.
      EXPECT_TRUE(Readable(reading.ReadyDescriptor(), 60'000));
    }
    EXPECT_THROW(reading.Take(), std::runtime_error);
  }
}

TEST(TextReading, AReadingThatGoesWhileItRunsWaitsForItsThread) {
  // Declared outside the block because the reading's thread writes to it, and atomic because this
  // thread reads it.
  std::atomic<bool> finished{false};
  {
    TextReading reading([&] {
      // The pause makes it likely that the block ends while the reading still runs, so that the
      // destructor has something to wait for.
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      finished = true;
      return TextOf(kWhole);
    });
    reading.Start();
  }
  // Had the destructor not waited for the thread, this would most likely still be false.
  EXPECT_TRUE(finished);
}

}  // namespace

// Files dropped from a file manager: local files reach the window that accepts drops as
// WM_DROPFILES with their paths as the file system spells them (the URI's bytes, also a name
// that is not UTF-8); other drops are refused and nothing arrives.
#include <QDropEvent>
#include <QMainWindow>
#include <QMimeData>
#include <QUrl>

#include "GuiFixture.h"
#include "UriListBytes.h"
#include "framework/base/CString.h"
#include "framework/window/Wnd.h"

namespace zen::gui_test {
namespace {

class DropFrame : public CWnd {
 public:
  std::vector<std::string> dropped;
  void OnDropFiles(HDROP drop) {
    const UINT count = DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
      char path[1024];
      DragQueryFile(drop, i, path, sizeof path);
      dropped.emplace_back(path);
    }
    DragFinish(drop);
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(DropFrame, CWnd)
  ON_WM_DROPFILES()
END_MESSAGE_MAP()

class Drops : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    ASSERT_TRUE(frame.CreateEx(0, ZEN_WC_MAINFRAME, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 600, 400),
                               nullptr, 0));
    frame.DragAcceptFiles(TRUE);
    window = Toolkit().widgetOf(frame.m_hWnd);
    ASSERT_NE(window, nullptr);
    window->show();
    Settle();
  }
  void TearDown() override {
    frame.DestroyWindow();
    GuiTest::TearDown();
  }
  // Drags the data over the window and drops it; whether the window took the drop.
  bool drop(const QList<QUrl>& urls) {
    QMimeData data;
    data.setUrls(urls);
    return drop(data);
  }
  // The same with a URI list as a file manager sends it, byte for byte.
  bool drop(const QByteArray& uriList) {
    UriListBytes data(uriList);
    return drop(data);
  }
  bool drop(QMimeData& data) {
    const QPoint at(100, 100);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent dropEvent(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &dropEvent);
    Settle();
    return dropEvent.isAccepted();
  }

  DropFrame frame;
  QWidget* window = nullptr;
};

TEST_F(Drops, LocalFilesArriveWithTheirFileSystemPaths) {
  // A name CP932 cannot hold arrives as well: the file opens, only its display differs.
  ASSERT_TRUE(drop({QUrl::fromLocalFile(u"/tmp/メモ.txt"_qs), QUrl::fromLocalFile(u"/tmp/b c.txt"_qs),
                    QUrl::fromLocalFile(u"/tmp/😀.txt"_qs)}));
  EXPECT_THAT(frame.dropped, ::testing::ElementsAre("/tmp/メモ.txt", "/tmp/b c.txt", "/tmp/😀.txt"));
}

TEST_F(Drops, PathsArriveAsTheUrisBytes) {
  struct Case {
    const char* name;
    QByteArray uriList;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      // テスト名.txt in CP932, as a file copied from Windows is named.
      {"cp932 name", "file:///tmp/%83e%83X%83g%96%BC.txt\r\n", {"/tmp/\x83\x65\x83\x58\x83\x67\x96\xbc.txt"}},
      {"a lone invalid byte", "file:///tmp/a%FFb\r\n", {"/tmp/a\xff" "b"}},
      {"utf-8 and spaces", "file:///tmp/%E3%83%A1%E3%83%A2%20x.txt\r\n", {"/tmp/メモ x.txt"}},
      {"localhost, comments, a last line without CR LF",
       "# from a file manager\r\nfile://localhost/tmp/a.txt\r\nfile:///tmp/%83%5C.txt",
       {"/tmp/a.txt", "/tmp/\x83\x5c.txt"}},
      {"bytes left unencoded", "file:///tmp/\x83\x65.txt\n", {"/tmp/\x83\x65.txt"}},
  };
  for (const Case& c : cases) {
    frame.dropped.clear();
    EXPECT_TRUE(drop(c.uriList)) << c.name;
    EXPECT_EQ(frame.dropped, c.expected) << c.name;
  }
}

TEST_F(Drops, DropsThatAreNotLocalFilesAreRefused) {
  EXPECT_FALSE(drop({QUrl(u"https://example.com/a.txt"_qs)}));
  EXPECT_FALSE(drop({QUrl::fromLocalFile(u"/tmp/a.txt"_qs), QUrl(u"https://example.com/b.txt"_qs)}));
  EXPECT_FALSE(drop(QByteArray("file://elsewhere.example/tmp/a.txt\r\n")));
  EXPECT_FALSE(drop(QByteArray("# nothing but a comment\r\n")));
  EXPECT_FALSE(drop(QByteArray("file:///tmp/a%00.txt\r\n")));
  EXPECT_FALSE(drop(QByteArray("file:tmp/a.txt\r\n")));
  EXPECT_TRUE(frame.dropped.empty());
}

TEST_F(Drops, AWindowThatStopsAcceptingGetsNoMoreFiles) {
  frame.DragAcceptFiles(FALSE);
  EXPECT_FALSE(drop({QUrl::fromLocalFile(u"/tmp/a.txt"_qs)}));
  EXPECT_TRUE(frame.dropped.empty());
}

}  // namespace
}  // namespace zen::gui_test

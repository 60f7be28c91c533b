#include "toolkit/qt/CommonDialogs.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QPointer>
#include <QDialogButtonBox>
#include <QFile>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QDateTime>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIdentityProxyModel>
#include <QHeaderView>
#include <QScreen>
#include <QSplitter>
#include <QTreeView>
#include <QLabel>
#include <QListWidget>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "toolkit/qt/Colors.h"
#include "toolkit/qt/Fonts.h"
#include "toolkit/qt/MessageBoxLayout.h"
#include "toolkit/qt/Text.h"

namespace zen::qt {
namespace {

constexpr UINT kButtonMask = 0x0F;
constexpr UINT kIconMask = 0xF0;
constexpr UINT kDefaultMask = 0xF00;
constexpr UINT kAbortRetryIgnore = 2;
constexpr UINT kRetryCancel = 5;

// Gives the owner's window back the activation once a modal dialog over it has closed (a
// window manager does it anyway; without one, the keys would otherwise go unheard).
class ActivationReturn {
 public:
  explicit ActivationReturn(QWidget* owner) : m_window(owner ? owner->window() : nullptr) {}
  ~ActivationReturn() {
    if (m_window && m_window->isVisible()) m_window->activateWindow();
  }
  ActivationReturn(const ActivationReturn&) = delete;
  ActivationReturn& operator=(const ActivationReturn&) = delete;

 private:
  QPointer<QWidget> m_window;
};

// A dialog's title bar holds its caption and the close button only: no minimize or maximize
// button, whatever the platform's default for a dialog is. Set before the dialog is shown.
void keepCloseButtonOnly(QWidget& dialog) {
  dialog.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
}

// The font with the name of its matching style in its family. Qt's chooser looks a font's
// style up by a generic name ("Normal", "Bold Italic") and, where the family names its styles
// otherwise ("Book", "Oblique"), starts on the family's first style, which may be an italic
// or a condensed one.
QFont withStyleName(QFont font) {
  font.setStyleName(QFontInfo(font).styleName());
  return font;
}

// The font dialog of the program: Qt's font chooser with a colour button under it.
class FontColorDialog final : public QDialog {
 public:
  // accept() asks acceptable for the face the program gets back; a family it cannot take
  // keeps the dialog open with a message.
  FontColorDialog(QWidget* parent, const QFont& font, const QColor& color,
                  std::function<std::optional<std::string>(const QString&)> acceptable)
      : QDialog(parent), m_color(color), m_acceptable(std::move(acceptable)) {
    setWindowTitle(QStringLiteral("フォント"));
    keepCloseButtonOnly(*this);
    m_fonts = new QFontDialog(withStyleName(font), this);
    m_fonts->setOptions(QFontDialog::NoButtons);
    m_fonts->setWindowFlags(Qt::Widget);
    // The chooser is a dialog of its own: Escape in its lists or fields would close only the
    // chooser and leave this dialog open without it. It cancels this dialog instead.
    connect(m_fonts, &QDialog::rejected, this, &QDialog::reject);
    // Bold and italic for every family, as the user expects of a Windows font dialog: the
    // Japanese faces come with a regular style only, so the style list alone could not keep a
    // bold view bold. Choosing a style in the list sets the boxes.
    m_bold = new QCheckBox(QStringLiteral("太字(&B)"), this);
    m_italic = new QCheckBox(QStringLiteral("斜体(&I)"), this);
    m_bold->setChecked(font.weight() > QFont::Normal);
    m_italic->setChecked(font.italic());
    connect(m_fonts, &QFontDialog::currentFontChanged, this, [this](const QFont& chosen) {
      m_bold->setChecked(chosen.weight() > QFont::Normal);
      m_italic->setChecked(chosen.italic());
    });
    m_colorButton = new QPushButton(this);
    m_colorButton->setText(QStringLiteral("色(&C)..."));
    connect(m_colorButton, &QPushButton::clicked, this, [this] {
      const QColor chosen = QColorDialog::getColor(m_color, this);
      if (chosen.isValid()) setColor(chosen);
    });
    m_swatch = new QLabel(this);
    m_swatch->setFixedSize(32, 16);
    setColor(color);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* colorRow = new QHBoxLayout;
    colorRow->addWidget(m_colorButton);
    colorRow->addWidget(m_swatch);
    colorRow->addSpacing(16);
    colorRow->addWidget(m_bold);
    colorRow->addWidget(m_italic);
    colorRow->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_fonts);
    layout->addLayout(colorRow);
    layout->addWidget(buttons);
  }
  // The chosen font with the weight and slant of the boxes: a heavier style kept as chosen.
  QFont font() const {
    QFont chosen = m_fonts->currentFont();
    if (m_bold->isChecked() != (chosen.weight() > QFont::Normal))
      chosen.setWeight(m_bold->isChecked() ? QFont::Bold : QFont::Normal);
    chosen.setItalic(m_italic->isChecked());
    return chosen;
  }
  QColor color() const { return m_color; }
  const std::string& face() const { return m_face; }

  void accept() override {
    const QString family = font().family();
    std::optional<std::string> face = m_acceptable(family);
    if (!face) {
      QMessageBox::warning(this, QStringLiteral("フォント"),
                           QStringLiteral("フォント「%1」は名前を Shift_JIS (31 バイトまで) で表せないため使えません。\n"
                                          "別のフォントを選んでください。")
                               .arg(family));
      return;
    }
    m_face = std::move(*face);
    QDialog::accept();
  }

 private:
  void setColor(const QColor& color) {
    m_color = color;
    m_swatch->setStyleSheet(QStringLiteral("background:%1;border:1px solid black").arg(color.name()));
  }
  QFontDialog* m_fonts;
  QCheckBox* m_bold;
  QCheckBox* m_italic;
  QPushButton* m_colorButton;
  QLabel* m_swatch;
  QColor m_color;
  std::function<std::optional<std::string>(const QString&)> m_acceptable;
  std::string m_face;
};

// The file dialog's details in Japanese, whatever the system's locale: sizes as "12 KB" (or
// "N バイト" under a kilobyte) and times as "2026/12/24 09:05".
class JapaneseDetails final : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;

  QVariant data(const QModelIndex& index, int role) const override {
    auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || !files || (index.column() != 1 && index.column() != 3)) {
      return QIdentityProxyModel::data(index, role);
    }
    const QModelIndex source = mapToSource(index);
    if (index.column() == 3) return files->lastModified(source).toString(QStringLiteral("yyyy/MM/dd HH:mm"));
    if (files->isDir(source)) return QString();
    const qint64 bytes = files->size(source);
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    if (bytes < 1024) return japanese.toString(bytes) + QStringLiteral(" バイト");
    return japanese.toString((bytes + 1023) / 1024) + QStringLiteral(" KB");
  }
};

// Room for what the dialog shows: a size from the screen, the places pane wide enough for a
// folder's name, and each column of the detail view as wide as its widest entry.
void fitFileDialog(QFileDialog& dialog) {
  dialog.setProxyModel(new JapaneseDetails(&dialog));
  const QRect screen = dialog.screen() ? dialog.screen()->availableGeometry() : QRect(0, 0, 1024, 768);
  dialog.resize(std::min(900, screen.width() * 9 / 10), std::min(560, screen.height() * 8 / 10));
  if (auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter"))) {
    splitter->setSizes({dialog.width() / 5, dialog.width() * 4 / 5});
  }
  if (auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
    QHeaderView* header = details->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < header->count(); ++column) {
      header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
  }
}

// The request's choice as a labelled list in a row of its own below the file types, where
// Qt's own dialog has its rows of fields; null when there is none.
QComboBox* addFileDialogChoice(QFileDialog& dialog, const zen::toolkit::FileDialogRequest::Choice& request) {
  auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
  if (request.items.empty() || !grid) return nullptr;
  auto* label = new QLabel(fromCp932(request.label), &dialog);
  auto* combo = new QComboBox(&dialog);
  combo->setObjectName(QStringLiteral("fileChoice"));
  for (const std::string& item : request.items) combo->addItem(fromCp932(item));
  combo->setCurrentIndex(std::clamp(request.selected, 0, combo->count() - 1));
  label->setBuddy(combo);
  const int row = grid->rowCount();
  grid->addWidget(label, row, 0);
  grid->addWidget(combo, row, 1);
  return combo;
}

// Keeps a colour dialog to its basic part: Qt's dialog always shows the part where colours
// are defined (the spectrum, the luminance bar, the value fields, the screen picker and the
// button that adds a custom colour), so those are hidden; the basic and custom colour wells,
// OK and Cancel stay.
void closeCustomColourPart(QColorDialog& dialog) {
  for (QWidget* w : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    const bool definingPart =
        w->inherits("QColorPicker") || w->inherits("QColorLuminancePicker") || w->inherits("QColorShower");
    if (definingPart || qobject_cast<QPushButton*>(w)) w->hide();
  }
  if (dialog.layout()) dialog.layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// A message box laid out for its title and lines, centred on its owner's window, or where
// the main window comes when that is not shown yet (a question asked during start-up).
class PlacedMessageBox final : public QMessageBox {
 public:
  explicit PlacedMessageBox(QWidget* owner) : QMessageBox(owner), m_owner(owner) {}

 protected:
  void showEvent(QShowEvent* event) override {
    fitMessageBox(*this);
    QMessageBox::showEvent(event);  // the box takes its size here
    centreMessageBox(*this, m_owner);
  }

 private:
  QPointer<QWidget> m_owner;
};

}  // namespace

QString nameFilterFor(const zen::toolkit::FileDialogRequest::Filter& filter) {
  const QString name = fromCp932(filter.name);
  QString patterns = fromCp932(filter.pattern);
  patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
  if (name.endsWith(QLatin1Char('(') + patterns + QLatin1Char(')'))) return name;
  return name + QStringLiteral(" (") + patterns + QLatin1Char(')');
}

std::optional<zen::toolkit::FileDialogResult> CommonDialogs::FileDialog(
    const zen::toolkit::FileDialogRequest& request) {
  const ActivationReturn activation(owner(request.owner));
  QFileDialog dialog(owner(request.owner));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::ReadOnly, false);
  if (!request.title.empty()) {
    dialog.setWindowTitle(fromCp932(request.title));
  } else {
    dialog.setWindowTitle(request.open ? QStringLiteral("開く") : QStringLiteral("名前を付けて保存"));
  }
  dialog.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  if (request.folder) {
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (request.title.empty()) dialog.setWindowTitle(QStringLiteral("フォルダーの選択"));
  } else if (request.open) {
    dialog.setFileMode((request.flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  } else {
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!(request.flags & OFN_OVERWRITEPROMPT)) dialog.setOption(QFileDialog::DontConfirmOverwrite);
  }
  QStringList filters;
  for (const auto& filter : request.filters) filters << nameFilterFor(filter);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    const int index = request.filterIndex >= 0 && request.filterIndex < filters.size() ? request.filterIndex : 0;
    dialog.selectNameFilter(filters[index]);
  }
  if (!request.defaultExt.empty()) dialog.setDefaultSuffix(fromCp932(request.defaultExt));
  const QString initial = QFile::decodeName(QByteArray::fromStdString(request.initialName));
  if (request.folder && !initial.isEmpty()) {
    dialog.setDirectory(initial);
  } else if (!initial.isEmpty()) {
    dialog.selectFile(initial);
  }
  dialog.setLabelText(QFileDialog::Accept, request.folder ? QStringLiteral("選択(&S)")
                                           : request.open ? QStringLiteral("開く(&O)")
                                                          : QStringLiteral("保存(&S)"));
  dialog.setLabelText(QFileDialog::Reject, QStringLiteral("キャンセル"));
  QComboBox* choice = addFileDialogChoice(dialog, request.choice);
  fitFileDialog(dialog);
  keepCloseButtonOnly(dialog);

  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  // The name goes back as the file system spells it, whatever characters it holds.
  zen::toolkit::FileDialogResult result;
  result.path = QFile::encodeName(dialog.selectedFiles().front()).toStdString();
  result.filterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
  if (result.filterIndex < 0) result.filterIndex = 0;
  if (choice) result.choice = choice->currentIndex();
  return result;
}

std::optional<COLORREF> CommonDialogs::ColorDialog(const zen::toolkit::ColorDialogRequest& request) {
  const ActivationReturn activation(owner(request.owner));
  QColorDialog dialog(colorFrom(request.initial), owner(request.owner));
  dialog.setOption(QColorDialog::DontUseNativeDialog);
  dialog.setWindowTitle(QStringLiteral("色の設定"));
  if (request.flags & CC_PREVENTFULLOPEN) closeCustomColourPart(dialog);
  keepCloseButtonOnly(dialog);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return colorRefFrom(dialog.selectedColor());
}

std::optional<zen::toolkit::FontDialogResult> CommonDialogs::FontDialog(
    const zen::toolkit::FontDialogRequest& request) {
  const QFont initial = fontFromLogFont(request.logFont, request.pointTenths);
  const std::string_view givenFace(request.logFont.lfFaceName, LF_FACESIZE);
  const ActivationReturn activation(owner(request.owner));
  FontColorDialog dialog(owner(request.owner), initial, colorFrom(request.color),
                         [givenFace](const QString& family) { return programFaceFor(family, givenFace); });
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QFont chosen = dialog.font();
  zen::toolkit::FontDialogResult result;
  result.logFont = request.logFont;
  std::memset(result.logFont.lfFaceName, 0, LF_FACESIZE);
  std::memcpy(result.logFont.lfFaceName, dialog.face().data(), dialog.face().size());
  result.pointTenths = static_cast<int>(chosen.pointSizeF() * 10 + 0.5);
  result.logFont.lfHeight = -QFontInfo(chosen).pixelSize();
  result.logFont.lfWeight = chosen.weight();  // the same scale as LOGFONT's
  result.logFont.lfItalic = chosen.italic() ? 1 : 0;
  result.logFont.lfUnderline = chosen.underline() ? 1 : 0;
  result.logFont.lfStrikeOut = chosen.strikeOut() ? 1 : 0;
  result.color = colorRefFrom(dialog.color());
  return result;
}

std::optional<int> CommonDialogs::ListDialog(const zen::toolkit::ListDialogRequest& request) {
  const ActivationReturn activation(owner(request.owner));
  QDialog dialog(owner(request.owner));
  dialog.setWindowTitle(fromCp932(request.title));
  keepCloseButtonOnly(dialog);
  auto* label = new QLabel(fromCp932(request.label), &dialog);
  auto* list = new QListWidget(&dialog);
  label->setBuddy(list);
  for (const std::string& item : request.items) list->addItem(fromCp932(item));
  if (request.selected >= 0 && request.selected < list->count()) list->setCurrentRow(request.selected);
  auto* buttons = new QDialogButtonBox(&dialog);
  buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
  buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(label);
  layout->addWidget(list);
  layout->addWidget(buttons);
  dialog.resize(std::max(dialog.sizeHint().width(), list->sizeHintForColumn(0) + 60), dialog.sizeHint().height());
  list->setFocus();
  if (dialog.exec() != QDialog::Accepted || list->currentRow() < 0) return std::nullopt;
  return list->currentRow();
}

int CommonDialogs::MessageBox(HWND ownerHwnd, std::string_view text, std::string_view caption, UINT type) {
  const ActivationReturn activation(owner(ownerHwnd) ? owner(ownerHwnd) : QApplication::activeWindow());
  PlacedMessageBox box(owner(ownerHwnd));
  // The text often names a file, and a file name is never markup.
  box.setTextFormat(Qt::PlainText);
  box.setText(fromCp932(text));
  box.setWindowTitle(fromCp932(caption));
  keepCloseButtonOnly(box);
  switch (type & kIconMask) {
    case MB_ICONHAND: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: break;
  }
  struct Choice {
    const char16_t* text;
    int result;
    QMessageBox::ButtonRole role;
  };
  std::vector<Choice> choices;
  switch (type & kButtonMask) {
    case MB_OKCANCEL:
      choices = {{u"OK", IDOK, QMessageBox::AcceptRole}, {u"キャンセル", IDCANCEL, QMessageBox::RejectRole}};
      break;
    case kAbortRetryIgnore:
      choices = {{u"中止(&A)", IDABORT, QMessageBox::RejectRole},
                 {u"再試行(&R)", IDRETRY, QMessageBox::AcceptRole},
                 {u"無視(&I)", IDIGNORE, QMessageBox::AcceptRole}};
      break;
    case MB_YESNOCANCEL:
      choices = {{u"はい(&Y)", IDYES, QMessageBox::YesRole},
                 {u"いいえ(&N)", IDNO, QMessageBox::NoRole},
                 {u"キャンセル", IDCANCEL, QMessageBox::RejectRole}};
      break;
    case MB_YESNO:
      choices = {{u"はい(&Y)", IDYES, QMessageBox::YesRole}, {u"いいえ(&N)", IDNO, QMessageBox::NoRole}};
      break;
    case kRetryCancel:
      choices = {{u"再試行(&R)", IDRETRY, QMessageBox::AcceptRole}, {u"キャンセル", IDCANCEL, QMessageBox::RejectRole}};
      break;
    default:
      choices = {{u"OK", IDOK, QMessageBox::AcceptRole}};
      break;
  }
  std::vector<QPushButton*> buttons;
  for (const Choice& choice : choices) buttons.push_back(box.addButton(QString::fromUtf16(choice.text), choice.role));
  const std::size_t defaultIndex = ((type & kDefaultMask) >> 8) < choices.size() ? ((type & kDefaultMask) >> 8) : 0;
  box.setDefaultButton(buttons[defaultIndex]);
  // Esc answers Cancel where there is one, OK in a box with only OK; otherwise it does nothing.
  for (std::size_t i = 0; i < choices.size(); ++i) {
    if (choices[i].result == IDCANCEL || (choices.size() == 1)) box.setEscapeButton(buttons[i]);
  }
  box.exec();
  for (std::size_t i = 0; i < choices.size(); ++i) {
    if (box.clickedButton() == buttons[i]) return choices[i].result;
  }
  return (type & kButtonMask) == MB_OK ? IDOK : IDCANCEL;
}

}  // namespace zen::qt

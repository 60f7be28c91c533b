#include "toolkit/qt/CommonDialogs.h"

#include <cstring>

#include <QApplication>
#include <QColorDialog>
#include <QPointer>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "toolkit/qt/Fonts.h"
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

QColor colorFrom(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
COLORREF colorRefFrom(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

// The font dialog of the program: Qt's font chooser with a colour button under it.
class FontColorDialog final : public QDialog {
 public:
  FontColorDialog(QWidget* parent, const QFont& font, const QColor& color) : QDialog(parent), m_color(color) {
    setWindowTitle(QStringLiteral("フォント"));
    m_fonts = new QFontDialog(font, this);
    m_fonts->setOptions(QFontDialog::NoButtons);
    m_fonts->setWindowFlags(Qt::Widget);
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
    colorRow->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_fonts);
    layout->addLayout(colorRow);
    layout->addWidget(buttons);
  }
  QFont font() const { return m_fonts->currentFont(); }
  QColor color() const { return m_color; }

 private:
  void setColor(const QColor& color) {
    m_color = color;
    m_swatch->setStyleSheet(QStringLiteral("background:%1;border:1px solid black").arg(color.name()));
  }
  QFontDialog* m_fonts;
  QPushButton* m_colorButton;
  QLabel* m_swatch;
  QColor m_color;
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
  if (request.open) {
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
  if (!request.initialName.empty()) dialog.selectFile(fromCp932(request.initialName));
  dialog.setLabelText(QFileDialog::Accept, request.open ? QStringLiteral("開く(&O)") : QStringLiteral("保存(&S)"));
  dialog.setLabelText(QFileDialog::Reject, QStringLiteral("キャンセル"));

  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  std::optional<std::string> path = toCp932(dialog.selectedFiles().front());
  if (!path) {
    if (m_refuse) m_refuse();  // a name the program's CP932 text cannot hold
    return std::nullopt;
  }
  zen::toolkit::FileDialogResult result;
  result.path = std::move(*path);
  result.filterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
  if (result.filterIndex < 0) result.filterIndex = 0;
  return result;
}

std::optional<COLORREF> CommonDialogs::ColorDialog(const zen::toolkit::ColorDialogRequest& request) {
  const ActivationReturn activation(owner(request.owner));
  QColorDialog dialog(colorFrom(request.initial), owner(request.owner));
  dialog.setOption(QColorDialog::DontUseNativeDialog);
  dialog.setWindowTitle(QStringLiteral("色の設定"));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return colorRefFrom(dialog.selectedColor());
}

std::optional<zen::toolkit::FontDialogResult> CommonDialogs::FontDialog(
    const zen::toolkit::FontDialogRequest& request) {
  const QFont initial = fontFromLogFont(request.logFont, request.pointTenths);
  const ActivationReturn activation(owner(request.owner));
  FontColorDialog dialog(owner(request.owner), initial, colorFrom(request.color));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QFont chosen = dialog.font();
  zen::toolkit::FontDialogResult result;
  result.logFont = request.logFont;
  // The chosen family is written back as shown; a family CP932 cannot name keeps the old face.
  if (std::optional<std::string> face = toCp932(chosen.family()); face && face->size() < LF_FACESIZE) {
    std::memset(result.logFont.lfFaceName, 0, LF_FACESIZE);
    std::memcpy(result.logFont.lfFaceName, face->data(), face->size());
  } else if (m_refuse) {
    m_refuse();
  }
  result.pointTenths = static_cast<int>(chosen.pointSizeF() * 10 + 0.5);
  result.logFont.lfHeight = -QFontInfo(chosen).pixelSize();
  result.logFont.lfWeight = chosen.bold() ? FW_BOLD : FW_NORMAL;
  result.logFont.lfItalic = chosen.italic() ? 1 : 0;
  result.logFont.lfUnderline = chosen.underline() ? 1 : 0;
  result.logFont.lfStrikeOut = chosen.strikeOut() ? 1 : 0;
  result.color = colorRefFrom(dialog.color());
  return result;
}

int CommonDialogs::MessageBox(HWND ownerHwnd, std::string_view text, std::string_view caption, UINT type) {
  const ActivationReturn activation(owner(ownerHwnd) ? owner(ownerHwnd) : QApplication::activeWindow());
  QMessageBox box(owner(ownerHwnd));
  box.setText(fromCp932(text));
  box.setWindowTitle(fromCp932(caption));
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

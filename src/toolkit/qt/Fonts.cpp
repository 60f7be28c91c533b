/*
 * Turns the framework's font descriptions into QFonts, and a family chosen in Qt back into a face
 * name for the program. Both font builders and programFaceFor go through substituteFace, so a face
 * resolves to the same family wherever it is used. Resolution tries lists of known Japanese
 * families against the installed ones and falls back step by step, so a face name yields some
 * family even when none of those lists is installed.
 */
#include "toolkit/qt/Fonts.h"

#include <algorithm>
#include <array>
#include <cstring>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHash>

#include "toolkit/qt/Text.h"

namespace zen::qt {
namespace {

// Installed faces to try, best first, for a fixed-pitch and for a proportional Gothic.
constexpr std::array kFixedGothic{"IPAGothic", "IPAゴシック", "Noto Sans Mono CJK JP", "VL Gothic", "TakaoGothic"};
constexpr std::array kProportionalGothic{"IPAPGothic", "IPA Pゴシック", "Noto Sans CJK JP", "VL PGothic",
                                         "TakaoPGothic"};
constexpr std::array kFixedMincho{"IPAMincho", "IPA明朝"};
constexpr std::array kProportionalMincho{"IPAPMincho", "IPA P明朝"};

template <std::size_t N>
QString firstInstalled(const std::array<const char*, N>& candidates, const QString& otherwise) {
  const QStringList families = QFontDatabase::families();
  for (const char* name : candidates) {
    const QString family = QString::fromUtf8(name);
    if (families.contains(family, Qt::CaseInsensitive)) return family;
  }
  return otherwise;
}

QString fixedGothic() { return firstInstalled(kFixedGothic, QStringLiteral("Monospace")); }
// The fallbacks chain: proportional Gothic, then fixed Gothic, then "Monospace".
QString proportionalGothic() { return firstInstalled(kProportionalGothic, fixedGothic()); }

QString faceFromBuffer(const char* buffer) {
  // A name that fills the buffer has no terminating zero, so the length is capped at LF_FACESIZE.
  return fromCp932(std::string_view(buffer, strnlen(buffer, LF_FACESIZE)));
}

QString resolveFace(const QString& face);

}  // namespace

QString substituteFace(const QString& face) {
  // Looking through the installed families is slow; every face is resolved once.
  static QHash<QString, QString> resolved;
  // The cache is keyed by the face as given and is not cleared, so a face keeps its first answer
  // until the program ends, even if fonts are installed meanwhile.
  if (auto it = resolved.constFind(face); it != resolved.constEnd()) return *it;
  const QString family = resolveFace(face);
  resolved.insert(face, family);
  return family;
}

namespace {

QString resolveFace(const QString& face) {
  const QString name = face.trimmed();
  if (name.isEmpty()) return fixedGothic();
  // The Windows names come in full-width ("ＭＳ ゴシック") and ASCII ("MS Gothic") spellings.
  const QString folded = name.normalized(QString::NormalizationForm_KC).toLower().remove(QLatin1Char(' '));
  // NFKC turns full-width letters and spaces into ASCII ones, so "ＭＳ ゴシック" folds to "msゴシック" and
  // "MS Gothic" to "msgothic". Names added here must be lower case and without spaces, or they
  // cannot match.
  if (folded == u"msゴシック" || folded == u"msgothic" || folded == u"ms明朝" || folded == u"msmincho") {
    return folded.contains(u"明朝") || folded.contains(u"mincho") ? firstInstalled(kFixedMincho, fixedGothic())
                                                                 : fixedGothic();
  }
  if (folded == u"mspゴシック" || folded == u"mspgothic" || folded == u"msuigothic" || folded == u"system" ||
      folded == u"msuiゴシック") {
    return proportionalGothic();
  }
  if (folded == u"msp明朝" || folded == u"mspmincho") return firstInstalled(kProportionalMincho, proportionalGothic());
  // Compares the trimmed name, not the folded one, which has lost the spaces that family names
  // contain.
  if (QFontDatabase::families().contains(name, Qt::CaseInsensitive)) return name;
  return fixedGothic();
}

}  // namespace

QFont fontFromSpec(const zen::toolkit::FontSpec& fontSpec) {
  QFont font(substituteFace(fromCp932(fontSpec.face)));
  // A point is 20 twips, so 210 gives 10.5 points; zero or a negative height counts as 240, which
  // is 12 points.
  font.setPointSizeF((fontSpec.heightTwips > 0 ? fontSpec.heightTwips : 240) / 20.0);
  font.setWeight(fontSpec.weight >= FW_BOLD ? QFont::Bold : QFont::Normal);
  font.setItalic(fontSpec.italic);
  font.setUnderline(fontSpec.underline);
  font.setStrikeOut(fontSpec.strikeOut);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

QFont fontFromLogFont(const LOGFONT& logFont, int pointTenths) {
  QFont font(substituteFace(faceFromBuffer(logFont.lfFaceName)));
  // A pointTenths of 105 gives 10.5 points. Otherwise lfHeight gives pixels with its sign dropped,
  // so -16 becomes 16; if both are zero, the QFont keeps its default size.
  if (pointTenths > 0) {
    font.setPointSizeF(pointTenths / 10.0);
  } else if (logFont.lfHeight != 0) {
    font.setPixelSize(logFont.lfHeight < 0 ? -logFont.lfHeight : logFont.lfHeight);
  }
  // LOGFONT weights and Qt's share one scale (400 normal, 600 semibold, 700 bold).
  font.setWeight(logFont.lfWeight > 0 ? static_cast<QFont::Weight>(std::clamp<LONG>(logFont.lfWeight, 1, 1000))
                                      : QFont::Normal);
  font.setItalic(logFont.lfItalic != 0);
  font.setUnderline(logFont.lfUnderline != 0);
  font.setStrikeOut(logFont.lfStrikeOut != 0);
  return font;
}

std::optional<std::string> programFaceFor(const QString& family, std::string_view givenFace) {
  // Cuts the view at its first zero byte, so a whole fixed-size name buffer can be passed in.
  const std::string_view given = givenFace.substr(0, strnlen(givenFace.data(), givenFace.size()));
  if (substituteFace(fromCp932(given)).compare(family, Qt::CaseInsensitive) == 0) return std::string(given);
  std::optional<std::string> face = toCp932(family);
  // A name of exactly LF_FACESIZE bytes is refused too, since it would leave no room for the
  // terminating zero.
  if (!face || face->size() >= LF_FACESIZE) return std::nullopt;
  return face;
}

QFont replacementGlyphFont(const QFont& like) {
  static const QString family = [] {
    for (const char* name : {"DejaVu Sans", "Noto Sans", "FreeSans", "DejaVu Sans Mono"}) {
      const QFont candidate(QString::fromUtf8(name));
      // Qt silently substitutes another family for a missing one, so the family really in use is
      // compared first; otherwise inFont would answer for the substitute. The search runs once,
      // and if no candidate qualifies the font keeps its own family.
      if (QFontInfo(candidate).family() == QString::fromUtf8(name) && QFontMetrics(candidate).inFont(QChar(0xFFFD))) {
        return QString::fromUtf8(name);
      }
    }
    return QString();
  }();
  QFont font = like;
  if (!family.isEmpty()) font.setFamily(family);
  return font;
}

QFont userInterfaceFont() {
  QFont font(proportionalGothic());
  font.setPointSize(9);
  return font;
}

}  // namespace zen::qt

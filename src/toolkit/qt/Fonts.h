// Fonts: the Windows faces the program names resolve to installed Japanese faces, and sizes
// given in twips or tenths of a point become QFonts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <QFont>
#include <QString>

#include "framework/base/CharFormat.h"
#include "framework/toolkit/Toolkit.h"

namespace zen::qt {

// The installed family that stands for a face: "ＭＳ ゴシック" and the empty face become a
// fixed-pitch Japanese Gothic, "ＭＳ Ｐゴシック" and "System" a proportional one; a face that
// is installed stays itself; any other face falls back to the fixed-pitch Gothic.
QString substituteFace(const QString& face);

// The one mapping of the framework's fonts to Qt's, for measuring, painting and printing (a
// character format becomes a FontSpec first: FontSpecOf).
QFont fontFromSpec(const zen::toolkit::FontSpec& fontSpec);
// lfHeight is in pixels (negative: character height); pointTenths wins when given.
QFont fontFromLogFont(const LOGFONT& logFont, int pointTenths);

// The face name the program gets back for a family chosen in the font dialog, where it had
// given the face givenFace (CP932): givenFace itself when the family is the one that stands
// for it (so "ＭＳ ゴシック" shown in an IPA face stays "ＭＳ ゴシック"), else the family in
// CP932. Nothing when CP932 cannot hold the family's name or it is longer than 31 bytes.
std::optional<std::string> programFaceFor(const QString& family, std::string_view givenFace);

// A font like the given one whose face has the replacement glyph U+FFFD, shown for bytes
// that form no CP932 character (the Japanese faces lack it).
QFont replacementGlyphFont(const QFont& like);

// The font of dialogs and of the menus: "ＭＳ Ｐゴシック" at 9 points.
QFont userInterfaceFont();

}  // namespace zen::qt

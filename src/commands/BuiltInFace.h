// The built-in face "ＭＳ ゴシック": the face of the default appearance and the face print jobs
// show the text in. 13 bytes in code page 932: two full-width letters, a space, four full-width
// katakana.
#pragma once

#include "framework/base/CharFormat.h"

namespace zen::commands {

inline constexpr char kBuiltInFace[] = "\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e";
static_assert(sizeof(kBuiltInFace) - 1 == 13 && sizeof(kBuiltInFace) <= LF_FACESIZE);

}  // namespace zen::commands

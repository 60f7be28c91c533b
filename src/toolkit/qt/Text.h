// CP932 <-> Unicode at the toolkit boundary. Everything inside the framework is CP932 bytes;
// Qt wants QString. Bytes that form no CP932 character show as U+FFFD; a Unicode character
// that CP932 cannot hold is reported, never dropped.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <QString>

#include "framework/toolkit/Toolkit.h"

namespace zen::qt {

QString fromCp932(std::string_view bytes);

// The CP932 bytes of text, or nothing when a character of it has no CP932 form.
std::optional<std::string> toCp932(const QString& text);

// The CP932 bytes of text with each character CP932 cannot hold given as "?", counted.
zen::toolkit::ClipboardText toCp932Replacing(const QString& text);

}  // namespace zen::qt

#include "Rewrite.h"

#include <string>

#include "framework/encoding/Encode.h"
#include "framework/encoding/Unicode.h"

namespace zen::edit {

std::size_t LostInOwnEncoding(const TextDocument& text) {
  const encoding::Encoding kind = text.GetFileEncoding().kind;
  if (kind != encoding::Encoding::EucJp && kind != encoding::Encoding::Iso2022Jp) return 0;
  // Counted by writing the file into nothing.
  return text.Save([](std::string_view) {});
}

Rewritten WriteAs(const TextDocument& text, encoding::FileEncoding to) {
  Rewritten out;
  const ByteSink append = [&out](std::string_view piece) { out.bytes += piece; };
  const encoding::CodeState* own = text.GetCodeState();
  if (to.kind == text.GetFileEncoding().kind) {
    if (!own) {
      text.SaveIn(nullptr, append);
      return out;
    }
    encoding::CodeState state = *own;
    state.encoding = to;
    out.lost = text.SaveIn(&state, append);
    return out;
  }
  // The CP932 bytes with the file's breaks, then as characters (bytes that form none become
  // "?": no other encoding has them), then in the new encoding's own document form.
  std::string styled;
  text.SaveIn(nullptr, [&styled](std::string_view piece) { styled += piece; });
  encoding::Converted unicode = encoding::ToUtf8Replacing(styled, text.Codes());
  styled = std::string();
  encoding::CodeState state;
  state.encoding = to;
  const bool cp932 = to.kind == encoding::Encoding::Cp932;
  encoding::Converted converted = encoding::FromUtf8(unicode.bytes, cp932 ? nullptr : &state.table);
  unicode.bytes = std::string();
  out.lost = unicode.replaced + converted.replaced;
  if (cp932) {
    out.bytes = std::move(converted.bytes);
    return out;
  }
  std::size_t unencodable = 0;
  out.bytes = encoding::Encode(converted.bytes, state, &unencodable);
  out.lost += unencodable;
  return out;
}

}  // namespace zen::edit

// A document opened from a large file shows its first lines while the rest is read on other
// threads: the benchmarks that time an opening, or what follows one, take its whole text.
#pragma once

#include "framework/docview/Document.h"
#include "framework/editmodel/TextDocument.h"
#include "framework/richedit/RichEditDoc.h"

namespace bench {

inline CDocument* WholeText(CDocument* document) {
  if (auto* rich = dynamic_cast<CRichEditDoc*>(document)) rich->GetTextDocument().MakeWhole();
  return document;
}

}  // namespace bench

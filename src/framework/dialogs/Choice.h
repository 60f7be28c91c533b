// A choice of one entry from a labelled list: offered by a file dialog besides the file (the
// encoding to read or write it in), or asked on its own in a small dialog.
#pragma once

#include <optional>
#include <vector>

#include "framework/base/CString.h"

class CWnd;

namespace zen::dialogs {

struct Choice {
  CString label;  // "&" marks the access key
  std::vector<CString> items;
  int selected = 0;  // the entry selected when the dialog opens
};

// Asks for one entry in a modal dialog with the title, owned by pParentWnd's top-level window
// (null: the active window): the entry chosen, nothing when cancelled.
std::optional<int> ChooseFromList(CWnd* pParentWnd, const CString& title, const Choice& choice);

}  // namespace zen::dialogs

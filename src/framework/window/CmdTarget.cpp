/*
 * Walks two chains of static tables from the most derived class towards the root: class
 * descriptors for run-time type tests, and message maps for commands. Running a command and asking
 * for its user-interface state both go through OnCmdMsg, told apart by the code looked up.
 * CCmdUI::DoUpdate passes itself along that route as pExtra, so the handler found calls back into
 * Enable, SetCheck or SetText. QueryCommandState does the same with a recorder in place of a menu
 * item or control.
 */
#include "framework/window/CmdTarget.h"

#include "framework/window/Menu.h"
#include "framework/window/Wnd.h"

// ---- Run-time classes ----

const CRuntimeClass* CObject::GetThisClass() {
  static const CRuntimeClass rc{"CObject", nullptr, nullptr};
  return &rc;
}
const CRuntimeClass* CObject::GetRuntimeClass() const { return GetThisClass(); }

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const { return GetRuntimeClass()->IsDerivedFrom(pClass); }

std::unique_ptr<CObject> CRuntimeClass::CreateObject() const {
  return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
  // The walk starts at this, so a class counts as derived from itself.
  for (const CRuntimeClass* rc = this; rc; rc = rc->m_pfnGetBaseClass ? rc->m_pfnGetBaseClass() : nullptr) {
    if (rc == pBaseClass) return TRUE;
  }
  return FALSE;
}

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

// ---- Message maps and command dispatch ----

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  // The entry without a pfn ends the table; FindMessageEntry has no other bound.
  static const AFX_MSGMAP_ENTRY entries[] = {AFX_MSGMAP_ENTRY{}};
  static const AFX_MSGMAP map = {nullptr, entries};
  return &map;
}
const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(const AFX_MSGMAP* map, UINT nMessage, UINT nCode, UINT nID) {
  for (; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->pfn; ++entry) {
      // Both ends of the ID range count: an entry for 100 to 105 takes 105 but not 106. The first
      // match wins, so a derived map hides its base's entry.
      if (entry->nMessage == nMessage && entry->nCode == nCode && nID >= entry->nID && nID <= entry->nLastID) {
        return entry;
      }
    }
  }
  return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  const auto code = static_cast<UINT>(nCode);
  const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(GetMessageMap(), WM_COMMAND, code, nID);
  if (!entry) return FALSE;
  if (pHandlerInfo) {
    pHandlerInfo->pTarget = this;
    pHandlerInfo->pEntry = entry;
    return TRUE;
  }
  AFX_MSGCALL call;
  call.message = WM_COMMAND;
  call.nID = nID;
  call.pExtra = pExtra;
  if (nCode == CN_UPDATE_COMMAND_UI) {
    auto* ui = static_cast<CCmdUI*>(pExtra);
    // Cleared before each handler, so an earlier target's ContinueRouting does not carry over. If
    // the handler sets it again, FALSE tells the caller to keep routing.
    ui->m_bContinueRouting = FALSE;
    entry->pfn(this, call);
    return ui->m_bContinueRouting ? FALSE : TRUE;
  }
  return entry->pfn(this, call);
}

// ---- CCmdUI ----

void CCmdUI::Enable(BOOL bOn) {
  if (m_pMenu) {
    if (!m_pSubMenu) {
      m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
    }
  } else if (m_pOther) {
    m_pOther->EnableWindow(bOn);
  }
  // Set even when a submenu item was left untouched, so DoUpdate does not apply its default over
  // the handler's decision.
  m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck) {
  if (m_pMenu) {
    if (!m_pSubMenu) m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
  } else if (m_pOther) {
    m_pOther->SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck));
  }
}

void CCmdUI::SetRadio(BOOL bOn) { SetCheck(bOn ? 1 : 0); }

void CCmdUI::SetText(LPCTSTR lpszText) {
  if (m_pMenu) {
    if (m_pSubMenu) return;
    const UINT state = m_pMenu->GetMenuState(m_nIndex, MF_BYPOSITION);
    if (state == 0xFFFFFFFF) return;
    // The new flags replace the old, so the grey and check bits are carried over; otherwise
    // retitling would reset them.
    m_pMenu->ModifyMenu(m_nIndex, MF_BYPOSITION | MF_STRING | (state & (MF_GRAYED | MF_DISABLED | MF_CHECKED)), m_nID,
                        lpszText);
  } else if (m_pOther) {
    m_pOther->SetWindowText(lpszText);
  }
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
  if (m_nID == 0 || LOWORD(m_nID) == 0xFFFF) return TRUE;
  m_bEnableChanged = FALSE;
  const BOOL bResult = pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
  if (bDisableIfNoHndler && !m_bEnableChanged) {
    AFX_CMDHANDLERINFO info;
    // Passing info makes this a lookup only: the command itself does not run.
    Enable(pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
  }
  return bResult;
}

namespace zen::window {
namespace {

// Records what the update handlers say instead of showing it.
class StateCmdUI final : public CCmdUI {
 public:
  CommandState state;
  bool enableCalled = false;
  void Enable(BOOL bOn) override {
    state.enabled = bOn != FALSE;
    enableCalled = true;
    // The base Enable is not called here, so without this DoUpdate would overwrite the handler's
    // answer with its default.
    m_bEnableChanged = TRUE;
  }
  void SetCheck(int nCheck) override { state.check = nCheck; }
  void SetRadio(BOOL bOn) override { state.check = bOn ? 1 : 0; }
  void SetText(LPCTSTR lpszText) override { state.text = CString(lpszText); }
};

}  // namespace

CommandState QueryCommandState(CCmdTarget& target, UINT nID, bool disableIfNoHandler) {
  StateCmdUI ui;
  ui.m_nID = nID;
  ui.DoUpdate(&target, disableIfNoHandler ? TRUE : FALSE);
  // Happens when the default is switched off or DoUpdate skips the ID, as for 0; the initial false
  // would read as disabled.
  if (!ui.enableCalled) ui.state.enabled = true;  // nobody disabled it
  return ui.state;
}

}  // namespace zen::window

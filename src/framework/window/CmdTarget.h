// CObject with run-time classes, CCmdTarget with its message map and command dispatch, and
// CCmdUI, through which update handlers enable, check and retitle menu items and buttons.
#pragma once

#include <memory>
#include <optional>

#include "framework/base/CString.h"
#include "framework/base/Types.h"
#include "framework/window/MessageMap.h"

class CObject;
class CMenu;
class CWnd;

// A class known at run time: its name, its base and, for DYNCREATE classes, a factory.
struct CRuntimeClass {
  const char* m_lpszClassName = nullptr;
  const CRuntimeClass* (*m_pfnGetBaseClass)() = nullptr;
  std::unique_ptr<CObject> (*m_pfnCreateObject)() = nullptr;

  // A new object of this class (null when the class cannot be created dynamically).
  std::unique_ptr<CObject> CreateObject() const;
  template <class T>
  std::unique_ptr<T> CreateObjectAs() const;
  BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
};

#define RUNTIME_CLASS(class_name) (class_name::GetThisClass())

#define DECLARE_DYNAMIC(class_name)              \
 public:                                         \
  static const CRuntimeClass* GetThisClass();   \
  const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
  DECLARE_DYNAMIC(class_name)         \
  static std::unique_ptr<CObject> CreateObject();

#define IMPLEMENT_RUNTIMECLASS_(class_name, base_class_name, pfnNew)                          \
  const CRuntimeClass* class_name::GetThisClass() {                                           \
    static const CRuntimeClass rc{#class_name, &base_class_name::GetThisClass, pfnNew};       \
    return &rc;                                                                               \
  }                                                                                           \
  const CRuntimeClass* class_name::GetRuntimeClass() const { return class_name::GetThisClass(); }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
  IMPLEMENT_RUNTIMECLASS_(class_name, base_class_name, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                                  \
  std::unique_ptr<CObject> class_name::CreateObject() { return std::make_unique<class_name>(); } \
  IMPLEMENT_RUNTIMECLASS_(class_name, base_class_name, &class_name::CreateObject)

class CObject {
 public:
  CObject() = default;
  CObject(const CObject&) = delete;
  CObject& operator=(const CObject&) = delete;
  virtual ~CObject() = default;

  static const CRuntimeClass* GetThisClass();
  virtual const CRuntimeClass* GetRuntimeClass() const;
  BOOL IsKindOf(const CRuntimeClass* pClass) const;
};

template <class T>
std::unique_ptr<T> CRuntimeClass::CreateObjectAs() const {
  std::unique_ptr<CObject> object = CreateObject();
  if (auto* typed = dynamic_cast<T*>(object.get())) {
    object.release();
    return std::unique_ptr<T>(typed);
  }
  return nullptr;
}

// Filled by OnCmdMsg when asked only whether a handler exists.
struct AFX_CMDHANDLERINFO {
  CCmdTarget* pTarget = nullptr;
  const AFX_MSGMAP_ENTRY* pEntry = nullptr;
};

class CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)
 public:
  CCmdTarget() = default;
  ~CCmdTarget() override = default;

  // Looks the command up in this object's message map chain and runs it. nCode is
  // CN_COMMAND, CN_UPDATE_COMMAND_UI (pExtra is the CCmdUI) or a control notification.
  // With pHandlerInfo only tells whether a handler exists (and which), running nothing.
  // Frames override it to offer commands to other objects first.
  virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

  // Entry lookup along the chain of tables, most derived first.
  static const AFX_MSGMAP_ENTRY* FindMessageEntry(const AFX_MSGMAP* map, UINT nMessage, UINT nCode, UINT nID);

 protected:
  static const AFX_MSGMAP* GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const;

  friend class CWnd;
};

// The interface through which an update handler sets a command's user-interface state.
// The framework's own subclasses aim at a menu item (m_pMenu, m_nIndex) or a control
// (m_pOther); control bars derive their own.
class CCmdUI {
 public:
  CCmdUI() = default;
  virtual ~CCmdUI() = default;

  UINT m_nID = 0;
  UINT m_nIndex = 0;
  CMenu* m_pMenu = nullptr;
  CMenu* m_pSubMenu = nullptr;
  CWnd* m_pOther = nullptr;
  BOOL m_bEnableChanged = FALSE;
  BOOL m_bContinueRouting = FALSE;
  UINT m_nIndexMax = 0;
  CMenu* m_pParentMenu = nullptr;

  virtual void Enable(BOOL bOn = TRUE);
  virtual void SetCheck(int nCheck = 1);  // 0 clear, 1 checked
  virtual void SetRadio(BOOL bOn = TRUE);
  virtual void SetText(LPCTSTR lpszText);

  // Called by an update handler that wants the next target on the route to decide.
  void ContinueRouting() { m_bContinueRouting = TRUE; }

  // Runs the update handler on target's route. When none says anything and
  // bDisableIfNoHndler is set, enables the item exactly when a command handler exists.
  // Returns whether an update handler ran.
  BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
};

namespace zen::window {

// A command's state as its update handlers leave it, with the default enabling applied.
struct CommandState {
  bool enabled = false;
  std::optional<int> check;     // set when an update handler called SetCheck or SetRadio
  std::optional<CString> text;  // set when an update handler called SetText
};
CommandState QueryCommandState(CCmdTarget& target, UINT nID, bool disableIfNoHandler = true);

}  // namespace zen::window

// Static message maps: tables that bind messages, command numbers, command ranges and update
// handlers to member functions. Each class's table chains to its base class's; the first
// entry that matches, in the most derived table, wins. Handler signatures are checked at
// compile time: an entry names a member whose type must match its message exactly.
#pragma once

#include <type_traits>

#include "framework/base/Types.h"
#include "framework/window/Message.h"

class CCmdTarget;
class CCmdUI;

// One call being dispatched through a table entry.
struct AFX_MSGCALL {
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  UINT nID = 0;           // the command number (commands and update handlers)
  void* pExtra = nullptr;  // the CCmdUI of an update
  LRESULT result = 0;     // what a window-message handler returned
};

// Calls the bound member on target; returns FALSE when the handler declined (ON_COMMAND_EX).
using AFX_PMSG_INVOKE = BOOL (*)(CCmdTarget* target, AFX_MSGCALL& call);

struct AFX_MSGMAP_ENTRY {
  UINT nMessage = 0;  // WM_xxx; WM_COMMAND for commands, notifications and updates
  UINT nCode = 0;     // CN_COMMAND, CN_UPDATE_COMMAND_UI or a control notification code
  UINT nID = 0;       // first command or control id (0 for window messages)
  UINT nLastID = 0;   // last id of a range (equal to nID otherwise)
  AFX_PMSG_INVOKE pfn = nullptr;  // null ends a table
};

struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();  // null for the root
  const AFX_MSGMAP_ENTRY* lpEntries;
};

namespace zen::msgmap {

template <class T>
struct MemberFn;
template <class C, class R, class... A>
struct MemberFn<R (C::*)(A...)> {
  using Class = C;
  using Signature = R(A...);
};

template <auto Fn, class Sig>
concept HasSignature = std::is_same_v<typename MemberFn<decltype(Fn)>::Signature, Sig>;

template <auto Fn>
using ClassOf = typename MemberFn<decltype(Fn)>::Class;

template <auto Fn>
ClassOf<Fn>* Target(CCmdTarget* target) {
  return static_cast<ClassOf<Fn>*>(target);
}

// void OnCommand(): ON_COMMAND, ON_BN_CLICKED, ON_EN_UPDATE, ON_CONTROL...
template <auto Fn>
  requires HasSignature<Fn, void()>
BOOL Command(CCmdTarget* target, AFX_MSGCALL&) {
  (Target<Fn>(target)->*Fn)();
  return TRUE;
}

// BOOL OnCommandEx(UINT id): FALSE lets the search go on to base tables.
template <auto Fn>
  requires HasSignature<Fn, BOOL(UINT)>
BOOL CommandEx(CCmdTarget* target, AFX_MSGCALL& call) {
  return (Target<Fn>(target)->*Fn)(call.nID);
}

// void OnCommandRange(UINT id): ON_COMMAND_RANGE, ON_CONTROL_RANGE.
template <auto Fn>
  requires HasSignature<Fn, void(UINT)>
BOOL CommandRange(CCmdTarget* target, AFX_MSGCALL& call) {
  (Target<Fn>(target)->*Fn)(call.nID);
  return TRUE;
}

// void OnUpdate(CCmdUI*): ON_UPDATE_COMMAND_UI and its range form.
template <auto Fn>
  requires HasSignature<Fn, void(CCmdUI*)>
BOOL UpdateUI(CCmdTarget* target, AFX_MSGCALL& call) {
  (Target<Fn>(target)->*Fn)(static_cast<CCmdUI*>(call.pExtra));
  return TRUE;
}

// LRESULT OnMessage(WPARAM, LPARAM): ON_MESSAGE.
template <auto Fn>
  requires HasSignature<Fn, LRESULT(WPARAM, LPARAM)>
BOOL Message(CCmdTarget* target, AFX_MSGCALL& call) {
  call.result = (Target<Fn>(target)->*Fn)(call.wParam, call.lParam);
  return TRUE;
}

}  // namespace zen::msgmap

// In the class: declares the table.
#define DECLARE_MESSAGE_MAP()                     \
 protected:                                       \
  static const AFX_MSGMAP* GetThisMessageMap();   \
  const AFX_MSGMAP* GetMessageMap() const override;

// In the class's source file: BEGIN_MESSAGE_MAP(Class, Base) entries... END_MESSAGE_MAP()
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                    \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                               \
    using ThisClass = theClass;                                                   \
    using TheBaseClass = baseClass;                                               \
    static const AFX_MSGMAP_ENTRY entries[] = {

#define END_MESSAGE_MAP()                                                      \
  AFX_MSGMAP_ENTRY{} };                                                        \
  static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, entries}; \
  return &messageMap;                                                          \
  }

#define ON_COMMAND(id, memberFxn) \
  AFX_MSGMAP_ENTRY{WM_COMMAND, CN_COMMAND, (id), (id), &::zen::msgmap::Command<&ThisClass::memberFxn>},
#define ON_COMMAND_EX(id, memberFxn) \
  AFX_MSGMAP_ENTRY{WM_COMMAND, CN_COMMAND, (id), (id), &::zen::msgmap::CommandEx<&ThisClass::memberFxn>},
#define ON_COMMAND_RANGE(idFirst, idLast, memberFxn)             \
  AFX_MSGMAP_ENTRY{WM_COMMAND, CN_COMMAND, (idFirst), (idLast), \
                   &::zen::msgmap::CommandRange<&ThisClass::memberFxn>},
#define ON_UPDATE_COMMAND_UI(id, memberFxn)                                                \
  AFX_MSGMAP_ENTRY{WM_COMMAND, static_cast<UINT>(CN_UPDATE_COMMAND_UI), (id), (id), \
                   &::zen::msgmap::UpdateUI<&ThisClass::memberFxn>},
#define ON_UPDATE_COMMAND_UI_RANGE(idFirst, idLast, memberFxn)                                        \
  AFX_MSGMAP_ENTRY{WM_COMMAND, static_cast<UINT>(CN_UPDATE_COMMAND_UI), (idFirst), (idLast), \
                   &::zen::msgmap::UpdateUI<&ThisClass::memberFxn>},
#define ON_CONTROL(wNotifyCode, id, memberFxn) \
  AFX_MSGMAP_ENTRY{WM_COMMAND, (wNotifyCode), (id), (id), &::zen::msgmap::Command<&ThisClass::memberFxn>},
#define ON_CONTROL_RANGE(wNotifyCode, idFirst, idLast, memberFxn) \
  AFX_MSGMAP_ENTRY{WM_COMMAND, (wNotifyCode), (idFirst), (idLast), \
                   &::zen::msgmap::CommandRange<&ThisClass::memberFxn>},
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_MESSAGE(message, memberFxn) \
  AFX_MSGMAP_ENTRY{(message), 0, 0, 0, &::zen::msgmap::Message<&ThisClass::memberFxn>},

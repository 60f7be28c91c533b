// Work put off until the screen shows the program's windows, and the gates that input waits
// behind (App.h).
#include <functional>
#include <utility>
#include <vector>

#include "framework/window/App.h"
#include "framework/window/Fault.h"
#include "framework/window/Session.h"

namespace {

using Owned = std::vector<std::pair<const void*, std::function<void()>>>;

struct Deferred {
  bool shown = false;  // a text reached the screen
  Owned whenShown;
  Owned gates;
};

Deferred& State() { return zen::window::SessionPart<Deferred>(); }

void Put(Owned& list, const void* owner, std::function<void()> work) {
  for (auto& [who, what] : list) {
    if (who == owner) {
      what = std::move(work);
      return;
    }
  }
  list.emplace_back(owner, std::move(work));
}

void Remove(Owned& list, const void* owner) {
  std::erase_if(list, [owner](const auto& entry) { return entry.first == owner; });
}

void RunAll(Owned work) {
  for (auto& [owner, what] : work) zen::window::RunGuarded(what);
}

}  // namespace

namespace zen::window {

void RunWhenShown(const void* owner, std::function<void()> work) {
  Put(State().whenShown, owner, std::move(work));
  if (State().shown) IdleDue();
}
void SetInputGate(const void* owner, std::function<void()> gate) { Put(State().gates, owner, std::move(gate)); }
void ForgetWhenShown(const void* owner) { Remove(State().whenShown, owner); }
void RemoveInputGate(const void* owner) { Remove(State().gates, owner); }

void ScreenShown() {
  Deferred& state = State();
  state.shown = true;
  if (!state.whenShown.empty()) IdleDue();
}

void RunShownWork() {
  if (State().shown) RunAll(std::exchange(State().whenShown, {}));
}

void BeforeInput() {
  RunAll(std::exchange(State().whenShown, {}));
  // A gate may remove itself or another: each owner is looked up afresh.
  std::vector<const void*> owners;
  for (const auto& [owner, gate] : State().gates) owners.push_back(owner);
  for (const void* owner : owners) {
    for (const auto& [who, gate] : State().gates) {
      if (who != owner) continue;
      const std::function<void()> run = gate;
      RunGuarded(run);
      break;
    }
  }
}

}  // namespace zen::window

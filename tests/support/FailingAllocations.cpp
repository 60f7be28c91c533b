#include "support/FailingAllocations.h"

#include <dlfcn.h>

#include <atomic>
#include <exception>
#include <new>
#include <stdexcept>
#include <thread>

namespace zen::test {
namespace {

std::atomic<bool> g_failing{false};
std::thread::id g_owner;  // written before g_failing is set, read after it is seen set
std::atomic<int> g_failures{0};

using AllocationFunction = void* (*)(std::size_t);

// The operator new that this one stands in front of (the C++ library's, or the sanitizer's),
// looked up by its mangled name; the matching operator delete stays that one's own.
AllocationFunction Next(const char* name) {
  const auto next = reinterpret_cast<AllocationFunction>(::dlsym(RTLD_NEXT, name));
  if (!next) std::terminate();
  return next;
}

void* Allocate(std::size_t size, AllocationFunction next) {
  if (g_failing.load(std::memory_order_acquire) && std::this_thread::get_id() != g_owner) {
    g_failures.fetch_add(1);
    throw std::bad_alloc();
  }
  return next(size);
}

}  // namespace

WorkerAllocationsFail::WorkerAllocationsFail() {
  if (g_failing.load()) throw std::logic_error("allocations already fail");
  g_owner = std::this_thread::get_id();
  g_failures.store(0);
  g_failing.store(true, std::memory_order_release);
}

WorkerAllocationsFail::~WorkerAllocationsFail() { g_failing.store(false, std::memory_order_release); }

int WorkerAllocationsFail::Failures() const { return g_failures.load(); }

}  // namespace zen::test

static_assert(sizeof(std::size_t) == sizeof(unsigned long), "the mangled names below take an unsigned long");

void* operator new(std::size_t size) {
  static const zen::test::AllocationFunction next = zen::test::Next("_Znwm");
  return zen::test::Allocate(size, next);
}

void* operator new[](std::size_t size) {
  static const zen::test::AllocationFunction next = zen::test::Next("_Znam");
  return zen::test::Allocate(size, next);
}

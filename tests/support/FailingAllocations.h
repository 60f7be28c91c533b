// Memory that runs out on the threads a test does not run on: while a WorkerAllocationsFail
// lives, every allocation through operator new on another thread than the one that made it
// throws std::bad_alloc, as when the memory runs out while a worker thread is busy. A test
// binary that links this has its operator new stand in front of the usual one, which does
// the allocating (and the sanitizers' checks) as before.
#pragma once

namespace zen::test {

class WorkerAllocationsFail {
 public:
  WorkerAllocationsFail();
  ~WorkerAllocationsFail();
  WorkerAllocationsFail(const WorkerAllocationsFail&) = delete;
  WorkerAllocationsFail& operator=(const WorkerAllocationsFail&) = delete;

  // How many allocations have failed since this one was made.
  int Failures() const;
};

}  // namespace zen::test

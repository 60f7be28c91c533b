// An ordered list of partition start positions over a text, e.g. paragraph or display-line
// starts. Lookups are a binary search; an edit shifts every later start through one pending
// step (a partition index and a delta) that is applied lazily, so repeated edits near the
// same place cost O(1) amortized instead of touching every later start.
#pragma once

#include <span>

#include "GapVector.h"
#include "PositionList.h"

namespace zen::edit {

class Partitioning {
 public:
  Partitioning();

  // Rebuilds from the sorted starts of every partition (the first must be 0) over a text of
  // `length` positions.
  void Assign(std::span<const int> starts, int length);
  // The same, taking over the list's storage instead of copying it.
  void Adopt(PositionList&& starts, int length);

  int Partitions() const { return m_starts.Length() - 1; }
  int Length() const { return StartOf(Partitions()); }

  // First position of the partition; Partitions() gives the text length.
  int StartOf(int partition) const;
  // The partition holding pos; positions at or past the end belong to the last one.
  int PartitionOf(int pos) const;

  // Partitions after `partition` move by delta (text inserted or deleted inside it).
  void Shift(int partition, int delta);
  // A new partition with index `partition` starting at pos; those at and after it move up.
  void Insert(int partition, int pos);
  // New partitions at [partition, partition + positions.size()) starting at the sorted
  // positions, all inside the partition before them.
  void InsertRange(int partition, std::span<const int> positions);
  void Remove(int partition);
  // Removes partitions [first, first + count).
  void RemoveRange(int first, int count);

 private:
  int LastAtMost(int first, int last, int value) const;
  void ApplyStepUpTo(int partition);
  void StepBackTo(int partition);

  GapVector<int> m_starts;  // Partitions() + 1 entries; the last one is the text length
  // Entries with an index above m_stepPartition are stored m_stepLength too small.
  int m_stepPartition = 0;
  int m_stepLength = 0;
};

}  // namespace zen::edit

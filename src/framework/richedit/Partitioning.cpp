/*
 * Keeps the sorted start positions of partitions so that an edit need not rewrite all those after
 * it. A shift is held as a pending step: entries above m_stepPartition are stored without
 * m_stepLength, and StartOf adds it on reading. Shifts close to each other move the step only a
 * short way. One extra entry at the end holds the text length.
 */
#include "Partitioning.h"

#include <cassert>

namespace zen::edit {

// One empty partition: its start and the closing length, both 0.
Partitioning::Partitioning() {
  const int initial[2] = {0, 0};
  m_starts.Insert(0, initial);
}

void Partitioning::Assign(std::span<const int> starts, int length) {
  assert(!starts.empty() && starts.front() == 0);
  m_starts.Delete(0, m_starts.Length());
  m_starts.Insert(0, starts);
  m_starts.InsertValue(m_starts.Length(), 1, length);
  // The new entries are exact, so an old step must not be added to them.
  m_stepPartition = 0;
  m_stepLength = 0;
}

int Partitioning::StartOf(int partition) const {
  assert(partition >= 0 && partition <= Partitions());
  const int stored = m_starts[partition];
  return partition > m_stepPartition ? stored + m_stepLength : stored;
}

int Partitioning::PartitionOf(int pos) const {
  int lo = 0;
  int hi = Partitions() - 1;
  // The last partition also takes every position past the end.
  if (pos >= StartOf(hi)) return hi;
  // Invariant: StartOf(lo) <= pos < StartOf(hi + 1).
  while (lo < hi) {
    // Rounded up so that lo = mid makes progress: with lo 2 and hi 3, mid is 3.
    const int mid = lo + (hi - lo + 1) / 2;
    if (StartOf(mid) <= pos) {
      lo = mid;
    } else {
      hi = mid - 1;
    }
  }
  return lo;
}

// The partition itself stays and those after it move: with starts 0, 10, 20, 30, Shift(1, 5) makes
// them read 0, 10, 25, 35.
void Partitioning::Shift(int partition, int delta) {
  if (delta == 0) return;
  if (m_stepLength == 0) {
    m_stepPartition = partition;
  } else if (partition > m_stepPartition) {
    ApplyStepUpTo(partition);
  } else if (partition < m_stepPartition) {
    StepBackTo(partition);
  }
  m_stepLength += delta;
}

void Partitioning::Insert(int partition, int pos) {
  assert(partition >= 1 && partition <= Partitions());
  if (partition <= m_stepPartition) {
    m_starts.InsertValue(partition, 1, pos);
    ++m_stepPartition;
  } else {
    // Stored without the pending step, so that StartOf gives pos back.
    m_starts.InsertValue(partition, 1, pos - m_stepLength);
  }
}

void Partitioning::Remove(int partition) { RemoveRange(partition, 1); }

void Partitioning::RemoveRange(int first, int count) {
  // The first start and the closing length can never be removed.
  assert(first >= 1 && count >= 0 && first + count <= Partitions());
  if (count == 0) return;
  if (first <= m_stepPartition) {
    // Entries at or below the step that are removed move the step down with them.
    if (m_stepPartition < first + count) {
      m_stepPartition = first - 1;
    } else {
      m_stepPartition -= count;
    }
  }
  m_starts.Delete(first, count);
}

// Makes the entries (m_stepPartition, partition] exact and moves the step to partition.
void Partitioning::ApplyStepUpTo(int partition) {
  for (int i = m_stepPartition + 1; i <= partition; ++i) m_starts.Set(i, m_starts[i] + m_stepLength);
  m_stepPartition = partition;
}

// Makes the entries (partition, m_stepPartition] carry the step too and moves it to partition.
void Partitioning::StepBackTo(int partition) {
  for (int i = partition + 1; i <= m_stepPartition; ++i) m_starts.Set(i, m_starts[i] - m_stepLength);
  m_stepPartition = partition;
}

}  // namespace zen::edit

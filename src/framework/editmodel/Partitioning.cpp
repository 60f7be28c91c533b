#include "Partitioning.h"

#include <algorithm>
#include <cassert>

namespace zen::edit {

Partitioning::Partitioning() {
  const int initial[2] = {0, 0};
  m_starts.Insert(0, initial);
}

void Partitioning::Assign(std::span<const int> starts, int length) {
  assert(!starts.empty() && starts.front() == 0);
  m_starts.Delete(0, m_starts.Length());
  m_starts.Insert(0, starts);
  m_starts.InsertValue(m_starts.Length(), 1, length);
  m_stepPartition = 0;
  m_stepLength = 0;
}

void Partitioning::Adopt(PositionList&& starts, int length) {
  assert(!starts.empty() && starts[0] == 0);
  starts.push_back(length);
  m_starts = starts.Release();
  m_stepPartition = 0;
  m_stepLength = 0;
}

int Partitioning::StartOf(int partition) const {
  assert(partition >= 0 && partition <= Partitions());
  const int stored = m_starts[partition];
  return partition > m_stepPartition ? stored + m_stepLength : stored;
}

int Partitioning::PartitionOf(int pos) const {
  const int last = Partitions() - 1;
  // Entries up to the step are exact and those after it are all stored m_stepLength too
  // small, so each side is a sorted run of stored values that can be searched as it is.
  if (m_stepPartition < last && pos >= StartOf(m_stepPartition + 1)) {
    return LastAtMost(m_stepPartition + 1, last, pos - m_stepLength);
  }
  return LastAtMost(0, std::min(m_stepPartition, last), pos);
}

// The last index in [first, last] whose stored value is at most value (first if none is).
int Partitioning::LastAtMost(int first, int last, int value) const {
  const std::span<const int> front = m_starts.Front();
  const std::span<const int> back = m_starts.Back();
  const int gap = static_cast<int>(front.size());
  auto search = [value](const int* begin, const int* end) {
    return static_cast<int>(std::upper_bound(begin, end, value) - begin) - 1;
  };
  if (last < gap) return std::max(first, first + search(front.data() + first, front.data() + last + 1));
  if (first >= gap) {
    return std::max(first, first + search(back.data() + (first - gap), back.data() + (last - gap) + 1));
  }
  if (back[0] <= value) return gap + search(back.data(), back.data() + (last - gap) + 1);
  return std::max(first, first + search(front.data() + first, front.data() + gap));
}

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
    m_starts.InsertValue(partition, 1, pos - m_stepLength);
  }
}

void Partitioning::InsertRange(int partition, std::span<const int> positions) {
  assert(partition >= 1 && partition <= Partitions());
  if (positions.empty()) return;
  if (partition <= m_stepPartition || m_stepLength == 0) {
    m_starts.Insert(partition, positions);
    if (partition <= m_stepPartition) m_stepPartition += static_cast<int>(positions.size());
    return;
  }
  m_starts.Insert(partition, positions);
  m_starts.AddToRange(partition, static_cast<int>(positions.size()), -m_stepLength);
}

void Partitioning::Remove(int partition) { RemoveRange(partition, 1); }

void Partitioning::RemoveRange(int first, int count) {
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
  m_starts.AddToRange(m_stepPartition + 1, partition - m_stepPartition, m_stepLength);
  m_stepPartition = partition;
}

// Makes the entries (partition, m_stepPartition] carry the step too and moves it to partition.
void Partitioning::StepBackTo(int partition) {
  m_starts.AddToRange(partition + 1, m_stepPartition - partition, -m_stepLength);
  m_stepPartition = partition;
}

}  // namespace zen::edit

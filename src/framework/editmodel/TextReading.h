// A text read on a thread of its own while its first part is already shown: the reading
// starts when asked (after the first part reached the screen, so that the two do not compete
// for the machine) or when its text is wanted, whichever comes first, and a descriptor
// becomes readable once it is done, for a run loop to take the text at once.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <thread>

#include "LineEnds.h"
#include "framework/encoding/CodeState.h"

namespace zen::edit {

// A whole text as a file gave it: its bytes and index, the codes of its encoding (null for
// CP932), and whether it had to be taken as raw CP932 bytes (more kinds of characters than a
// table holds).
struct ReadText {
  NormalizedText text;
  std::unique_ptr<encoding::CodeState> codes;
  bool raw = false;
};

class TextReading {
 public:
  // `read` makes the text; it is called once, on the reading's own thread.
  explicit TextReading(std::function<ReadText()> read);
  // Waits for a reading under way.
  ~TextReading();
  TextReading(const TextReading&) = delete;
  TextReading& operator=(const TextReading&) = delete;

  // Starts the reading unless it runs already.
  void Start();
  // Readable once the text is there (or the reading failed): never before Start.
  int ReadyDescriptor() const { return m_ready; }
  // The text, started and waited for when need be; throws what the reading threw. Once only.
  ReadText Take();

 private:
  std::function<ReadText()> m_read;
  int m_ready = -1;
  std::thread m_thread;
  ReadText m_text;
  std::exception_ptr m_failure;
};

}  // namespace zen::edit

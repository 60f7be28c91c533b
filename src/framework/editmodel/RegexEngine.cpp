#include "RegexEngine.h"

#include <algorithm>
#include <mutex>
#include <new>

#include "framework/base/Cp932.h"

namespace zen::edit::regex {

namespace {

// Oniguruma's limits. Backtracking from one starting point: about a tenth of a second. The
// match stack: about 32 MB. One search of a paragraph: about a second.
constexpr unsigned long kRetriesInMatch = 10'000'000;
constexpr unsigned long kRetriesInSearch = 100'000'000;
constexpr unsigned kStackEntries = 1'000'000;
// A paragraph longer than this is searched with the callout at every starting point, which
// hears the stop token: a pattern like "a.*b" takes time in the square of a long line's
// length without backtracking much. Shorter paragraphs are searched without it, which is
// faster; the stop token is heard between them.
constexpr int kLongParagraph = 64 << 10;
constexpr std::string_view kStartCallout = "(?{})";
// Stands in, for Oniguruma, for a lead byte without a valid trail byte (which Oniguruma
// would take together with the next byte): a byte that is a character of its own to both.
constexpr char kLoneLeadStandIn = '\x80';

const UChar* Bytes(const char* p) { return reinterpret_cast<const UChar*>(p); }

void InitializeOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    OnigEncoding encodings[] = {ONIG_ENCODING_SJIS};
    onig_initialize(encodings, 1);
  });
}

// Compiling is kept to one thread at a time: Oniguruma's tables of names are shared.
int CompileOne(std::string_view pattern, OnigOptionType options, regex_t** regex, OnigErrorInfo* info) {
  static std::mutex mutex;
  const std::lock_guard lock(mutex);
  const int r = onig_new(regex, Bytes(pattern.data()), Bytes(pattern.data() + pattern.size()), options,
                         ONIG_ENCODING_SJIS, ONIG_SYNTAX_ONIGURUMA, info);
  if (r != ONIG_NORMAL) *regex = nullptr;
  if (r == ONIGERR_MEMORY) throw std::bad_alloc();
  return r;
}

std::string Message(int code, OnigErrorInfo* info = nullptr) {
  UChar text[ONIG_MAX_ERROR_MESSAGE_LEN] = {};
  const int length = info ? onig_error_code_to_str(text, code, info) : onig_error_code_to_str(text, code);
  std::string message(reinterpret_cast<const char*>(text), static_cast<std::size_t>(std::max(length, 0)));
  return message.empty() ? "invalid pattern" : message;
}

// Character boundaries of one paragraph, found walking forwards from a known one (at first
// the paragraph's start, which always is one). Queries mostly come in ascending order; one
// behind the walk starts it again from the floor, a boundary known to lie before every query
// to come.
class CharWalk {
 public:
  CharWalk(std::string_view paragraph, int known) : m_text(paragraph), m_at(known), m_floor(known) {}

  void SetFloor(int boundary) { m_floor = boundary; }
  bool IsBoundary(int pos) {
    Reach(pos);
    return m_at == pos;
  }
  // The first boundary after pos (past the paragraph's end when pos is at it).
  int After(int pos) {
    Reach(pos);
    return m_at > pos ? m_at : pos + Length(pos);
  }
  // The first boundary at or after pos, at most the paragraph's end.
  int AtOrAfter(int pos) {
    Reach(std::min(pos, Size()));
    return m_at;
  }

 private:
  int Size() const { return static_cast<int>(m_text.size()); }
  int Length(int pos) const {
    return pos >= Size() ? 1 : static_cast<int>(cp932::CharLength(m_text, static_cast<std::size_t>(pos)));
  }
  void Reach(int pos) {
    if (pos < m_at) m_at = pos >= m_floor ? m_floor : 0;
    while (m_at < pos) m_at += Length(m_at);
  }

  std::string_view m_text;
  int m_at;
  int m_floor;
};

// Whether Oniguruma would read the paragraph's characters differently from the editor: a
// lead byte without a valid trail byte after it.
bool HasLoneLead(std::string_view p) {
  const auto* s = reinterpret_cast<const unsigned char*>(p.data());
  const std::size_t n = p.size();
  for (std::size_t i = 0; i < n;) {
    if (s[i] < 0x81) {
      ++i;
    } else if (!cp932::IsLeadByte(s[i])) {
      ++i;
    } else if (i + 1 < n && cp932::IsTrailByte(s[i + 1])) {
      i += 2;
    } else {
      return true;
    }
  }
  return false;
}

}  // namespace

std::unique_ptr<Compiled> Compiled::Make(std::string_view source, bool ignoreCase, std::string* error) {
  InitializeOnce();
  OnigOptionType options = ONIG_OPTION_CAPTURE_GROUP;
  if (ignoreCase) options |= ONIG_OPTION_IGNORECASE;
  std::unique_ptr<Compiled> compiled(new Compiled(std::string(source), options));
  OnigErrorInfo info{};
  const int r = CompileOne(source, options, &compiled->m_plain, &info);
  if (r != ONIG_NORMAL) {
    *error = Message(r, &info);
    return nullptr;
  }
  // The pattern in a group after the callout. When that does not compile (a whole-pattern
  // option, a comment to the end in the extended syntax), long paragraphs go without it.
  const std::string guarded = std::string(kStartCallout) + "(?:" + std::string(source) + ")";
  CompileOne(guarded, options, &compiled->m_guarded, &info);
  return compiled;
}

std::unique_ptr<Compiled> Compiled::Copy() const {
  std::string error;
  std::unique_ptr<Compiled> copy = Make(m_source, (m_options & ONIG_OPTION_IGNORECASE) != 0, &error);
  if (!copy) throw std::bad_alloc();  // it compiled before: only memory can fail it now
  return copy;
}

Compiled::~Compiled() {
  if (m_plain) onig_free(m_plain);
  if (m_guarded) onig_free(m_guarded);
}

Scan::Scan(const Compiled& compiled, std::string_view text, std::size_t most, std::stop_token stop)
    : m_compiled(compiled), m_text(text), m_most(most), m_stop(std::move(stop)) {
  m_region = onig_region_new();
  m_param = onig_new_match_param();
  if (!m_region || !m_param) {
    if (m_region) onig_region_free(m_region, 1);
    if (m_param) onig_free_match_param(m_param);
    throw std::bad_alloc();
  }
  onig_initialize_match_param(m_param);
  onig_set_retry_limit_in_match_of_match_param(m_param, kRetriesInMatch);
  onig_set_retry_limit_in_search_of_match_param(m_param, kRetriesInSearch);
  onig_set_match_stack_limit_size_of_match_param(m_param, kStackEntries);
  onig_set_progress_callout_of_match_param(m_param, &Scan::OnStart);
  onig_set_callout_user_data_of_match_param(m_param, this);
}

Scan::~Scan() {
  if (m_region) onig_region_free(m_region, 1);
  if (m_param) onig_free_match_param(m_param);
}

bool Scan::Stopped() {
  if (m_stop.stop_requested()) result.cancelled = true;
  return result.cancelled;
}

int Scan::OnStart(OnigCalloutArgs*, void* scan) {
  return static_cast<Scan*>(scan)->Stopped() ? ONIG_ABORT : ONIG_CALLOUT_SUCCESS;
}

bool Scan::Paragraph(int start, int end, int from) {
  if (Stopped()) return false;
  const UChar* const str = Subject(start, end);
  const int length = end - start;
  regex_t* const regex = length > kLongParagraph ? m_compiled.Guarded() : m_compiled.Plain();
  CharWalk walk(m_text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(length)), 0);
  int s = walk.AtOrAfter(from - start);
  while (s <= length) {
    walk.SetFloor(s);
    const int r =
        onig_search_with_param(regex, str, str + length, str + s, str + length, m_region, ONIG_OPTION_NONE, m_param);
    if (r == ONIG_MISMATCH) return true;
    if (r < 0) return Fail(r);
    const int matchStart = m_region->beg[0];
    const int matchEnd = m_region->end[0];
    if (!walk.IsBoundary(matchStart) || !walk.IsBoundary(matchEnd)) {
      s = walk.After(matchStart);  // inside a character: look again from the next one
      continue;
    }
    Record(start);
    if (result.matches.size() >= m_most) return false;
    s = matchEnd > matchStart ? matchEnd : walk.After(matchEnd);
  }
  return true;
}

bool Scan::At(int start, int end, int at, int* next) {
  *next = at + 1;
  if (Stopped()) return false;
  const UChar* const str = Subject(start, end);
  const int length = end - start;
  regex_t* const regex = length > kLongParagraph ? m_compiled.Guarded() : m_compiled.Plain();
  const int r = onig_match_with_param(regex, str, str + length, str + (at - start), m_region, ONIG_OPTION_NONE, m_param);
  if (r == ONIG_MISMATCH) return true;
  if (r < 0) return Fail(r);
  CharWalk walk(m_text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(length)), at - start);
  const int matchStart = m_region->beg[0];
  const int matchEnd = m_region->end[0];
  if (matchStart < at - start || !walk.IsBoundary(matchStart) || !walk.IsBoundary(matchEnd)) return true;
  Record(start);
  if (matchEnd + start > at) *next = matchEnd + start;
  return result.matches.size() < m_most;
}

const UChar* Scan::Subject(int start, int end) {
  if (start == m_subjectStart) return m_subject;
  const std::string_view paragraph = m_text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
  m_subjectStart = start;
  m_subject = Bytes(paragraph.data());
  if (!HasLoneLead(paragraph)) return m_subject;
  m_copy.assign(paragraph);
  for (std::size_t i = 0; i < m_copy.size();) {
    const std::size_t length = cp932::CharLength(m_copy, i);
    if (length == 1 && cp932::IsLeadByte(static_cast<unsigned char>(m_copy[i]))) m_copy[i] = kLoneLeadStandIn;
    i += length;
  }
  m_subject = Bytes(m_copy.data());
  return m_subject;
}

void Scan::Record(int start) {
  RegexMatch match;
  for (int g = 0; g < RegexMatch::kGroups; ++g) {
    const bool took = g < m_region->num_regs && m_region->beg[g] != ONIG_REGION_NOTPOS;
    match.starts[static_cast<std::size_t>(g)] = took ? start + m_region->beg[g] : -1;
    match.ends[static_cast<std::size_t>(g)] = took ? start + m_region->end[g] : -1;
  }
  result.matches.push_back(match);
}

bool Scan::Fail(int code) {
  if (code == ONIGERR_MEMORY) throw std::bad_alloc();
  if (code == ONIG_ABORT && result.cancelled) return false;
  result.stopped = Message(code);
  return false;
}

}  // namespace zen::edit::regex

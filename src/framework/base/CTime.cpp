#include "CTime.h"

#include <cstring>
#include <locale.h>
#include <string_view>
#include <utility>

namespace {

// The "C" locale, whatever the program's own locale is, so that names of days and months
// come out in ASCII and the output never depends on the desktop's language.
locale_t ClassicLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return locale;
}

// Length of the conversion that starts with the '%' at format[pos]: flags, width, an E or O
// modifier, then the conversion character (a lone '%' at the end is its own text).
std::size_t ConversionLength(std::string_view format, std::size_t pos) {
  std::size_t i = pos + 1;
  while (i < format.size() && std::strchr("_-0^#", format[i]) && format[i] != '\0') ++i;
  while (i < format.size() && format[i] >= '0' && format[i] <= '9') ++i;
  if (i < format.size() && (format[i] == 'E' || format[i] == 'O')) ++i;
  return i < format.size() ? i + 1 - pos : format.size() - pos;
}

std::function<std::time_t()>& Clock() {
  static std::function<std::time_t()> clock;
  return clock;
}

}  // namespace

CTime::CTime(int year, int month, int day, int hour, int minute, int second) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  tm.tm_isdst = -1;
  m_time = std::mktime(&tm);
}

CTime CTime::GetCurrentTime() { return CTime(Clock() ? Clock()() : std::time(nullptr)); }

void CTime::SetClock(std::function<std::time_t()> clock) { Clock() = std::move(clock); }

std::tm CTime::Local() const {
  std::tm tm{};
  localtime_r(&m_time, &tm);
  return tm;
}

CString CTime::Format(const char* format) const {
  const std::string_view text(format ? format : "");
  const std::tm tm = Local();
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] != '%') {
      // '%' is never the trail byte of a double-byte character, so copying up to the next
      // one keeps every character whole.
      const std::size_t next = std::min(text.find('%', i), text.size());
      out.append(text.substr(i, next - i));
      i = next;
      continue;
    }
    const std::size_t length = ConversionLength(text, i);
    if (length == 1) {
      out += '%';
    } else {
      const std::string conversion(text.substr(i, length));
      char buffer[256];
      const std::size_t n = strftime_l(buffer, sizeof buffer, conversion.c_str(), &tm, ClassicLocale());
      out.append(buffer, n);
    }
    i += length;
  }
  return CString(std::move(out));
}

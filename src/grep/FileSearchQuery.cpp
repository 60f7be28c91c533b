// The folder search's query for the engine, and the dialog's memory in the profile.
#include "grep/FileSearchQuery.h"

#include "framework/docview/WinApp.h"
#include "framework/encoding/ProgramText.h"
#include "framework/filesearch/DetectedEncoding.h"

namespace {

constexpr const char* kSection = "File Search";

// Yes-or-no entries are kept as 1 and 0; anything else keeps the default.
BOOL ReadFlag(CWinApp& app, const char* entry, BOOL fallback) {
  const UINT value = app.GetProfileInt(kSection, entry, fallback ? 1 : 0);
  return value == 1 ? TRUE : value == 0 ? FALSE : fallback;
}

}  // namespace

// The text goes as its characters, which the engine takes into each file's encoding, and its
// bytes that are no character (a CP932 document's, taken from a selection) as they are.
zen::filesearch::Query EngineQuery(const CFileSearchQuery& query) {
  zen::filesearch::Query engine{{}, query.bRegex != FALSE, query.bMatchCase != FALSE};
  engine.text = zen::encoding::ProgramTextToUtf8(query.strText.view(), [&engine](std::size_t at, std::string_view bytes) {
    engine.bytes.push_back({at, std::string(bytes)});
  });
  return engine;
}

zen::filesearch::Options EngineOptions(const CFileSearchQuery& query) {
  zen::filesearch::Options options;
  options.folder = query.strFolder.str();
  // The patterns are typed as text and matched against the file system's names.
  options.patterns = zen::encoding::ProgramTextToUtf8(query.strPatterns.view());
  options.subfolders = query.bSubfolders != FALSE;
  options.decoderFor = zen::filesearch::DetectedEncodings();
  return options;
}

// The texts are kept as UTF-8 (the program's own codes mean something in one run only), the
// folder as the file system's bytes.
CFileSearchQuery LoadLastFileSearch(CWinApp& app) {
  CFileSearchQuery query;
  const auto text = [&app](const char* entry, const CString& fallback) {
    return CString(zen::encoding::ProgramTextFromUtf8(
        app.GetProfileString(kSection, entry, zen::encoding::ProgramTextToUtf8(fallback.view()).c_str()).view()));
  };
  query.strText = text("Text", query.strText);
  query.strFolder = app.GetProfileString(kSection, "Folder", "");
  query.strPatterns = text("Files", query.strPatterns);
  query.bSubfolders = ReadFlag(app, "Subfolders", query.bSubfolders);
  query.bMatchCase = ReadFlag(app, "MatchCase", query.bMatchCase);
  query.bRegex = ReadFlag(app, "Regex", query.bRegex);
  return query;
}

void SaveLastFileSearch(CWinApp& app, const CFileSearchQuery& query) {
  const auto flag = [](BOOL value) { return CString(value ? "1" : "0"); };
  const auto text = [](const CString& value) { return CString(zen::encoding::ProgramTextToUtf8(value.view())); };
  app.WriteProfileSection(kSection, {{"Text", text(query.strText)},
                                     {"Folder", query.strFolder},
                                     {"Files", text(query.strPatterns)},
                                     {"Subfolders", flag(query.bSubfolders)},
                                     {"MatchCase", flag(query.bMatchCase)},
                                     {"Regex", flag(query.bRegex)}});
}

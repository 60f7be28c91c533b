// A file edited at its start, in its middle and at its end is written back as the file's own
// bytes around the edit and the edit in the file's encoding: the expected files
// (edits/NAME.EDIT.WHERE) were written by Python's codecs (edits/make-edits.py), the edits
// are typed as Unicode and come into the document by its own rule (Unicode.h).
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "Support.h"
#include "framework/encoding/Unicode.h"

using zen::encoding::Encoding;

namespace {

const std::string kDir = std::string(ZEN_ENCODING_FIXTURES) + "/edits/";

Encoding KindOf(const std::string& name) {
  const std::map<std::string, Encoding> kinds = {
      {"utf8", Encoding::Utf8},       {"utf8bom", Encoding::Utf8}, {"utf16le", Encoding::Utf16Le},
      {"utf16bebom", Encoding::Utf16Be}, {"eucjp", Encoding::EucJp}, {"jis", Encoding::Iso2022Jp},
  };
  return kinds.at(name);
}

}  // namespace

TEST(Edit, AnEditedFileKeepsItsBytesAroundTheEditAndWritesTheEditInItsEncoding) {
  std::ifstream listing(kDir + "EDITS.txt");
  ASSERT_TRUE(listing) << kDir;
  std::string line;
  int cases = 0;
  while (std::getline(listing, line)) {
    std::istringstream fields(line);
    std::string name, edit, inserted;
    fields >> name >> edit >> inserted;
    const std::string file = encoding_test::ReadFixture(kDir + name + ".file");
    ASSERT_FALSE(file.empty()) << name;
    const zen::encoding::Decoded decoded = zen::encoding::Decode(KindOf(name), file);
    ASSERT_FALSE(decoded.rawFallback);
    const std::size_t middle = decoded.text.find(cp932::FromUtf8("日本語").bytes);
    ASSERT_NE(middle, std::string::npos) << name;
    for (const auto& [where, at] : {std::pair<std::string, std::size_t>{"start", 0}, {"middle", middle},
                                    {"end", decoded.text.size()}}) {
      SCOPED_TRACE(name + "." + edit + "." + where);
      zen::encoding::CodeState state = decoded.state;
      const zen::encoding::Converted typed = zen::encoding::FromUtf8(inserted, &state.table);
      EXPECT_EQ(typed.replaced, 0u);
      const std::string text = decoded.text.substr(0, at) + typed.bytes + decoded.text.substr(at);
      std::size_t unencodable = 99;
      EXPECT_EQ(zen::encoding::Encode(text, state, &unencodable),
                encoding_test::ReadFixture(kDir + name + "." + edit + "." + where));
      EXPECT_EQ(unencodable, 0u);
      ++cases;
    }
  }
  EXPECT_EQ(cases, 36);
}

TEST(Edit, ALineOfISO2022JPWrittenOtherwiseKeepsItsBytesWhileAnotherLineIsEdited) {
  // The file's own escapes (ESC $ @, ESC ( J), a line that stays in kanji across its break
  // and a redundant escape: every unedited line comes back as it was.
  const std::string file =
      "\x1B$@$\x22\x1B(J\n"
      "\x1B$@$$\n"
      "$&\x1B(J\n"
      "\x1B(J\x1B(J" "abc\n"
      "xyz";
  const zen::encoding::Decoded decoded = zen::encoding::Decode(Encoding::Iso2022Jp, file);
  ASSERT_EQ(zen::encoding::Encode(decoded.text, decoded.state), file);
  // "xyz" becomes "xyzあ": the last line is written with the file's escapes.
  const std::string edited = decoded.text + cp932::FromUtf8("あ").bytes;
  EXPECT_EQ(zen::encoding::Encode(edited, decoded.state),
            "\x1B$@$\x22\x1B(J\n"
            "\x1B$@$$\n"
            "$&\x1B(J\n"
            "\x1B(J\x1B(J" "abc\n"
            "xyz\x1B$@$\x22\x1B(J");
  // The first line edited: the rest stays as it was.
  const std::string first = cp932::FromUtf8("い").bytes + decoded.text;
  EXPECT_EQ(zen::encoding::Encode(first, decoded.state),
            "\x1B$@$$$\x22\x1B(J\n"
            "\x1B$@$$\n"
            "$&\x1B(J\n"
            "\x1B(J\x1B(J" "abc\n"
            "xyz");
}

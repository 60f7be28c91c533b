// A saved file keeps its extended attributes (user.*) and its ACL, whether the save replaces
// it by a new file or rewrites it in place; a file system that cannot give them to a new file
// gets the file rewritten in place. Each case is skipped, with the reason, where the file
// system of the temporary directory has no such attributes.
#include "framework/base/AtomicFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <iostream>

#include "Attributes.h"
#include "TempDir.h"

namespace {

namespace fs = std::filesystem;

// The program whose writes these are.
constexpr std::string_view kProgram = "Zendrile";

// What a save must leave of a file as it was.
struct Kept {
  std::string acl;
  std::map<std::string, std::string> attributes;
  mode_t mode = 0;
  ino_t inode = 0;
};

Kept KeptOf(const std::string& path) {
  const struct stat st = StatOf(path);
  return {AclOf(path), UserAttributesOf(path), st.st_mode & 07777, st.st_ino};
}

std::string Names(const std::map<std::string, std::string>& attributes) {
  std::string names;
  for (const auto& [name, value] : attributes) names += name + " (" + std::to_string(value.size()) + " bytes) ";
  return names;
}

std::size_t EntriesIn(const std::string& dir) {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}));
}

// A value of n bytes that takes every byte value.
std::string Binary(std::size_t n) {
  std::string value(n, '\0');
  for (std::size_t i = 0; i < n; ++i) value[i] = static_cast<char>((i * 7 + i / 256) & 0xFF);
  return value;
}

// A folder whose default ACL gives every new file in it an ACL of its own.
bool GiveDefaultAcl(const std::string& folder) {
  return SetAcl("-d -m u::rw,g::r,o::-,u:65534:rwx,g:65534:rx,m::rwx", folder);
}

struct Case {
  const char* name;
  bool userAttributes;  // needs user.* attributes
  bool acls;            // needs ACLs
  bool defaultAcl;      // the file's folder has a default ACL, which new files there inherit
  // Gives the file (in its own folder, with "old text") what it has to keep.
  std::function<bool(const std::string& folder, const std::string& path)> prepare;
  std::string acl;  // the file's ACL, as getfacl shows it, before and after the save
  std::size_t attributes;  // how many user.* attributes it has
  bool inPlace;  // rewritten in place (its inode stays) rather than replaced
};

const Case kCases[] = {
    {"several user attributes, an empty one, a binary and a large value", true, false, false,
     [](const std::string&, const std::string& path) {
       return ::chmod(path.c_str(), 0644) == 0 && SetUserAttribute(path, "user.xdg.comment", "保存前のメモ") &&
              SetUserAttribute(path, "user.empty", "") &&
              SetUserAttribute(path, "user.binary", std::string("\0\x01\xff\n", 4)) &&
              SetUserAttribute(path, "user.large", Binary(3000));
     },
     "user::rw-\ngroup::r--\nother::r--\n\n", 4, false},
    {"an access ACL with named entries and a mask narrower than they are", false, true, false,
     [](const std::string&, const std::string& path) {
       return ::chmod(path.c_str(), 0660) == 0 && SetAcl("-m u:65534:rw,g:65534:rw,o::r,m::r", path);
     },
     "user::rw-\nuser:65534:rw-\t#effective:r--\ngroup::rw-\t#effective:r--\ngroup:65534:rw-\t#effective:r--\n"
     "mask::r--\nother::r--\n\n",
     0, false},
    {"an ACL of its own in a folder with a default ACL", false, true, true,
     [](const std::string&, const std::string& path) { return SetAcl("--set u::rw,g::r,o::r,u:4321:rw,m::rw", path); },
     "user::rw-\nuser:4321:rw-\ngroup::r--\nmask::rw-\nother::r--\n\n", 0, false},
    {"no ACL in a folder with a default ACL", false, true, true,
     [](const std::string&, const std::string& path) { return SetAcl("-b", path) && ::chmod(path.c_str(), 0604) == 0; },
     "user::rw-\ngroup::---\nother::r--\n\n", 0, false},
    {"attributes and an ACL of a hard-linked file", true, true, false,
     [](const std::string& folder, const std::string& path) {
       return ::link(path.c_str(), (folder + "/second name.txt").c_str()) == 0 && ::chmod(path.c_str(), 0640) == 0 &&
              SetAcl("-m u:65534:r", path) && SetUserAttribute(path, "user.origin", "scanner");
     },
     "user::rw-\nuser:65534:r--\ngroup::r--\nmask::r--\nother::---\n\n", 1, true},
};

TEST(FileAttributes, ASavedFileKeepsItsUserAttributesAndItsAcl) {
  TempDir dir;
  const std::optional<std::string> noUserAttributes = WhyNoUserAttributes(dir.path());
  const std::optional<std::string> noAcls = WhyNoAcls(dir.path());
  int index = 0;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    if ((c.userAttributes && noUserAttributes) || (c.acls && noAcls)) {
      const std::string& why = c.userAttributes && noUserAttributes ? *noUserAttributes : *noAcls;
      std::cout << "[  SKIPPED ] " << c.name << ": " << why << "\n";
      continue;
    }
    const std::string folder = dir.File("case" + std::to_string(index++));
    fs::create_directory(folder);
    if (c.defaultAcl) {
      ASSERT_TRUE(GiveDefaultAcl(folder));
    }
    const std::string path = folder + "/doc.txt";
    WriteBytes(path, "old text");
    ASSERT_TRUE(c.prepare(folder, path));
    const Kept before = KeptOf(path);
    ASSERT_EQ(before.acl, c.acl) << "as prepared";
    ASSERT_EQ(before.attributes.size(), c.attributes) << "as prepared";
    const std::size_t entries = EntriesIn(folder);

    const AtomicWriteResult r = WriteFileAtomically(path, "new text", kProgram);
    ASSERT_TRUE(r.ok) << r.osError;
    EXPECT_EQ(ReadBytes(path), "new text");
    const Kept after = KeptOf(path);
    EXPECT_EQ(after.acl, before.acl);
    // Compared whole; named when they differ (the values are long and binary).
    EXPECT_TRUE(after.attributes == before.attributes)
        << Names(after.attributes) << "instead of " << Names(before.attributes);
    EXPECT_EQ(after.mode, before.mode);
    EXPECT_EQ(after.inode == before.inode, c.inPlace);
    EXPECT_EQ(EntriesIn(folder), entries) << "nothing left of the save";
  }
  if (noUserAttributes && noAcls) GTEST_SKIP() << *noUserAttributes << "; " << *noAcls;
}

// A new file in a folder with a default ACL gets the ACL and the mode that the folder gives any
// program's new file, not the umask's.
TEST(FileAttributes, ANewFileInAFolderWithADefaultAclGetsTheAclEveryNewFileThereGets) {
  TempDir dir;
  if (const std::optional<std::string> why = WhyNoAcls(dir.path())) GTEST_SKIP() << *why;
  ASSERT_TRUE(GiveDefaultAcl(dir.path()));
  const mode_t mask = ::umask(022);
  const std::string made = dir.File("made by another program.txt");
  const int fd = ::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  const std::string saved = dir.File("saved.txt");
  const AtomicWriteResult r = WriteFileAtomically(saved, "new text", kProgram);
  ::umask(mask);
  ASSERT_GE(fd, 0);
  ::close(fd);
  ASSERT_TRUE(r.ok) << r.osError;
  EXPECT_EQ(AclOf(made), "user::rw-\nuser:65534:rwx\t#effective:rw-\ngroup::r--\ngroup:65534:r-x\t#effective:r--\n"
                         "mask::rw-\nother::---\n\n");
  EXPECT_EQ(AclOf(saved), AclOf(made));
  EXPECT_EQ(StatOf(saved).st_mode & 07777, StatOf(made).st_mode & 07777);
}

// Runs work in a child process with a mount namespace of its own; what it reports (empty when
// all went well), or nothing with the reason in `skipped` when the child could not run it.
std::optional<std::string> InMountNamespace(const std::function<std::string()>& work, std::string& skipped) {
  int report[2];
  if (::pipe(report) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(report[0]);
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) ::_exit(77);
    const std::string text = work();
    (void)!::write(report[1], text.data(), text.size());
    ::_exit(0);
  }
  ::close(report[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  ::close(report[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 77) {
    skipped = "no mount namespace may be made here (needs root or user namespaces)";
    return std::nullopt;
  }
  if (text.starts_with("skip: ")) {
    skipped = text.substr(6);
    return std::nullopt;
  }
  return text;
}

// A tmpfs keeps a small store for the user.* attributes of all its files together, sized by
// its number of inodes: with most of it taken by the file's own attributes, a new file cannot
// have them as well, and the file is rewritten in place with them.
TEST(FileAttributes, AFileSystemThatRefusesTheAttributesToANewFileGetsTheFileRewrittenInPlace) {
  TempDir dir;
  const std::string small = dir.File("small");
  fs::create_directory(small);
  const std::string path = small + "/doc.txt";
  const std::string attributes[] = {"user.a", "user.b", "user.c"};
  const std::string value = Binary(1500);
  std::string skipped;
  const std::optional<std::string> report = InMountNamespace(
      [&]() -> std::string {
        if (::mount("tmpfs", small.c_str(), "tmpfs", 0, "nr_inodes=8,size=1m") != 0) return "skip: no tmpfs may be mounted";
        WriteBytes(path, "old text");
        for (const std::string& name : attributes) {
          if (SetUserAttribute(path, name, value)) continue;
          if (errno == ENOTSUP) return "skip: tmpfs takes no user.* attributes here (a kernel before 6.6)";
          return "the file's own attributes could not be set";
        }
        const std::string probe = small + "/probe";
        WriteBytes(probe, "");
        bool refused = false;
        for (const std::string& name : attributes) refused = refused || !SetUserAttribute(probe, name, value);
        ::unlink(probe.c_str());
        if (!refused) return "a second file could have the same attributes: the tmpfs is too large";
        const Kept before = KeptOf(path);
        const AtomicWriteResult r = WriteFileAtomically(path, "new text", kProgram);
        std::string failures;
        if (!r.ok) failures += "the save failed with " + std::to_string(r.osError) + "; ";
        if (ReadBytes(path) != "new text") failures += "the file does not hold the new text; ";
        const Kept after = KeptOf(path);
        if (after.attributes != before.attributes || after.attributes.size() != 3) failures += "attributes lost; ";
        if (after.inode != before.inode) failures += "replaced by a new file; ";
        if (EntriesIn(small) != 1) failures += "something of the save was left; ";
        return failures;
      },
      skipped);
  if (!report) GTEST_SKIP() << skipped;
  EXPECT_EQ(*report, "");
}

}  // namespace

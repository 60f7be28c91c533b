// Helpers for tests of a file's extended attributes and ACL: what a file system here supports,
// the user.* attributes of a file, and its ACL as the acl package's getfacl shows it and its
// setfacl sets it.
#pragma once

#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>

// A shell command's standard output, or nothing when it did not end with status 0.
inline std::optional<std::string> CommandOutput(const std::string& command) {
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return std::nullopt;
  std::string out;
  char buffer[4096];
  while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  const int status = ::pclose(pipe);
  if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return out;
}

// A path in single quotes for the shell.
inline std::string Quoted(const std::string& path) {
  std::string out = "'";
  for (char c : path) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// The file's ACL as getfacl shows it, without the comment lines (numeric ids); its mode bits are
// in it too. Empty when getfacl failed.
inline std::string AclOf(const std::string& path) {
  return CommandOutput("getfacl --omit-header --numeric --absolute-names -- " + Quoted(path) + " 2>/dev/null")
      .value_or("");
}

// setfacl with these options on path; true when it succeeded.
inline bool SetAcl(const std::string& options, const std::string& path) {
  return CommandOutput("setfacl " + options + " -- " + Quoted(path) + " 2>/dev/null").has_value();
}

inline bool SetUserAttribute(const std::string& path, const std::string& name, const std::string& value) {
  return ::lsetxattr(path.c_str(), name.c_str(), value.data(), value.size(), 0) == 0;
}

// The file's user.* attributes, name to value.
inline std::map<std::string, std::string> UserAttributesOf(const std::string& path) {
  std::map<std::string, std::string> attributes;
  std::string names(65536, '\0');
  const ssize_t length = ::llistxattr(path.c_str(), names.data(), names.size());
  for (std::size_t at = 0; length > 0 && at < static_cast<std::size_t>(length);) {
    const std::string name(names.c_str() + at);
    at += name.size() + 1;
    if (name.rfind("user.", 0) != 0) continue;
    std::string value(65536, '\0');
    const ssize_t n = ::lgetxattr(path.c_str(), name.c_str(), value.data(), value.size());
    if (n >= 0) attributes[name] = value.substr(0, static_cast<std::size_t>(n));
  }
  return attributes;
}

// Whether a probe file made in dir (and removed again) takes what `give` gives it; the reason
// why not, or nothing when it does.
template <typename Give>
std::optional<std::string> WhyNot(const std::string& dir, Give give, const std::string& refused) {
  const std::string probe = dir + "/.attribute-probe";
  std::FILE* made = std::fopen(probe.c_str(), "w");
  if (!made) return "no file can be made in " + dir;
  std::fclose(made);
  const bool taken = give(probe);
  ::unlink(probe.c_str());
  if (!taken) return "the file system of " + dir + " takes no " + refused;
  return std::nullopt;
}

// Why the file system of the folder dir cannot hold user.* attributes (or ACLs); nothing when
// it can.
inline std::optional<std::string> WhyNoUserAttributes(const std::string& dir) {
  return WhyNot(dir, [](const std::string& probe) { return SetUserAttribute(probe, "user.probe", "1"); },
                "user.* extended attributes");
}

inline std::optional<std::string> WhyNoAcls(const std::string& dir) {
  if (!CommandOutput("command -v setfacl && command -v getfacl")) {
    return std::string("setfacl and getfacl (the acl package, scripts/setup-deps) are missing");
  }
  return WhyNot(dir, [](const std::string& probe) { return SetAcl("-m u:65534:r", probe); }, "ACLs");
}

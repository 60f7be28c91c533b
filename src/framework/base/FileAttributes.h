// The extended attributes that belong to a file's contents and go with it when a save replaces
// the file by a new one: the user's own (user.*) and the POSIX access control lists
// (system.posix_acl_*). The others are the system's to set (security.*, trusted.*): a new file
// gets them as any new file does.
#pragma once

#include <string>

namespace zen::fileattributes {

// Gives the file open as `to` exactly the attributes of those names that the file at `from`
// has: each one copied, and each one `to` has that `from` lacks removed (an access ACL a new
// file inherits from its folder's default ACL). A file system without extended attributes has
// none to copy. False with errno set when one could not be read, set or removed (ENOTSUP,
// EPERM, ENOSPC, E2BIG, ...); `to` may then hold some of them.
bool CopyAttributes(const std::string& from, int to);

}  // namespace zen::fileattributes

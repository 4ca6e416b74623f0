// What a file carries besides its bytes, owner, group and mode: its POSIX
// access ACL and its other extended attributes (user.*, security.*, ...).
// A save carries them over to the new file that replaces the old one, as a
// copy that preserves everything would.
#pragma once

#include <cstddef>
#include <functional>

namespace vorande {

// acl_set_fd(3) with an acl_t, and fsetxattr(2), each as the POSIX call
// returns and with errno set; replaceable so that tests can make them fail.
using SetAclCall = std::function<int(int fd, void* acl)>;
using SetAttributeCall = std::function<int(int fd, const char* name, const void* value, std::size_t size)>;

int PosixSetAcl(int fd, void* acl);
int PosixSetAttribute(int fd, const char* name, const void* value, std::size_t size);

// Gives the file open as toFd the access ACL of the file at from, where that
// ACL says more than the mode does, or where the new file took more from its
// folder's default ACL than the old file had. Set after the mode, whose group
// bits it replaces with its own group entry and mask. 0, or the cause.
[[nodiscard]] int CopyAccessAcl(const char* from, int toFd, const SetAclCall& setAcl);

// Gives the file open as toFd every other extended attribute of the file at
// from that this user may read. 0, or the cause; a file system without
// extended attributes has none to carry over.
[[nodiscard]] int CopyExtendedAttributes(const char* from, int toFd, const SetAttributeCall& setAttribute);

}  // namespace vorande

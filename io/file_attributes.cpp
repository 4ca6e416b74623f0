#include "io/file_attributes.h"

#include <acl/libacl.h>
#include <sys/acl.h>
#include <sys/xattr.h>

#include <cerrno>
#include <string>
#include <string_view>

namespace vorande {

namespace {

// The access and default ACLs, which CopyAccessAcl carries over through libacl.
constexpr std::string_view kAclAttributes = "system.posix_acl_";

// The file system keeps no such thing: there is nothing to carry over.
bool Unsupported(int error) { return error == ENOTSUP || error == ENOSYS; }

// The bytes of a list or a value, read again while it grows meanwhile.
template <typename Read>
int ReadGrowing(std::string& bytes, const Read& read)
{
    for (int attempt = 0; attempt < 8; ++attempt) {
        const ssize_t size = read(nullptr, 0);
        if (size < 0) return errno;
        bytes.resize(static_cast<std::size_t>(size));
        if (size == 0) return 0;
        const ssize_t got = read(bytes.data(), bytes.size());
        if (got >= 0) {
            bytes.resize(static_cast<std::size_t>(got));
            return 0;
        }
        if (errno != ERANGE) return errno;
    }
    return ERANGE;
}

}  // namespace

int PosixSetAcl(int fd, void* acl) { return ::acl_set_fd(fd, static_cast<acl_t>(acl)); }

int PosixSetAttribute(int fd, const char* name, const void* value, std::size_t size)
{
    return ::fsetxattr(fd, name, value, size, 0);
}

int CopyAccessAcl(const char* from, int toFd, const SetAclCall& setAcl)
{
    const int extended = ::acl_extended_file(from);
    if (extended < 0) return Unsupported(errno) ? 0 : errno;
    // Where the mode says it all, the new file needs an ACL only if it took
    // one from its folder's default ACL, which the old file did not have.
    if (extended == 0 && ::acl_extended_fd(toFd) != 1) return 0;
    acl_t acl = ::acl_get_file(from, ACL_TYPE_ACCESS);
    if (acl == nullptr) return errno;
    const int result = setAcl(toFd, acl) == 0 ? 0 : errno;
    ::acl_free(acl);
    return result;
}

int CopyExtendedAttributes(const char* from, int toFd, const SetAttributeCall& setAttribute)
{
    std::string names;
    if (const int error =
            ReadGrowing(names, [from](char* list, std::size_t size) { return ::listxattr(from, list, size); });
        error != 0)
        return Unsupported(error) ? 0 : error;
    for (std::size_t start = 0; start < names.size();) {
        const std::size_t end = names.find('\0', start);
        const std::string name = names.substr(start, end - start);
        start = end == std::string::npos ? names.size() : end + 1;
        if (name.empty() || std::string_view(name).starts_with(kAclAttributes)) continue;
        std::string value;
        const int error = ReadGrowing(value, [from, &name](char* bytes, std::size_t size) {
            return ::getxattr(from, name.c_str(), bytes, size);
        });
        if (error == ENODATA) continue;  // removed meanwhile
        if (error != 0) return error;
        if (setAttribute(toFd, name.c_str(), value.data(), value.size()) != 0) return errno;
    }
    return 0;
}

}  // namespace vorande

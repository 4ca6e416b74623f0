#include "table/table_source.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace vorande {

namespace {

FileIdentity IdentityOfStatus(const struct stat& status)
{
    return {static_cast<unsigned long long>(status.st_dev), static_cast<unsigned long long>(status.st_ino)};
}

}  // namespace

FdSource::FdSource(int fd, bool owned) : fd_(fd), owned_(owned)
{
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) start_ = ::lseek(fd, 0, SEEK_CUR);
}

std::optional<FileIdentity> IdentityOf(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return std::nullopt;
    return IdentityOfStatus(status);
}

std::optional<FileIdentity> FdSource::Identity() const
{
    struct stat status {};
    if (::fstat(fd_, &status) != 0) return std::nullopt;
    return IdentityOfStatus(status);
}

bool FdSource::Rewind() { return start_ >= 0 && ::lseek(fd_, static_cast<off_t>(start_), SEEK_SET) == start_; }

bool FdSource::WouldBlock()
{
    if (start_ >= 0) return false;
    pollfd ready{fd_, POLLIN, 0};
    // Nothing to read and no end seen yet: a read would wait.
    return ::poll(&ready, 1, 0) == 0;
}

FdSource::~FdSource()
{
    if (owned_) ::close(fd_);
}

long FdSource::Read(char* buffer, std::size_t capacity, std::string& error)
{
    for (;;) {
        const long got = ::read(fd_, buffer, capacity);
        if (got >= 0) return got;
        if (errno == EINTR) continue;
        error = std::strerror(errno);
        return -1;
    }
}

long StringSource::Read(char* buffer, std::size_t capacity, std::string&)
{
    const std::size_t n = std::min(capacity, bytes_.size());
    bytes_.copy(buffer, n);
    bytes_.remove_prefix(n);
    return static_cast<long>(n);
}

Expected<std::unique_ptr<FdSource>> OpenForReading(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return Result::Failure(std::strerror(errno));
    auto opened = std::make_unique<FdSource>(fd, true);
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) return Result::Failure(std::strerror(EISDIR));
    return opened;
}

}  // namespace vorande

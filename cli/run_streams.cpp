#include "cli/run_streams.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace vorande {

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

bool FdSink::Write(std::string_view bytes, std::string& error)
{
    while (!bytes.empty()) {
        const long written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            error = std::strerror(errno);
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace vorande

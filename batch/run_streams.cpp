/*
 * Writes result bytes to a file descriptor until the system has taken them all or refuses, and
 * names the regular file behind a descriptor by its device and inode.
 */
#include "batch/run_streams.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "batch/run_usage.h"
#include "table/shown_text.h"

namespace vorande {

namespace {

FileIdentity IdentityOfStatus(const struct stat& status)
{
    return {static_cast<unsigned long long>(status.st_dev), static_cast<unsigned long long>(status.st_ino)};
}

}  // namespace

std::optional<FileIdentity> FdSink::Identity() const
{
    struct stat status {};
    // A pipe or terminal has no identity here, as no other output could replace it.
    if (::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    return IdentityOfStatus(status);
}

Result FdSink::Write(std::string_view bytes)
{
    while (!bytes.empty()) {
        const long written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0) {
            // A signal came before any byte was written, so the same bytes are tried again.
            if (errno == EINTR) continue;
            return Result::Failure(std::strerror(errno));
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

int WriteFailed(std::ostream& err, const Result& failure)
{
    err << "vorande-run: the results could not be written. " << ShownText(failure.Error()) << "\n";
    return kSomeNotCompleted;
}

}  // namespace vorande

#include "io/save_temporaries.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace vorande {

namespace {

constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kRandomLetters = 8;
constexpr std::string_view kSuffix = ".tmp";
constexpr std::size_t kLongestName = 255;  // NAME_MAX
constexpr std::size_t kAround = 1 + 1 + kRandomLetters + kSuffix.size();

// The part of name a temporary's name carries.
std::string_view Stem(const std::string& name) { return std::string_view(name).substr(0, kLongestName - kAround); }

bool SetLock(int fd, short type)
{
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;  // the whole file
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Removes the temporary when no save holds it any more. It is looked at
// through a descriptor of its own, and removed only while its name still
// names the file whose lock was taken.
void RemoveIfStale(int folderFd, const char* name)
{
    int fd = ::openat(folderFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    short lockType = F_RDLCK;
    if (fd < 0) {  // a file that may be written but not read
        fd = ::openat(folderFd, name, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        lockType = F_WRLCK;
    }
    if (fd < 0) return;
    struct stat opened {};
    struct stat named {};
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && SetLock(fd, lockType) &&
        ::fstatat(folderFd, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(opened, named))
        ::unlinkat(folderFd, name, 0);
    ::close(fd);
}

}  // namespace

std::string TemporaryName(const std::string& name, std::random_device& entropy)
{
    std::string temporary = ".";
    temporary += Stem(name);
    temporary += '.';
    for (std::size_t i = 0; i < kRandomLetters; ++i) temporary += kLetters[entropy() % kLetters.size()];
    temporary += kSuffix;
    return temporary;
}

bool IsTemporaryOf(std::string_view candidate, const std::string& name)
{
    const std::string_view stem = Stem(name);
    if (candidate.size() != 1 + stem.size() + 1 + kRandomLetters + kSuffix.size()) return false;
    if (candidate[0] != '.' || candidate.substr(1, stem.size()) != stem || candidate[1 + stem.size()] != '.')
        return false;
    if (!candidate.ends_with(kSuffix)) return false;
    const std::string_view letters = candidate.substr(2 + stem.size(), kRandomLetters);
    return letters.find_first_not_of(kLetters) == std::string_view::npos;
}

bool LockTemporary(int fd) { return SetLock(fd, F_WRLCK); }

void RemoveStaleTemporaries(int folderFd, const std::string& name)
{
    // The folder is read through a descriptor of its own, which closedir
    // closes; the caller's stays open.
    const int listFd = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listFd < 0) return;
    DIR* folder = ::fdopendir(listFd);
    if (folder == nullptr) {
        ::close(listFd);
        return;
    }
    std::vector<std::string> temporaries;
    while (const dirent* entry = ::readdir(folder))
        if (IsTemporaryOf(entry->d_name, name)) temporaries.emplace_back(entry->d_name);
    ::closedir(folder);
    for (const std::string& temporary : temporaries) RemoveIfStale(folderFd, temporary.c_str());
}

}  // namespace vorande

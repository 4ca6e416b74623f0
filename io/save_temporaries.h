// The hidden temporaries of a save: ".NAME.XXXXXXXX.tmp" beside the file
// NAME. Replacing a file needs a named new file for the rename, so a save
// that is killed in that moment leaves one behind. Each is held under an open
// file description lock (fcntl F_OFD_SETLK) for as long as its save runs: the
// lock goes with the last descriptor of the file, so with the process that
// made it, whatever its id or namespace. A temporary whose lock another
// process can take belongs to a save that has ended, and the next save or
// Open of the same file removes it.
#pragma once

#include <random>
#include <string>
#include <string_view>

namespace vorande {

// A fresh hidden name for a new file beside name, within the longest name a
// folder takes (NAME_MAX).
std::string TemporaryName(const std::string& name, std::random_device& entropy);

// Whether candidate is a name TemporaryName gives for name.
bool IsTemporaryOf(std::string_view candidate, const std::string& name);

// Takes the write lock that marks a save's new file as in use. False where
// the file system keeps no locks; such a file is never removed as stale
// either, since its lock cannot be taken.
bool LockTemporary(int fd);

// Removes from the folder open as folderFd every temporary of name whose
// lock can be taken. Anything that fails is left as it is.
void RemoveStaleTemporaries(int folderFd, const std::string& name);

}  // namespace vorande

// The zip container of a workbook (.xlsx and .ods alike), read from memory
// with libzip. Every member's inflation is bounded, by the sizes its entry
// declares before a byte is inflated and by the bytes it gives while it is
// read, so that a zip bomb (a small file that inflates to gigabytes) is
// refused before it takes the memory or the time of the run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "io/byte_source.h"
#include "io/expected.h"
#include "io/result.h"

namespace vorande {

// The bounds a workbook is read within (vorande-run --help lists them).
inline constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;
// The file itself, held in memory while it is read.
inline constexpr std::uint64_t kMaxWorkbookFileBytes = 256 * kMiB;
// One member inflated (a sheet's XML, the shared strings), and all the
// members the archive lists together.
inline constexpr std::uint64_t kMaxMemberBytes = 1024 * kMiB;
inline constexpr std::uint64_t kMaxArchiveBytes = 2048 * kMiB;
// A member of more than kRatioFreeBytes inflates at most this many times its
// compressed size: a sheet's XML compresses 5 to 30 times, a run of zeros
// a thousand times.
inline constexpr std::uint64_t kMaxInflationRatio = 100;
inline constexpr std::uint64_t kRatioFreeBytes = kMiB;

// A member of the archive, inflated chunk by chunk within the bounds.
class WorkbookMember : public ByteSource {
public:
    WorkbookMember(void* file, std::string name, std::uint64_t declaredSize, std::uint64_t compressedSize);
    ~WorkbookMember() override;
    WorkbookMember(const WorkbookMember&) = delete;
    WorkbookMember& operator=(const WorkbookMember&) = delete;

    long Read(char* buffer, std::size_t capacity, std::string& error) override;
    const std::string& Name() const { return name_; }

private:
    void* file_;  // the libzip file
    std::string name_;
    std::uint64_t declaredSize_;
    std::uint64_t compressedSize_;
    std::uint64_t inflated_ = 0;
};

class WorkbookArchive {
public:
    WorkbookArchive();
    ~WorkbookArchive();
    WorkbookArchive(const WorkbookArchive&) = delete;
    WorkbookArchive& operator=(const WorkbookArchive&) = delete;

    // Opens the archive in bytes (kept by the archive); refuses one whose
    // entries declare more than the bounds allow, naming the member.
    [[nodiscard]] Result Open(std::string bytes);
    bool Has(const std::string& name) const;
    // The member named so, to be read from its start, or why it cannot be.
    Expected<std::unique_ptr<WorkbookMember>> OpenMember(const std::string& name) const;

private:
    std::string bytes_;
    void* archive_ = nullptr;  // the libzip archive
};

// A byte count as people read it: "1,048,576 bytes (1 MiB)" for whole MiB.
std::string ByteCount(std::uint64_t bytes);

}  // namespace vorande

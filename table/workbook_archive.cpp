#include "table/workbook_archive.h"

#include <zip.h>

#include <algorithm>

#include "table/shown_text.h"

namespace vorande {
namespace {

zip_t* ArchiveOf(void* archive) { return static_cast<zip_t*>(archive); }

std::string Quoted(const std::string& name) { return ShownQuoted(name); }

// Why a member of size bytes, compressed to compressed, is refused; "" when
// it is within the bounds.
std::string MemberProblem(const std::string& name, std::uint64_t size, std::uint64_t compressed)
{
    if (size > kMaxMemberBytes)
        return "the workbook's member " + Quoted(name) + " inflates to more than " + ByteCount(kMaxMemberBytes) +
               ", the most a member may";
    if (size > kRatioFreeBytes && size / kMaxInflationRatio > compressed)
        return "the workbook's member " + Quoted(name) + " inflates from " + ByteCount(compressed) + " to " +
               ByteCount(size) + ", more than " + std::to_string(kMaxInflationRatio) +
               " times its compressed size, as a zip bomb does";
    return "";
}

}  // namespace

std::string ByteCount(std::uint64_t bytes)
{
    std::string text = GroupedCount(static_cast<std::size_t>(bytes)) + " bytes";
    if (bytes >= kMiB && bytes % kMiB == 0)
        text += " (" + GroupedCount(static_cast<std::size_t>(bytes / kMiB)) + " MiB)";
    return text;
}

WorkbookMember::WorkbookMember(void* file, std::string name, std::uint64_t declaredSize, std::uint64_t compressedSize)
    : file_(file), name_(std::move(name)), declaredSize_(declaredSize), compressedSize_(compressedSize)
{
}

WorkbookMember::~WorkbookMember() { zip_fclose(static_cast<zip_file_t*>(file_)); }

long WorkbookMember::Read(char* buffer, std::size_t capacity, std::string& error)
{
    // The entry's declared size bounds what is inflated, whatever the
    // compressed stream holds: one byte more is read to see it overrun.
    const std::uint64_t room = declaredSize_ - std::min(inflated_, declaredSize_) + 1;
    const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(capacity, room));
    const zip_int64_t got = zip_fread(static_cast<zip_file_t*>(file_), buffer, wanted);
    if (got < 0) {
        error = "the workbook's member " + Quoted(name_) +
                " cannot be inflated: " + zip_file_strerror(static_cast<zip_file_t*>(file_));
        return -1;
    }
    inflated_ += static_cast<std::uint64_t>(got);
    if (inflated_ > declaredSize_) {
        error = "the workbook's member " + Quoted(name_) + " inflates past the " + ByteCount(declaredSize_) +
                " its entry declares";
        return -1;
    }
    if (const std::string problem = MemberProblem(name_, inflated_, compressedSize_); !problem.empty()) {
        error = problem;
        return -1;
    }
    return static_cast<long>(got);
}

WorkbookArchive::WorkbookArchive() = default;

WorkbookArchive::~WorkbookArchive()
{
    if (archive_ != nullptr) zip_discard(ArchiveOf(archive_));
}

Result WorkbookArchive::Open(std::string bytes)
{
    bytes_ = std::move(bytes);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes_.data(), bytes_.size(), 0, &error);
    if (source == nullptr) {
        const std::string cause = zip_error_strerror(&error);
        zip_error_fini(&error);
        return Result::Failure("the workbook cannot be opened: " + cause);
    }
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (archive == nullptr) {
        zip_source_free(source);
        const std::string cause = zip_error_strerror(&error);
        zip_error_fini(&error);
        return Result::Failure("the file is not a zip archive that can be read (" + cause +
                               "): a workbook (.xlsx, .ods) is one, so this one is damaged");
    }
    zip_error_fini(&error);
    archive_ = archive;

    // Every member's declared sizes, before any is inflated.
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    std::uint64_t total = 0;
    for (zip_int64_t index = 0; index < count; ++index) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &stat) != 0) continue;
        const std::string name = (stat.valid & ZIP_STAT_NAME) != 0 ? stat.name : "?";
        const std::uint64_t size = (stat.valid & ZIP_STAT_SIZE) != 0 ? stat.size : 0;
        const std::uint64_t compressed = (stat.valid & ZIP_STAT_COMP_SIZE) != 0 ? stat.comp_size : 0;
        if (const std::string problem = MemberProblem(name, size, compressed); !problem.empty())
            return Result::Failure(problem + "; the workbook is refused");
        total += size;
        if (total > kMaxArchiveBytes)
            return Result::Failure("the workbook's members inflate to more than " + ByteCount(kMaxArchiveBytes) +
                                   " together, the most a workbook may; it is refused");
    }
    return {};
}

bool WorkbookArchive::Has(const std::string& name) const
{
    return archive_ != nullptr && zip_name_locate(ArchiveOf(archive_), name.c_str(), 0) >= 0;
}

Expected<std::unique_ptr<WorkbookMember>> WorkbookArchive::OpenMember(const std::string& name) const
{
    zip_t* archive = ArchiveOf(archive_);
    const zip_int64_t index = zip_name_locate(archive, name.c_str(), 0);
    if (index < 0) return Result::Failure("the workbook has no member " + Quoted(name));
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &stat) != 0)
        return Result::Failure("the workbook's member " + Quoted(name) + " cannot be read: " + zip_strerror(archive));
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && stat.encryption_method != ZIP_EM_NONE)
        return Result::Failure("the workbook's member " + Quoted(name) +
                               " is encrypted: save the workbook without a password");
    zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0);
    if (file == nullptr)
        return Result::Failure("the workbook's member " + Quoted(name) + " cannot be read: " + zip_strerror(archive));
    return std::make_unique<WorkbookMember>(file, name, stat.size, stat.comp_size);
}

}  // namespace vorande

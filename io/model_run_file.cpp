#include "io/model_run_file.h"

#include <utility>

#include "input/ecoregion_defaults.h"
#include "io/file_message.h"
#include "io/regular_file.h"
#include "io/text_decoding.h"

namespace vorande {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr char kCr = '\r';
constexpr char kLf = '\n';
constexpr char kEndOfFile = 26;
// The first 255 characters of a UTF-8 line take at most four bytes each.
constexpr std::size_t kLineByteLimit = 4 * kMaxFieldLength;
constexpr std::size_t kChunkSize = 64 * 1024;

}  // namespace

// ---- writing -------------------------------------------------------------------------------------------------------

std::string ModelRunFileBytes(const InputSheet& sheet)
{
    std::string bytes;
    bytes.reserve(256);
    bytes += kModelRunHeader;
    bytes += kLineEnd;
    for (std::size_t k = 0; k < InputSheet::kFieldCount; ++k) {
        bytes += CutToFieldLength(sheet.Field(k));
        bytes += kLineEnd;
    }
    return bytes;
}

Result SaveModelRun(const InputSheet& sheet, const std::string& path, const SaveSystemCalls& calls)
{
    return SaveFileSafely(path, ModelRunFileBytes(sheet), calls);
}

// ---- reading -------------------------------------------------------------------------------------------------------

ModelRunParser::ModelRunParser(FieldSink sink) : sink_(std::move(sink)) { raw_.reserve(kLineByteLimit); }

void ModelRunParser::EndLine()
{
    if (line_ == 0) {
        if (cut_ || raw_ != kModelRunHeader) {
            status_ = Status::WrongHeader;
            return;
        }
    } else {
        sink_(line_ - 1, DecodeFieldText(raw_));
    }
    raw_.clear();
    cut_ = false;
    if (++line_ == kModelRunLines) status_ = Status::Complete;
}

bool ModelRunParser::Feed(std::string_view bytes)
{
    std::size_t i = 0;
    while (status_ == Status::Reading && !ended_ && i < bytes.size()) {
        if (afterCr_) {
            afterCr_ = false;
            if (bytes[i] == kLf) {
                ++i;
                continue;
            }
        }
        // Take the run of text up to the next CR or end-of-file mark at once.
        std::size_t end = i;
        while (end < bytes.size() && bytes[end] != kCr && bytes[end] != kEndOfFile) ++end;
        const std::size_t room = kLineByteLimit - raw_.size();
        const std::size_t run = end - i;
        raw_.append(bytes.data() + i, run < room ? run : room);
        if (run > room) cut_ = true;
        // A first line already longer than the header can never be it: the
        // file is refused now, not after reading on to a line end that an
        // endless stream or a huge file without one would never give.
        if (line_ == 0 && raw_.size() > kModelRunHeader.size()) {
            status_ = Status::WrongHeader;
            break;
        }
        i = end;
        if (i == bytes.size()) break;
        if (bytes[i] == kEndOfFile) {
            ended_ = true;
            break;
        }
        ++i;  // the CR
        afterCr_ = true;
        EndLine();
    }
    return status_ == Status::Reading && !ended_;
}

void ModelRunParser::Finish()
{
    // The text after the last line end (up to the end-of-file mark) is a line;
    // every line after it reads as empty.
    while (status_ == Status::Reading) EndLine();
}

ReadResult ReadModelRun(ByteSource& source, const std::string& displayName, const FieldSink& sink)
{
    ModelRunParser parser(sink);
    std::string buffer(kChunkSize, '\0');
    std::string error;
    for (;;) {
        const long got = source.Read(buffer.data(), buffer.size(), error);
        if (got < 0) return {ReadEnd::ReadFailed, FileMessage("read", displayName, error)};
        if (got == 0) break;
        if (!parser.Feed(std::string_view(buffer.data(), static_cast<std::size_t>(got)))) break;
    }
    if (parser.GetStatus() == ModelRunParser::Status::Reading) parser.Finish();
    if (parser.GetStatus() == ModelRunParser::Status::WrongHeader) return {ReadEnd::WrongHeader, kInvalidInputFile};
    return {};
}

ReadResult ReadModelRunFile(const std::string& path, const FieldSink& sink)
{
    int fd = -1;
    if (auto refusal = OpenFile(path, fd)) return *refusal;
    FileSource source(fd);
    return ReadModelRun(source, path, sink);
}

ReadResult ReadRegularModelRunFile(const std::string& path, const FieldSink& sink)
{
    int fd = -1;
    if (auto refusal = OpenRegularFile(path, fd)) return *refusal;
    FileSource source(fd);
    return ReadModelRun(source, path, sink);
}

FieldSink SheetSink(InputSheet& sheet)
{
    constexpr std::size_t ecoRegion = IndexOf(SheetField::EcoRegion);
    return [&sheet](std::size_t k, std::string text) {
        std::string& field = sheet.Field(k);
        const bool changed = field != text;
        field = std::move(text);
        if (k == ecoRegion && changed) ApplyEcoRegionDefaults(sheet);
    };
}

}  // namespace vorande

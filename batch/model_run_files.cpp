#include "batch/model_run_files.h"

#include "batch/lake_run.h"
#include "batch/response_fields.h"
#include "io/model_run_file.h"
#include "io/result.h"
#include "io/utf8.h"
#include "table/shown_text.h"

namespace vorande {
namespace {

// Reads and calculates one model-run file and writes its line.
Result RunFile(const std::string& path, std::size_t number, ByteSource& standardInput, const LakeLines& lines,
               LakeScratch& scratch, ResultSink& out, ResultSink* responseOut, std::ostream& err, Tally& tally,
               std::string& line)
{
    scratch.Reset(0);
    scratch.record = number;
    scratch.fileNumber = number;
    InputSheet& sheet = scratch.lake.sheet;
    const ReadResult read =
        path == "-" ? ReadModelRun(standardInput, path, SheetSink(sheet)) : ReadModelRunFile(path, SheetSink(sheet));
    // A file's name in another encoding than UTF-8 is shown as the JSON
    // line shows it in the CSV line too.
    scratch.source = WellFormedUtf8(path);
    line.clear();
    std::string responseRows;
    const std::string_view field =
        RunAndRecordLake(lines, 0, read.end == ReadEnd::Complete ? std::string() : WellFormedUtf8(read.message),
                         scratch, line, tally, {}, &responseRows);
    for (const std::string& warning : scratch.warnings)
        err << "vorande-run: " << ShownText(path) << ": " << warning << "\n";
    if (!field.empty())
        err << "vorande-run: " << ShownText(path) << ": " << field << " "
            << ShownQuoted(sheet.Field(InputSheet::FieldIndex(field))) << " is not a number\n";
    if (responseOut != nullptr)
        if (Result written = responseOut->Write(responseRows); !written) return written;
    return out.Write(line);
}

}  // namespace

int RunModelRunFiles(const std::vector<std::string>& files, bool csv, bool values, const CommandTarget& target,
                     bool allowUnsampled, ByteSource& standardInput, ResultSink& out, std::ostream& err,
                     int responsePoints, ResultSink* responseOut, const ResponsePictures* pictures, CsvStyle csvStyle)
{
    const ExtraBlocks extras(values, target.target.has_value(), responsePoints, csv, &target);
    // A model-run file's line carries the extra values alone after today's
    // keys, and not_sampled only where it was asked for.
    const OutputLayout layout{false, {}, extras.Names(), allowUnsampled, csvStyle, false};
    if (csv) {
        std::string header;
        AppendCsvHeader(header, layout);
        if (const Result written = out.Write(header); !written) return WriteFailed(err, written);
    }
    if (responseOut != nullptr) {
        std::string header;
        AppendResponseCsvHeader(header, csvStyle);
        if (const Result written = responseOut->Write(header); !written) return WriteFailed(err, written);
    }
    const LakeLines lines{layout,   extras,
                          target,   csv,
                          false,    allowUnsampled ? Observations::MayBeMissing : Observations::Required,
                          pictures, responseOut != nullptr};
    LakeScratch scratch;
    Tally tally;
    std::string line;
    for (std::size_t i = 0; i < files.size(); ++i)
        if (const Result written =
                RunFile(files[i], i + 1, standardInput, lines, scratch, out, responseOut, err, tally, line);
            !written)
            return WriteFailed(err, written);
    tally.Summarise(err);
    if (responseOut != nullptr) responseOut->Ended();
    return tally.Status();
}

}  // namespace vorande

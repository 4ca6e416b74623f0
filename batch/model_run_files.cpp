/*
 * Runs the model on a list of model-run files and writes one result line for each, with optional
 * response rows to a second sink. RunModelRunFiles fixes the output layout, writes the CSV
 * headers, and then lets one FileRunner take the files in order, sharing its scratch space and
 * tally between them. A file that cannot be read still gets its line, whereas a failed write ends
 * the whole command.
 */
#include "batch/model_run_files.h"

#include "batch/lake_run.h"
#include "batch/response_fields.h"
#include "io/model_run_file.h"
#include "io/result.h"
#include "io/utf8.h"
#include "table/shown_text.h"

namespace vorande {
namespace {

// Reads and calculates model-run files one by one, writing each one's line.
class FileRunner {
public:
    FileRunner(const LakeLines& lines, ByteSource& standardInput, ResultSink& out, std::ostream& err,
               ResultSink* responseOut)
        : lines_(lines), standardInput_(standardInput), out_(out), err_(err), responseOut_(responseOut)
    {
    }

    // The file at path, the number-th of the command.
    Result Run(const std::string& path, std::size_t number)
    {
        // The scratch space is reused, so it is cleared before the sheet is filled; otherwise
        // values of the previous file could remain. The file's place in the command serves as both
        // record and file number.
        scratch_.Reset(0);
        scratch_.record = number;
        scratch_.fileNumber = number;
        InputSheet& sheet = scratch_.lake.sheet;
        // A path of "-" means standard input.
        const ReadResult read = path == "-" ? ReadModelRun(standardInput_, path, SheetSink(sheet))
                                            : ReadModelRunFile(path, SheetSink(sheet));
        // A file's name in another encoding than UTF-8 is shown as the JSON
        // line shows it in the CSV line too.
        scratch_.source = WellFormedUtf8(path);
        // RunAndRecordLake gets an empty text after a complete read and the read error otherwise,
        // so a failed read is recorded in the same way as a lake.
        line_.clear();
        std::string responseRows;
        const std::string_view field =
            RunAndRecordLake(lines_, 0, read.end == ReadEnd::Complete ? std::string() : WellFormedUtf8(read.message),
                             scratch_, line_, tally_, {}, &responseRows);
        for (const std::string& warning : scratch_.warnings)
            err_ << "vorande-run: " << ShownText(path) << ": " << warning << "\n";
        // A field name comes back only where an input stopped the run; its text is quoted as the
        // sheet holds it.
        if (!field.empty())
            err_ << "vorande-run: " << ShownText(path) << ": " << field << " "
                 << ShownQuoted(sheet.Field(InputSheet::FieldIndex(field))) << " is not a number\n";
        if (responseOut_ != nullptr)
            if (Result written = responseOut_->Write(responseRows); !written) return written;
        return out_.Write(line_);
    }

    Tally& Counted() { return tally_; }

private:
    const LakeLines& lines_;
    ByteSource& standardInput_;
    ResultSink& out_;
    std::ostream& err_;
    ResultSink* responseOut_;
    LakeScratch scratch_;
    Tally tally_;
    std::string line_;
};

}  // namespace

int RunModelRunFiles(const std::vector<std::string>& files, const ModelRunOptions& options, ByteSource& standardInput,
                     ResultSink& out, std::ostream& err, ResultSink* responseOut)
{
    const ExtraBlocks extras(options.values, options.target.target.has_value(), options.responsePoints, options.csv,
                             &options.target);
    // A model-run file's line carries the extra values alone after today's
    // keys, and not_sampled only where it was asked for.
    const OutputLayout layout{false, {}, extras.Names(), options.allowUnsampled, options.csvStyle, false};
    // Headers go out before the first file, so they appear even when the list is empty.
    if (options.csv) {
        std::string header;
        AppendCsvHeader(header, layout);
        if (const Result written = out.Write(header); !written) return WriteFailed(err, written);
    }
    if (responseOut != nullptr) {
        std::string header;
        AppendResponseCsvHeader(header, options.csvStyle);
        if (const Result written = responseOut->Write(header); !written) return WriteFailed(err, written);
    }
    const LakeLines lines{layout,
                          extras,
                          options.target,
                          options.csv,
                          false,
                          options.allowUnsampled ? Observations::MayBeMissing : Observations::Required,
                          options.pictures,
                          responseOut != nullptr};
    FileRunner runner(lines, standardInput, out, err, responseOut);
    // Numbers start at 1. A failed write returns at once, without a summary and without Ended on
    // the response sink.
    for (std::size_t i = 0; i < files.size(); ++i)
        if (const Result written = runner.Run(files[i], i + 1); !written) return WriteFailed(err, written);
    runner.Counted().Summarise(err);
    if (responseOut != nullptr) responseOut->Ended();
    // The tally gathered over all files decides the exit status.
    return runner.Counted().Status();
}

}  // namespace vorande

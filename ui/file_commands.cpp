#include "ui/file_commands.h"

#include <cctype>

#include "io/model_run_file.h"
#include "io/safe_save.h"

namespace vorande {
namespace {

// Each line goes into its field as the window's controls would take it:
// a changed ecoregion raises the change event of its box.
FieldSink WindowSink(MainWindowState& state)
{
    constexpr std::size_t ecoRegion = IndexOf(SheetField::EcoRegion);
    return [&state](std::size_t k, std::string text) {
        std::string& field = state.sheet.Field(k);
        const bool changed = field != text;
        field = std::move(text);
        if (k == ecoRegion && changed) EcoRegComboBoxChange(state);
    };
}

CommandOutcome AfterReading(MainWindowState& state, const ReadResult& read)
{
    if (read.end != ReadEnd::Complete) return {read.message};
    return CalcButtonClick(state);
}

// The name's last part, and whether it ends in a table's extension.
std::string NameOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsLakesTable(const std::string& name)
{
    const std::size_t dot = name.find_last_of('.');
    if (dot == std::string::npos) return false;
    std::string extension = name.substr(dot + 1);
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* table : {"csv", "tsv", "txt", "xlsx", "xls", "ods"})
        if (extension == table) return true;
    return false;
}

}  // namespace

DropOutcome DropFiles(MainWindowState& state, const std::vector<std::string>& paths)
{
    if (paths.empty()) return {};
    if (paths.size() > 1)
        return {{"Drop one file at a time: a model-run file (*.vrd), which the window opens, or a table of lakes, "
                 "which opens in a lakes window."},
                false,
                {}};
    const std::string& path = paths.front();
    if (IsLakesTable(NameOf(path))) return {{}, false, path};
    state.openFileName = path;
    return {OpenModelRunFile(state, path), true, {}};
}

CommandOutcome OpenModelRunFile(MainWindowState& state, const std::string& path)
{
    // What a killed save of this file left beside it goes now, as the next
    // save of it would remove it.
    RemoveStaleSaveTemporaries(path);
    return AfterReading(state, ReadRegularModelRunFile(path, WindowSink(state)));
}

CommandOutcome OpenModelRunFile(MainWindowState& state, ByteSource& source, const std::string& displayName)
{
    return AfterReading(state, ReadModelRun(source, displayName, WindowSink(state)));
}

CommandOutcome SaveModelRunFile(const MainWindowState& state, const std::string& path)
{
    return {SaveModelRun(state.sheet, path).Error()};
}

}  // namespace vorande

// The compiled half of the Python package: a lakes table screened as
// vorande-run screens it (batch/screened_table.h) or read as a frame
// (batch/lakes_frame.h), handed to Python as one array per column; and a
// model-run file run as vorande-run runs it. The pure-Python half
// (vorande/__init__.py) makes pandas frames of the arrays.
//
// The screening runs with the GIL released, on the command's crew of
// threads; its rows arrive one thread at a time, their numbers and truth
// values kept as they come, their texts gathered a few thousand rows at a
// time and turned into Python strings under the GIL (a text met before in
// its column is the same string object, so the many result texts that
// repeat, "NA", "0%", take no room of their own).
//
// The frame is never held twice. A column's cells arrive into runs of pages
// of their own (CellRuns), and each run goes back to the system as soon as
// its cells are copied into the frame's array; the float columns are handed
// over as one 2-D array, a row per column, which is how pandas keeps a block
// of float columns, so the frame takes it as it is.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "batch/command_line.h"
#include "batch/lakes_frame.h"
#include "batch/model_run_files.h"
#include "batch/run_streams.h"
#include "batch/screened_table.h"
#include "table/table_source.h"

namespace py = pybind11;

namespace vorande {
namespace {

// The command line read as vorande-run reads it; a usage problem raises
// ValueError in its words, a --coefficients file that cannot be used
// ValueError with what the command says of it.
CommandLine ReadArguments(const std::vector<std::string>& arguments)
{
    Expected<CommandLine> read = ReadCommandLine(arguments);
    if (!read) throw py::value_error(read.Error());
    CommandLine command = *std::move(read);
    command.table.csv = true;
    if (command.coefficients) {
        std::ostringstream err;
        if (!ReadCoefficients(*command.coefficients, command.table, err)) throw py::value_error(err.str());
    }
    return command;
}

// Where the table comes from: a file by its path, or text in memory.
struct TableInput {
    std::unique_ptr<FdSource> file;
    std::string text;
    std::unique_ptr<StringSource> memory;

    TableSource& Open(const std::string& kind, const std::string& data)
    {
        if (kind == "path") {
            Expected<std::unique_ptr<FdSource>> opened = OpenForReading(data);
            if (!opened) throw py::value_error("vorande-run: Cannot read file '" + data + "'. " + opened.Error());
            file = *std::move(opened);
            return *file;
        }
        text = data;
        memory = std::make_unique<StringSource>(text);
        return *memory;
    }
};

// A column's cells as they arrive, in runs of pages mapped for the column
// alone (each twice the last, from 32 KiB to 32 MiB): a run goes back to the
// system the moment its cells are moved out, where a growing vector would
// leave the allocator holding every size it grew through.
template <typename Cell>
class CellRuns {
public:
    CellRuns() = default;
    CellRuns(CellRuns&& other) noexcept
        : runs_(std::exchange(other.runs_, {})),
          used_(std::exchange(other.used_, 0)),
          size_(std::exchange(other.size_, 0))
    {
    }
    CellRuns& operator=(CellRuns&&) = delete;
    CellRuns(const CellRuns&) = delete;
    CellRuns& operator=(const CellRuns&) = delete;
    ~CellRuns()
    {
        for (const Run& run : runs_) Unmap(run);
    }

    void Push(Cell cell)
    {
        if (runs_.empty() || used_ == runs_.back().capacity) Grow();
        runs_.back().cells[used_++] = cell;
        ++size_;
    }
    std::size_t Size() const { return size_; }

    template <typename Visit>
    void ForEach(Visit visit) const
    {
        for (std::size_t r = 0; r < runs_.size(); ++r) {
            const std::size_t count = r + 1 == runs_.size() ? used_ : runs_[r].capacity;
            for (std::size_t k = 0; k < count; ++k) visit(runs_[r].cells[k]);
        }
    }

    // Copies the cells to out (Size() of them), giving each run back once
    // copied; the column is empty after.
    void MoveInto(Cell* out)
    {
        for (std::size_t r = 0; r < runs_.size(); ++r) {
            const std::size_t count = r + 1 == runs_.size() ? used_ : runs_[r].capacity;
            if (count > 0) std::memcpy(out, runs_[r].cells, count * sizeof(Cell));
            out += count;
            Unmap(runs_[r]);
        }
        runs_.clear();
        used_ = 0;
        size_ = 0;
    }

private:
    static constexpr std::size_t kFirstBytes = std::size_t{32} << 10;
    static constexpr std::size_t kLastBytes = std::size_t{32} << 20;
    struct Run {
        Cell* cells = nullptr;
        std::size_t capacity = 0;
    };

    void Grow()
    {
        const std::size_t bytes =
            runs_.empty() ? kFirstBytes : std::min(kLastBytes, 2 * runs_.back().capacity * sizeof(Cell));
        void* mapped = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED) throw std::bad_alloc();
        runs_.push_back({static_cast<Cell*>(mapped), bytes / sizeof(Cell)});
        used_ = 0;
    }
    static void Unmap(const Run& run) { munmap(run.cells, run.capacity * sizeof(Cell)); }

    std::vector<Run> runs_;
    std::size_t used_ = 0;  // cells in the last run
    std::size_t size_ = 0;
};

py::array NumberArray(std::vector<double>&& numbers)
{
    auto* held = new std::vector<double>(std::move(numbers));
    py::capsule owner(held, [](void* p) { delete static_cast<std::vector<double>*>(p); });
    return py::array_t<double>({static_cast<py::ssize_t>(held->size())}, {sizeof(double)}, held->data(), owner);
}

py::array NumberArray(CellRuns<double>& numbers)
{
    py::array_t<double> array(static_cast<py::ssize_t>(numbers.Size()));
    numbers.MoveInto(array.mutable_data());
    return array;
}

py::array BoolArray(const std::vector<std::uint8_t>& values)
{
    py::array_t<bool> array(static_cast<py::ssize_t>(values.size()));
    bool* data = array.mutable_data();
    for (std::size_t k = 0; k < values.size(); ++k) data[k] = values[k] != 0;
    return array;
}

// An object array that takes over the references.
py::array ObjectArray(CellRuns<PyObject*>& objects)
{
    py::array array(py::dtype("O"), std::vector<py::ssize_t>{static_cast<py::ssize_t>(objects.Size())});
    auto** data = static_cast<PyObject**>(array.mutable_data());
    for (std::size_t k = 0; k < objects.Size(); ++k) Py_XDECREF(data[k]);
    objects.MoveInto(data);
    return array;
}

// The float columns of a frame, one row each of a 2-D array (C order, so
// that each column's numbers lie together); its shape is the columns by the
// rows, the rows given for a frame with no float column.
py::array_t<double> NumberBlock(std::size_t columns, std::size_t rows)
{
    return py::array_t<double>({static_cast<py::ssize_t>(columns), static_cast<py::ssize_t>(rows)});
}

// A text column's strings, each distinct short text made once.
class TextColumn {
public:
    ~TextColumn()
    {
        objects_.ForEach([](PyObject* object) { Py_XDECREF(object); });
        for (auto& [text, object] : interned_) Py_XDECREF(object);
    }

    // Under the GIL.
    void Add(const std::optional<std::string_view>& text)
    {
        if (!text) {
            Py_INCREF(Py_None);
            objects_.Push(Py_None);
            return;
        }
        if (text->size() <= kInternedBytes && interned_.size() < kMostInterned) {
            auto found = interned_.find(std::string(*text));
            if (found == interned_.end()) {
                PyObject* made = Made(*text);
                found = interned_.emplace(std::string(*text), made).first;
            }
            Py_INCREF(found->second);
            objects_.Push(found->second);
            return;
        }
        objects_.Push(Made(*text));
    }
    py::array Take() { return ObjectArray(objects_); }

private:
    static constexpr std::size_t kInternedBytes = 24;
    static constexpr std::size_t kMostInterned = 4096;
    static PyObject* Made(std::string_view text)
    {
        PyObject* made = PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "replace");
        if (made == nullptr) throw py::error_already_set();
        return made;
    }
    CellRuns<PyObject*> objects_;
    std::unordered_map<std::string, PyObject*> interned_;
};

// The rows of a screening gathered into columns, with the GIL released
// while they arrive.
class ColumnsCollector {
public:
    void Start(const std::vector<OutputColumn>& layout)
    {
        layout_ = layout;
        numbers_.resize(layout.size());
        logicals_.resize(layout.size());
        nulls_.resize(layout.size());
        texts_.resize(layout.size());
        pendingEnds_.resize(layout.size());
        for (std::size_t k = 0; k < layout.size(); ++k)
            if (layout[k].kind == ColumnKind::Text) texts_[k] = std::make_unique<TextColumn>();
    }

    // On the screening's threads, one at a time, the GIL released.
    void Row(std::span<const CellValue> cells)
    {
        for (std::size_t k = 0; k < layout_.size(); ++k) {
            const CellValue cell = k < cells.size() ? cells[k] : CellValue{};
            switch (layout_[k].kind) {
                case ColumnKind::Number:
                    numbers_[k].Push(cell.kind == CellValue::Kind::Number ? cell.number
                                                                          : std::numeric_limits<double>::quiet_NaN());
                    break;
                case ColumnKind::Logical:
                    logicals_[k].push_back(cell.kind == CellValue::Kind::Logical && cell.logical ? 1 : 0);
                    nulls_[k].push_back(cell.kind == CellValue::Kind::Logical ? 0 : 1);
                    break;
                case ColumnKind::Text:
                    if (cell.kind == CellValue::Kind::Text) {
                        pendingText_.append(cell.text);
                        pendingEnds_[k].push_back(pendingText_.size());
                    } else {
                        pendingEnds_[k].push_back(kNull);
                    }
                    break;
            }
        }
        pendingStarts_.push_back(0);
        ++rows_;
        if (pendingStarts_.size() >= kRowsPerFlush) Flush();
    }

    // The texts gathered so far made Python strings, under the GIL.
    void Flush()
    {
        if (pendingStarts_.empty() || failed_) return;
        py::gil_scoped_acquire gil;
        try {
            FlushHeld();
        } catch (py::error_already_set& error) {
            failed_ = true;
            failure_ = error.what();
        }
    }

    // With the GIL held: the columns as arrays, the float columns but those
    // named apart as rows of numbers (NumberBlock), each standing in columns
    // as its row's index.
    py::list Columns(bool nullableLogicals, const std::unordered_set<std::string>& apart, py::array_t<double>& numbers)
    {
        FlushHeld();
        std::size_t inBlock = 0;
        for (const OutputColumn& column : layout_)
            if (column.kind == ColumnKind::Number && !apart.contains(column.name)) ++inBlock;
        numbers = NumberBlock(inBlock, rows_);
        std::size_t row = 0;
        py::list columns;
        for (std::size_t k = 0; k < layout_.size(); ++k) {
            switch (layout_[k].kind) {
                case ColumnKind::Number:
                    if (apart.contains(layout_[k].name)) {
                        columns.append(NumberArray(numbers_[k]));
                    } else {
                        numbers_[k].MoveInto(numbers.mutable_data() + row * rows_);
                        columns.append(row++);
                    }
                    break;
                case ColumnKind::Logical:
                    if (nullableLogicals) {
                        columns.append(py::make_tuple(BoolArray(logicals_[k]), BoolArray(nulls_[k])));
                    } else {
                        columns.append(BoolArray(logicals_[k]));
                    }
                    break;
                case ColumnKind::Text:
                    columns.append(texts_[k]->Take());
                    break;
            }
        }
        return columns;
    }
    bool Failed() const { return failed_; }
    const std::string& Failure() const { return failure_; }

private:
    static constexpr std::size_t kNull = static_cast<std::size_t>(-1);
    static constexpr std::size_t kRowsPerFlush = 4096;

    void FlushHeld()
    {
        // The texts of each row lie one after another, column by column.
        std::size_t start = 0;
        const std::size_t rows = pendingStarts_.size();
        std::vector<std::size_t> at(layout_.size(), 0);
        for (std::size_t row = 0; row < rows; ++row)
            for (std::size_t k = 0; k < layout_.size(); ++k) {
                if (layout_[k].kind != ColumnKind::Text) continue;
                const std::size_t end = pendingEnds_[k][at[k]++];
                if (end == kNull) {
                    texts_[k]->Add(std::nullopt);
                } else {
                    texts_[k]->Add(std::string_view(pendingText_).substr(start, end - start));
                    start = end;
                }
            }
        pendingText_.clear();
        pendingStarts_.clear();
        for (auto& ends : pendingEnds_) ends.clear();
    }

    std::vector<OutputColumn> layout_;
    std::vector<CellRuns<double>> numbers_;
    std::vector<std::vector<std::uint8_t>> logicals_;
    std::vector<std::vector<std::uint8_t>> nulls_;
    std::vector<std::unique_ptr<TextColumn>> texts_;
    std::string pendingText_;
    std::vector<std::vector<std::size_t>> pendingEnds_;
    std::vector<char> pendingStarts_;  // one per row held
    std::size_t rows_ = 0;
    bool failed_ = false;
    std::string failure_;
};

py::dict Table(int status, const std::string& messages, bool read, const std::vector<OutputColumn>& layout,
               py::list columns, py::array_t<double> numbers, std::size_t rows)
{
    py::dict result;
    result["status"] = status;
    result["messages"] = messages;
    result["read"] = read;
    py::list names;
    py::list kinds;
    for (const OutputColumn& column : layout) {
        names.append(column.name);
        kinds.append(column.kind == ColumnKind::Number    ? "number"
                     : column.kind == ColumnKind::Logical ? "logical"
                                                          : "text");
    }
    result["names"] = names;
    result["kinds"] = kinds;
    result["columns"] = columns;
    result["numbers"] = numbers;
    result["rows"] = rows;
    return result;
}

// Screens the table (kind "path" or "text") as vorande-run with the
// arguments (which begin --lakes NAME); with a response, its CSV rows too.
// The float columns named apart come as arrays of their own.
py::dict ScreenTable(const std::string& kind, const std::string& data, const std::string& displayName,
                     const std::vector<std::string>& arguments, std::size_t threads, bool responseRows,
                     const std::unordered_set<std::string>& apart)
{
    CommandLine command = ReadArguments(arguments);
    command.table.threads = threads;
    TableInput input;
    TableSource& source = input.Open(kind, data);
    ColumnsCollector collector;
    ScreenedTable table;
    StringSink response;
    bool started = false;
    {
        py::gil_scoped_release release;
        table = ScreenTableTypedRecords(
            source, displayName, command.table,
            [&](std::span<const OutputColumn> layout, std::span<const CellValue> cells) {
                if (!started) {
                    collector.Start({layout.begin(), layout.end()});
                    started = true;
                }
                collector.Row(cells);
            },
            responseRows ? &response : nullptr);
    }
    if (collector.Failed()) throw std::runtime_error(collector.Failure());
    if (!started) collector.Start(table.layout);
    py::array_t<double> numbers;
    py::list columns = collector.Columns(true, apart, numbers);
    py::dict result = Table(table.status, table.messages, table.read, table.layout, columns, numbers, table.rows);
    if (responseRows) result["response"] = py::bytes(response.text);
    return result;
}

py::dict ReadLakes(const std::string& kind, const std::string& data, const std::string& displayName,
                   const std::vector<std::string>& arguments, const std::unordered_set<std::string>& apart)
{
    const CommandLine command = ReadArguments(arguments);
    TableInput input;
    TableSource& source = input.Open(kind, data);
    LakesFrame frame;
    {
        py::gil_scoped_release release;
        frame = ReadLakesFrame(source, displayName, command.table);
    }
    std::size_t inBlock = 0;
    std::size_t rows = 0;
    for (const ScreenedColumn& column : frame.columns) {
        if (column.kind == ColumnKind::Number && !apart.contains(column.name)) ++inBlock;
        rows = std::max(rows, column.kind == ColumnKind::Number ? column.numbers.size() : column.texts.size());
    }
    py::array_t<double> numbers = NumberBlock(inBlock, rows);
    std::size_t row = 0;
    std::vector<OutputColumn> layout;
    py::list columns;
    for (ScreenedColumn& column : frame.columns) {
        layout.push_back({column.name, column.kind});
        if (column.kind == ColumnKind::Number && apart.contains(column.name)) {
            columns.append(NumberArray(std::move(column.numbers)));
        } else if (column.kind == ColumnKind::Number) {
            std::copy(column.numbers.begin(), column.numbers.end(), numbers.mutable_data() + row * rows);
            std::vector<double>().swap(column.numbers);
            columns.append(row++);
        } else {
            TextColumn texts;
            for (const std::optional<std::string>& text : column.texts)
                texts.Add(text ? std::optional<std::string_view>(*text) : std::nullopt);
            columns.append(texts.Take());
        }
    }
    return Table(frame.status, frame.messages, frame.read, layout, columns, numbers, frame.rows);
}

// A model-run file run as vorande-run FILE runs it: its JSON line, and what
// the command writes on standard error.
py::tuple RunFile(const std::vector<std::string>& arguments)
{
    const CommandLine command = ReadArguments(arguments);
    StringSink out;
    std::ostringstream err;
    StringSource standardInput("");
    ModelRunOptions options;
    options.values = command.table.values;
    options.target = command.table.target;
    options.allowUnsampled = command.allowUnsampled;
    int status = 0;
    {
        py::gil_scoped_release release;
        status = RunModelRunFiles(command.files, options, standardInput, out, err);
    }
    return py::make_tuple(status, py::bytes(out.text), err.str());
}

}  // namespace
}  // namespace vorande

PYBIND11_MODULE(_vorande, module)
{
    module.doc() = "The compiled core of the vorande package: lakes tables screened and read as vorande-run does.";
    module.def("screen_table", &vorande::ScreenTable, py::arg("kind"), py::arg("data"), py::arg("display_name"),
               py::arg("arguments"), py::arg("threads") = 0, py::arg("response_rows") = false,
               py::arg("apart") = std::unordered_set<std::string>{});
    module.def("read_lakes", &vorande::ReadLakes, py::arg("kind"), py::arg("data"), py::arg("display_name"),
               py::arg("arguments"), py::arg("apart") = std::unordered_set<std::string>{});
    module.def("frame_header", [](const std::string& column) { return vorande::LakesFrameHeader(column); });
    module.def("run_file", &vorande::RunFile, py::arg("arguments"));
}

#include "table/ods_sheet.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "table/sheet_cell_texts.h"
#include "table/shown_text.h"

namespace vorande {
namespace {

constexpr std::string_view kOdsTable = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
constexpr std::string_view kOdsText = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";

}  // namespace

void OdsSheetParser::Start(std::string_view space, std::string_view local, const XmlAttributes& attributes)
{
    ++depth_;
    if (skipDepth_ != 0) return;
    if (space == kOdsTable && local == "table") {
        if (tableDepth_++ == 0) {
            names_.emplace_back(AttributeValue(attributes, "name"));
            rowIndex_ = 0;
        } else {
            skipDepth_ = depth_;  // a table inside a cell is no part of the sheet
        }
        return;
    }
    if (tableDepth_ != 1) return;
    const bool wanted = only_ == kEverySheet || only_ == names_.size() - 1;
    if (cellDepth_ == 0) {
        if (space != kOdsTable) return;
        if (local == "table-row") {
            inRow_ = true;
            row_.row = rowIndex_;
            row_.repeat = std::clamp<std::uint64_t>(WholeNumber(AttributeValue(attributes, "number-rows-repeated"), 1),
                                                    1, std::uint64_t{1} << 32);
            row_.cells.clear();
            column_ = 0;
        } else if (inRow_ && (local == "table-cell" || local == "covered-table-cell")) {
            cellDepth_ = depth_;
            covered_ = local == "covered-table-cell" || !wanted;
            cellRepeat_ = std::clamp<std::uint64_t>(
                WholeNumber(AttributeValue(attributes, "number-columns-repeated"), 1), 1, std::uint64_t{1} << 32);
            kind_ = SheetCell::Kind::Text;
            valued_ = false;
            attributeText_ = false;
            text_.clear();
            paragraphs_ = 0;
            paragraphDepth_ = 0;
            if (covered_) return;
            const std::string_view type = AttributeValue(attributes, "value-type");
            if (type == "float" || type == "percentage" || type == "currency") {
                valued_ = true;
                text_ = StoredNumberText(AttributeValue(attributes, "value"));
            } else if (type == "date") {
                valued_ = true;
                kind_ = SheetCell::Kind::Date;
                text_ = AttributeValue(attributes, "date-value");
                if (text_.ends_with("T00:00:00")) text_.resize(text_.size() - 9);
            } else if (type == "time") {
                valued_ = true;
                kind_ = SheetCell::Kind::Date;
                text_ = DurationText(AttributeValue(attributes, "time-value"));
            } else if (type == "boolean") {
                valued_ = true;
                text_ = AttributeValue(attributes, "boolean-value") == "true" ? "TRUE" : "FALSE";
            } else if (const char* text = attributes.Find("string-value"); text != nullptr && type == "string") {
                attributeText_ = true;
                Append(text);
            }
        }
        return;
    }
    // Inside a cell: its paragraphs are its text; an annotation, a frame or a
    // note is not.
    if (covered_ || valued_ || attributeText_) {
        skipDepth_ = depth_;
        return;
    }
    if (depth_ == cellDepth_ + 1) {
        if (space == kOdsText && (local == "p" || local == "h")) {
            if (paragraphs_++ > 0) Append("\n");
            paragraphDepth_ = depth_;
        } else {
            skipDepth_ = depth_;
        }
        return;
    }
    if (space != kOdsText || local == "note" || local == "ruby-text") {
        skipDepth_ = depth_;
    } else if (local == "s") {
        const std::uint64_t count = std::min<std::uint64_t>(WholeNumber(AttributeValue(attributes, "c"), 1), limit_);
        Append(std::string(static_cast<std::size_t>(count), ' '));
    } else if (local == "tab") {
        Append("\t");
    } else if (local == "line-break") {
        Append("\n");
    }
}

void OdsSheetParser::End(std::string_view space, std::string_view local)
{
    const std::size_t depth = depth_--;
    if (skipDepth_ != 0) {
        if (depth == skipDepth_) {
            skipDepth_ = 0;
            if (space == kOdsTable && local == "table") --tableDepth_;
        }
        return;
    }
    if (space == kOdsTable && local == "table") {
        if (--tableDepth_ == 0 && only_ == names_.size() - 1) stream_->Stop();
        return;
    }
    if (tableDepth_ != 1) return;
    if (depth == cellDepth_) {
        EndCell();
    } else if (depth == paragraphDepth_) {
        paragraphDepth_ = 0;
    } else if (cellDepth_ == 0 && inRow_ && space == kOdsTable && local == "table-row") {
        inRow_ = false;
        if (!row_.cells.empty()) {
            if (row_.row + row_.repeat > kMaxSheetRows) {
                stream_->Fail("sheet " + ShownQuoted(names_.back()) + " has a cell past row " +
                              GroupedCount(kMaxSheetRows) + ", the last a spreadsheet has; it is refused");
                return;
            }
            sink_.Row(names_.size() - 1, row_);
        }
        rowIndex_ = std::min(rowIndex_ + row_.repeat, std::uint64_t{1} << 40);
    }
}

void OdsSheetParser::Text(std::string_view text)
{
    if (cellDepth_ != 0 && skipDepth_ == 0 && paragraphDepth_ != 0 && !valued_ && !covered_) Append(text);
}

void OdsSheetParser::Append(std::string_view text) { AppendBounded(text_, text, limit_); }

void OdsSheetParser::EndCell()
{
    cellDepth_ = 0;
    const std::uint64_t column = column_;
    column_ = std::min(column_ + cellRepeat_, std::uint64_t{1} << 40);
    if (covered_ || text_.empty()) return;
    if (column + cellRepeat_ > kMaxSheetColumns) {
        stream_->Fail("sheet " + ShownQuoted(names_.back()) + " has a cell past column " +
                      GroupedCount(kMaxSheetColumns) + ", the last a spreadsheet has; it is refused");
        return;
    }
    SheetCell cell;
    cell.column = static_cast<std::uint32_t>(column);
    cell.repeat = static_cast<std::uint32_t>(cellRepeat_);
    cell.kind = kind_;
    cell.text = std::move(text_);
    text_.clear();
    row_.cells.push_back(std::move(cell));
}

}  // namespace vorande

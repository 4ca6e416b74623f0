// The cells of an .ods's sheets as its content.xml stores them, for
// table/workbook_records.h, read as table/workbook_sheets.h says of a
// workbook's cells.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "table/workbook_sheets.h"
#include "table/workbook_xml.h"

namespace vorande {

// The cells of an .ods's sheets (content.xml), to sink: every sheet, or only
// the one numbered onlyTable (from 0), after which the reading stops.
class OdsSheetParser : public XmlHandler {
public:
    static constexpr std::size_t kEverySheet = static_cast<std::size_t>(-1);
    OdsSheetParser(std::size_t onlyTable, std::size_t cellByteLimit, SheetRowSink& sink)
        : only_(onlyTable), limit_(cellByteLimit + 1), sink_(sink)
    {
    }
    void SetStream(XmlStream& stream) { stream_ = &stream; }
    const std::vector<std::string>& Names() const { return names_; }

    void Start(std::string_view space, std::string_view local, const XmlAttributes& attributes) override;
    void End(std::string_view space, std::string_view local) override;
    void Text(std::string_view text) override;

private:
    void Append(std::string_view text);
    void EndCell();

    std::size_t only_;
    std::size_t limit_;
    SheetRowSink& sink_;
    XmlStream* stream_ = nullptr;
    std::vector<std::string> names_;
    std::size_t depth_ = 0;
    std::size_t skipDepth_ = 0;  // an element whose content is no cell text, while inside it
    std::size_t tableDepth_ = 0;
    bool inRow_ = false;
    std::uint64_t rowIndex_ = 0;
    std::uint64_t column_ = 0;
    SheetRow row_;
    // The cell being read.
    std::size_t cellDepth_ = 0;
    bool covered_ = false;
    std::uint64_t cellRepeat_ = 1;
    SheetCell::Kind kind_ = SheetCell::Kind::Text;
    bool valued_ = false;         // its value is an attribute's (a number, a date, ...)
    bool attributeText_ = false;  // its text is office:string-value's
    std::string text_;
    std::size_t paragraphs_ = 0;
    std::size_t paragraphDepth_ = 0;
};

}  // namespace vorande

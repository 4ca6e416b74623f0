// The pieces of every output line: JSON strings escaped as a JSON library
// escapes them (compared on random bytes with an independent one), CSV
// fields quoted only where needed, text cells a spreadsheet would take for a
// formula kept as text, numbers written at full precision, with a decimal
// point or a decimal comma.
#include "batch/output_fields.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "model/number_text.h"

namespace vorande {
namespace {

std::string LibraryJsonString(const std::string& text)
{
    return nlohmann::ordered_json(text).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string OwnJsonString(const std::string& text)
{
    std::string out;
    AppendJsonString(out, text);
    return out;
}

TEST(JsonString, EscapesAsTheLibraryDoes)
{
    for (const std::string& text :
         {std::string(""), std::string("Birch Lake"), std::string("say \"hi\" \\ back"), std::string("\b\f\n\r\t"),
          std::string("\x01\x1f\x7f", 3), std::string(1, '\0'),
          std::string("Lac Qu\xC3\xA9"
                      "bec"),
          std::string("\xE9t\xE9"), std::string("\xE2\x82"), std::string("\xE2\x28\xA1"), std::string("\xED\xA0\x80"),
          std::string("\xF4\x90\x80\x80"), std::string("\xC0\xAF"), std::string("\xF0\x9F\x8C\x8A lake")})
        EXPECT_EQ(OwnJsonString(text), LibraryJsonString(text)) << testing::PrintToString(text);
}

TEST(JsonString, EscapesRandomBytesAsTheLibraryDoes)
{
    // Bytes weighted towards the lead and continuation bytes of UTF-8, where
    // the rules for broken sequences are.
    std::mt19937 random(20261231);
    const std::string alphabet = std::string(
        "aZ\"\\\n\x01\x7f\x80\x8f\x90\x9f\xa0\xbf\xc0\xc1\xc2\xdf\xe0\xe1\xed\xee"
        "\xef\xf0\xf1\xf4\xf5\xff",
        27);
    for (int round = 0; round < 20000; ++round) {
        std::string text(random() % 12, ' ');
        for (char& c : text) c = alphabet[random() % alphabet.size()];
        ASSERT_EQ(OwnJsonString(text), LibraryJsonString(text)) << testing::PrintToString(text);
    }
}

struct QuoteCase {
    const char* text;
    const char* field;
};

TEST(CsvField, QuotesOnlyWhatNeedsIt)
{
    for (const QuoteCase& c :
         {QuoteCase{"58", "58"}, QuoteCase{"", ""}, QuoteCase{"40%", "40%"}, QuoteCase{"a,b", "\"a,b\""},
          QuoteCase{"say \"hi\"", "\"say \"\"hi\"\"\""}, QuoteCase{"a\nb", "\"a\nb\""}, QuoteCase{"a\rb", "\"a\rb\""},
          QuoteCase{" padded ", " padded "}})
        EXPECT_EQ(CsvField(c.text), c.field) << c.text;
}

// The cells a lakes table may hand on to the output, each as the CSV output
// writes it with ',' between cells and with ';' (--csv-decimal-comma): a
// formula-like text gets an apostrophe, inside the quotes where it is quoted;
// a number with its sign, a dash alone and plain text stay as they are.
TEST(CsvText, AFormulaLikeCellIsWrittenAsText)
{
    struct Case {
        const char* text;
        const char* comma;      // ',' between cells
        const char* semicolon;  // ';' between cells
    };
    for (const Case& c : {
             Case{"=1+2", "'=1+2", "'=1+2"},
             Case{"+A1", "'+A1", "'+A1"},
             Case{"-1+2", "'-1+2", "'-1+2"},
             Case{"@SUM(A1)", "'@SUM(A1)", "'@SUM(A1)"},
             Case{"\t=1", "'\t=1", "'\t=1"},
             Case{"\r=1", "\"'\r=1\"", "\"'\r=1\""},
             Case{"=HYPERLINK(\"http://x\",\"y\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\"",
                  "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
             Case{"-A1", "'-A1", "'-A1"},
             Case{"-1-2", "'-1-2", "'-1-2"},
             Case{"- 5", "'- 5", "'- 5"},
             Case{"-1e", "'-1e", "'-1e"},
             Case{"-1,45,6", "\"'-1,45,6\"", "'-1,45,6"},
             Case{"+", "'+", "'+"},
             Case{"-Lake; north", "'-Lake; north", "\"'-Lake; north\""},
             // Numbers as the output writes them and as tables hold them.
             Case{"-14.4", "-14.4", "-14.4"},
             Case{"-0.13", "-0.13", "-0.13"},
             Case{"-0.5e-3", "-0.5e-3", "-0.5e-3"},
             Case{"1e5", "1e5", "1e5"},
             Case{"-1E+5", "-1E+5", "-1E+5"},
             Case{"+5", "+5", "+5"},
             Case{"-14.4%", "-14.4%", "-14.4%"},
             Case{"-1,454.2", "\"-1,454.2\"", "-1,454.2"},
             Case{"-1.454,2", "\"-1.454,2\"", "-1.454,2"},
             Case{"-14,4", "\"-14,4\"", "-14,4"},
             Case{"-", "-", "-"},
             Case{"---", "---", "---"},
             // Plain text.
             Case{"Mud Lake, east basin", "\"Mud Lake, east basin\"", "Mud Lake, east basin"},
             Case{"Lake; north", "Lake; north", "\"Lake; north\""},
             Case{" =1+2", " =1+2", " =1+2"},
             Case{"", "", ""},
         }) {
        std::string comma;
        AppendCsvText(comma, c.text);
        EXPECT_EQ(comma, c.comma) << testing::PrintToString(c.text);
        std::string semicolon;
        AppendCsvText(semicolon, c.text, CsvStyle{true});
        EXPECT_EQ(semicolon, c.semicolon) << testing::PrintToString(c.text);
    }
}

TEST(CsvText, JoinedTextsAreFormulaLikeAsTheirFirstBegins)
{
    using Texts = std::vector<std::string>;
    EXPECT_FALSE(FormulaLike(Texts{}));
    EXPECT_TRUE(FormulaLike(Texts{"=1"}));
    EXPECT_FALSE(FormulaLike(Texts{"-14.4"}));
    EXPECT_FALSE(FormulaLike(Texts{"-"}));
    // "-14.4; x" and "-; x" are no longer a number or a dash.
    EXPECT_TRUE(FormulaLike(Texts{"-14.4", "x"}));
    EXPECT_TRUE(FormulaLike(Texts{"-", "x"}));
    EXPECT_FALSE(FormulaLike(Texts{"", "=1"}));
    EXPECT_FALSE(FormulaLike(Texts{"a", "=1"}));
}

// With a decimal comma a result text that is a number is the text the window
// writes under such a locale (its own formatter with ',' for the decimals and
// '.' for the thousands); with a decimal point it is the text as it is.
TEST(CsvResultText, WithADecimalCommaIsTheWindowsTextUnderSuchALocale)
{
    const Separators comma{",", "."};
    for (const char* picture : {"#,##0.0", "#,##0.00", "#,##0", "0", "0.00", "0.000", "0'%"})
        for (const Extended value : {1454.23L, -0.134L, 1234567.891L, 0.5L, -14.4L, 13.0L, 99.6L, -2000.0L}) {
            const std::string text = FormatNumber(value, picture);
            std::string written;
            AppendCsvResultText(written, text, CsvStyle{true});
            EXPECT_EQ(written, FormatNumber(value, picture, comma)) << text;
            std::string plain;
            AppendCsvResultText(plain, text);
            EXPECT_EQ(plain, CsvField(text));
        }
    for (const char* text : {"NA", "", "=1+2"}) {
        std::string written;
        AppendCsvResultText(written, text, CsvStyle{true});
        std::string expected;
        AppendCsvText(expected, text, CsvStyle{true});
        EXPECT_EQ(written, expected);
    }
}

TEST(CsvNumber, HasTheStylesDecimalMark)
{
    struct Case {
        double value;
        const char* point;
        const char* comma;
    };
    for (const Case& c : {Case{-14.389761861043372, "-14.389761861043372", "-14,389761861043372"}, Case{3, "3", "3"},
                          Case{1e-7, "0.0000001", "0,0000001"}, Case{1165.6, "1165.6", "1165,6"}}) {
        std::string point;
        AppendCsvNumber(point, c.value);
        EXPECT_EQ(point, c.point);
        std::string comma;
        AppendCsvNumber(comma, c.value, CsvStyle{true});
        EXPECT_EQ(comma, c.comma);
    }
    EXPECT_TRUE(IsPlainNumber("-0.13"));
    EXPECT_TRUE(IsPlainNumber("22"));
    EXPECT_FALSE(IsPlainNumber("1,454.2"));
    EXPECT_FALSE(IsPlainNumber("[1.5]"));
    EXPECT_FALSE(IsPlainNumber("13%"));
}

TEST(PlainNumber, IsTheShortestPlainDecimalThatReadsBack)
{
    struct Case {
        double value;
        const char* text;
    };
    for (const Case& c : {Case{0, "0"}, Case{1165.6, "1165.6"}, Case{-0.2, "-0.2"}, Case{1e-7, "0.0000001"},
                          Case{2.5e21, "2500000000000000000000"}, Case{1.0 / 3, "0.3333333333333333"}}) {
        std::string text;
        AppendPlainNumber(text, c.value);
        EXPECT_EQ(text, c.text);
    }
    std::mt19937_64 random(7);
    for (int round = 0; round < 10000; ++round) {
        const double value = std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 200) - 150);
        std::string text;
        AppendPlainNumber(text, value);
        ASSERT_EQ(text.find_first_of("eE,"), std::string::npos) << text;
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), value) << text;
    }
    std::string smallest;
    AppendPlainNumber(smallest, std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(std::strtod(smallest.c_str(), nullptr), std::numeric_limits<double>::denorm_min());
}

// The standard library's shortest fixed text is the reference: the same
// bytes for any double, on both sides of 2^53 (where an integer's exact
// digits take over) and of every power of ten.
TEST(PlainNumber, IsTheTextOfTheStandardLibrarysShortestFixedForm)
{
    auto reference = [](double value) {
        std::string text(1100, '\0');
        const auto end = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
        text.resize(static_cast<std::size_t>(end.ptr - text.data()));
        return text;
    };
    std::vector<double> values = {-0.0,
                                  0x1p53,
                                  std::nextafter(0x1p53, 0),
                                  std::nextafter(0x1p53, 1e300),
                                  0x1p52 + 0.5,
                                  9007199254740991.0,
                                  1e15 + 0.375,
                                  5e-324,
                                  2.2250738585072014e-308,
                                  1e308};
    for (int exponent = -320; exponent <= 308; ++exponent) {
        const double power = std::pow(10.0, exponent);
        values.insert(values.end(), {power, std::nextafter(power, 0), std::nextafter(power, 1e308), -power});
    }
    std::mt19937_64 random(11);
    for (int round = 0; round < 200000; ++round) {
        const std::uint64_t bits = random();
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        if (std::isfinite(value)) values.push_back(value);
        values.push_back(std::ldexp(static_cast<double>(bits >> 11), static_cast<int>(bits % 90) - 70));
    }
    for (const double value : values) {
        std::string text;
        AppendPlainNumber(text, value);
        ASSERT_EQ(text, reference(value));
    }
}

}  // namespace
}  // namespace vorande

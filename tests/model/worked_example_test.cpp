#include <gtest/gtest.h>

#include "model/run_model.h"

namespace vorande {
namespace {

TEST(WorkedExample, QuickCheck)
{
    InputSheet sheet;
    sheet.WatAreaText = "10"; sheet.WatAreaUnit = "km2";
    sheet.SurfAreaText = "2"; sheet.SurfAreaUnit = "km2";
    sheet.MeanDepthText = "5";
    sheet.ObsTPText = "30"; sheet.ObsChlrAText = "10"; sheet.ObsSecchiText = "2";
    ModelRun run; ResultTexts texts; Separators sep;
    ModelContext ctx{sheet, run, texts, sep};
    RunOutcome o = RunModel(ctx);
    EXPECT_EQ(o.message, "");
    EXPECT_EQ(texts.AvgInTPEditBox, "58");
    EXPECT_EQ(texts.PhosRetEditBox, "0.69");
    for (int r=1;r<4;++r){ for(int c=1;c<6;++c) std::printf("%s ", texts.CompStringGrid.Cell(c,r).c_str()); std::printf("\n");}
    for (int r=1;r<5;++r){ for(int c=1;c<5;++c) std::printf("%s ", texts.ChlrStringGrid.Cell(c,r).c_str()); std::printf("\n");}
    std::printf("%s %s %s %s | %s %s %s %s %s\n", texts.AvgTSIeditBox.c_str(), texts.PhosTSIeditBox.c_str(), texts.ChlrATSIeditBox.c_str(), texts.SecchiTSIeditBox.c_str(),
      texts.PhosLoadEditBox.c_str(), texts.CVtpEditBox.c_str(), texts.OutVolEditBox.c_str(), texts.ResTimeEditBox.c_str(), texts.WatLoadEditBox.c_str());
}

}  // namespace
}  // namespace vorande

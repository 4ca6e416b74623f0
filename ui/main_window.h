// The main window's state and commands, without any widget: the Qt window
// forwards each event here and then shows this state.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "input/input_sheet.h"
#include "model/model_run.h"
#include "model/number_text.h"
#include "model/result_texts.h"
#include "run/lake_screening.h"
#include "run/results_panel.h"
#include "run/run_model.h"
#include "ui/pixel_image.h"
#include "ui/tsi_chart.h"

namespace vorande {

inline constexpr const char* kOutputPage = "Output";
inline constexpr const char* kTsiPage = "TSI";

struct MainWindowState {
    InputSheet sheet;
    ModelRun run;
    ResultTexts texts;
    Separators separators;
    // The caption of the notebook's active page.
    std::string activePage = kOutputPage;
    // What the chart area PaintBox1 shows over the page background.
    PixelImage chartArea{kChartWidth, kChartHeight};
    // The captured chart (TSIgraphImage); TSIgraphRect is its whole extent,
    // empty while there is none.
    std::optional<PixelImage> TSIgraphImage;
    // Tools, Allow Unsampled Lakes: empty observation boxes mean the lake was
    // not sampled, and the TSI chart shows the predictions' marks. Off at
    // start and never saved.
    bool allowUnsampled = false;
    // The file names last chosen in the save and in the open dialog.
    std::string saveFileName;
    std::string openFileName;
    // The lakes table last chosen in Open Lakes Table's dialog.
    std::string openTableFileName;
    // The screening of the latest calculation: the sheet it read and the
    // record it left, with the load target of the dialogs' goal. The Load
    // Target and Load Sources dialogs read it, not the boxes as they stand
    // since; none before the first calculation and after Clear.
    LakeScreening screening;

    ModelContext Context() { return ModelContext{run, texts, separators}; }
    Observations RunObservations() const
    {
        return allowUnsampled ? Observations::MayBeMissing : Observations::Required;
    }
};

// What a command asks the window to show: nothing, or one error box.
struct [[nodiscard]] CommandOutcome {
    std::string message;
    bool HasMessage() const { return !message.empty(); }
};

// Calculate (button and menu): RunModel with the chart drawn in step 5, and
// the screening of that calculation kept.
CommandOutcome CalcButtonClick(MainWindowState& state);
// Tools, Allow Unsampled Lakes was checked or unchecked: the next run reads
// empty observations as not sampled, or as input errors again; a chart on
// show is drawn again with or without the predictions' marks.
CommandOutcome AllowUnsampled1Click(MainWindowState& state, bool checked);
// Empties the lake's texts, the result boxes and the grid bodies; wipes the
// chart silver when "TSI" shows a calculated run; Calculated becomes false
// and the screening of the latest calculation is gone.
void ClearBtnClick(MainWindowState& state);
// The ecoregion text changed (pick or keystroke): its calibration defaults.
void EcoRegComboBoxChange(MainWindowState& state);
// A unit selector's text changed.
void UnitsChanged(MainWindowState& state, UnitSelector selector);
// Another page became the active one: it is repainted before its
// page-selection event, so a chart area on it shows the page background
// again, without what an earlier drawing left there.
void PageShown(MainWindowState& state, const std::string& caption);
// A page was selected (state.activePage already names it): the chart is
// redrawn when "TSI" shows a calculated run.
CommandOutcome TabbedNotebook1Click(MainWindowState& state);

// A part of the chart area: left <= x < right, top <= y < bottom.
struct ChartRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};
// The window system repainted the main window (uncovered, restored, moved
// from under another window): the exposed parts of the chart area show the
// page background again, then FormPaint copies the whole captured chart back
// when "TSI" shows a calculated run.
void RepaintChartArea(MainWindowState& state, const std::vector<ChartRect>& exposed);
// The same with the whole chart area exposed.
void RepaintChartArea(MainWindowState& state);

// Steps of the chart's life, used by the commands above.
void DrawTSIgraphs(MainWindowState& state);
void SaveTSIgraph(MainWindowState& state);
void FormPaint(MainWindowState& state);

}  // namespace vorande

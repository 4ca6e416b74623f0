// What one calculation works on: the record it reads and fills and the
// result texts it writes, with the separators of shown numbers.
#pragma once

#include "model/model_run.h"
#include "model/number_text.h"
#include "model/result_texts.h"
#include "model/run_numbers.h"

namespace vorande {

struct ModelContext {
    ModelRun& run;
    ResultTexts& texts;
    const Separators& separators;
    // Where the steps keep their numbers as they show them; none by default.
    RunNumbers* numbers = nullptr;

    std::string Format(Extended value, std::string_view picture) const
    {
        return FormatNumber(value, picture, separators);
    }
    // Writes the text into a result box, in the box's own storage.
    void Show(std::string& box, Extended value, std::string_view picture) const
    {
        AssignNumber(box, value, picture, separators);
    }
    void Show(std::string& box, double value, std::string_view picture) const
    {
        AssignNumber(box, value, picture, separators);
    }
};

}  // namespace vorande

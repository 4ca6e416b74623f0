# screen(): the types of its columns, its NAs, a bad row, and what it refuses.

lakes_table <- function() {
  data.frame(
    LakeName = c("Birch Lake", "Tamarack Lake", "Broken Lake", NA),
    EcoRegion = c("NLF", "NLF", "CHF", "WCP"),
    WatAreaText = c(1250, 610, 800, 900),
    WatAreaUnit = "HA",
    SurfAreaText = c(180, 95, 120, 150),
    SurfAreaUnit = "HA",
    MeanDepthText = c("6.5", "3.1", "deep", "4"),
    ObsTPText = c(22, NA, 30, 40),
    ObsChlrAText = c(6.5, NA, 9, 12),
    ObsSecchiText = c(3.2, 2.1, 1.5, 1.2),
    Owner = c("county", "", NA, "state"),
    check.names = FALSE, stringsAsFactors = FALSE
  )
}

test_that("each column has the type of what it holds", {
  screened <- screen(lakes_table(), target = "tp=20")
  expect_s3_class(screened, "data.frame")
  expect_identical(nrow(screened), 4L)
  expect_type(screened$Calculated, "logical")
  for (name in c("source", "message", "AvgInTPEditBox", "CompStringGrid.1.2", "ChlrStringGrid.4.4",
                 "PhosTSIeditBox", "LakeName", "field", "warnings", "Owner", "not_sampled", "target")) {
    expect_type(screened[[name]], "character")
  }
  for (name in c("line", "pred_tp_ug_l", "avg_tsi", "wat_area_km2", "allowable_phos_load_kg_yr", "confidence")) {
    expect_type(screened[[name]], "double")
  }
  # The window's texts of Birch Lake, the program's worked example
  # (examples/README.md), and its inputs in model units: 1250 ha are 12.5 km2.
  expect_identical(screened$PhosLoadEditBox[1], "177")
  expect_identical(screened$PhosTSIeditBox[1], "49")
  expect_identical(screened$CompStringGrid.1.1[1], "22")
  expect_equal(screened$wat_area_km2[1], 12.5)
  expect_identical(screened$line, c(2, 3, 4, 5))
  expect_identical(screened$source, paste0("lakes:", 1:4))
})

test_that("a missing number is NA, a missing text NA and an empty text empty", {
  screened <- screen(lakes_table())
  # Tamarack Lake was not sampled for TP nor chlorophyll a.
  expect_identical(screened$not_sampled[2], "ObsTPText; ObsChlrAText")
  expect_true(is.na(screened$obs_tp_ug_l[2]))
  expect_true(is.na(screened$obs_chla_ug_l[2]))
  # An input is held as a 48-bit real, as the window holds it.
  expect_equal(screened$obs_secchi_m[2], 2.1, tolerance = 1e-11)
  expect_identical(screened$Owner, c("county", "", "", "state"))
  expect_identical(screened$LakeName[4], "")
})

test_that("a lake that cannot be screened says why in its row", {
  screened <- screen(lakes_table())
  expect_identical(screened$Calculated, c(TRUE, TRUE, FALSE, TRUE))
  expect_identical(screened$message[3], "MeanDepthText 'deep' is not a number.")
  expect_identical(screened$field[3], "MeanDepthText")
  expect_identical(screened$AvgInTPEditBox[3], "")
  expect_true(is.na(screened$pred_tp_ug_l[3]))
  expect_identical(attr(screened, "status"), 1L)
  expect_match(attr(screened, "messages"), "1 of 4 lakes did not complete", fixed = TRUE)
})

test_that("a bad argument is an error in the command's words", {
  cases <- list(
    list(call = quote(screen(lakes_table(), target = "tp=abc")), words = "target"),
    list(call = quote(screen(lakes_table(), target = "tp=20", confidence = 120)), words = "confidence"),
    list(call = quote(screen(lakes_table(), response = 1)), words = "--response takes a whole number of loads from 2 to 10000"),
    list(call = quote(screen(lakes_table(), chance = TRUE, options = c("--draws", "5"))), words = "--draws takes a whole number of draws from 100 to 100000"),
    list(call = quote(screen(lakes_table(), options = "--no-such-option")), words = "--no-such-option"),
    list(call = quote(screen(lakes_table(), allow_unsampled = FALSE)), words = "not sampled")
  )
  for (case in cases) expect_error(eval(case$call), case$words, fixed = TRUE)
  # A table's usage problem, without the synopsis the command adds.
  problem <- tryCatch(screen(lakes_table(), confidence = 80), error = conditionMessage)
  expect_identical(problem, "vorande-run: lakes: --confidence needs a target: --target, or a Target column in the table")
})

test_that("a table refused whole, a table that is not there and a bad coefficient file are errors", {
  no_area <- lakes_table()[, c("LakeName", "SurfAreaText", "MeanDepthText")]
  expect_error(screen(no_area), "WatAreaText", fixed = TRUE)
  expect_error(screen(file.path(tempdir(), "no-such-table.csv")), "Cannot open file", fixed = TRUE)
  coefficients <- tempfile(fileext = ".csv")
  writeLines(c("Category,Low", "Forest,0.1"), coefficients)
  expect_error(screen(lakes_table(), coefficients = coefficients), "coefficients", fixed = FALSE)
  expect_error(screen(list(1, 2)), "data frame", fixed = TRUE)
})

test_that("rows taken from a screening keep what its response needs", {
  screened <- screen(lakes_table(), target = "tp=20", response = 4)
  points <- response(screened[1, ], n = 4)
  expect_identical(unique(points$source), "lakes:1")
  # The even grid's 4 loads, today's and the allowable load.
  expect_identical(nrow(points), 6L)
  expect_true(any(points$phos_load_kg_yr == screened$phos_load_kg_yr[1]))
  expect_true(any(points$phos_load_kg_yr == screened$allowable_phos_load_kg_yr[1]))
  expect_identical(nrow(response(screened[3, ], n = 4)), 0L)
})

# run_file(): a model-run file's result texts as the window shows them.

test_that("a model-run file gives the window's texts, as the command prints them", {
  run <- run_file(extdata("birch_lake_nlf.vrd"))
  # Birch Lake, the program's worked example (examples/README.md).
  expect_identical(run$message, "")
  expect_true(run$Calculated)
  expect_identical(run$PhosLoadEditBox, "177")
  expect_identical(run$AvgInTPEditBox, "57")
  expect_identical(run$PhosRetEditBox, "0.68")
  expect_identical(dim(run$CompStringGrid), c(3L, 5L))
  expect_identical(run$CompStringGrid[1, ], c(Observed = "22", Predicted = "18", `Std Error` = "6",
                                              Residual = "0.08", `T-test` = "0.50"))
  expect_identical(dim(run$ChlrStringGrid), c(4L, 4L))
  expect_identical(run$PhosTSIeditBox, "49")
  expect_null(run$pred_tp_ug_l)

  values <- run_file(extdata("birch_lake_nlf.vrd"), values = TRUE)
  expect_type(values$pred_tp_ug_l, "double")
  expect_equal(values$phos_load_kg_yr, 176.5, tolerance = 1e-9)
})

test_that("a model-run file's texts and numbers are the command's", {
  values <- run_file(extdata("birch_lake_nlf.vrd"), values = TRUE)
  command <- run_command(c("--csv", "--values", extdata("birch_lake_nlf.vrd")))
  expected <- utils::read.csv(command$out, check.names = FALSE, colClasses = "character")
  expect_identical(values$CompStringGrid[2, 3], expected$CompStringGrid.2.3)
  expect_identical(values$pred_tp_ug_l, as.numeric(expected$pred_tp_ug_l))
})

test_that("a file that cannot be run says why in its message", {
  broken <- tempfile(fileext = ".vrd")
  writeLines(c("not a model-run file"), broken)
  run <- run_file(broken)
  expect_false(run$Calculated)
  expect_identical(run$message, "Invalid Input File!")
  expect_error(run_file(c("a.vrd", "b.vrd")), "one file", fixed = TRUE)
  expect_error(run_file(broken, options = "--response"), "--response", fixed = TRUE)
})

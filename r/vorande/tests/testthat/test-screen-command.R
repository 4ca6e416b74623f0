# screen() gives vorande-run --csv --values's columns, to the last bit.

# The options of each comparison: screen()'s arguments and the command's.
option_sets <- list(
  plain = list(args = list(), command = character()),
  target = list(args = list(target = "tp=20", confidence = 80, response = 5),
                command = c("--target", "tp=20", "--confidence", "80", "--response", "5")),
  chance = list(args = list(target = "secchi=2", chance = list(draws = 200, seed = 7),
                            options = c("--calibrate", "--margin-pct", "10")),
                command = c("--target", "secchi=2", "--chance", "--draws", "200", "--seed", "7", "--calibrate",
                            "--margin-pct", "10"))
)

screen_with <- function(lakes, set) do.call(screen, c(list(lakes), set$args))

test_that("the examples screen as the command screens them, with every set of options", {
  examples <- file.path(source_dir(), "examples")
  tables <- c("lakes.csv", "unsampled_lakes.csv", "german_export.csv", "programme_export.csv",
              "people_headers.csv", "watershed_sources.csv")
  for (table in tables) {
    for (set in option_sets) {
      run <- run_command(c("--lakes", table, "--csv", "--values", set$command), examples)
      screened <- withr_dir(examples, screen_with(table, set))
      expect_identical(attr(screened, "status"), run$status)
      expect_identical(attr(screened, "messages"), file_text(run$err))
      expect_same_columns(screened, run$out)
    }
  }
})

test_that("the programmes' exports of the fixtures screen as the command screens them", {
  folder <- file.path(source_dir(), "tests", "cli", "tables")
  tables <- list.files(folder, pattern = "\\.(csv|txt|xlsx)$")
  expect_gt(length(tables), 10)
  for (table in tables) {
    run <- run_command(c("--lakes", table, "--csv", "--values"), folder)
    screened <- withr_dir(folder, screen(table))
    expect_same_columns(screened, run$out)
  }
})

# 10,000 lakes of every kind: the four ecoregions and others, units of
# every field, lakes not sampled, cells that are no number, budgets that
# fault (a runoff too small for the evaporation), names a spreadsheet would
# take for formulas, and a column of the table's own.
varied_lakes <- function(n = 10000) {
  set.seed(20240601)
  pick <- function(values) sample(values, n, replace = TRUE)
  number <- function(low, high, digits) round(exp(stats::runif(n, log(low), log(high))), digits)
  missing <- function(values, share) ifelse(stats::runif(n) < share, NA, values)
  lakes <- data.frame(
    LakeName = paste(pick(c("Birch", "Long", "Mud", "Clear", "=1+2", "@SUM(A1)", "Lac Bleu", "Grüner See")),
                     "Lake", seq_len(n)),
    EcoRegion = pick(c("NLF", "CHF", "WCP", "NGP", "XYZ")),
    WatAreaText = number(10, 50000, 1),
    WatAreaUnit = pick(c("HA", "km2", "acres", "mi2")),
    SurfAreaText = number(5, 5000, 2),
    SurfAreaUnit = pick(c("HA", "km2", "acres")),
    MeanDepthText = number(0.5, 30, 2),
    MeanDepthUnit = pick(c("m", "ft")),
    ObsTPText = missing(number(3, 300, 1), 0.1),
    ObsChlrAText = missing(number(0.5, 150, 2), 0.1),
    ObsSecchiText = missing(number(0.2, 12, 2), 0.1),
    AlkalinityText = missing(number(2, 300, 0), 0.2),
    RunoffText = missing(number(0.05, 1.2, 3), 0.7),
    Station = sprintf("S-%05d", seq_len(n)),
    check.names = FALSE, stringsAsFactors = FALSE
  )
  bad <- sample(n, 50)
  lakes$MeanDepthText[bad] <- NA
  lakes$WatAreaText <- as.character(lakes$WatAreaText)
  lakes$WatAreaText[sample(n, 50)] <- "about 200"
  lakes
}

test_that("a table of 10,000 varied lakes screens as the command screens it, from a file and from a data frame", {
  folder <- tempfile("lakes")
  dir.create(folder)
  lakes <- varied_lakes()
  # The command reads the file "lakes", so its source column and messages
  # name the table as screen() names a data frame held in `lakes`.
  utils::write.csv(lakes, file.path(folder, "lakes"), row.names = FALSE, na = "", fileEncoding = "UTF-8")
  command <- c("--target", "tsi=50", "--response", "3")
  run <- run_command(c("--lakes", "lakes", "--csv", "--values", command), folder)
  expect_identical(run$status, 1L)

  from_file <- withr_dir(folder, screen("lakes", target = "tsi=50", response = 3))
  expect_identical(nrow(from_file), 10000L)
  expect_same_columns(from_file, run$out)

  lakes <- utils::read.csv(file.path(folder, "lakes"), check.names = FALSE, encoding = "UTF-8")
  from_frame <- screen(lakes, target = "tsi=50", response = 3)
  expect_same_columns(from_frame, run$out)
  expect_identical(attr(from_frame, "messages"), file_text(run$err))
  # The varied cells gave lakes of every outcome.
  expect_true(any(from_frame$Calculated) && any(!from_frame$Calculated))
  expect_true(any(nzchar(from_frame$not_sampled)))
})

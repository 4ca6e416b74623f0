# response() and plot_response(): the points of --response-csv and the
# window's picture of them.

test_that("the points are the command's --response-csv rows", {
  lakes <- extdata("lakes.csv")
  folder <- dirname(lakes)
  screened <- withr_dir(folder, screen(basename(lakes), target = "chla=8", confidence = 75))
  points <- withr_dir(folder, response(screened[c(1, 3), ], n = 7))
  command <- run_command(c("--lakes", basename(lakes), "--target", "chla=8", "--confidence", "75", "--response", "7",
                           "--response-csv", "-"), folder)
  expected <- read_command_csv(command$out, points)
  expected <- expected[expected$line %in% screened$line[c(1, 3)], ]
  row.names(expected) <- NULL
  for (name in names(points)) attr(expected[[name]], "texts") <- NULL
  expect_identical(points, as.data.frame(expected))

  file <- response(extdata("birch_lake_nlf.vrd"), n = 9, target = "tp=20")
  # The even grid's 9 loads, today's and the allowable.
  expect_identical(nrow(file), 11L)
  expect_true(all(is.na(file$line)))
  expect_identical(unique(file$LakeName), "Birch Lake")
  expect_identical(diff(file$phos_load_kg_yr) > 0, rep(TRUE, 10))
})

test_that("a data frame's and a table's points are those of its screening", {
  lakes <- read_lakes(extdata("lakes.csv"))
  points <- response(lakes, n = 5)
  expect_identical(points$phos_load_kg_yr, attr(screen(lakes, response = 5), "vorande")$points$phos_load_kg_yr)
  expect_identical(sort(unique(points$line)), as.numeric(seq_len(nrow(lakes)) + 1))
  expect_error(response(lakes, n = 1), "from 2 to 10000", fixed = TRUE)
})

test_that("the picture draws on a device, its captions the window's", {
  screened <- screen(extdata("lakes.csv"), target = "tp=20", confidence = 80, response = 51)
  device <- tempfile(fileext = ".pdf")
  grDevices::pdf(device)
  picture <- plot_response(screened[1, ])
  # The plot's coordinates are the load and the goal's quantity.
  graphics::abline(v = screened$allowable_phos_load_kg_yr[1], col = "orange")
  usr <- graphics::par("usr")
  grDevices::dev.off()
  expect_gt(file.size(device), 1000)
  expect_true(usr[1] < 0 && usr[2] > 2 * screened$phos_load_kg_yr[1])
  texts <- picture$calls$text
  for (caption in c("Goal 20 ug/L", "Today 176.5 kg/yr", "Upper bound at 80 %", "Phosphorus load (kg/yr)",
                    "Total phosphorus (ug/L)")) {
    expect_true(caption %in% texts, label = caption)
  }
  expect_identical(picture$title, "Birch Lake: Total phosphorus (ug/L)")
  expect_true(all(c("polyline", "polygon", "smooth_text") %in% picture$calls$kind))

  grDevices::pdf(tempfile(fileext = ".pdf"))
  on.exit(grDevices::dev.off())
  expect_silent(plot_response(extdata("birch_lake_nlf.vrd"), target = "secchi=4"))
  expect_error(plot_response(screened), "one row", fixed = TRUE)
  expect_error(plot_response(screen(extdata("lakes.csv"))[1, ]), "response = N", fixed = TRUE)
})

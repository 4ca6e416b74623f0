# read_lakes(): the programmes' real exports read as VORANDE reads them.

five_lake_exports <- c("calc_shown_en.csv", "calc_shown_de.csv", "calc_unicode_text.txt", "calc_workbook.xlsx",
                       "r_write_csv.csv", "r_write_csv2.csv", "pandas_index.csv", "pandas_decimal_comma.csv")
inputs <- c("eco_region", "wat_area_km2", "surf_area_km2", "mean_depth_m", "obs_tp_ug_l", "obs_chla_ug_l",
            "obs_secchi_m", "alkalinity_meq_l", "stream_p_ug_l")

test_that("every export of the five-lake sheet reads as the sheet keyed by hand", {
  folder <- file.path(source_dir(), "tests", "cli", "tables")
  for (name in five_lake_exports) {
    lakes <- read_lakes(file.path(folder, name))
    expect_s3_class(lakes, "data.frame")
    expect_identical(nrow(lakes), 5L, label = name)
    expect_identical(lakes$LakeName[1:2], c("Birch Lake", "Long Lake, north basin"), label = name)
    # Birch Lake: 1,245 ha of watershed (12.45 km2), 312 ha of lake (3.12
    # km2), 8.2 m deep, 22 ug/L of TP, 6.5 of chlorophyll a, Secchi 3.2 m,
    # 38 mg/L of alkalinity (0.76 meq/L at 50 mg/L per meq/L); no Stream P,
    # so the default of its ecoregion, NLF: 52 ug/L.
    expect_equal(unlist(lakes[1, inputs[-1]]),
                 c(wat_area_km2 = 12.45, surf_area_km2 = 3.12, mean_depth_m = 8.2, obs_tp_ug_l = 22,
                   obs_chla_ug_l = 6.5, obs_secchi_m = 3.2, alkalinity_meq_l = 0.76, stream_p_ug_l = 52),
                 tolerance = 1e-10, label = name)
    expect_identical(lakes$stream_p_ug_l[2], 60, label = name)
    # The exports of one sheet read to the same inputs, to the bit.
    if (name == five_lake_exports[1]) first <- lakes
    expect_identical(lakes[, inputs], first[, inputs], label = name)
  }
})

test_that("the sheets kept in a programme's own language read alike, their unit row no lake", {
  folder <- file.path(source_dir(), "tests", "cli", "tables")
  names <- c("calc_fr_FR.csv", "calc_de_CH.csv", "calc_en_IN.csv", "calc_es_ES.csv", "gnumeric_fr_FR.csv",
             "gnumeric_de_CH.csv")
  frames <- lapply(file.path(folder, names), read_lakes)
  for (k in seq_along(frames)) {
    expect_identical(nrow(frames[[k]]), 6L, label = names[k])
    expect_identical(frames[[k]][, inputs], frames[[1]][, inputs], label = names[k])
  }
})

test_that("columns have their types, NA where a lake was not sampled", {
  lakes <- read_lakes(extdata("unsampled_lakes.csv"))
  for (name in c("source", "LakeName", "field", "message", "warnings", "eco_region", "not_sampled")) {
    expect_type(lakes[[name]], "character")
  }
  for (name in c("line", inputs[-1], "v1", "s2")) expect_type(lakes[[name]], "double")
  # Tamarack Lake: no TP, no chlorophyll a.
  tamarack <- lakes[lakes$LakeName == "Tamarack Lake", ]
  expect_true(is.na(tamarack$obs_tp_ug_l) && is.na(tamarack$obs_chla_ug_l))
  expect_identical(tamarack$not_sampled, "ObsTPText; ObsChlrAText")
  expect_match(attr(lakes, "messages"), "unsampled_lakes.csv", fixed = TRUE)
})

test_that("a frame read screens to the table's numbers", {
  folder <- file.path(source_dir(), "tests", "cli", "tables")
  tables <- c(extdata("lakes.csv"), extdata("unsampled_lakes.csv"), file.path(folder, five_lake_exports),
              file.path(folder, "calc_fr_FR.csv"))
  for (table in tables) {
    from_table <- screen(table, target = "tp=20")
    lakes <- read_lakes(table)
    from_frame <- screen(lakes, target = "tp=20")
    expect_identical(names(from_frame), names(from_table))
    for (name in setdiff(names(from_table), c("source", "line", "warnings"))) {
      expect_identical(from_frame[[name]], from_table[[name]], label = paste(basename(table), name))
    }
  }
})

test_that("the reading options are the command's, and so are its refusals", {
  folder <- file.path(source_dir(), "tests", "cli", "tables")
  expect_identical(read_lakes(file.path(folder, "calc_workbook.xlsx"), sheet = 1)$wat_area_km2,
                   read_lakes(file.path(folder, "calc_workbook.xlsx"))$wat_area_km2)
  # Read with a decimal point, "1.245" is one and a quarter hectares.
  de <- read_lakes(file.path(folder, "calc_shown_de.csv"), decimal = ".")
  expect_equal(de$wat_area_km2[1], 0.01245, tolerance = 1e-10)
  table <- tempfile(fileext = ".csv")
  writeLines(c("Name,Basin (ha),Surface Area (ha),Mean Depth (m)", "Birch Lake,1250,180,6.5"), table)
  expect_error(read_lakes(table), "WatAreaText", fixed = TRUE)
  lakes <- read_lakes(table, columns = c(WatAreaText = "Basin (ha)"))
  expect_equal(lakes$wat_area_km2, 12.5, tolerance = 1e-10)
  expect_error(read_lakes(table, sheet = 2), "sheet", fixed = TRUE)
  expect_error(read_lakes(table, decimal = ";"), "decimal", fixed = TRUE)
  expect_error(read_lakes(file.path(tempdir(), "none.csv")), "Cannot open file", fixed = TRUE)
})

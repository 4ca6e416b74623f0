# Screening a table of lakes: the columns of vorande-run --csv --values,
# typed, from the same core.

#' Screen a table of lakes
#'
#' Screens every lake of a table as `vorande-run --lakes TABLE --csv
#' --values` does, with the same core: one row per lake and exactly the
#' command's columns, named as it names them, in its order. The result texts
#' of the window (`AvgInTPEditBox`, `CompStringGrid.1.2`, ...) are character,
#' as the window shows them; `Calculated` is logical; the model's numbers
#' (`pred_tp_ug_l`, ...) are doubles, the very doubles the command writes,
#' with `NA` where it writes nothing; the table's own columns are passed
#' through as character (`NA` for a missing text, `""` for an empty one).
#'
#' A lake that cannot be screened is no error: its row says why in
#' `message` (the window's error box) and `field` (the cell that was not a
#' number), and `Calculated` is `FALSE`. An argument the command would
#' refuse, a table refused whole (it names no watershed area, say) or a
#' coefficient file that cannot be read is an error, in the command's words.
#'
#' @param lakes a data frame of lakes (as [read_lakes()] gives it, or any
#'   data frame whose column names the command reads as a table's header), or
#'   the path of a table: CSV, `.xlsx` or `.ods`, read as `vorande-run
#'   --lakes` reads it.
#' @param target the goal to solve every lake's load for, in the command's
#'   words: `"tp=20"` (predicted TP, ug/L), `"chla=10"`, `"secchi=2"`,
#'   `"tsi=50"` or `"bloom20=10"`; `NULL` for none (a table's `Target` column
#'   still sets each row's).
#' @param confidence the confidence, in percent, at which the prediction's
#'   bound meets the goal (`--confidence`); 50 is the prediction itself.
#' @param allow_unsampled a lakes table always takes an empty observation
#'   (TP, chlorophyll a, Secchi depth) as a lake not sampled for it, and says
#'   so in `not_sampled`; only `TRUE` is accepted.
#' @param response the number of loads of the load response (`--response N`,
#'   2 to 10000), or `NULL` for none. The points are kept with the result
#'   (see [response()] and [plot_response()]).
#' @param chance `NULL` for none; `TRUE` for the chance of meeting the goal
#'   (`--chance`) with the command's defaults; a number, the chance level in
#'   percent (`--chance-level`); or a list with any of `level`, `draws`,
#'   `seed` and `first_order`.
#' @param coefficients the path of a CSV file of export coefficients
#'   (`--coefficients`), or `NULL`.
#' @param options further options of `vorande-run`, as a character vector in
#'   its own words, such as `c("--calibrate", "--margin-pct", "10")` or, for
#'   a path, `c("--sheet", "2")`.
#' @return A data frame of class `vorande_screen`, one row per lake in the
#'   table's order. Its attribute `"messages"` holds what `vorande-run`
#'   writes on standard error for the table (its notices and tally), and
#'   `"status"` its exit status (0 when every lake completed, 1 when any did
#'   not).
#' @seealso [read_lakes()], [response()], [plot_response()], [run_file()]
#' @examples
#' lakes <- system.file("extdata", "lakes.csv", package = "vorande")
#' screened <- screen(lakes, target = "tp=20")
#' screened[, c("LakeName", "pred_tp_ug_l", "allowable_phos_load_kg_yr")]
#'
#' # A data frame, a row of it changed.
#' table <- read.csv(lakes, check.names = FALSE)
#' table$ObsTPText[1] <- 30
#' screen(table)$PhosTSIeditBox
#' @export
screen <- function(lakes, target = NULL, confidence = 50, allow_unsampled = TRUE, response = NULL,
                   chance = NULL, coefficients = NULL, options = NULL) {
  name <- if (is.name(substitute(lakes))) deparse(substitute(lakes)) else "lakes"
  if (!isTRUE(allow_unsampled)) {
    stop("allow_unsampled = FALSE: a lakes table always takes an empty observation as a lake not sampled for it, ",
         "as vorande-run --lakes does", call. = FALSE)
  }
  arguments <- c("--values", target_arguments(target, confidence), chance_arguments(chance),
                 coefficient_arguments(coefficients), extra_arguments(options))
  points <- response_points(response)
  input <- table_input(lakes, name)
  arguments <- c(arguments, input$arguments)
  screened <- screen_input(input, c(arguments, response_arguments(points)), points > 0, 0)
  result <- as_frame(screened$columns)
  attr(result, "messages") <- screened$messages
  attr(result, "status") <- screened$status
  attr(result, "vorande") <- list(input = input, arguments = arguments, response = points,
                                  points = if (points > 0) as_frame(screened$response))
  class(result) <- c("vorande_screen", "data.frame")
  result
}

#' @export
`[.vorande_screen` <- function(x, ...) {
  kept <- attributes(x)[c("messages", "status", "vorande")]
  result <- NextMethod()
  if (is.data.frame(result)) {
    for (name in names(kept)) attr(result, name) <- kept[[name]]
    class(result) <- c("vorande_screen", "data.frame")
  }
  result
}

# What screen() reads: a table's path, or a data frame's columns, each a
# vector of numbers, whole numbers, truth values or texts.
table_input <- function(lakes, name) {
  if (is.character(lakes) && length(lakes) == 1L && !is.na(lakes)) {
    # Opened by its full path, so that a row's response and picture are
    # screened again from anywhere; named as given.
    return(list(path = normalizePath(path.expand(lakes), mustWork = FALSE), name = lakes))
  }
  if (!is.data.frame(lakes)) {
    stop("lakes must be a data frame of lakes or the path of a table", call. = FALSE)
  }
  columns <- lapply(unclass(lakes), function(column) {
    if (is.factor(column) || inherits(column, c("Date", "POSIXt"))) column <- as.character(column)
    if (!(is.numeric(column) || is.logical(column) || is.character(column)) || !is.null(dim(column))) {
      stop("a column of a lakes data frame must hold numbers, texts or truth values", call. = FALSE)
    }
    if (is.character(column)) enc2utf8(column) else column
  })
  names(columns) <- enc2utf8(names(lakes))
  # A frame of read_lakes() goes back under the headers its inputs read
  # from, in the model's units and with a decimal point; its account of its
  # rows (source, line, field, ...) is left out.
  if (inherits(lakes, "vorande_lakes") || "wat_area_km2" %in% names(columns)) {
    headers <- .lakes_frame_headers(names(columns))
    columns <- columns[nzchar(headers)]
    names(columns) <- headers[nzchar(headers)]
    return(list(columns = columns, name = name, arguments = "--decimal-point"))
  }
  list(columns = columns, name = name)
}

screen_input <- function(input, arguments, response_rows, picture_line) {
  if (!is.null(input$path)) {
    .screen_table(input$path, TRUE, input$name, arguments, response_rows, picture_line)
  } else {
    .screen_table(input$columns, FALSE, input$name, arguments, response_rows, picture_line)
  }
}

# The columns as a data frame, their names exactly as given.
as_frame <- function(columns) {
  rows <- if (length(columns)) length(columns[[1L]]) else 0L
  structure(columns, class = "data.frame", row.names = .set_row_names(rows))
}

# A number of an option as the command reads it: plain digits, never an
# exponent.
option_text <- function(value, what) {
  if (is.character(value) && length(value) == 1L && !is.na(value)) return(value)
  if (!is.numeric(value) || length(value) != 1L || is.na(value)) {
    stop(what, " must be one number", call. = FALSE)
  }
  format(value, scientific = FALSE, digits = 15, trim = TRUE)
}

target_arguments <- function(target, confidence) {
  arguments <- character()
  if (!is.null(target)) {
    if (!is.character(target) || length(target) != 1L || is.na(target)) {
      stop("target must be one text in the command's words, such as \"tp=20\"", call. = FALSE)
    }
    arguments <- c("--target", target)
  }
  if (!is.null(confidence) && !identical(as.numeric(confidence), 50)) {
    arguments <- c(arguments, "--confidence", option_text(confidence, "confidence"))
  }
  arguments
}

chance_arguments <- function(chance) {
  if (is.null(chance) || isFALSE(chance)) return(character())
  if (isTRUE(chance)) return("--chance")
  if (is.numeric(chance)) return(c("--chance", "--chance-level", option_text(chance, "chance")))
  if (!is.list(chance)) {
    stop("chance must be TRUE, a chance level in percent, or a list of level, draws, seed and first_order",
         call. = FALSE)
  }
  unknown <- setdiff(names(chance), c("level", "draws", "seed", "first_order"))
  if (length(unknown)) stop("chance has no setting ", unknown[1L], call. = FALSE)
  arguments <- "--chance"
  if (!is.null(chance$level)) arguments <- c(arguments, "--chance-level", option_text(chance$level, "chance$level"))
  if (!is.null(chance$draws)) arguments <- c(arguments, "--draws", option_text(chance$draws, "chance$draws"))
  if (!is.null(chance$seed)) arguments <- c(arguments, "--seed", option_text(chance$seed, "chance$seed"))
  if (isTRUE(chance$first_order)) arguments <- c(arguments, "--first-order")
  arguments
}

coefficient_arguments <- function(coefficients) {
  if (is.null(coefficients)) return(character())
  if (!is.character(coefficients) || length(coefficients) != 1L || is.na(coefficients)) {
    stop("coefficients must be the path of a CSV file of export coefficients", call. = FALSE)
  }
  c("--coefficients", path.expand(coefficients))
}

extra_arguments <- function(options) {
  if (is.null(options)) return(character())
  if (!is.character(options) || anyNA(options)) {
    stop("options must be a character vector of vorande-run's options", call. = FALSE)
  }
  options
}

response_points <- function(response) {
  if (is.null(response)) return(0L)
  text <- option_text(response, "response")
  number <- suppressWarnings(as.integer(text))
  # The command says what it takes; a text that is no whole number goes to it.
  if (is.na(number) || as.character(number) != text) {
    return(structure(-1L, text = text))
  }
  number
}

response_arguments <- function(points) {
  if (identical(points, 0L)) return(character())
  c("--response", if (is.null(attr(points, "text"))) as.character(points) else attr(points, "text"))
}

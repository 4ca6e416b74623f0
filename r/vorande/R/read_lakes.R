# A lakes table read as VORANDE reads it, for a data frame.

#' Read a table of lakes
#'
#' Reads a table of lakes with the reader of `vorande-run --lakes` and of the
#' window: CSV in any of its encodings and conventions (a decimal point or a
#' decimal comma, grouped thousands, `,`, `;` or tabs), `.xlsx` and `.ods`
#' workbooks, the sheet's own headers and the names people use (in English,
#' French, German or Spanish), units in the headers, in unit columns or in a
#' unit row. Each row is a lake as the screening reads it, its inputs
#' converted into the model's units.
#'
#' The frame screens as the table does: `screen(read_lakes(path))` gives the
#' numbers of `screen(path)`, to the last bit (its `source` and `line` name
#' the frame's rows, not the table's).
#'
#' @param path the path of the table.
#' @param sheet the sheet of a workbook to read: its name (in any case) or
#'   its number, counting from 1; `NULL` for the first.
#' @param decimal the decimal mark of the table's numbers: `"."` or `","`;
#'   `NULL` lets the table's own cells decide, as the command does.
#' @param columns the columns to read as the fields they name, where their
#'   headers are not understood: a named character vector, the sheet's field
#'   names as names and the headers as values, such as
#'   `c(WatAreaText = "Basin (ha)")`.
#' @param options further options of `vorande-run` that concern the reading
#'   (`--separator`, `--coefficients` for the land-use columns), in its own
#'   words.
#' @return A data frame of class `vorande_lakes`, one row per record of the
#'   table: `source` and `line` (where the row stands, as `vorande-run` names
#'   it), `LakeName`, `field` and `message` (the first cell that cannot be
#'   read and why, `""` for a row that reads whole), `warnings`,
#'   `eco_region`, the inputs in model units (`wat_area_km2`,
#'   `surf_area_km2`, `mean_depth_m`, `obs_tp_ug_l`, ..., `v1` to `v8`, `s1`,
#'   `s2`: `NA` where the cell is empty, an observation not sampled, or
#'   cannot be read; an empty calibration cell is its ecoregion's default),
#'   the row's own `Target` and `Confidence` where the table has them, the
#'   load-source columns, the table's other columns as texts, and
#'   `not_sampled`, the observations the row lacks. The attribute
#'   `"messages"` holds the reader's notices, as `vorande-run` writes them.
#' @examples
#' lakes <- read_lakes(system.file("extdata", "lakes.csv", package = "vorande"))
#' lakes[, c("LakeName", "wat_area_km2", "mean_depth_m", "obs_tp_ug_l")]
#' screen(lakes)$PhosTSIeditBox
#' @export
read_lakes <- function(path, sheet = NULL, decimal = NULL, columns = NULL, options = NULL) {
  check_path(path)
  arguments <- character()
  if (!is.null(sheet)) arguments <- c(arguments, "--sheet", option_text(sheet, "sheet"))
  if (!is.null(decimal)) {
    mark <- match(decimal, c(".", ","))
    if (length(decimal) != 1L || is.na(mark)) stop("decimal must be \".\" or \",\"", call. = FALSE)
    arguments <- c(arguments, c("--decimal-point", "--decimal-comma")[mark])
  }
  if (!is.null(columns)) {
    if (!is.character(columns) || is.null(names(columns)) || anyNA(columns) || any(!nzchar(names(columns)))) {
      stop("columns must be a named character vector: c(WatAreaText = \"Basin (ha)\")", call. = FALSE)
    }
    arguments <- c(arguments, as.vector(rbind("--column", paste0(names(columns), "=", columns))))
  }
  read <- .read_lakes(path.expand(path), c(arguments, extra_arguments(options)))
  result <- as_frame(read$columns)
  attr(result, "messages") <- read$messages
  class(result) <- c("vorande_lakes", "data.frame")
  result
}

# A model-run file run as the window's Open and Calculate run it.

#' Run a model-run file
#'
#' Opens a model-run file (`.vrd`) as the window's Open command does,
#' calculates it from a fresh state and gives the window's result texts, as
#' `vorande-run FILE` prints them.
#'
#' @param path the path of a model-run file.
#' @param values `TRUE` to add the model's numbers at full precision (the
#'   keys of `vorande-run --values`).
#' @param allow_unsampled `TRUE` to take an empty observation (TP,
#'   chlorophyll a, Secchi depth) as a lake not sampled for it, as Tools,
#'   Allow Unsampled Lakes does (`--allow-unsampled`); the list then ends with
#'   `not_sampled`.
#' @param options further options of `vorande-run`, in its own words.
#' @return A named list, the keys of the command's line in its order:
#'   `source`, `message` (the error box's text, `""` when the run completed),
#'   `Calculated`, the Output page's boxes (`AvgInTPEditBox`, ...), the two
#'   grids as character matrices with the window's headings
#'   (`CompStringGrid`, `ChlrStringGrid`), the TSI page's boxes, then any
#'   extra values. The attribute `"messages"` holds what the command writes on
#'   standard error for the file.
#' @examples
#' run <- run_file(system.file("extdata", "birch_lake_nlf.vrd", package = "vorande"))
#' run$PhosLoadEditBox
#' run$CompStringGrid
#' @export
run_file <- function(path, values = FALSE, allow_unsampled = FALSE, options = NULL) {
  check_path(path)
  arguments <- c(if (isTRUE(values)) "--values", if (isTRUE(allow_unsampled)) "--allow-unsampled",
                 extra_arguments(options))
  run <- .run_files(path.expand(path), arguments, FALSE, 0)
  columns <- run$columns
  result <- list()
  grids <- .grid_headings()
  for (name in names(columns)) {
    grid <- sub("\\..*", "", name)
    if (grid %in% names(grids)) {
      if (is.null(result[[grid]])) result[[grid]] <- grid_matrix(columns, grid, grids[[grid]])
    } else {
      result[[name]] <- columns[[name]]
    }
  }
  attr(result, "messages") <- run$messages
  result
}

grid_matrix <- function(columns, grid, headings) {
  rows <- length(headings$rows)
  cells <- length(headings$columns)
  texts <- vapply(seq_len(rows * cells), function(k) {
    r <- (k - 1L) %/% cells + 1L
    c <- (k - 1L) %% cells + 1L
    columns[[sprintf("%s.%d.%d", grid, r, c)]]
  }, character(1))
  matrix(texts, nrow = rows, ncol = cells, byrow = TRUE, dimnames = list(headings$rows, headings$columns))
}

check_path <- function(path) {
  if (!is.character(path) || length(path) != 1L || is.na(path)) {
    stop("path must be the path of one file", call. = FALSE)
  }
}

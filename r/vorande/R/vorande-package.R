#' vorande: lake eutrophication screening
#'
#' The VORANDE phosphorus-loading model for tables of lakes, from the same
#' C++ core as the VORANDE program and its command `vorande-run`:
#' [screen()] screens a table into a data frame of the command's columns,
#' [read_lakes()] reads a table as VORANDE reads it, [run_file()] runs a
#' model-run file, [response()] gives a lake's load-response points and
#' [plot_response()] draws its load-response picture.
#'
#' @keywords internal
#' @useDynLib vorande, .registration = TRUE
#' @importFrom Rcpp sourceCpp
"_PACKAGE"

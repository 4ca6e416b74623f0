# What the tests compare with: vorande-run itself (VORANDE_RUN, its path) and
# the tree's tables (VORANDE_SOURCE_DIR), both set by the build's test; the
# comparisons are skipped, saying so, where they are not.

vorande_run <- function() {
  path <- Sys.getenv("VORANDE_RUN")
  if (!nzchar(path) || !file.exists(path)) skip("VORANDE_RUN does not name vorande-run: no comparison with the command")
  path
}

source_dir <- function() {
  path <- Sys.getenv("VORANDE_SOURCE_DIR")
  if (!nzchar(path) || !dir.exists(path)) skip("VORANDE_SOURCE_DIR does not name the source tree")
  path
}

extdata <- function(name) system.file("extdata", name, package = "vorande", mustWork = TRUE)

# Runs vorande-run with the arguments in folder (the table's names are then
# as the command sees them); gives its exit status and the files of its
# standard output and standard error.
run_command <- function(arguments, folder = getwd()) {
  out <- tempfile(fileext = ".csv")
  err <- tempfile(fileext = ".txt")
  command <- vorande_run()
  status <- withr_dir(folder, system2(command, shQuote(arguments), stdout = out, stderr = err))
  list(status = status, out = out, err = err)
}

withr_dir <- function(folder, code) {
  old <- setwd(folder)
  on.exit(setwd(old))
  force(code)
}

# A text cell of the command's CSV as it was before the command marked it:
# a formula-like text (=, +, @, a tab or a CR first, or a "-" before anything
# but a digit, a point or a dash) has an apostrophe put before it.
unmarked <- function(texts) sub("^'(?=[=+@\t\r]|-[^0-9.-])", "", texts, perl = TRUE)

# The command's CSV output read by R's own reader: texts as they are, with
# the command's mark taken off; logicals and numbers each parsed by R as
# read.csv(colClasses =) parses them, an empty cell NA. The numbers' texts
# are kept beside them (attribute "texts").
read_command_csv <- function(path, like) {
  classes <- vapply(like, function(column) class(column)[1L], character(1))
  frame <- utils::read.csv(path, colClasses = "character", check.names = FALSE, na.strings = character(),
                           encoding = "UTF-8", fileEncoding = "UTF-8", strip.white = FALSE)
  for (k in seq_along(frame)) {
    texts <- frame[[k]]
    frame[[k]] <- switch(classes[[k]],
      character = unmarked(texts),
      logical = c("TRUE" = TRUE, "FALSE" = FALSE)[texts],
      numeric = structure(as.numeric(ifelse(nzchar(texts), texts, NA)), texts = texts)
    )
    names(frame[[k]]) <- NULL
  }
  frame
}

# The doubles of decimal texts as Python's float() reads them, correctly
# rounded, in C's hexadecimal form: where R's own reader is not (it forms
# some 16- and 17-digit texts in long double and rounds twice, one unit in
# the last place off), the reference that decides.
correct_hex <- function(texts) {
  python <- Sys.which("python3")
  if (!nzchar(python)) skip("python3 is not installed: no correctly rounded reader for the numbers R misreads")
  input <- tempfile()
  writeLines(texts, input)
  hex <- system2(python, c("-c", shQuote("import sys\nfor t in sys.stdin.read().split(): print(float(t).hex())")),
                 stdin = input, stdout = TRUE)
  normal_hex(hex)
}

normal_hex <- function(hex) sub("\\.?0*p", "p", hex)

# Every column of the screening equals the command's, to the last bit.
expect_same_columns <- function(screened, path) {
  expected <- read_command_csv(path, screened)
  expect_identical(names(screened), names(expected))
  expect_identical(nrow(screened), nrow(expected))
  for (name in names(expected)) {
    actual <- screened[[name]]
    wanted <- expected[[name]]
    texts <- attr(wanted, "texts")
    if (!is.null(texts)) {
      attr(wanted, "texts") <- NULL
      misread <- which(!is.na(actual) & !is.na(wanted) & actual != wanted)
      if (length(misread)) {
        expect_identical(normal_hex(sprintf("%a", actual[misread])), correct_hex(texts[misread]),
                         label = paste0("screen()$`", name, "` where R misreads the command's number"))
        wanted[misread] <- actual[misread]
      }
    }
    expect_identical(actual, wanted, label = paste0("screen()$`", name, "`"))
  }
}

# A file's whole text, in UTF-8.
file_text <- function(path) {
  text <- readChar(path, file.size(path), useBytes = TRUE)
  if (!length(text)) text <- ""
  Encoding(text) <- "UTF-8"
  text
}

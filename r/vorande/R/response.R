# The lake's response to its phosphorus load: the points of
# vorande-run --response-csv, and the picture the window draws of them.

#' The load-response points of lakes
#'
#' What the retention model predicts for a lake across a range of its
#' phosphorus loads, as `vorande-run --response N --response-csv FILE` writes
#' it: `n` loads of an even grid from the atmospheric load alone (or 1 % of
#' today's) to twice today's load (or 1.2 times the allowable load), with
#' today's load and the allowable load among them.
#'
#' @param lake rows of a [screen()] result (their points, at the screening's
#'   goal and confidence), a data frame of lakes (as [read_lakes()] gives it),
#'   or a path: a model-run file (a name ending in `.vrd`) or a table.
#' @param n the number of loads of the even grid, 2 to 10000.
#' @param target,confidence,options the goal, its confidence and further
#'   options, as for [screen()]; not for rows of a screening, which keep
#'   their own.
#' @return A data frame with the columns of the response file: `source`,
#'   `line` (the lake's table line; `NA` for a model-run file), `LakeName`,
#'   then `phos_load_kg_yr`, `pred_tp_ug_l`, `pred_tp_bound_ug_l`,
#'   `pred_chla_ug_l`, `pred_chla_bound_ug_l`, `pred_secchi_m`,
#'   `pred_secchi_bound_m` and `case_c_exceed_20` (the fraction of the time
#'   above 20 ug/L of chlorophyll a). The bounds are at the confidence: upper
#'   for TP and chlorophyll a, lower for Secchi depth. A lake without a
#'   response (its run did not complete) has no rows.
#' @examples
#' lakes <- system.file("extdata", "lakes.csv", package = "vorande")
#' points <- response(screen(lakes, target = "tp=20")[1, ], n = 11)
#' points[, c("phos_load_kg_yr", "pred_tp_ug_l")]
#' @export
response <- function(lake, n = 201, target = NULL, confidence = 50, options = NULL) {
  points <- response_points(n)
  if (identical(points, 0L)) stop("n must be the number of loads, 2 to 10000", call. = FALSE)
  if (inherits(lake, "vorande_screen")) {
    info <- attr(lake, "vorande")
    all <- if (identical(info$response, points) && !is.null(info$points)) {
      info$points
    } else {
      as_frame(screen_input(info$input, c(info$arguments, response_arguments(points)), TRUE, 0)$response)
    }
    kept <- all[all$source %in% lake$source, , drop = FALSE]
    row.names(kept) <- NULL
    return(kept)
  }
  arguments <- c(target_arguments(target, confidence), extra_arguments(options), response_arguments(points))
  if (is_model_run_path(lake)) {
    return(as_frame(.run_files(path.expand(lake), arguments, TRUE, 0)$response))
  }
  input <- table_input(lake, if (is.name(substitute(lake))) deparse(substitute(lake)) else "lakes")
  as_frame(screen_input(input, arguments, TRUE, 0)$response)
}

is_model_run_path <- function(x) {
  is.character(x) && length(x) == 1L && !is.na(x) && grepl("\\.vrd$", x, ignore.case = TRUE)
}

#' Draw the load-response picture of a lake
#'
#' Draws, with base graphics, the picture of the Load Target dialog for one
#' lake: the goal's quantity against the lake's phosphorus load, the
#' prediction as a line, the band to its bound at the confidence shaded, the
#' goal as a horizontal line, today's and the allowable load as marked
#' vertical lines with their captions, and the prediction calibrated to the
#' lake where the goal's quantity was observed. The drawing is the core's own
#' (the one the window shows and `vorande-run --response-pictures` saves),
#' replayed on the current device at the picture's proportions (520 by 270).
#'
#' Once drawn, the plot's coordinates are the load (kg/yr) across and the
#' goal's quantity up, so that [graphics::points()], [graphics::lines()] and
#' [graphics::abline()] add to it; the margins are set to 0.
#'
#' @param x one row of `screen(..., response = N)`, or the path of a
#'   model-run file.
#' @param n,target,confidence,options for a model-run file: the loads of the
#'   response, the goal, its confidence and further options, as for
#'   [response()]. A row of a screening keeps its own.
#' @return The picture, invisibly: its drawing calls (`calls`), its size in
#'   pixels, its title and its scales.
#' @examples
#' lakes <- system.file("extdata", "lakes.csv", package = "vorande")
#' screened <- screen(lakes, target = "tp=20", response = 201)
#' plot_response(screened[1, ])
#' @export
plot_response <- function(x, n = 201, target = NULL, confidence = 50, options = NULL) {
  if (is_model_run_path(x)) {
    arguments <- c(target_arguments(target, confidence), extra_arguments(options),
                   response_arguments(response_points(n)))
    run <- .run_files(path.expand(x), arguments, FALSE, 1)
    picture <- run$picture
    why <- run$columns$message
  } else {
    if (!inherits(x, "vorande_screen") || nrow(x) != 1L) {
      stop("x must be one row of screen(..., response = N), or a model-run file", call. = FALSE)
    }
    info <- attr(x, "vorande")
    if (info$response <= 0) stop("x has no load response: screen(..., response = N)", call. = FALSE)
    picture <- screen_input(info$input, c(info$arguments, response_arguments(info$response)), FALSE, x$line)$picture
    why <- x$message
  }
  if (is.null(picture)) {
    stop("the lake has no load response", if (length(why) && nzchar(why)) paste0(": ", why), call. = FALSE)
  }
  draw_picture(picture)
  invisible(picture)
}

# Replays the core's drawing calls on the current device: a pixel of the
# picture is a square of the plot region, the picture centred in it.
draw_picture <- function(picture) {
  graphics::par(mar = c(0, 0, 0, 0))
  graphics::plot.new()
  graphics::plot.window(xlim = c(0, picture$width), ylim = c(picture$height, 0), xaxs = "i", yaxs = "i", asp = 1)
  # Inches of the device per pixel of the picture.
  inch <- graphics::par("pin")[1L] / diff(graphics::par("usr")[1:2])
  line_width <- function(pixels) pixels * inch * 96
  text_size <- function(points) points * picture$pixels_per_point * inch * 72 / graphics::par("ps")
  calls <- picture$calls
  for (i in seq_along(calls$kind)) {
    switch(calls$kind[i],
      rect = graphics::rect(calls$x1[i], calls$y1[i], calls$x2[i], calls$y2[i], col = calls$brush[i], border = NA),
      line = graphics::segments(calls$x1[i] + 0.5, calls$y1[i] + 0.5, calls$x2[i] + 0.5, calls$y2[i] + 0.5,
                                col = calls$pen[i], lwd = line_width(calls$pen_width[i]),
                                lend = if (calls$pen_width[i] > 1) "round" else "butt"),
      polyline = graphics::lines(calls$points[[i]][, 1L], calls$points[[i]][, 2L], col = calls$pen[i],
                                 lwd = line_width(calls$pen_width[i]), lend = "butt", ljoin = "round"),
      polygon = graphics::polygon(calls$points[[i]][, 1L], calls$points[[i]][, 2L], col = calls$brush[i],
                                  border = NA),
      text = {
        cex <- text_size(calls$font_size[i])
        width <- graphics::strwidth(calls$text[i], cex = cex, family = "sans")
        height <- graphics::strheight(calls$text[i], cex = cex, family = "sans")
        graphics::rect(calls$x1[i], calls$y1[i], calls$x1[i] + width, calls$y1[i] + height, col = calls$brush[i],
                       border = NA)
        graphics::text(calls$x1[i], calls$y1[i], calls$text[i], adj = c(0, 1), cex = cex, col = calls$font[i],
                       family = "sans")
      },
      smooth_text = graphics::text(calls$points[[i]][1L, 1L], calls$points[[i]][1L, 2L], calls$text[i],
                                   adj = c(0, 1), cex = text_size(calls$font_size[i]), col = calls$font[i],
                                   family = "sans")
    )
  }
  # The load and the goal's quantity as the plot's own coordinates.
  scales <- picture$scales
  if (length(scales)) {
    usr <- graphics::par("usr")
    load_at <- function(px) scales$load[1L] + (px - scales$x[1L]) / diff(scales$x) * diff(scales$load)
    value_at <- function(py) scales$value[1L] + (py - scales$y[1L]) / diff(scales$y) * diff(scales$value)
    graphics::par(usr = c(load_at(usr[1L]), load_at(usr[2L]), value_at(usr[3L]), value_at(usr[4L])))
  }
}

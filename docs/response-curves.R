# Every lake's load-response curve from vorande-run's output, one panel per
# lake: predicted TP (line) with its 90 % upper bound (band), the goal of
# 20 ug/L, today's load (dashed) and the allowable load (green).
#
#   vorande-run --csv --target tp=20 --confidence 90 --response 60 \
#       --response-csv curves.csv --lakes examples/lakes.csv > lakes-out.csv
#   Rscript docs/response-curves.R curves.csv lakes-out.csv docs/response-curves.png
args <- commandArgs(trailingOnly = TRUE)
curves <- read.csv(args[1], check.names = FALSE)
lakes <- read.csv(args[2], check.names = FALSE)

png(args[3], width = 1200, height = 720, res = 120)
par(mfrow = c(2, 3), mar = c(4, 4, 2.5, 1), las = 1)
for (name in unique(curves$LakeName)) {
  lake <- curves[curves$LakeName == name, ]
  row <- lakes[lakes$LakeName == name, ]
  plot(lake$phos_load_kg_yr, lake$pred_tp_ug_l, type = "n",
       xlim = c(0, max(lake$phos_load_kg_yr)), ylim = c(0, max(lake$pred_tp_bound_ug_l, 20)),
       xlab = "Phosphorus load (kg/yr)", ylab = "TP (ug/L)", main = name)
  polygon(c(lake$phos_load_kg_yr, rev(lake$phos_load_kg_yr)),
          c(lake$pred_tp_ug_l, rev(lake$pred_tp_bound_ug_l)), col = "#bed4f0", border = NA)
  lines(lake$phos_load_kg_yr, lake$pred_tp_ug_l, col = "#0046a0", lwd = 2)
  abline(h = 20, col = "#c80000", lwd = 1.5)
  abline(v = row$phos_load_kg_yr, col = "#5a5a5a", lty = 2)
  if (!is.na(row$allowable_phos_load_kg_yr)) abline(v = row$allowable_phos_load_kg_yr, col = "#008000")
}
invisible(dev.off())

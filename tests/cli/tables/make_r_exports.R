# Writes the lakes sheet as R users export it.
args <- commandArgs(trailingOnly = TRUE)
out <- args[1]
lakes <- data.frame(
  "Lake Name" = c("Birch Lake", "Long Lake, north basin", "Clearwater Lake", "Mud Lake", "Horseshoe Lake"),
  "Ecoregion" = c("NLF", "NLF", "CHF", "WCP", "NGP"),
  "Watershed Area (ha)" = c(1245, 2890, 2157, 3100, 9065),
  "Surface Area (ha)" = c(312, 505, 618, 260, 1650.5),
  "Mean Depth (m)" = c(8.2, 6.1, 4.9, 2.3, 2.1),
  "TP (ug/L)" = c(22, 31, 48, 120, 210),
  "Chl a" = c(6.5, 9.8, 18.2, 45, 70.5),
  "Secchi (m)" = c(3.2, 2.4, 1.6, 0.8, 0.5),
  "Alkalinity (mg/L)" = c(38, 45, 120, 190, 260),
  "Stream P (ug/L)" = c(NA, 60, NA, 148, NA),
  check.names = FALSE)
write.csv(lakes, file.path(out, "r_write_csv.csv"))
write.csv2(lakes, file.path(out, "r_write_csv2.csv"), row.names = FALSE)
# A German sheet's own column (altitude) written in Latin-1.
lakes[["H\u00f6he (m)"]] <- c(440, 412, 380, 350, 520)
write.csv(lakes, file.path(out, "r_latin1.csv"), row.names = FALSE, fileEncoding = "latin1")

#!/usr/bin/env bash
# Makes the exported lakes tables of this folder with the programs that write
# such tables: LibreOffice Calc (headless), R and pandas. Run it from
# anywhere; it needs libreoffice-calc-nogui, r-base-core, python3-pandas and
# a de_DE.UTF-8 locale (localedef -i de_DE -f UTF-8 de_DE.UTF-8). The files
# are kept in the repository, so the tests need none of these programs.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# The sheet: people's headers with units in them, cells carrying number
# formats (#,##0 for the watershed, #,##0.0 for the surface, 0.0 for the
# rest), empty Stream P cells.
/usr/bin/python3 "$here/make_sheet.py" > lakes.fods

# LibreOffice Calc: "Save cell contents as shown" (token 9), comma separator,
# UTF-8 (76), under an English locale...
LC_ALL=C.UTF-8 soffice --headless -env:UserInstallation=file://$work/profile-en \
  --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76,1,,1033,false,true,true' --outdir en lakes.fods >/dev/null
cp en/lakes.csv "$here/calc_shown_en.csv"
# ...under a German locale with a semicolon (decimal comma, "." grouping)...
LC_ALL=de_DE.UTF-8 soffice --headless -env:UserInstallation=file://$work/profile-de \
  --convert-to 'csv:Text - txt - csv (StarCalc):59,34,76,1,,1031,false,true,true' --outdir de lakes.fods >/dev/null
cp de/lakes.csv "$here/calc_shown_de.csv"
# ...the same with only whole numbers grouped ("2.157" is then 2,157 or 2.157)...
/usr/bin/python3 "$here/make_sheet.py" ungrouped-surface > ungrouped.fods
LC_ALL=de_DE.UTF-8 soffice --headless -env:UserInstallation=file://$work/profile-de \
  --convert-to 'csv:Text - txt - csv (StarCalc):59,34,76,1,,1031,false,true,true' --outdir de ungrouped.fods >/dev/null
cp de/ungrouped.csv "$here/calc_shown_de_whole_grouped.csv"
# ...as "Unicode Text": UTF-16 with its byte-order mark, tabs...
LC_ALL=C.UTF-8 soffice --headless -env:UserInstallation=file://$work/profile-en \
  --convert-to 'csv:Text - txt - csv (StarCalc):9,34,65535,1,,1033,false,true,false' --outdir utf16 lakes.fods \
  >/dev/null
cp utf16/lakes.csv "$here/calc_unicode_text.txt"
# ...and as a workbook.
LC_ALL=C.UTF-8 soffice --headless -env:UserInstallation=file://$work/profile-en --convert-to xlsx --outdir xlsx \
  lakes.fods >/dev/null
cp xlsx/lakes.xlsx "$here/calc_workbook.xlsx"

# R: write.csv (row names as an unnamed first column, NA for missing),
# write.csv2 (semicolons, decimal comma), Latin-1 column names.
Rscript "$here/make_r_exports.R" "$here"

# pandas: with and without the index, and with a decimal comma.
/usr/bin/python3 "$here/make_pandas_exports.py" "$here"

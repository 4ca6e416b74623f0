library(testthat)
library(vorande)

test_check("vorande")

# Writes `rows` invented sales as CSV: 20 regions by 50 products in random order, and three numbers.
BEGIN {
  srand(1)
  print "region,product,units,price,cost"
  for (row = 0; row < rows; row++)
    printf "Region%02d,Product%02d,%d,%.2f,%.2f\n",
           rand() * 20, rand() * 50, 1 + rand() * 500, 1 + rand() * 999, 1 + rand() * 499
}

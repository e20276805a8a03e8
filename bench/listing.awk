# The lines of listing.rep from CSV lines sorted by region and product: a region or product is shown only
# where it changes, and margin is added. The file holds units, price and cost already as the listing
# shows them, so they are only padded. The header line, which sorts last, is left out.
BEGIN { FS = "," }
$1 == "region" { next }
{
  printf "%-8s  %-9s %9s %9s %9s %12.2f\n", $1 == region ? "" : $1,
         $1 == region && $2 == product ? "" : $2, $3, $4, $5, $3 * ($4 - $5)
  region = $1
  product = $2
}

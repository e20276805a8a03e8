// Compiles the tables of misspelt.grammar, which must fail.
#include "generated/misspelt_grammar.h"

// A forward cursor over a bit array.
#pragma once

#include "plexum/iteration/bitarray.h"

using fpi__bitarray_enum_t = struct fpi__bitarray_enum_tag;

/// A cursor at bit 0, to be released with `free`. The array must outlive it.
fpi__bitarray_enum_t* fpi__create_bit_enumeration(fpi__bitarray_t* bit_arr);

/// The next bit, or -1 once all have been read.
int fpi__next_bit_a(fpi__bitarray_enum_t* e);

/// The next bit, which must exist.
int fpi__next_bit_b(fpi__bitarray_enum_t* e);

void fpi__reset_bitenum(fpi__bitarray_enum_t* e);

/*
 * Reads bits in order through a cursor whose word pointer, place in the word and running count
 * move together and are reset together.
 */
#include "plexum/iteration/bitarray_iteration.h"

#include "plexum/iteration/malloc_ptr.h"

struct fpi__bitarray_enum_tag {
    fpi__bitarray_t* bitarray;
    uint64_t* current_qword;
    uint8_t local_pos;
    uint64_t current_bit;
};

fpi__bitarray_enum_t* fpi__create_bit_enumeration(fpi__bitarray_t* bit_arr) {
    auto* cursor = plexum::detail::allocate_zeroed<fpi__bitarray_enum_t>();
    cursor->bitarray = bit_arr;
    fpi__reset_bitenum(cursor);
    return cursor;
}

int fpi__next_bit_a(fpi__bitarray_enum_t* e) {
    return e->current_bit == e->bitarray->bit_count ? -1 : fpi__next_bit_b(e);
}

int fpi__next_bit_b(fpi__bitarray_enum_t* e) {
    const auto bit = static_cast<int>((*e->current_qword >> e->local_pos) & 1U);
    ++e->current_bit;
    // After place 63 comes place 0 of the next word. With 64 bits that is the spare word, which
    // exists, and fpi__next_bit_a stops before reading it.
    if (++e->local_pos == 64) {
        ++e->current_qword;
        e->local_pos = 0;
    }
    return bit;
}

void fpi__reset_bitenum(fpi__bitarray_enum_t* e) {
    *e = {e->bitarray, e->bitarray->data, 0, 0};
}

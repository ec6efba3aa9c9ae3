/*
 * Checks bit arrays built from text patterns: cloning, enumeration, comparison and failed
 * allocation.
 */
#include <gmock/gmock.h>

#include "plexum/iteration/bitarray_iteration.h"
#include "plexum/iteration/malloc_ptr.h"
#include "support/overlap_model.h"

namespace plexum::test {
namespace {

TEST(BitArray, KeepsAndEnumeratesItsBitsAcrossWordBorders) {
    // The sizes lie on and beside multiples of 64, and include the empty array, where the first
    // bit asked for is already the end.
    for (const std::size_t size : {0, 1, 63, 64, 65, 128, 130}) {
        std::string pattern;
        for (std::size_t i = 0; i < size; ++i) pattern += i % 3 == 0 ? '1' : '0';
        const auto array = bits(pattern);
        EXPECT_EQ(text_of(bitarray_clone(array.get())), pattern);

        const detail::malloc_ptr<fpi__bitarray_enum_t> cursor(
            fpi__create_bit_enumeration(array.get()));
        for (const char bit : pattern) EXPECT_EQ(fpi__next_bit_a(cursor.get()), bit - '0');
        EXPECT_EQ(fpi__next_bit_a(cursor.get()), -1);
        // After the end mark -1 the cursor has to be reset before it can deliver the bits again,
        // here through the second function.
        fpi__reset_bitenum(cursor.get());
        for (const char bit : pattern) EXPECT_EQ(fpi__next_bit_b(cursor.get()), bit - '0');
    }
}

TEST(BitArray, ComparesItsOwnBitsOnly) {
    for (const std::size_t size : {3, 64, 70}) {
        const auto filled = bitarray_filled(size, true);
        // One array is filled at once and the other bit by bit. With 3 bits, whatever the rest of
        // the word holds must not count.
        const auto one_by_one = bits(std::string(size, '1'));
        EXPECT_TRUE(fpi__bitarray_same(filled.get(), one_by_one.get()));
        EXPECT_FALSE(fpi__bitarray_same(filled.get(), bitarray_filled(size + 1, true).get()));
        // Clearing the last valid bit, for 70 the sixth of the second word, must be noticed.
        fpi__bitarray_set_bit(one_by_one.get(), size - 1, 0);
        EXPECT_FALSE(fpi__bitarray_same(filled.get(), one_by_one.get()));
    }
}

#ifndef PLEXUM_SANITIZE  // AddressSanitizer ends the process instead
TEST(BitArray, AFailedAllocationThrows) {
    EXPECT_THROW(bitarray_alloc(~0UL), std::bad_alloc);
}
#endif

}  // namespace
}  // namespace plexum::test

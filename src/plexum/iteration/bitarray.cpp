/*
 * Keeps bits in 64-bit words, offered both as raw arrays that the caller frees and as shared
 * pointers that free them. Each array has a last word that is partly or wholly spare; bits there
 * may hold anything, because filling and copying work on whole words while comparison masks them
 * out.
 */
#include "plexum/iteration/bitarray.h"

#include <algorithm>

#include <boost/bind/bind.hpp>

#include "plexum/iteration/malloc_ptr.h"

using plexum::detail::allocate_zeroed;
using plexum::detail::malloc_ptr;

namespace {

size_t word_count(size_t bit_count) {
    // 70 bits take 2 words, and 128 bits take 3, the last one spare. Code that reads
    // data[bit_count / 64] relies on that word being there.
    return bit_count / 64 + 1;
}

boost::shared_ptr<fpi__bitarray_tag> share(fpi__bitarray_tag* bits) {
    // Should the shared pointer fail to allocate its count, it calls this deleter itself, so the
    // array does not leak.
    return {bits, boost::bind(fpi__bitarray_free, boost::placeholders::_1)};
}

}  // namespace

fpi__bitarray_t* fpi__bitarray_alloc(size_t bit_count) {
    // The holder frees the record if the allocation of the words throws.
    malloc_ptr<fpi__bitarray_t> bits(allocate_zeroed<fpi__bitarray_t>());
    *bits = {bit_count, allocate_zeroed<uint64_t>(word_count(bit_count))};
    return bits.release();
}

void fpi__bitarray_free(fpi__bitarray_t* bt) {
    std::free(bt->data);
    std::free(bt);
}

fpi__bitarray_t* fpi__bitarray_clone(fpi__bitarray_t* source) {
    fpi__bitarray_t* clone = fpi__bitarray_alloc(source->bit_count);
    std::copy_n(source->data, word_count(source->bit_count), clone->data);
    return clone;
}

size_t fpi__bitarray_get_size(fpi__bitarray_t* bt) {
    return bt->bit_count;
}

int fpi__bitarray_same(fpi__bitarray_t* op1, fpi__bitarray_t* op2) {
    if (op1->bit_count != op2->bit_count) return 0;
    const size_t whole_words = op1->bit_count / 64;
    // For 70 bits the shift is 6 and the mask 0x3F. For a multiple of 64 the mask is 0, so the
    // spare word never decides the result.
    const uint64_t meaningful = (uint64_t{1} << (op1->bit_count % 64)) - 1;
    return std::equal(op1->data, op1->data + whole_words, op2->data) &&
           ((op1->data[whole_words] ^ op2->data[whole_words]) & meaningful) == 0;
}

void fpi__bitarray_set_bit(fpi__bitarray_t* btarr, size_t pos, int val) {
    const uint64_t mask = uint64_t{1} << (pos % 64);
    uint64_t& word = btarr->data[pos / 64];
    word = val != 0 ? word | mask : word & ~mask;
}

void fpi__bitarray_set_all(fpi__bitarray_t* btarr) {
    std::fill_n(btarr->data, word_count(btarr->bit_count), ~uint64_t{0});
}

void fpi__bitarray_unset_all(fpi__bitarray_t* btarr) {
    std::fill_n(btarr->data, word_count(btarr->bit_count), uint64_t{0});
}

namespace plexum {

boost::shared_ptr<fpi__bitarray_tag> bitarray_alloc(unsigned long n) {
    return share(fpi__bitarray_alloc(n));
}

boost::shared_ptr<fpi__bitarray_tag> bitarray_filled(unsigned long n, bool value) {
    auto bits = bitarray_alloc(n);
    (value ? fpi__bitarray_set_all : fpi__bitarray_unset_all)(bits.get());
    return bits;
}

boost::shared_ptr<fpi__bitarray_tag> bitarray_clone(fpi__bitarray_tag* source) {
    return share(fpi__bitarray_clone(source));
}

}  // namespace plexum

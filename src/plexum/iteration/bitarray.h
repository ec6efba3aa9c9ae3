// A fixed-length array of bits. As an activation it has one bit per relation, set for those in
// force. No function checks its arguments; those that allocate throw std::bad_alloc.
#pragma once

#include <cstddef>
#include <cstdint>

#include <boost/shared_ptr.hpp>

struct fpi__bitarray_tag {
    size_t bit_count;
    uint64_t* data;  ///< bit_count / 64 + 1 words, least significant bit first
};
using fpi__bitarray_t = fpi__bitarray_tag;

/// The contents are undefined until set.
fpi__bitarray_t* fpi__bitarray_alloc(size_t bit_count);
void fpi__bitarray_free(fpi__bitarray_t* bt);
fpi__bitarray_t* fpi__bitarray_clone(fpi__bitarray_t* source);

size_t fpi__bitarray_get_size(fpi__bitarray_t* bt);
int fpi__bitarray_same(fpi__bitarray_t* op1, fpi__bitarray_t* op2);

inline int fpi__bitarray_test_bit(fpi__bitarray_t* btarr, size_t pos) {
    return static_cast<int>((btarr->data[pos / 64] >> (pos % 64)) & 1U);
}

void fpi__bitarray_set_bit(fpi__bitarray_t* btarr, size_t pos, int val);
void fpi__bitarray_set_all(fpi__bitarray_t* btarr);
void fpi__bitarray_unset_all(fpi__bitarray_t* btarr);

namespace plexum {

/// The contents are undefined until set.
boost::shared_ptr<fpi__bitarray_tag> bitarray_alloc(unsigned long n);
boost::shared_ptr<fpi__bitarray_tag> bitarray_filled(unsigned long n, bool value);
boost::shared_ptr<fpi__bitarray_tag> bitarray_clone(fpi__bitarray_tag* source);

}  // namespace plexum

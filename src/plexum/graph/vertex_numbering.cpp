/*
 * Resolves file numbers by subtraction for the leading run in which numbers and vertices rise
 * together, and through a map for the rest.
 */
#include "plexum/graph/vertex_numbering.h"

#include <stdexcept>
#include <string>

namespace plexum::detail {

void vertex_numbering::record(unsigned long number, unsigned long vertex) {
    if (numbered_.empty()) first_number_ = number;
    if (vertex >= numbered_.size()) numbered_.resize(vertex + 1);
    if (numbered_[vertex] || counts_up_to(number) || irregular_.count(number) != 0) return;

    numbered_[vertex] = true;
    // Numbers 5 and 6 for vertices 0 and 1 make regular_ 2. If vertex 2 then has number 9, it goes
    // to the map, as do later vertices.
    if (vertex == regular_ && number == first_number_ + regular_) {
        ++regular_;
    } else {
        irregular_.emplace(number, vertex);
    }
}

unsigned long vertex_numbering::irregular_vertex_of(unsigned long number) const {
    const auto found = irregular_.find(number);
    if (found == irregular_.end()) {
        throw std::runtime_error("An edge names the vertex number " + std::to_string(number) +
                                 ", which no vertex line with a label of its own declares");
    }
    return found->second;
}

}  // namespace plexum::detail

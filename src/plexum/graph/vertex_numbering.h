#pragma once

#include <map>
#include <vector>

namespace plexum::detail {

/// Which graph vertex each number of a network file stands for. A number names one vertex and a
/// vertex has one number: the first claim holds.
class vertex_numbering {
public:
    void record(unsigned long number, unsigned long vertex);

    /// Throws std::runtime_error, giving the number, if it was never recorded.
    unsigned long vertex_of(unsigned long number) const {
        return counts_up_to(number) ? number - first_number_ : irregular_vertex_of(number);
    }

private:
    bool counts_up_to(unsigned long number) const { return number - first_number_ < regular_; }
    unsigned long irregular_vertex_of(unsigned long number) const;

    // Nearly all files count their vertices up one by one, and then need no look-up at all.
    unsigned long first_number_ = 0;
    unsigned long regular_ = 0;  ///< vertices 0 to regular_ - 1 count up from first_number_
    std::map<unsigned long, unsigned long> irregular_;  ///< a file could make hashes collide
    std::vector<bool> numbered_;
};

}  // namespace plexum::detail

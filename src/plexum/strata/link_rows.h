#pragma once

#include <cstdint>
#include <numeric>
#include <vector>

#include <boost/range/iterator_range_core.hpp>

namespace plexum::detail {

using vertex_id = std::uint32_t;

/// Packed, since sweeps over the links run as fast as memory delivers them.
struct [[gnu::packed, gnu::aligned(4)]] link {
    vertex_id neighbour;
    double share;  ///< of the source's flow that takes this link in one step, tau included
};

/// The links of all vertices in one array, a row per vertex.
class link_rows {
public:
    link_rows() = default;

    /// `list_links(add)` calls add(row, link) for every link. It is run twice.
    template <class Lister>
    link_rows(std::size_t row_count, const Lister& list_links) : first_(row_count + 1) {
        list_links([&](vertex_id row, link) { ++first_[row + 1]; });
        std::partial_sum(first_.begin(), first_.end(), first_.begin());

        links_.resize(first_.back());
        std::vector<std::size_t> next = first_;
        list_links([&](vertex_id row, link entry) { links_[next[row]++] = entry; });
    }

    boost::iterator_range<const link*> operator[](vertex_id row) const {
        return {links_.data() + first_[row], links_.data() + first_[row + 1]};
    }

    std::size_t link_count() const { return links_.size(); }

    /// Out-links from in-links, or the reverse.
    link_rows transposed() const {
        const std::size_t row_count = first_.size() - 1;
        return {row_count, [&](const auto& add) {
                    for (vertex_id row = 0; row < row_count; ++row) {
                        for (const link entry : (*this)[row]) {
                            add(entry.neighbour, {row, entry.share});
                        }
                    }
                }};
    }

private:
    std::vector<std::size_t> first_;
    std::vector<link> links_;
};

}  // namespace plexum::detail

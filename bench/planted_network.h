// Random networks with known overlapping groups, for the benchmark and the quality tests.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <utility>
#include <vector>

namespace plexum::bench {

/// Every tenth vertex, on average, is also in a second group. Each membership draws its links to
/// the members of its group, but 5% of them to any vertex. Loops and repeats are dropped.
struct planted_recipe {
    unsigned long vertex_count;
    unsigned long group_size;
    unsigned long links_per_membership;
    bool directed = false;
    std::uint64_t seed = 1;
};

struct planted_network {
    using pair_list = std::vector<std::pair<unsigned long, unsigned long>>;

    /// The same recipe gives the same network everywhere. There must be two groups or more.
    explicit planted_network(const planted_recipe& recipe);

    /// Vertex v has the label "v<v>", and group g the module number g + 1.
    void write_network(std::ostream& out) const;
    void write_first_groups(std::ostream& out) const;
    void write_all_groups(std::ostream& out) const;

    bool directed;
    pair_list edges;
    pair_list first_memberships;  ///< (vertex, group), one per vertex
    pair_list second_memberships;
};

}  // namespace plexum::bench

// Small networks with an assignment, written by hand or drawn at random.
#pragma once

#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace plexum::test {

struct toy_network {
    struct edge {
        unsigned long from;
        unsigned long to;
        double weight = 1.0;
    };

    std::vector<edge> edges;
    std::vector<std::set<unsigned long>> modules;  ///< per vertex, its module numbers
    bool directed = false;

    /// The vertices are labelled "v0", "v1", ...
    std::string network_file() const;
    std::string module_file() const;
};

std::ostream& operator<<(std::ostream& out, const toy_network& network);

/// Up to 10 vertices in up to 4 modules, with self-loops, parallel edges, isolated vertices and
/// overlaps. The module numbers are 0, 1, ... and first appear in that order, so they are the ids.
toy_network random_multigraph(unsigned seed, bool directed = false);

/// A value that was computed independently of this project.
struct known_value {
    toy_network network;
    double tau;
    double value;
};

extern const std::vector<known_value> known_undirected_values;

}  // namespace plexum::test

#pragma once

#include <cmath>
#include <stdexcept>
#include <string>

#include "plexum/graph/used_graph.h"
#include "plexum/reader/excerpt.h"

namespace plexum {

/// A vertex as an error message names it.
template <class G>
std::string quoted_label(unsigned long vertex, const G& graph) {
    return '"' + detail::excerpt(graph[vertex].name) + '"';
}

/// Throws std::runtime_error, naming the culprit, unless the weights define a random walk.
/// The total output weights must have been calculated.
template <class G>
void require_valid_weights(const G& graph) {
    const auto name = [&](unsigned long v) { return quoted_label(v, graph); };

    for (const auto edge : edges_of(graph)) {
        if (graph[edge].weight >= 0.0) continue;
        throw std::runtime_error("The edge from " + name(boost::source(edge, graph)) + " to " +
                                 name(boost::target(edge, graph)) + " has a negative weight");
    }

    double total = 0.0;
    for (unsigned long v = 0; v < boost::num_vertices(graph); ++v) {
        if (graph[v].total_output_weight == 0.0 && boost::out_degree(v, graph) > 0) {
            throw std::runtime_error("The weights of the edges out of " + name(v) + " sum to 0");
        }
        total += graph[v].total_output_weight;
        if (!std::isfinite(total)) {
            throw std::runtime_error("The sum of the weights overflows at vertex " + name(v));
        }
    }
}

}  // namespace plexum

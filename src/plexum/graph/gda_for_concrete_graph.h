/*
 * Adapts a concrete graph type to the abstract graph interface, so that callers need not be
 * templates. Each query walks the graph's edges anew and appends to the caller's vectors, with
 * nothing cached. Probabilities are computed on the fly from the total output weights stored in
 * the vertices, which must therefore be up to date before a query.
 */
#pragma once

#include <vector>

#include "plexum/graph/graph_dynamic_abstraction.h"
#include "plexum/graph/used_graph.h"

namespace plexum::detail {

// Appends one entry per edge to three parallel vectors. They may already hold entries, so the
// space reserved is on top of their present size.
template <class G>
void __edges(const G& graph, std::vector<unsigned long>& sources,
             std::vector<unsigned long>& targets, std::vector<double>& weights) {
    sources.reserve(sources.size() + boost::num_edges(graph));
    targets.reserve(targets.size() + boost::num_edges(graph));
    weights.reserve(weights.size() + boost::num_edges(graph));
    for (const auto edge : edges_of(graph)) {
        sources.push_back(boost::source(edge, graph));
        targets.push_back(boost::target(edge, graph));
        weights.push_back(graph[edge].weight);
    }
}

/// The abstract view of a graph, which must outlive it.
template <class G>
class gda_for_concrete_graph final : public graph_dynamic_abstraction {
public:
    explicit gda_for_concrete_graph(const G& concrete) : graph(&concrete) {}

    void in_vertices(unsigned long vertex, vertex_list& neighbours,
                     value_list& probabilities) const override {
        for (const auto edge : edges_into(vertex, *graph)) {
            neighbours.push_back(boost::source(edge, *graph));
            probabilities.push_back(probability(edge));
        }
    }

    void in_vertices_r(unsigned long vertex, vertex_list& neighbours, value_list& probabilities,
                       value_list& raw_weights) const override {
        // Both passes walk the same in-edges in the same order, so the entries they append
        // correspond one to one.
        in_vertices(vertex, neighbours, probabilities);
        for (const auto edge : edges_into(vertex, *graph)) {
            raw_weights.push_back((*graph)[edge].weight);
        }
    }

    void out_vertices(unsigned long vertex, vertex_list& neighbours,
                      value_list& probabilities) const override {
        for (const auto edge : edges_from(vertex, *graph)) {
            neighbours.push_back(boost::target(edge, *graph));
            probabilities.push_back(probability(edge));
        }
    }

    // Counts edges and not distinct neighbours, so parallel edges add up.
    unsigned long out_degree(unsigned long vertex) const override {
        return boost::out_degree(vertex, *graph);
    }

    void adj_vertices(unsigned long vertex, vertex_list& neighbours) const override {
        adj_vertices_<typename G::directed_category>(vertex, neighbours);
    }

    void all_edges(vertex_list& sources, vertex_list& targets, value_list& weights) const override {
        __edges(*graph, sources, targets, weights);
    }

    // Sums every edge once, on each call; a caller that needs the total often should keep it.
    double total_edge_weight() const override {
        double total = 0.0;
        for (const auto edge : edges_of(*graph)) total += (*graph)[edge].weight;
        return total;
    }

    unsigned long num_vertices() const override { return boost::num_vertices(*graph); }
    unsigned long num_edges() const override { return boost::num_edges(*graph); }
    bool is_directed() const override { return is_directed_kind<G>; }

private:
    // Divides by the total of the edge's source, which for an in-edge is the neighbour and not the
    // queried vertex. An edge of weight 2 from a vertex with total 8 gives 0.25.
    double probability(const typename G::edge_descriptor& edge) const {
        return (*graph)[edge].weight / (*graph)[boost::source(edge, *graph)].total_output_weight;
    }

    template <class DirectedCategory>
    void adj_vertices_(unsigned long vertex, vertex_list& neighbours) const {
        for (const auto edge : edges_from(vertex, *graph)) {
            neighbours.push_back(boost::target(edge, *graph));
        }
        // Only directed kinds need the second pass. In an undirected graph the edges from a vertex
        // already include all its edges, and adding those into it would list the neighbours twice.
        if constexpr (std::is_base_of_v<boost::directed_tag, DirectedCategory>) {
            for (const auto edge : edges_into(vertex, *graph)) {
                neighbours.push_back(boost::source(edge, *graph));
            }
        }
    }

    // Not owned; the destructor leaves the graph alone.
    const G* graph;
};

}  // namespace plexum::detail

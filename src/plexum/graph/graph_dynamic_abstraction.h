#pragma once

#include <vector>

#include <boost/any.hpp>

namespace plexum {

/// A graph as seen by code that is not a template over the graph kind.
///
/// Every operation appends to its vectors and clears none. Entries come in the order of insertion,
/// one per edge (two for an undirected self-loop). A probability is the edge's weight over the
/// total output weight of the vertex that the walker leaves.
///
/// libstrata is compiled against the order of the operations.
class graph_dynamic_abstraction {
public:
    using vertex_list = std::vector<unsigned long>;
    using value_list = std::vector<double>;

    /// Whatever keeps the graph alive, if the owner wants this object to.
    boost::any graph_holder;

    virtual void in_vertices(unsigned long vertex, vertex_list& neighbours,
                             value_list& probabilities) const = 0;
    virtual void in_vertices_r(unsigned long vertex, vertex_list& neighbours,
                               value_list& probabilities, value_list& raw_weights) const = 0;
    virtual void out_vertices(unsigned long vertex, vertex_list& neighbours,
                              value_list& probabilities) const = 0;
    virtual unsigned long out_degree(unsigned long vertex) const = 0;
    /// In a directed graph: the targets of the out-edges, then the sources of the in-edges.
    virtual void adj_vertices(unsigned long vertex, vertex_list& neighbours) const = 0;
    virtual void all_edges(vertex_list& sources, vertex_list& targets,
                           value_list& weights) const = 0;
    virtual double total_edge_weight() const = 0;
    virtual unsigned long num_vertices() const = 0;
    virtual unsigned long num_edges() const = 0;
    virtual bool is_directed() const = 0;

protected:
    /// Not virtual: an instance is destroyed through its concrete type.
    ~graph_dynamic_abstraction() = default;
};

}  // namespace plexum

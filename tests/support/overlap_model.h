/*
 * Turns short texts into the structures that overlap code works on, and back again for comparison.
 * A toy network passes through its two file formats and the real readers, while bits and text_of
 * convert activations to and from strings of 0 and 1.
 */
#pragma once

#include <sstream>

#include "plexum/graph/read_net.h"
#include "plexum/iteration/bitarray.h"
#include "plexum/overlap/read_map.h"
#include "support/toy_network.h"

namespace plexum::test {

/// A toy network, loaded the way flowtally does it.
template <class G = undirected_graph>
struct overlap_model {
    explicit overlap_model(const toy_network& network) {
        std::istringstream net(network.network_file());
        std::istringstream map(network.module_file());
        // The order matters: read_map is given the vertex names that read_net has filled in, and
        // the ordinals need the finished relations.
        read_net(net, graph, vertex_names);
        read_map(map, vertex_names, relations, module_names);
        create_ordinals(relations);
        calculate_total_output_weight(graph);
    }

    G graph;
    ids_and_names vertex_names;
    ids_and_names module_names;
    entity_map relations;
};

/// An activation from a text such as "101", bit 0 first.
inline boost::shared_ptr<fpi__bitarray_tag> bits(const std::string& text) {
    auto array = bitarray_alloc(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        fpi__bitarray_set_bit(array.get(), i, text[i] == '1');
    }
    return array;
}

inline std::string text_of(const boost::shared_ptr<fpi__bitarray_tag>& array) {
    // A null pointer gets a word of its own, to tell it from an activation of size 0, which gives
    // an empty text.
    if (!array) return "none";
    std::string text;
    for (std::size_t i = 0; i < fpi__bitarray_get_size(array.get()); ++i) {
        text += fpi__bitarray_test_bit(array.get(), i) ? '1' : '0';
    }
    return text;
}

}  // namespace plexum::test

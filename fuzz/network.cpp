/*
 * Reads arbitrary text as a network into a bidirectional graph, then checks what was built: each
 * entry of the name table must lead to a vertex of that name, and each edge must have a finite
 * weight.
 */
#include <cmath>
#include <sstream>

#include "fuzzing.h"
#include "plexum/graph/read_net.h"

using namespace plexum;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz::run(data, size, [](const std::string& text) {
        std::istringstream in(text);
        bidirectional_graph graph;
        ids_and_names names;
        read_net(in, graph, names);

        for (const auto& [name, vertex] : names.pairs.left) {
            fuzz::expect(graph[vertex].name == name, "a name leads to its vertex");
        }
        for (const auto edge : edges_of(graph)) {
            fuzz::expect(std::isfinite(graph[edge].weight), "a weight is finite");
        }
    });
}

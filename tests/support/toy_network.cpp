/*
 * Writes toy networks in the text formats that the loaders read, and draws random ones. Both files
 * number the vertices from 1, while the structs and the labels count from 0; module numbers are
 * written as they are.
 */
#include "support/toy_network.h"

#include <algorithm>
#include <random>
#include <sstream>

namespace plexum::test {

std::string toy_network::network_file() const {
    std::ostringstream out;
    out << "*Vertices " << modules.size() << '\n';
    for (std::size_t v = 0; v < modules.size(); ++v) out << v + 1 << " \"v" << v << "\"\n";
    out << (directed ? "*Arcs\n" : "*Edges\n");
    for (const edge& e : edges) out << e.from + 1 << ' ' << e.to + 1 << ' ' << e.weight << '\n';
    return out.str();
}

std::string toy_network::module_file() const {
    std::ostringstream out;
    out << "*RelationsVertexModule\n";
    for (std::size_t v = 0; v < modules.size(); ++v) {
        for (const unsigned long m : modules[v]) out << v + 1 << " \"v" << v << "\" " << m << '\n';
    }
    return out.str();
}

std::ostream& operator<<(std::ostream& out, const toy_network& network) {
    return out << '\n' << network.network_file() << network.module_file();
}

toy_network random_multigraph(unsigned seed, bool directed) {
    std::mt19937 engine(seed);
    // Plain remainders instead of a standard distribution, whose results may differ between
    // libraries, so a seed means the same network everywhere.
    const auto below = [&](unsigned long bound) { return engine() % bound; };

    toy_network network{{}, std::vector<std::set<unsigned long>>(2 + below(9)), directed};
    const unsigned long n = network.modules.size();
    for (unsigned long count = 1 + below(2 * n); count > 0; --count) {
        // Weights run from 0.25 to 3 in quarters, which a double holds exactly.
        network.edges.push_back({below(n), below(n), (1 + below(12)) / 4.0});
    }

    unsigned long module_count = 0;
    for (auto& own : network.modules) {
        do {
            // At most the next unused number: with module 0 in use, a draw of 3 becomes 1. The
            // loop runs at least once, so no vertex stays without a module.
            const unsigned long module = std::min(below(4), module_count);
            module_count = std::max(module_count, module + 1);
            own.insert(module);
        } while (below(5) < 2);
    }
    return network;
}

// Without edges each step teleports, so tau makes no difference to the value. The 1.0 comes from
// four flows of 0.25, which add 2, less 0.5 for each of two modules that are never left.
const std::vector<known_value> known_undirected_values{
    {{{{0, 1, 3}, {0, 1, 1}, {1, 2}}, {{0}, {0}, {1}}}, 0.85, 1.9140282219},
    {{{{0, 1}}, {{0}, {0}, {1}}}, 0.85, 1.4059293240},
    {{{}, {{0}, {0}, {1}}}, 0.85, 2.3716642187},
    {{{}, {{0}, {0}, {1}}}, 1.0, 2.3716642187},
    {{{{0, 1}, {1, 2}, {1, 1, 2}}, {{0}, {0, 1}, {1}}}, 0.85, 1.7656895227},
    {{{{0, 1}}, {{0, 1}, {0, 1}}}, 1.0, 1.0},
    {{{{0, 1}}, {{0}, {1}}}, 1.0, 3.0},
    {{}, 0.85, 0.0},
};

}  // namespace plexum::test

/*
 * Builds a random network around groups that are known beforehand, and writes it and its groups as
 * text. The constructor does all the drawing: it first settles the memberships, then draws links
 * for each of them, then sorts the links and removes repeats. The writers only read the finished
 * lists, so they can be called in any order. Vertices and groups count from 0 inside and from 1 in
 * the output, while labels keep the inner number.
 */
#include "planted_network.h"

#include <algorithm>
#include <ostream>
#include <random>
#include <stdexcept>

namespace plexum::bench {
namespace {

void write_modules(const planted_network::pair_list& memberships, std::ostream& out) {
    out << "*RelationsVertexModule " << memberships.size() << '\n';
    for (const auto& [vertex, group] : memberships) {
        // The pair (0, 0) is written as 1 "v0" 1.
        out << vertex + 1 << " \"v" << vertex << "\" " << group + 1 << '\n';
    }
}

}  // namespace

planted_network::planted_network(const planted_recipe& recipe) : directed(recipe.directed) {
    const unsigned long n = recipe.vertex_count;
    if (recipe.group_size == 0 || n <= recipe.group_size) {
        throw std::invalid_argument("A planted network needs two groups or more");
    }
    // The standard fixes this engine's numbers, but not what its distributions make of them.
    std::mt19937_64 engine(recipe.seed);
    // Every call advances the engine, so adding, dropping or moving one changes the network that a
    // seed gives. The bound must not be 0.
    const auto below = [&](unsigned long bound) { return engine() % bound; };

    // Rounds up: 101 vertices in groups of 50 make three groups, the last with one member.
    std::vector<std::vector<unsigned long>> groups((n - 1) / recipe.group_size + 1);
    for (unsigned long v = 0; v < n; ++v) {
        const unsigned long first = v / recipe.group_size;
        first_memberships.emplace_back(v, first);
        groups[first].push_back(v);
        if (below(10) != 0) continue;
        // Never the first group again: with three groups and `first` at 2, the draw is 0 or 1 and
        // gives group 0 or 1.
        const unsigned long second = (first + 1 + below(groups.size() - 1)) % groups.size();
        second_memberships.emplace_back(v, second);
        groups[second].push_back(v);
    }

    for (const auto& members : groups) {
        for (const unsigned long from : members) {
            for (unsigned long i = 0; i < recipe.links_per_membership; ++i) {
                const unsigned long to = below(20) == 0 ? below(n) : members[below(members.size())];
                if (from == to) continue;
                // Without direction the smaller vertex goes first, so that a link drawn from both
                // ends becomes the same pair and is dropped as a repeat below.
                edges.push_back(directed || from < to ? std::pair(from, to) : std::pair(to, from));
            }
        }
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
}

void planted_network::write_network(std::ostream& out) const {
    out << "*Vertices " << first_memberships.size() << '\n';
    for (unsigned long v = 0; v < first_memberships.size(); ++v) {
        out << v + 1 << " \"v" << v << "\"\n";
    }
    out << (directed ? "*Arcs " : "*Edges ") << edges.size() << '\n';
    for (const auto& [from, to] : edges) out << from + 1 << ' ' << to + 1 << " 1\n";
}

void planted_network::write_first_groups(std::ostream& out) const {
    write_modules(first_memberships, out);
}

void planted_network::write_all_groups(std::ostream& out) const {
    pair_list all = first_memberships;
    all.insert(all.end(), second_memberships.begin(), second_memberships.end());
    write_modules(all, out);
}

}  // namespace plexum::bench

/*
 * Lists the modules that each vertex could join through its neighbours, then orders such a list by
 * the score that a caller's function gives. The two steps share only the list, whose ascending
 * order from the first makes filling the score map in the second cheap.
 */
#include "plexum/strata/jumps.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <boost/range/iterator_range_core.hpp>

namespace plexum {
namespace {

auto tuples_of(const vertex_assignments& assignments, unsigned long vertex) {
    const auto& starts = assignments.vertex_starts;
    using range = boost::iterator_range<std::list<vertex_assignment_tuple>::const_iterator>;
    // Written as a sum, so that an empty vertex_starts gives an empty range instead of wrapping
    // below zero.
    if (vertex + 1 >= starts.size()) {
        return range(assignments.tuples.end(), assignments.tuples.end());
    }
    return range(starts[vertex], starts[vertex + 1]);
}

}  // namespace

std::unique_ptr<jump_list> enumerate_possible_jumps(record_ptr record) {
    const unsigned long vertex_count = record->graph->num_vertices();
    auto jumps = std::make_unique<jump_list>();
    // By module: the last vertex that has it or was offered it.
    std::vector<unsigned long> seen_by(record->module_names->next_id, vertex_count);
    std::vector<unsigned long> neighbours;

    for (unsigned long vertex = 0; vertex < vertex_count; ++vertex) {
        // Marking the vertex's own modules first keeps them from being offered below.
        for (const auto& own : tuples_of(*record->assignments, vertex)) {
            seen_by.at(own.module) = vertex;
        }
        const std::size_t first = jumps->size();
        neighbours.clear();
        record->graph->adj_vertices(vertex, neighbours);
        for (const unsigned long neighbour : neighbours) {
            for (const auto& theirs : tuples_of(*record->assignments, neighbour)) {
                // Tests and marks in one step, so a module shared by several neighbours is listed
                // once. Marks of earlier vertices differ from this one and need no reset.
                if (std::exchange(seen_by.at(theirs.module), vertex) == vertex) continue;
                jumps->emplace_back(vertex, theirs.module);
            }
        }
        // Vertices come in ascending order, so sorting this vertex's part keeps the whole list
        // sorted.
        std::sort(jumps->begin() + first, jumps->end());
    }
    return jumps;
}

void rank_jumps(jump_list& jumps, const jump_prober& prober, jump_scores& scores) {
    std::vector<std::pair<double, jump>> ranking;
    ranking.reserve(jumps.size());
    for (const jump& candidate : jumps) {
        const double score = prober(candidate);
        // A NaN has no place in an ordering, and std::sort must not see one.
        if (std::isnan(score)) throw std::runtime_error("The score of a jump is not a number");
        scores.emplace_hint(scores.end(), candidate, score);
        ranking.emplace_back(score, candidate);
    }
    std::sort(ranking.begin(), ranking.end());
    for (std::size_t i = 0; i < jumps.size(); ++i) jumps[i] = ranking[i].second;
}

}  // namespace plexum

// The walk on the vertices alone. A vertex's total flow, its rate, does not depend on the modules,
// so all of this is computed once, however many assignments are evaluated.
#pragma once

#include <vector>

#include "plexum/formula/map_equation.h"
#include "plexum/graph/graph_dynamic_abstraction.h"
#include "plexum/strata/link_rows.h"

namespace plexum::detail {

struct random_walk {
    /// Throws std::invalid_argument for a bad tau, and std::runtime_error if the rates do not
    /// converge.
    random_walk(const graph_dynamic_abstraction& graph, double tau);

    std::size_t vertex_count() const { return rates.size(); }
    /// The work of visiting every vertex and link once.
    std::size_t sweep_cost() const { return vertex_count() + in_links.link_count(); }
    /// Whether teleportation is too rare to bring an iteration to its end by itself.
    bool rarely_teleports() const { return teleport.tau > 0.99; }
    /// The share of the flow that an iteration holds back each step, lest it circle for ever.
    double resting_share() const { return rarely_teleports() ? 0.5 : 0.0; }
    /// At most this share of an iteration's error survives a step.
    double contraction() const { return resting_share() + (1.0 - resting_share()) * teleport.tau; }

    teleportation teleport;
    /// Without self-loops, and without links that carry nothing.
    link_rows in_links;
    std::vector<bool> is_sink;
    std::vector<double> rates;
    /// How many steps a walker stays on the vertex per arrival, which self-loops raise above 1.
    /// It is 0 where no walker ever leaves: arrivals then say nothing about the flow.
    std::vector<double> dwell;
    /// By how much, in all, the rates differ from what their arrivals sustain.
    double imbalance = 0.0;
};

}  // namespace plexum::detail

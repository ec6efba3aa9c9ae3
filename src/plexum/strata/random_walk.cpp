#include "plexum/strata/random_walk.h"

#include <limits>
#include <numeric>

#include "plexum/strata/convergence.h"

namespace plexum::detail {
namespace {

/// Per vertex.
struct out_weights {
    std::vector<double> total;
    std::vector<double> departing;  ///< the share of its flow that no self-loop brings back
};

out_weights copy_links(const graph_dynamic_abstraction& graph, random_walk& walk) {
    std::vector<unsigned long> sources;
    std::vector<unsigned long> targets;
    std::vector<double> weights;
    graph.all_edges(sources, targets, weights);
    const bool directed = graph.is_directed();
    const auto for_each_arc = [&](const auto& visit) {
        for (std::size_t i = 0; i < weights.size(); ++i) {
            visit(sources[i], targets[i], weights[i]);
            if (!directed) visit(targets[i], sources[i], weights[i]);
        }
    };

    const std::size_t n = walk.vertex_count();
    const double tau = walk.teleport.tau;
    out_weights out{std::vector<double>(n), std::vector<double>(n)};
    for_each_arc([&](vertex_id from, vertex_id to, double weight) {
        out.total[from] += weight;
        if (from != to) out.departing[from] += weight;
    });
    for (vertex_id v = 0; v < n; ++v) {
        walk.is_sink[v] = out.total[v] == 0.0;
        out.departing[v] =
            walk.is_sink[v] ? 1.0 : (1.0 - tau) + tau * (out.departing[v] / out.total[v]);
    }

    walk.in_links = link_rows(n, [&](const auto& add) {
        for_each_arc([&](vertex_id from, vertex_id to, double weight) {
            if (from != to && weight > 0.0) add(to, {from, tau * (weight / out.total[from])});
        });
    });
    return out;
}

double link_inflow(const random_walk& walk, vertex_id v) {
    double inflow = 0.0;
    for (const link in : walk.in_links[v]) inflow += in.share * walk.rates[in.neighbour];
    return inflow;
}

double sink_total(const random_walk& walk) {
    double total = 0.0;
    for (vertex_id v = 0; v < walk.vertex_count(); ++v) {
        if (walk.is_sink[v]) total += walk.rates[v];
    }
    return total;
}

/// What teleportation brings to each vertex.
double landing_flow(const random_walk& walk) {
    return teleported_flow({walk.teleport.tau, sink_total(walk)}) / walk.vertex_count();
}

/// Teleportation brings every vertex the same, so its amount only scales the solution, and the
/// sinks need no attention until the rates are normalised.
void solve_by_gauss_seidel(random_walk& walk, const out_weights& out) {
    const double landing = (1.0 - walk.teleport.tau) / walk.vertex_count();
    sweep_until_converged("vertex rates", walk.contraction(), walk.sweep_cost(), [&] {
        double moved = 0.0;
        double total = 0.0;
        for (vertex_id v = 0; v < walk.vertex_count(); ++v) {
            const double rate = (landing + link_inflow(walk, v)) / out.departing[v];
            moved += std::fabs(rate - walk.rates[v]);
            total += rate;
            walk.rates[v] = rate;
        }
        return moved / total;
    });
}

/// Unlike Gauss-Seidel this conserves flow, and so shares it out correctly among the parts of the
/// network that walkers never leave.
void solve_by_lazy_steps(random_walk& walk, const out_weights& out) {
    const double moving = 1.0 - walk.resting_share();
    std::vector<double> next(walk.vertex_count());
    sweep_until_converged("vertex rates", walk.contraction(), walk.sweep_cost(), [&] {
        const double landing = landing_flow(walk);
        double moved = 0.0;
        for (vertex_id v = 0; v < walk.vertex_count(); ++v) {
            const double rate = walk.rates[v];
            const double change =
                moving * (landing + link_inflow(walk, v) - out.departing[v] * rate);
            next[v] = rate + change;
            moved += std::fabs(change);
        }
        walk.rates.swap(next);
        return moved;
    });
}

/// Taken from the solved rates rather than from the loops' weights, so that whatever error the
/// rates have, the arrivals at a vertex never add up to more than its rate.
void set_dwell_times(random_walk& walk, const out_weights& out) {
    const double landing = landing_flow(walk);
    for (vertex_id v = 0; v < walk.vertex_count(); ++v) {
        if (out.departing[v] == 0.0) continue;
        const double arrivals = landing + link_inflow(walk, v);
        if (std::isfinite(walk.rates[v] / arrivals)) walk.dwell[v] = walk.rates[v] / arrivals;
        walk.imbalance += std::fabs(walk.rates[v] - arrivals / out.departing[v]);
    }
}

}  // namespace

random_walk::random_walk(const graph_dynamic_abstraction& graph, double tau) : teleport{tau, 0.0} {
    require_valid_tau(tau);
    const std::size_t n = graph.num_vertices();
    if (n >= std::numeric_limits<vertex_id>::max()) throw std::length_error("Too many vertices");
    is_sink.resize(n);
    dwell.resize(n);
    rates.resize(n);
    const out_weights out = copy_links(graph, *this);
    if (n == 0) return;

    rates.assign(n, 1.0 / n);
    if (!rarely_teleports()) {
        solve_by_gauss_seidel(*this, out);
    } else if (tau == 1.0 && !graph.is_directed() && graph.num_edges() > 0) {
        rates = out.total;
    } else {
        solve_by_lazy_steps(*this, out);
    }
    const double total = std::accumulate(rates.begin(), rates.end(), 0.0);
    for (double& rate : rates) rate /= total;

    teleport.total_sinks_weight = sink_total(*this);
    set_dwell_times(*this, out);
    // Behind a heavy self-loop, flow can creep too slowly for an iteration to notice.
    if (!(imbalance < 1e-9)) give_up_on("vertex rates");
}

}  // namespace plexum::detail

/*
 * Sifts a ranked list of jumps into a set that lowers the map value together, and can also chart
 * the value along the chain. The search derives from the scores how many jumps a sweep must try,
 * solves the record's assignment, and lets a sieve price the jumps one by one on top of those
 * already kept. If rough pricing ends without a real gain, the whole run starts again with exact
 * pricing. The scores set the quota and feed the predicted curve, while fresh trials decide what
 * is kept.
 */
#include "plexum/strata/search.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iostream>
#include <optional>
#include <stdexcept>

#include <boost/format.hpp>

#include "plexum/strata/jump_trial.h"

namespace plexum {
namespace {

using detail::membership_flows;
using detail::precision;

/// Anything less may be rounding.
constexpr double least_gain = 1e-10;

/// What turns a score into a change of the value: about 0 if the scores are changes already, and
/// the starting value if they are whole values.
double score_offset(const graph_and_memberships& record, map_eq_calculator& calculator,
                    const jump_list& jumps, const jump_scores& scores) {
    // An empty list has no front, and without jumps the offset goes unused.
    if (jumps.empty()) return 0.0;
    // The delta below is measured from the assignment set here. With a starting value of 5.0 and a
    // delta of -0.1, a whole-value score of 4.9 gives an offset of 5.0, and a change score of -0.1
    // gives 0.
    calculator.set_vertex_assignments(record.assignments);
    const auto [vertex, module] = jumps.front();
    return scores.at(jumps.front()) - calculator.get_mev_delta(vertex, module);
}

/// How many jumps a sweep tries whatever becomes of them.
std::size_t top_count(const running_parameters& settings, const jump_list& jumps,
                      const jump_scores& scores, double offset) {
    // Written as a negation so that NaN is refused too.
    if (!(settings.top_coefficient >= 0.0)) {
        throw std::invalid_argument("The top coefficient must be 0 or more");
    }
    const auto improves = [&](const jump& one) { return scores.at(one) - offset < -least_gain; };
    // The binary search relies on the ranking, which puts the improving jumps first.
    const double improving =
        std::partition_point(jumps.begin(), jumps.end(), improves) - jumps.begin();
    if (improving == 0) return 0;
    // With a coefficient of 2.0 and 10 jumps, 3 improving ones give 6 and 8 give 10. The minimum
    // is taken as a double, so a huge product is capped before it becomes an integer.
    return std::min<double>(std::ceil(settings.top_coefficient * improving), jumps.size());
}

/// One run of sweeps over the ranked jumps.
class sieve {
public:
    // Record, settings and jumps are held by reference and must outlive the sieve.
    sieve(const graph_and_memberships& record, const running_parameters& settings,
          const jump_list& jumps, membership_flows start, precision wanted)
        : record_(record),
          settings_(settings),
          jumps_(jumps),
          flows_(std::move(start)),
          trial_(flows_),
          precision_(wanted),
          kept_(jumps.size()) {}

    /// Returns the exact value with the jumps that it kept.
    double run(std::size_t top) {
        for (unsigned long count = 0; count < settings_.go_count; ++count) {
            if (count > 0) flows_.settle();
            if (!sweep(top)) break;
        }
        // The result comes from this solve and not from adding up priced changes, so the error of
        // rough trials cannot pass for a gain.
        flows_.solve();
        return flows_.value();
    }

    const std::vector<bool>& kept() const { return kept_; }

private:
    /// Returns whether it kept any jump.
    bool sweep(std::size_t top) {
        bool kept_any = false;
        unsigned long failures = 0;
        for (std::size_t i = 0; i < jumps_.size(); ++i) {
            // Failures stay at 0 before position top. With top 2 and a scan size of 3, jumps 0 and
            // 1 are tried regardless, and if 2, 3 and 4 fail the sweep ends at 5.
            if (i >= top && failures == settings_.flat_bed_scan_size) break;
            if (kept_[i]) continue;
            kept_[i] = try_jump(jumps_[i].first, jumps_[i].second);
            kept_any = kept_any || kept_[i];
            failures = kept_[i] || i < top ? 0 : failures + 1;
        }
        return kept_any;
    }

    bool try_jump(unsigned long vertex, unsigned long module) {
        flows_.require_known(vertex, module);
        // A membership that is already there, perhaps from a repeated jump, fails without a trial.
        if (flows_.has(vertex, module)) return false;

        const double change = trial_.price(vertex, module, precision_);
        const bool pays = change < -least_gain;
        if (settings_.dump_eval_cache) {
            std::cout << boost::format("trial \"%s\" %s -> %.10f %s") %
                             record_.vertex_names->id2name(vertex) %
                             record_.module_names->id2name(module) % (flows_.value() + change) %
                             (pays ? "kept" : "dropped")
                      << std::endl;
        }
        // The commit names no jump, so it has to follow the pricing of the same one directly.
        if (pays) trial_.commit();
        return pays;
    }

    const graph_and_memberships& record_;
    const running_parameters& settings_;
    const jump_list& jumps_;
    // Must be declared before trial_, which is constructed from it.
    membership_flows flows_;
    detail::jump_trial trial_;
    precision precision_;
    std::vector<bool> kept_;
};

/// The memberships of overlapping vertices: the unknowns of a solve.
std::size_t unknown_count(const membership_flows& flows) {
    // A vertex in three modules adds 3, and one in a single module adds nothing.
    std::size_t count = 0;
    for (detail::vertex_id v = 0; v < flows.walk().vertex_count(); ++v) {
        if (flows.overlaps(v)) count += flows.of(v).size();
    }
    return count;
}

}  // namespace

std::pair<unsigned long, double> optimize_with_adaptive_shooting(
    record_ptr record, map_eq_calculator& calculator, overlap_chain& chain,
    const running_parameters& settings, const jump_list& jumps, const jump_scores& scores) {
    const std::size_t top =
        top_count(settings, jumps, scores, score_offset(*record, calculator, jumps, scores));

    // Rough trials nearly always do. They can misjudge only gains that are small, and then the
    // exact ones have the last word.
    for (const precision wanted : {precision::rough, precision::exact}) {
        // Solved anew in both passes, so that jumps kept by the rough one do not carry over.
        membership_flows start = detail::solve_assignment(calculator, *record->assignments);
        const double start_value = start.value();
        sieve sifting(*record, settings, jumps, std::move(start), wanted);
        const double value = sifting.run(top);
        if (value < start_value - least_gain) {
            // The chain changes only after a gain is confirmed, so a search that throws
            // no_convergence has not reordered it.
            detail::move_to_front(chain, jumps, sifting.kept());
            return {std::count(sifting.kept().begin(), sifting.kept().end(), true), value};
        }
    }
    throw no_convergence();
}

void output_jump_data(record_ptr record, map_eq_calculator& calculator, overlap_chain& chain,
                      const running_parameters& settings, const jump_list& jumps,
                      const jump_scores& scores, const std::string& file) {
    // Comes before the modulo below, and before the file is opened and truncated.
    if (settings.jump_size == 0) throw std::invalid_argument("The jump size must be 1 or more");
    const auto began = std::chrono::steady_clock::now();
    const double offset = score_offset(*record, calculator, jumps, scores);
    double predicted = detail::solve_assignment(calculator, *record->assignments).value();

    std::ofstream out(file);
    out << "time-used,mev_of_everybody,mev_partial,unknowncount" << std::endl;
    for (std::size_t position = 0; out && position <= jumps.size(); ++position) {
        // Runs ahead of the skip so that positions without a row still count. With 25 jumps and a
        // jump size of 10, the rows are at 0, 10 and 20, and the last prediction sums 20 changes.
        if (position > 0) predicted += scores.at(jumps[position - 1]) - offset;
        if (position % settings.jump_size != 0) continue;

        chain.set_to(position);
        const membership_flows flows = detail::solve_assignment(calculator, *chain.get_vertex_va());
        const std::chrono::duration<double> used = std::chrono::steady_clock::now() - began;
        out << boost::format("%.6f,%.12f,%.12f,%d") % used.count() % flows.value() % predicted %
                   unknown_count(flows)
            << std::endl;
    }
    // A failed write ends the loop early and still gets here, so the chain is rewound before the
    // exception.
    chain.set_to(0);
    // Closing flushes what is left, so the check below also catches an error in the last write.
    out.close();
    if (!out) throw std::runtime_error("Could not write the file " + file);
}

}  // namespace plexum

/*
 * Follows a search from the candidate jumps to the curve it writes. enumerate_possible_jumps lists
 * the jumps, rank_jumps probes and orders them, an overlap_chain turns a position in that list
 * into assignments, and optimize_with_adaptive_shooting picks the position. The struct ranked
 * keeps this order, since the search reads the jumps and scores that ranking fills in. Values are
 * compared with solve_densely, while the settings are judged by the trials that a search prints.
 */
#include "plexum/strata/search.h"

#include <algorithm>
#include <iostream>
#include <limits>

#include <gmock/gmock.h>

#include "planted_network.h"
#include "plexum/hillstep/probers.h"
#include "support/capture.h"
#include "support/dense_solver.h"
#include "support/scratch_directory.h"
#include "support/toy_record.h"

namespace plexum::test {
namespace {

using testing::ElementsAre;
using testing::Pair;

/// A record with its jumps ranked, ready to be searched.
struct ranked {
    ranked(record_ptr loaded, double tau, bool slow = false)
        : record(std::move(loaded)), calculator(record, tau) {
        rank_jumps(jumps,
                   slow ? jump_prober(hillstep::slow_prober{&calculator, record->assignments})
                        : hillstep::fast_prober{calculator},
                   scores);
    }

    /// Position 0 if the search finds nothing.
    std::pair<unsigned long, double> search(const running_parameters& settings = {}) {
        // A new chain for each search keeps one search from starting where the last one stopped.
        // After no_convergence, result still holds what an earlier search left there.
        overlap_chain chain(record, jumps);
        try {
            const auto found =
                optimize_with_adaptive_shooting(record, calculator, chain, settings, jumps, scores);
            chain.set_to(found.first);
            result = chain.get_vertex_va();
            return found;
        } catch (const no_convergence&) {
            return {0, 0.0};
        }
    }

    // Has to be declared first: members are built in the order of declaration, and the calculator
    // and the jumps are made from it.
    record_ptr record;
    map_eq_calculator calculator;
    jump_list jumps = *enumerate_possible_jumps(record);
    jump_scores scores;
    boost::shared_ptr<vertex_assignments> result;
};

record_ptr small_planted_record() {
    const bench::planted_network planted({200, 20, 5});
    std::ostringstream network;
    std::ostringstream modules;
    planted.write_network(network);
    planted.write_first_groups(modules);
    return record_of(network.str(), modules.str());
}

TEST(Jumps, AreTheModulesOfNeighboursInEitherDirectionRankedByScore) {
    jump_list jumps = *enumerate_possible_jumps(
        record_of({{{0, 1}, {0, 1}, {2, 1}, {2, 2}}, {{0}, {0, 1}, {2}, {3}}, true}));
    // Vertex 0 may take module 1 from vertex 1, once despite the parallel arcs, but not module 0,
    // which it holds. Vertex 2 gets 0 and 1 along its arc to vertex 1, and vertex 1 gets 2 against
    // that arc. The self-loop and the isolated vertex 3 add nothing.
    EXPECT_THAT(jumps, ElementsAre(Pair(0, 1), Pair(1, 2), Pair(2, 0), Pair(2, 1)));

    // Turned round so that the expected order cannot be left over from before. Jumps to module 1
    // score -1 and come first, as lower is better, and equal scores are ordered by vertex and
    // module.
    std::reverse(jumps.begin(), jumps.end());
    int probes = 0;
    jump_scores scores;
    rank_jumps(
        jumps, [&](const jump& one) { return ++probes, one.second == 1 ? -1.0 : 1.0; }, scores);
    EXPECT_THAT(jumps, ElementsAre(Pair(0, 1), Pair(2, 1), Pair(1, 2), Pair(2, 0)));
    EXPECT_EQ(probes, 4);
    EXPECT_EQ(scores.at({2, 1}), -1.0);
}

TEST(OverlapChain, APositionAddsThatManyJumps) {
    const toy_network network{{}, {{0}, {1}}};
    overlap_chain chain(record_of(network), {{1, 0}, {0, 1}});
    using modules = decltype(network.modules);
    // The positions go down as well as up, so set_to has to take jumps back. Position 1 adds only
    // the first jump, module 0 for vertex 1.
    for (const auto& [position, expected] : {std::pair(2, modules{{0, 1}, {0, 1}}),
                                             {0, modules{{0}, {1}}},
                                             {1, modules{{0}, {0, 1}}}}) {
        chain.set_to(position);
        EXPECT_EQ(with_modules(network, *chain.get_vertex_va()).modules, expected);
    }
    EXPECT_THROW(chain.set_to(3), std::out_of_range);
}

TEST(Search, ReturnsTheExactValueOfAGainWheneverASingleJumpGains) {
    for (unsigned seed = 0; seed < 300; ++seed) {
        const toy_network network = random_multigraph(seed, seed % 2 == 1);
        for (const double tau : {0.5, 0.85, 1.0}) {
            SCOPED_TRACE(testing::Message() << "tau " << tau << network);
            ranked fast(record_of(network), tau);
            const auto [position, value] = fast.search();
            // The first jump has the best score because the list is ranked. The margin of 1e-9
            // keeps rounding from passing as a gain, and the check for an empty list must come
            // before the access.
            const bool any_gains = !fast.jumps.empty() && fast.scores.at(fast.jumps[0]) < -1e-9;
            if (any_gains) {
                ASSERT_GT(position, 0U);
            }
            if (position == 0) continue;

            EXPECT_EQ(fast.result->tuples.size(),
                      fast.record->assignments->tuples.size() + position);
            EXPECT_NEAR(value, solve_densely(with_modules(network, *fast.result), tau).value, 1e-9);
            EXPECT_LT(value, solve_densely(network, tau).value - 1e-11);
        }
    }
}

/// The trials of a search, as a text of 'k' for kept and 'd' for dropped.
std::string trials_of(ranked& subject, running_parameters settings) {
    settings.dump_eval_cache = true;
    const capture output(std::cout);
    subject.search(settings);
    std::istringstream lines(output.text());
    std::string trials;
    // The verdict is the last word of a printed line, so the letter after the last space stands
    // for it.
    for (std::string line; std::getline(lines, line);) trials += line[line.rfind(' ') + 1];
    return trials;
}

TEST(Search, EverySettingActsWithEitherProber) {
    ranked fast(small_planted_record(), 0.85);
    // Counted with the fast prober but used for both, so the slow one has to find just as many
    // improving jumps.
    const std::size_t improving = std::count_if(fast.scores.begin(), fast.scores.end(),
                                                [](const auto& one) { return one.second < 0; });
    ASSERT_GT(improving, 10U);
    constexpr auto huge = std::numeric_limits<unsigned long>::max();

    ranked slow(small_planted_record(), 0.85, true);
    for (ranked* subject : {&fast, &slow}) {
        // flat bed, sweeps, top coefficient
        EXPECT_EQ(trials_of(*subject, {0, 1, 2}).size(), 2 * improving);
        EXPECT_EQ(trials_of(*subject, {0, 1, INFINITY}).size(), subject->jumps.size());
        EXPECT_EQ(trials_of(*subject, {huge, 1, 0}).size(), subject->jumps.size());
        EXPECT_EQ(trials_of(*subject, {3, 0, 2}), "");

        // With a top coefficient of 0 the flat bed alone decides: the first run of four dropped
        // trials has to be the end of the search.
        const std::string flat_bed = trials_of(*subject, {4, 1, 0});
        EXPECT_EQ(flat_bed.find("dddd"), flat_bed.size() - 4);

        const std::string one_sweep = trials_of(*subject, {0, 1, 2});
        const std::size_t dropped = std::count(one_sweep.begin(), one_sweep.end(), 'd');
        // A second sweep tries again just what the first one dropped: 10 trials with 4 dropped
        // would make 14 in two sweeps.
        EXPECT_EQ(trials_of(*subject, {0, 2, 2}).size(), one_sweep.size() + dropped);
        EXPECT_GT(subject->search({3, huge, 2}).first, 0U);

        EXPECT_THROW(subject->search({3, 3, -1}), std::invalid_argument);
        // NaN is not below 0, so a plain test for negative numbers would not refuse it.
        EXPECT_THROW(subject->search({3, 3, NAN}), std::invalid_argument);
    }
}

TEST(CurveData, GivesTheExactAndThePredictedValueAlongTheChain) {
    const scratch_directory directory;
    const toy_network path{{{0, 1}, {1, 2, 2}, {2, 3, 4}}, {{0}, {1}, {1}, {2}}};
    ranked subject(record_of(path), 0.85, true);
    overlap_chain chain(subject.record, subject.jumps);
    const auto write = [&](unsigned long jump_size, const std::string& file) {
        output_jump_data(subject.record, subject.calculator, chain, {3, 3, 2, jump_size},
                         subject.jumps, subject.scores, file);
    };
    write(2, "curve.csv");

    std::istringstream rows(read_file("curve.csv"));
    std::string header;
    rows >> header;
    EXPECT_EQ(header, "time-used,mev_of_everybody,mev_partial,unknowncount");
    const double start = solve_densely(path, 0.85).value;
    double predicted = start;
    toy_network grown = path;
    for (std::size_t position = 0; position <= 4; ++position) {
        if (position > 0) {
            const auto [vertex, module] = subject.jumps.at(position - 1);
            toy_network alone = path;
            alone.modules[vertex].insert(module);
            grown.modules[vertex].insert(module);
            // The prediction adds up what each jump changes when made alone from the start,
            // whereas grown carries the jumps made so far and gives the exact value.
            predicted += solve_densely(alone, 0.85).value - start;
        }
        // With a jump size of 2 the odd positions have no row, but their jumps must be added above
        // all the same. The rows are for 0, 2 and 4, with unknown counts of 0, 4 and 8.
        if (position % 2 == 1) continue;
        double seconds = -1, exact = 0, partial = 0, unknowns = -1;
        char comma = 0;
        rows >> seconds >> comma >> exact >> comma >> partial >> comma >> unknowns;
        EXPECT_GE(seconds, 0);
        EXPECT_NEAR(exact, solve_densely(grown, 0.85).value, 1e-9);
        EXPECT_NEAR(partial, predicted, 1e-9);
        EXPECT_EQ(unknowns, 2 * position);
    }
    EXPECT_FALSE(rows >> header);
    EXPECT_THROW(write(0, "curve.csv"), std::invalid_argument);
}

}  // namespace
}  // namespace plexum::test

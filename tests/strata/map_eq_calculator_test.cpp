/*
 * Holds map_eq_calculator against solve_densely, or against a new calculator that has no earlier
 * calls behind it. on_random_networks supplies the random input: it draws the same networks in
 * each run and hands them over with several values of tau. Small networks written by hand cover
 * repeated and absent memberships, refused arguments and data with a fault for the check
 * functions.
 */
#include <random>

#include <boost/make_shared.hpp>
#include <gmock/gmock.h>

#include "plexum/strata/checks.h"
#include "support/capture.h"
#include "support/dense_solver.h"
#include "support/toy_record.h"

namespace plexum::test {
namespace {

using testing::DoubleNear;
using testing::Pointwise;

std::vector<double> values_of(const boost::shared_ptr<probability_vector>& vector) {
    return {vector->begin(), vector->end()};
}

/// Runs check(network, tau) on undirected and directed multigraphs.
template <class Check>
void on_random_networks(unsigned count, Check check) {
    for (unsigned seed = 0; seed < count && !testing::Test::HasFailure(); ++seed) {
        const toy_network network = random_multigraph(seed, seed % 2 == 1);
        for (const double tau : {0.0, 0.5, 0.85, 0.99, 0.999, 1.0}) {
            SCOPED_TRACE(testing::Message() << "tau " << tau << network);
            check(network, tau);
        }
    }
}

TEST(MapEqCalculator, AgreesWithTheDenseSolver) {
    on_random_networks(300, [](const toy_network& network, double tau) {
        const record_ptr record = record_of(network);
        map_eq_calculator calculator(record, tau);
        const dense_solution dense = solve_densely(network, tau);
        EXPECT_NEAR(calculator.mev_calculate_full(), dense.value, 1e-9);

        const auto flows = calculator.get_conditional_probabilities();
        const auto numbers = calculator.get_module_numbers_vector();
        EXPECT_THAT(values_of(flows), Pointwise(DoubleNear(1e-9), dense.flows));
        for (const auto& [module, entry] : dense.entries) {
            EXPECT_NEAR(numbers->at(module).input_flow, entry, 1e-9);
        }
        EXPECT_TRUE(check_module_numbers(*numbers));
        EXPECT_TRUE(check_probabilities(*record->assignments, *flows,
                                        *calculator.get_total_probabilities()));
    });
}

TEST(MapEqCalculator, ADeltaIsTheChangeThatTheDenseSolverFinds) {
    on_random_networks(60, [](const toy_network& network, double tau) {
        const record_ptr record = record_of(network);
        const map_eq_calculator calculator(record, tau);
        const double before = solve_densely(network, tau).value;
        for (unsigned long v = 0; v < network.modules.size(); ++v) {
            for (const unsigned long module : record->assignments->get_all_modules()) {
                // Each jump starts again from the unchanged network, since get_mev_delta prices it
                // against the record's assignments. A module that the vertex already holds leaves
                // the set as it is, and the delta must then be 0.
                toy_network grown = network;
                const bool is_new = grown.modules[v].insert(module).second;
                EXPECT_NEAR(calculator.get_mev_delta(v, module),
                            is_new ? solve_densely(grown, tau).value - before : 0.0, 1e-9)
                    << "vertex " << v << ", module " << module;
            }
        }
    });
}

TEST(MapEqCalculator, NoResultDependsOnTheCallsBefore) {
    std::mt19937 engine(1);
    on_random_networks(60, [&](const toy_network& network, double tau) {
        const record_ptr record = record_of(network);
        map_eq_calculator calculator(record, tau);
        auto base = record->assignments;
        for (int step = 0; step < 20; ++step) {
            const auto next = boost::make_shared<vertex_assignments>(*base);
            // Adds 0, 1 or 2 memberships: the remainders 0 to 4 halve to 0, 0, 1, 1 and 2.
            for (auto count = engine() % 5 / 2; count > 0; --count) {
                add_assignation_and_break_invariants(next, engine() % network.modules.size(),
                                                     engine() % record->module_names->next_id);
            }
            adjust_variable_numbers(*next);
            // In about a quarter of the steps the base moves, to the assignments just built or
            // back to the record's. Otherwise the next step grows from the old base again, so the
            // calculator also meets memberships that vanish.
            if (engine() % 4 == 0) base = engine() % 3 == 0 ? record->assignments : next;

            const auto same = boost::make_shared<graph_and_memberships>(*record);
            same->assignments = next;
            map_eq_calculator fresh(same, tau);
            calculator.set_vertex_assignments(next);
            if (engine() % 5 != 0) {
                EXPECT_NEAR(calculator.mev_calculate_full(), fresh.mev_calculate_full(), 1e-9);
            }
            if (engine() % 5 == 0) {
                EXPECT_NEAR(calculator.get_mev_delta(0, 0), fresh.get_mev_delta(0, 0), 1e-9);
                // Compared for equality, not nearness: a calculator with a history has to give the
                // same doubles as a new one.
                EXPECT_EQ(values_of(calculator.get_conditional_probabilities()),
                          values_of(fresh.get_conditional_probabilities()));
            }
        }
    });
}

TEST(MapEqCalculator, ARepeatedMembershipCountsOnceAndHoldsNoFlow) {
    const toy_network network{{{0, 1}}, {{0, 1}, {0}}};
    const record_ptr record =
        record_of(network.network_file(), network.module_file() + "1 \"v0\" 0\n");
    map_eq_calculator calculator(record, 0.85);
    EXPECT_NEAR(calculator.mev_calculate_full(), solve_densely(network, 0.85).value, 1e-9);
    // The flows belong to vertex 0 in module 0, its repeat, vertex 0 in module 1, and vertex 1. A
    // walker that follows the link from vertex 1 stays in module 0, so module 1 gets teleportation
    // only: 0.15 / 2 / 2 = 0.0375. Vertex 0 has 0.5 in all, which leaves 0.4625 for its module 0.
    EXPECT_THAT(values_of(calculator.get_conditional_probabilities()),
                Pointwise(DoubleNear(1e-12), {0.4625, 0.0, 0.0375, 0.5}));
    EXPECT_THAT(values_of(calculator.get_total_probabilities()),
                Pointwise(DoubleNear(1e-12), {0.5, 0.5}));
}

TEST(MapEqCalculator, AVertexMayGetItsFirstModuleByAJump) {
    const toy_network network{{{0, 1}, {1, 2}}, {{0}, {}, {1}}};
    map_eq_calculator calculator(record_of(network), 0.85);
    // Vertex 1 has no module before the jump, so the walk has no state for it. Value and delta
    // together must match a network that has it in module 0 from the outset.
    EXPECT_NEAR(calculator.mev_calculate_full() + calculator.get_mev_delta(1, 0),
                solve_densely({network.edges, {{0}, {0}, {1}}}, 0.85).value, 1e-9);
}

TEST(MapEqCalculator, RefusesWhatItCannotAnswer) {
    const record_ptr pair = record_of({{{0, 1}}, {{0}, {1}}});
    EXPECT_THROW(map_eq_calculator(pair, 1.5), std::invalid_argument);
    EXPECT_THROW(map_eq_calculator(pair, 0.85).get_mev_delta(2, 0), std::out_of_range);
    EXPECT_THROW(map_eq_calculator(pair, 0.85).get_mev_delta(0, 2), std::out_of_range);

    // All flow ends up on vertex 1, but hardly any gets there per step.
    for (const double weight : {1e-9, 1e-20}) {
        // With 1e-9 a walker leaves vertex 0 about once in a billion steps, and with 1e-20 the sum
        // 1 + 1e-20 is already 1 in a double. The constructor itself has to throw, as nothing else
        // is called.
        const record_ptr leak = record_of({{{0, 0}, {0, 1, weight}, {1, 1}}, {{0}, {1}}, true});
        EXPECT_THAT(error_of([&] { map_eq_calculator(leak, 1.0); }),
                    testing::HasSubstr("do not converge"));
    }
}

TEST(Checks, ConnectivityIgnoresTheDirectionOfArcs) {
    const auto connected = [](const std::vector<toy_network::edge>& arcs) {
        return check_network_is_connected(*record_of({arcs, {{0}, {0}, {0}}, true})->graph);
    };
    // No arc leads into vertex 1, so no directed path joins 0 and 2, yet they hang together
    // through 1. In the second network vertex 2 has only its self-loop and stays apart.
    EXPECT_TRUE(connected({{1, 0}, {1, 2}}));
    EXPECT_FALSE(connected({{1, 0}, {2, 2}}));
}

TEST(Checks, EachNoticesItsFault) {
    const record_ptr record = record_of({{{0, 1}, {1, 2}}, {{0}, {0, 1}, {1}}});
    const map_eq_calculator calculator(record, 0.85);
    EXPECT_TRUE(check_vertex_assignments(*record->graph, *record->assignments));
    EXPECT_FALSE(
        check_vertex_assignments(*record->graph, *record_of({{}, {{0}, {}, {0}}})->assignments));

    for (const auto field : {&module_numbers::attraction, &module_numbers::sinks_weight,
                             &module_numbers::input_flow, &module_numbers::s}) {
        // NaN needs a round of its own because comparisons with it are false: a check that only
        // asks whether a difference is too large would let it pass.
        for (const double error : {1e-6, std::nan("")}) {
            const auto numbers = calculator.get_module_numbers_vector();
            numbers->back().*field += error;
            EXPECT_FALSE(check_module_numbers(*numbers));
        }
    }

    probability_vector flows = *calculator.get_conditional_probabilities();
    probability_vector rates = *calculator.get_total_probabilities();
    // Raising one flow breaks its agreement with the rate of vertex 0. Raising that rate by the
    // same amount restores the agreement, and then only the total of 1 + 1e-6 gives the fault
    // away.
    flows[0] += 1e-6;
    EXPECT_FALSE(check_probabilities(*record->assignments, flows, rates));
    rates[0] += 1e-6;
    EXPECT_FALSE(check_probabilities(*record->assignments, flows, rates));
}

}  // namespace
}  // namespace plexum::test

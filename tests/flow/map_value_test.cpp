/*
 * Checks the map value in three ways: against a case worked by hand, against an independent dense
 * solver, and by holding the incremental thread to the full calculator. An activation is a string
 * of 0 and 1 with one character per relation, placed by the relation's ordinal. The random tests
 * draw networks and activations from the loop's seed, so a failure can be repeated. Results are
 * flattened into plain vectors, which lets one matcher compare all sums and module numbers at
 * once.
 */
#include <iostream>
#include <random>

#include <boost/property_tree/ptree.hpp>
#include <gmock/gmock.h>

#include "plexum/flow/map_value_calculator.h"
#include "plexum/flow/map_value_thread.h"
#include "support/capture.h"
#include "support/dense_solver.h"
#include "support/overlap_model.h"
#include "support/scratch_directory.h"

namespace plexum::test {
namespace {

using testing::DoubleNear;
using testing::Pointwise;

// Degrees are the starting point at a tau of exactly 1.0 and at no other value, 0.99 included.
boost::property_tree::ptree parameters(double tau) {
    boost::property_tree::ptree tree;
    tree.put("tau", tau);
    tree.put("start_from_degrees", tau == 1.0);
    return tree;
}

// Builds the network's model in the base class first, because the calculator is constructed from
// its graph, relations and name tables.
struct evaluated : overlap_model<> {
    evaluated(const toy_network& network, double tau)
        : overlap_model(network),
          calculator(graph, relations, vertex_names, module_names, parameters(tau)) {}

    // The result of find is dereferenced unchecked, so the ordinal must be below the number of
    // relations.
    const relation_tuple& relation(unsigned long ordinal) const {
        return *relations.get<variable_no_index>().find(ordinal);
    }

    /// One relation of each vertex, chosen at random.
    std::string hard_activation(std::mt19937& engine) const {
        // The length so far is the ordinal of the next vertex's first relation, which works
        // because the relations of a vertex have consecutive ordinals. Membership counts of 2, 1
        // and 3 might give 01, 1 and 100, joined to 011100.
        std::string active;
        while (active.size() < relations.size()) {
            std::string own(relation(active.size()).membership_count, '0');
            own[engine() % own.size()] = '1';
            active += own;
        }
        return active;
    }

    /// The network as the dense solver should see it: with the active relations only.
    toy_network restricted(toy_network network, const std::string& active) const {
        // The network was passed by value, so the caller's copy keeps its modules.
        for (const relation_tuple& r : relations) {
            if (active[r.get_ordinal()] == '0') network.modules[r.vertex].erase(r.module);
        }
        return network;
    }

    // Declared before the calculator, so that output is already captured while the calculator is
    // constructed.
    capture quiet{std::cout};
    map_value_calculator calculator;
};

// The five sums come first and then eight numbers per module. Pointwise also compares lengths, so
// a differing number of modules fails as well.
std::vector<double> flattened(const std::vector<module_numbers>& numbers,
                              const formula_elements& sums) {
    std::vector<double> all{sums.total_entry_prob, sums.sum_input, sums.sum_output,
                            sums.relation_term, sums.sum_s};
    for (const module_numbers& m : numbers) {
        all.insert(all.end(), {m.attraction, m.no_sinks_weight, m.sinks_weight, m.input_flow,
                               m.output_flow, m.s, m.input_links, m.output_links});
    }
    return all;
}

std::vector<double> numbers_of(const map_value_calculator& calculator, const std::string& active) {
    std::vector<module_numbers> numbers;
    formula_elements sums;
    calculator.calc_module_numbers(bits(active).get(), numbers, sums);
    return flattened(numbers, sums);
}

std::vector<double> numbers_of(const map_value_thread& thread) {
    std::vector<module_numbers> numbers;
    formula_elements sums;
    thread.get_module_numbers(numbers, sums);
    return flattened(numbers, sums);
}

// Both modules have an input and an output flow of 0.5, and 0.5 log2 0.5 is -0.5, so the input and
// output sums are -1 each. The two vertices give another -1. The total entry flow and both s are
// 1, whose logarithm is 0, which leaves 0 + 1 + 1 + 1 + 0 = 3 bits.
TEST(MapValueCalculator, TwoJoinedVerticesInTwoModulesTakeExactlyThreeBits) {
    const evaluated model({{{0, 1}}, {{0}, {1}}}, 1.0);
    const auto all = bits("11");
    EXPECT_EQ(model.calculator(all.get()), 3.0);

    std::vector<module_numbers> numbers;
    // No expected sum is 9, so an output that was left unwritten would show.
    double entry = 9, input = 9, output = 9, relations = 9, s = 9;
    model.calculator.calc_module_numbers(all.get(), numbers, entry, input, output, relations, s);
    EXPECT_THAT((std::vector{entry, input, output, relations, s}),
                testing::ElementsAre(1, -1, -1, -1, 0));
    EXPECT_THAT(numbers[1], testing::FieldsAre(0.5, 0.5, 0, 0.5, 0.5, 1, 0.5, 0.5));
}

TEST(MapValueCalculator, AgreesWithTheDenseSolverUnderAnyActivation) {
    for (unsigned seed = 0; seed < 150; ++seed) {
        const toy_network network = random_multigraph(seed);
        std::mt19937 engine(seed);
        for (const double tau : {0.0, 0.3, 0.85, 0.95, 0.99, 1.0}) {
            const evaluated model(network, tau);
            std::string active = model.hard_activation(engine);
            // The characters 0 and 1 differ in their lowest bit, so this turns a 0 into a 1 three
            // times out of four and leaves a 1 alone. No vertex loses the relation that the hard
            // activation gave it.
            for (char& bit : active) bit |= engine() % 4 != 0;
            EXPECT_NEAR(model.calculator(bits(active).get()),
                        solve_densely(model.restricted(network, active), tau).value, 2e-5)
                << "tau " << tau << ", active " << active << network;
        }
    }
}

TEST(MapValueCalculator, TheClosedFormAgreesWithTheIteration) {
    for (unsigned seed = 0; seed < 200; ++seed) {
        std::mt19937 engine(seed);
        for (const double tau : {0.5, 0.85, 1.0}) {
            evaluated model(random_multigraph(seed), tau);
            std::string active = model.hard_activation(engine);
            const std::size_t second = active.find('0');
            // Without a 0 each vertex has a single relation, and there is no second one to switch
            // on.
            if (second == std::string::npos) continue;
            // Now exactly one vertex is in two modules, and it is the one named to the shortcut
            // below.
            active[second] = '1';

            const std::vector<double> iterated = numbers_of(model.calculator, active);
            model.calculator.set_single_node_shortcut(model.relation(second).vertex);
            EXPECT_THAT(numbers_of(model.calculator, active), Pointwise(DoubleNear(2e-5), iterated))
                << "tau " << tau << ", active " << active << random_multigraph(seed);
            model.calculator.set_single_node_shortcut(boost::none);
            // Compared exactly, since switching the shortcut off must bring back the same
            // iteration and not merely a close result.
            EXPECT_EQ(numbers_of(model.calculator, active), iterated);
        }
    }
}

// Takes 60 random steps, and mirrors the thread's stack in a list of activations and numbers. A
// quarter of the draws push, a quarter pop, and the rest add a relation; while the list is empty,
// any draw pushes. A failed ASSERT leaves this function only, so the caller goes on to its next
// case.
void walk_through_states(const evaluated& model, std::mt19937& engine) {
    std::string active = model.hard_activation(engine);
    const auto thread = model.calculator.create_thread(bits(active).get());
    std::vector<std::pair<std::string, std::vector<double>>> pushed;
    for (int step = 0; step < 60; ++step) {
        const auto action = engine() % 4;
        if (action == 0 || pushed.empty()) {
            pushed.emplace_back(active, numbers_of(*thread));
            thread->push();
        } else if (action == 1) {
            thread->pop();
            active = pushed.back().first;
            // Exact equality: a pop must restore the saved state, not recompute something near it.
            ASSERT_EQ(numbers_of(*thread), pushed.back().second);
            pushed.pop_back();
        } else {
            // The relation may be active already, and then the value must stay where it was.
            const relation_tuple& added = model.relation(engine() % active.size());
            active[added.get_ordinal()] = '1';
            ASSERT_NEAR(thread->add_vertex_module_relation(added.vertex, added.module),
                        model.calculator(bits(active).get()), 1e-4)
                << active;
        }
        // Checked after pushes too, which must not alter the current state.
        ASSERT_EQ(text_of(thread->get_current_activation()), active);
        ASSERT_THAT(numbers_of(*thread),
                    Pointwise(DoubleNear(1e-4), numbers_of(model.calculator, active)));
    }
}

TEST(MapValueThread, FollowsTheFullCalculatorThroughPushesAdditionsAndPops) {
    const scratch_directory directory;
    for (unsigned seed = 0; seed < 150; ++seed) {
        std::mt19937 engine(seed);
        for (const double tau : {0.5, 0.85, 1.0}) {
            // Adds tau and the network to failures inside the helper, whose own messages lack
            // them.
            SCOPED_TRACE(testing::Message() << "tau " << tau << random_multigraph(seed));
            walk_through_states(evaluated(random_multigraph(seed), tau), engine);
        }
    }
}

TEST(MapValueThread, SmallIslandsBesideAHubDoNotPileUpErrors) {
    const scratch_directory directory;
    constexpr unsigned long star = 1000;
    // A hub and 999 leaves, each in module 0 alone, so their ordinals equal their vertex numbers.
    toy_network network{{}, {star, {0}}};
    for (unsigned long leaf = 1; leaf < star; ++leaf) network.edges.push_back({0, leaf});
    std::string active(star, '1');
    for (unsigned long v = star; v < 2 * star; v += 2) {
        network.edges.push_back({v, v + 1});
        network.modules.resize(v + 2, {0, 1});
        // Four relations per island: the first vertex starts in module 0 only, the second in both
        // modules.
        active += "1011";
    }

    const evaluated model(network, 0.85);
    const auto thread = model.calculator.create_thread(bits(active).get());
    for (unsigned long v = star; v < 2 * star; v += 2) thread->add_vertex_module_relation(v, 1);
    std::vector<module_numbers> numbers;
    formula_elements sums;
    thread->get_module_numbers(numbers, sums);
    // The weights of the two modules must still sum to 1 after 500 additions, which leaves a mean
    // drift of at most 4e-9 for each.
    EXPECT_NEAR(numbers[0].no_sinks_weight + numbers[1].no_sinks_weight, 1.0, 2e-6);
}

TEST(MapValueThread, RecordsOneChangePerOrderedPairWithItsSummedWeight) {
    const scratch_directory directory;
    const evaluated model({{{0, 1, 1}, {1, 0, 3}, {0, 0, 2}}, {{0, 1}, {0, 1}}}, 0.85);
    const auto thread = model.calculator.create_thread(bits("1011").get());
    map_value_thread::vertex_change_list vertices;
    map_value_thread::edge_change_list edges;
    thread->detect_changes(0, 1, std::vector<unsigned long>{1, 0}, vertices, edges);

    std::vector<std::tuple<int, int, double>> links;
    for (const auto& e : edges) links.emplace_back(e->from->vertex, e->to->vertex, e->weight);
    using testing::FieldsAre;
    // Vertex 0 has a total weight of 1 + 3 + 2 + 2 = 8, as its loop counts twice. The loop thus
    // gets 4/8 and the two parallel edges to vertex 1 together 4/8, while from vertex 1 they make
    // up 4/4.
    EXPECT_THAT(links, testing::UnorderedElementsAre(FieldsAre(0, 0, 0.5), FieldsAre(0, 1, 0.5),
                                                     FieldsAre(1, 0, 1.0)));
    EXPECT_EQ(vertices.size(), 2U);
}

TEST(MapValueThread, RefusesAnUnknownRelationAndAnEmptyStack) {
    const evaluated model({{{0, 1}}, {{0, 1}, {0}}}, 0.85);
    const auto thread = model.calculator.create_thread(bits("101").get());
    const std::vector<double> before = numbers_of(*thread);
    EXPECT_THROW(thread->add_vertex_module_relation(1, 1), std::invalid_argument);
    // Adding a relation that is active already returns the current value and changes nothing.
    EXPECT_EQ(thread->add_vertex_module_relation(1, 0), thread->get_current_map_value());
    EXPECT_EQ(numbers_of(*thread), before);

    // A new thread allows one pop without a push. After it the stack is empty, and even the known
    // relation of vertex 0 and module 1 is refused.
    thread->pop();
    EXPECT_THROW(thread->pop(), std::logic_error);
    EXPECT_THROW(thread->push(), std::logic_error);
    EXPECT_THROW(thread->add_vertex_module_relation(0, 1), std::logic_error);
}

}  // namespace
}  // namespace plexum::test

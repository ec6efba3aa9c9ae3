/*
 * Checks the arrays laid out from a graph and its relations: atoms, edge identifiers, sink
 * variables and the link table. The networks are small enough for the expected entries to be
 * counted by hand. Variables are the ordinals of relations, in order of vertex and then module.
 */
#include "plexum/flow/proto_program_factory.h"

#include <iostream>

#include <gmock/gmock.h>

#include "plexum/flow/link_table.h"
#include "support/capture.h"
#include "support/overlap_model.h"

namespace plexum::test {
namespace {

using testing::_;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::Pair;

TEST(ProtoProgramFactory, LaysOutATargetAtomAndItsSourcesPerRelation) {
    const overlap_model<> model({{{0, 1}}, {{0, 1}, {0}}});
    const capture output(std::cout);
    const auto proto = create_protoprogram(model.graph, model.relations, nullptr);
    EXPECT_EQ(output.text(), "Size of the array 224\n");

    // flags, edge identifier, module, vertex, variable
    constexpr uint64_t target = 0x1000000000000000;
    constexpr uint64_t overlap = 0x2000000000000000;
    // Vertex 0 owns variables 0 and 1, and vertex 1 owns variable 2. Each target atom is followed
    // by one atom per relation of a neighbour, here 1, 1 and 2 of them, so there are 7 atoms.
    EXPECT_THAT(std::vector(proto->atoms, proto->atoms + proto->num_atoms),
                ElementsAre(FieldsAre(target, 0, 0, 0, 0), FieldsAre(overlap | 0, 1, 0, 1, 2),
                            FieldsAre(target, 0, 1, 0, 1), FieldsAre(overlap | 0, 1, 0, 1, 2),
                            FieldsAre(target, 0, 0, 1, 2), FieldsAre(overlap | 2, 0, 0, 0, 0),
                            FieldsAre(0, 0, 1, 0, 1)));
    // The two relations of vertex 0 take two atoms each, so vertex 1 starts at 4.
    EXPECT_EQ(proto->node_first_atom[1], 4U);
    EXPECT_EQ(proto->num_sink_variables, 0U);
}

TEST(ProtoProgramFactory, ParallelEdgesShareAnIdentifierWithTheirMeanWeight) {
    // Weights are shares of the source's total. Vertex 1 has 4 + 1 + 3 = 8, so its edges to vertex
    // 0 have 1/8 and 3/8, with a mean of 0.25.
    const overlap_model<> model({{{1, 2, 4}, {0, 1, 1}, {0, 1, 3}}, {{0}, {0}, {0}}});
    EXPECT_THAT(
        compute_edge2identifier_map(model.graph),
        ElementsAre(Pair(Pair(0, 1), FieldsAre(0, 0.5)), Pair(Pair(1, 0), FieldsAre(1, 0.25)),
                    Pair(Pair(1, 2), FieldsAre(2, 0.5)), Pair(Pair(2, 1), FieldsAre(3, 1.0))));
}

TEST(DirectedGraph, HasLinksInOneDirectionOnly) {
    const overlap_model<bidirectional_graph> model({{{0, 1, 2}}, {{0}, {0, 1}}, true});
    EXPECT_THAT(compute_edge2identifier_map(model.graph),
                ElementsAre(Pair(Pair(0, 1), FieldsAre(0, 1.0))));

    const auto proto = create_protoprogram(model.graph, model.relations, nullptr);
    // Three targets, and one source for each of the two relations of vertex 1. Nothing leads into
    // vertex 0.
    EXPECT_EQ(proto->num_atoms, 5U);
    EXPECT_THAT(
        std::vector(proto->sink_variables, proto->sink_variables + proto->num_sink_variables),
        ElementsAre(1, 2));

    const auto table = generate_eta_vector(model.graph, model.relations);
    ASSERT_THAT(table, ElementsAre(FieldsAre(0, 2, _, 0, 1, 1, 1.0)));
    // An empty optional reads as 99 and fails.
    EXPECT_EQ(table[0].to_in_from_module_ordinal.value_or(99), 1U);
}

}  // namespace
}  // namespace plexum::test

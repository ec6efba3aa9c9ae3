/*
 * Builds a record from a small network and a module file, then checks the sorted list of
 * assignments and the index of list positions kept beside it. The index has one entry per vertex
 * plus an end entry, and each is an iterator into the list of the same object. Adding an
 * assignment breaks order, numbering and index until adjust_variable_numbers restores them.
 */
#include <boost/make_shared.hpp>
#include <gmock/gmock.h>

#include "support/toy_record.h"

namespace plexum::test {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;

record_ptr on_four_vertices(const std::string& lines) {
    return record_of(toy_network{{}, {{}, {}, {}, {}}}.network_file(), "*nodes\n" + lines);
}

/// Walks the record's own list, so an index into another list would not end.
std::vector<long> start_positions(vertex_assignments& assignments) {
    std::vector<long> positions;
    for (const auto start : assignments.vertex_starts) {
        positions.push_back(std::distance(assignments.tuples.begin(), start));
    }
    return positions;
}

TEST(VertexAssignments, AreSortedNumberedAndIndexedByVertex) {
    const auto record = on_four_vertices("05:1 \"v3\"\n2:1 \"v3\"\n2:2 \"v0\"\n2:3 \"v0\"\n");
    vertex_assignments& assignments = *record->assignments;
    // Module ids follow the first appearance in the file, so 05 gets id 0 and 2 gets id 1. The
    // name is the number without its leading zero.
    EXPECT_EQ(record->module_names->id2name(0), "5");
    EXPECT_THAT(assignments.tuples, ElementsAre(FieldsAre(0, 1, 0, 0), FieldsAre(0, 1, 1, 0),
                                                FieldsAre(3, 0, 2, 0), FieldsAre(3, 1, 3, 0)));
    // Vertices 1 and 2 have no assignment, so they start where vertex 3 does, at 2, and their
    // ranges are empty.
    EXPECT_THAT(start_positions(assignments), ElementsAre(0, 2, 2, 2, 4));
    EXPECT_TRUE(has_multiple_assignments(assignments));

    EXPECT_THAT(start_positions(*on_four_vertices("")->assignments), ElementsAre(0));
    EXPECT_FALSE(
        has_multiple_assignments(*on_four_vertices("2:1 \"v0\"\n2:2 \"v0\"\n")->assignments));
}

TEST(VertexAssignments, ACopyGrowsOnItsOwn) {
    const auto record = on_four_vertices("7:1 \"v0\"\n8:1 \"v1\"\n");
    const auto copy = boost::make_shared<vertex_assignments>(*record->assignments);
    // The copy's index has to point into the copy's own list, not into the one it was copied from.
    EXPECT_EQ(copy->vertex_starts.front(), copy->tuples.begin());

    // The additions come in falling vertex order, and vertex 2 is new, so sorting, numbering and
    // index all have to be redone.
    add_assignation_and_break_invariants(copy, 2, 4);
    add_assignation_and_break_invariants(copy, 1, 0);
    add_assignation_and_break_invariants(copy, 0, 1);
    adjust_variable_numbers(*copy);
    EXPECT_THAT(copy->tuples,
                ElementsAre(FieldsAre(0, 0, 0, 0), FieldsAre(0, 1, 1, 0), FieldsAre(1, 0, 2, 0),
                            FieldsAre(1, 1, 3, 0), FieldsAre(2, 4, 4, 0)));
    EXPECT_THAT(start_positions(*copy), ElementsAre(0, 2, 4, 5));
    EXPECT_THAT(copy->get_all_modules(), ElementsAre(0, 1, 4));
    EXPECT_EQ(record->assignments->tuples.size(), 2U);
}

}  // namespace
}  // namespace plexum::test

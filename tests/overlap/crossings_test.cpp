/*
 * Exercises the map from relations (vertex, module) to ordinals, and what is derived from it:
 * counts, restrictions to the active relations, a printed table and islands of overlapping
 * vertices. Activation bits are addressed by ordinal, so bits and relations match only while the
 * ordinals run by vertex and module. The island tests run the search both on the graph and through
 * an abstract view of it, and expect the same vertices in ascending order.
 */
#include <boost/make_shared.hpp>
#include <gmock/gmock.h>

#include "plexum/graph/gda_for_concrete_graph.h"
#include "plexum/overlap/connected_islands_of_overlaps.h"
#include "plexum/overlap/data_directory.h"
#include "plexum/overlap/entity_crossops.h"
#include "support/overlap_model.h"

namespace plexum::test {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;

/// (vertex, module, ordinal, membership count), in the order of the vertex index.
auto rows_of(const entity_map& relations) {
    std::vector<std::tuple<int, int, int, int>> rows;
    for (const relation_tuple& r : relations) {
        // The plus makes a plain temporary of the count, so that emplace_back does not have to
        // bind a reference to the member itself.
        rows.emplace_back(r.vertex, r.module, r.get_ordinal(), +r.membership_count);
    }
    return rows;
}

TEST(EntityMap, DropsRepeatedLinesAndIsRenumberedByVertexAndModule) {
    ids_and_names vertices;
    ids_and_names modules;
    vertices.insert("a", 0);
    vertices.insert("b", 1);
    std::istringstream file("*nodes\n7:1 \"b\"\n03:1 \"a\"\n7:2 \"b\"\n7:3 \"a\"\n");
    entity_map relations;
    read_map(file, vertices, relations, modules);
    EXPECT_EQ(modules.id2name(1), "3");
    EXPECT_EQ(find_relation(relations, 0, 0)->get_ordinal(), 3U);

    create_ordinals(relations);
    EXPECT_THAT(rows_of(relations),
                ElementsAre(FieldsAre(0, 0, 0, 2), FieldsAre(0, 1, 1, 2), FieldsAre(1, 0, 2, 1)));
    EXPECT_EQ(count_vertices(relations), 2U);
    EXPECT_EQ(count_modules(relations), 2U);
    EXPECT_FALSE(is_partition_hard(relations));
}

TEST(EntityMap, ARestrictionAndItsActivationUndoEachOther) {
    const overlap_model<> model({{}, {{0, 1, 2}, {1}, {0, 2}}});
    const auto activation = bits("010101");
    // Vertex 0 owns the first three bits, 101, of which two are set.
    EXPECT_EQ(count_memberships(model.relations, bits("101101").get(), 0), 2U);

    // Bits 1, 3 and 5 keep one relation for each vertex. The restricted map is numbered from 0
    // again and its membership counts drop to 1, which makes the partition hard.
    const entity_map minor = restrict_entity(model.relations, activation.get());
    EXPECT_THAT(rows_of(minor),
                ElementsAre(FieldsAre(0, 1, 0, 1), FieldsAre(1, 1, 1, 1), FieldsAre(2, 2, 2, 1)));
    EXPECT_TRUE(is_partition_hard(minor));
    EXPECT_EQ(text_of(express_minor_crossing(model.relations, minor)), "010101");
    // The other way round fails, because the full map has relations that the restricted one lacks.
    EXPECT_EQ(text_of(express_minor_crossing(minor, model.relations)), "none");
}

TEST(EntityMap, IsListedWithTheNamesInTheDataDirectory) {
    const overlap_model<> model({{}, {{5, 8}}});
    // The directory stores references, not copies, so it has to be cleared before the model goes
    // out of scope. Clearing it also leads to the error tested last, as printing looks the names
    // up there.
    data_directory.put("vertices_id2n", boost::any(boost::cref(model.vertex_names)));
    data_directory.put("modules_id2n", boost::any(boost::cref(model.module_names)));
    std::ostringstream out;
    print_entity_map(model.relations, out);
    EXPECT_EQ(out.str(),
              "vertex | module | variable no \n"
              "      v0        5        0\n"
              "      v0        8        1\n");

    data_directory.clear();
    EXPECT_THROW(print_entity_map(model.relations, out), boost::property_tree::ptree_bad_path);
}

std::vector<unsigned long> vertices_of(const island_array& island) {
    // The caller takes over the array of the result, which has to be freed with delete[]. The
    // second element is its length.
    const std::unique_ptr<unsigned long[]> owned(island.get<0>());
    return {owned.get(), owned.get() + island.get<1>()};
}

TEST(Island, GrowsFromItsSeedThroughVerticesWithSeveralActiveRelations) {
    // A path, on which all but vertex 2 are in two modules.
    const overlap_model<> model(
        {{{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 4}}, {{0, 1}, {0, 1}, {0}, {0, 1}, {0, 1}}});
    const auto view =
        boost::make_shared<detail::gda_for_concrete_graph<undirected_graph>>(model.graph);
    // The bits belong to the vertices as 2, 2, 1, 2 and 2. From seed 4 the search stops before
    // vertex 2, which has one relation, yet from seed 2 it spreads both ways, since the seed
    // itself is exempt. Clearing bit 3 leaves vertex 1 with one active relation, so it blocks the
    // way as well.
    const struct {
        const char* active;
        unsigned long seed;
        std::vector<unsigned long> island;
    } cases[] = {
        {"111111111", 4, {3, 4}},
        {"111111111", 2, {0, 1, 2, 3, 4}},
        {"111011111", 2, {2, 3, 4}},
        {"111011111", 0, {0}},
    };
    for (const auto& [active, seed, island] : cases) {
        const auto activation = bits(active);
        EXPECT_EQ(vertices_of(connected_islands_of_overlaps_gda(view, model.relations,
                                                                activation.get(), seed)),
                  island);
        EXPECT_EQ(vertices_of(connected_islands_of_overlaps(model.graph, model.relations,
                                                            activation.get(), seed)),
                  island);
    }
}

TEST(Island, DoesNotExplodeWhereManyPathsLeadToEachVertex) {
    // 60 layers of two vertices, each joined to both of the next: 2^59 shortest paths.
    toy_network layers{{}, std::vector<std::set<unsigned long>>(120, {0, 1})};
    for (unsigned long v = 0; v < 118; ++v) {
        // Rounding down to an even number finds the start of the layer: vertex 5 is joined to 4 +
        // 2 = 6 and 4 + 3 = 7. The last layer has no next one, so the loop ends at 118.
        for (const unsigned long side : {2, 3}) layers.edges.push_back({v, v / 2 * 2 + side});
    }
    const overlap_model<> model(layers);
    // Two relations for each of the 120 vertices, all active. A search that visited a vertex once
    // per path would not finish.
    const auto all = bitarray_filled(240, true);
    EXPECT_EQ(vertices_of(connected_islands_of_overlaps(model.graph, model.relations, all.get(), 0))
                  .size(),
              120U);
}

}  // namespace
}  // namespace plexum::test

/*
 * Checks the way from network text to graph: the name table, the reader, and the abstract view
 * through which neighbours and transition probabilities are read. Most tests parse a short text
 * and compare the resulting lists, in order, with values worked out by hand. File numbers and
 * internal ids differ on purpose in several inputs, so that mixing them up shows. One multigraph
 * is read both as undirected and as directed to contrast the two.
 */
#include <sstream>

#include <gmock/gmock.h>

#include "plexum/graph/gda_for_concrete_graph.h"
#include "plexum/graph/read_net.h"
#include "support/capture.h"

namespace plexum::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

template <class G>
struct loaded {
    explicit loaded(const std::string& text) {
        std::istringstream in(text);
        read_net(in, graph, names);
        // Needs the edges in place, and comes before anything asks the view for probabilities,
        // which are shares of these totals.
        calculate_total_output_weight(graph);
        view.all_edges(sources, targets, weights);
    }

    G graph;
    ids_and_names names;
    // Built while the graph is still empty, yet it shows the edges read later, so it refers to the
    // graph member. A copied object would not get a view of its own graph.
    detail::gda_for_concrete_graph<G> view{graph};
    std::vector<unsigned long> sources, targets;
    std::vector<double> weights;
};

TEST(NameTable, HandsOutIdsAboveAllThatItHolds) {
    ids_and_names table;
    table.insert("a", 4);
    table.insert("b", 1);
    // One above the highest id so far; the gaps at 0, 2 and 3 are not filled.
    EXPECT_EQ(table.name2id("c"), 5U);
    EXPECT_EQ(table.name2id("b"), 1U);

    // The name a keeps id 4, but the rejected 9 still raises next_id to 10. The name d is not
    // stored, as id 4 is taken.
    table.insert("a", 9);
    table.insert("d", 4);
    EXPECT_EQ(table.name2id_const("a"), 4U);
    EXPECT_EQ(table.id2name(4), "a");
    EXPECT_EQ(table.next_id, 10U);
    EXPECT_EQ(error_of([&] { table.name2id_const("d"); }), "AttempingToRetrieveInexistentObject");
    EXPECT_EQ(error_of([&] { table.id2name(9); }), "AttempingToRetrieveInexistentObject");
}

TEST(ReadNet, NumbersVerticesInTheOrderOfTheirLines) {
    const loaded<undirected_graph> net(
        "*vertices\n5 \"a\"\n6 \"b\"\n3 \"c\"\n7 \"d\"\n*edges\n7 5 2\n3 6\n");
    EXPECT_THAT(net.sources, ElementsAre(3, 2));
    EXPECT_THAT(net.targets, ElementsAre(0, 1));
    EXPECT_THAT(net.weights, ElementsAre(2.0, 1.0));
    EXPECT_EQ(net.graph[2].name, "c");
    EXPECT_EQ(net.names.name2id_const("d"), 3U);
}

TEST(ReadNet, TheFirstUseOfANumberOrLabelHolds) {
    const std::string vertices = "*vertices\n1 \"a\"\n1 \"b\"\n22 \"a\"\n3 \"c\"\n*edges\n";
    const loaded<undirected_graph> net(vertices + "1 3\n");
    EXPECT_EQ(net.view.num_vertices(), 4U);
    EXPECT_THAT(net.sources, ElementsAre(0));
    EXPECT_THAT(net.targets, ElementsAre(3));
    // Both lines numbered 1 make a vertex, but edges that name 1 go to the first, id 0. The label
    // b still leads to the second.
    EXPECT_EQ(net.names.name2id_const("b"), 1U);
    EXPECT_EQ(net.graph[2].name, "a");

    // 22 was declared with a label already in use, and 2 and 0 are internal ids that the file does
    // not declare as numbers.
    for (const std::string number : {"22", "2", "0"}) {
        // The comma matters: without it, a message about 22 would also match 2.
        EXPECT_THAT(error_of([&] { loaded<undirected_graph>(vertices + "1 " + number); }),
                    HasSubstr("number " + number + ","));
    }
}

TEST(ReadNet, KeepsTheEdgesBeforeAFailure) {
    std::istringstream in("*vertices\n1 \"a\"\n2 \"b\"\n*edges\n2 1 5\n1 9\n1 2\n");
    bidirectional_graph graph;
    ids_and_names names;
    EXPECT_THROW(read_net(in, graph, names), std::runtime_error);
    // The valid line after the failing one is not read, so one arc remains. It leaves id 1, which
    // is number 2 in the file.
    ASSERT_EQ(boost::num_edges(graph), 1U);
    EXPECT_EQ(boost::out_degree(1, graph), 1U);
}

// a-b twice, a self-loop at a, and c on its own.
const char* const multigraph =
    "*vertices\n1 \"a\"\n2 \"b\"\n3 \"c\"\n*edges\n1 2 1\n2 1 3\n1 1 2\n";

struct neighbourhood {
    neighbourhood(const graph_dynamic_abstraction& view, unsigned long vertex) {
        view.in_vertices_r(vertex, in, in_probabilities, in_weights);
        view.out_vertices(vertex, out, out_probabilities);
        view.adj_vertices(vertex, adjacent);
    }

    std::vector<unsigned long> in, out, adjacent;
    std::vector<double> in_probabilities, in_weights, out_probabilities;
};

TEST(AbstractGraph, AnUndirectedSelfLoopCountsTwice) {
    const loaded<undirected_graph> net(multigraph);
    neighbourhood a(net.view, 0);
    EXPECT_THAT(a.in, ElementsAre(1, 1, 0, 0));
    // From b, whose total is 4, come 1/4 and 3/4. The total of a is 1 + 3 + 2 + 2 = 8, so its loop
    // gives 2/8 twice.
    EXPECT_THAT(a.in_probabilities, ElementsAre(0.25, 0.75, 0.25, 0.25));
    EXPECT_THAT(a.in_weights, ElementsAre(1, 3, 2, 2));
    EXPECT_THAT(a.out_probabilities, ElementsAre(0.125, 0.375, 0.25, 0.25));
    EXPECT_THAT(a.adjacent, ElementsAre(1, 1, 0, 0));
    EXPECT_EQ(net.view.out_degree(0), 4U);
    EXPECT_EQ(net.view.num_edges(), 3U);
    // The loop counts once here: 1 + 3 + 2.
    EXPECT_EQ(net.view.total_edge_weight(), 6.0);
    EXPECT_FALSE(net.view.is_directed());
    EXPECT_THAT(neighbourhood(net.view, 2).adjacent, IsEmpty());

    net.view.in_vertices(1, a.in, a.in_probabilities);
    EXPECT_THAT(a.in, ElementsAre(1, 1, 0, 0, 0, 0)) << "operations append";
}

TEST(AbstractGraph, ArcsAreFollowedOneWay) {
    const loaded<bidirectional_graph> net(multigraph);
    const neighbourhood a(net.view, 0);
    EXPECT_THAT(a.in, ElementsAre(1, 0));
    // Both vertices send out a total of 3: b sends its 3 to a, and a sends 1 to b and 2 to itself.
    EXPECT_THAT(a.in_probabilities, ElementsAre(1.0, 2.0 / 3));
    EXPECT_THAT(a.out, ElementsAre(1, 0));
    EXPECT_THAT(a.out_probabilities, ElementsAre(1.0 / 3, 2.0 / 3));
    // Neighbours over outgoing and incoming arcs are both listed, so b and the loop appear twice.
    EXPECT_THAT(a.adjacent, ElementsAre(1, 0, 1, 0));
    EXPECT_EQ(net.view.out_degree(0), 2U);
    EXPECT_TRUE(net.view.is_directed());
}

}  // namespace
}  // namespace plexum::test

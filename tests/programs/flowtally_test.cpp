/*
 * Runs the flowtally program on small networks and compares its status, output and messages with
 * values known in closed form, solved densely or worked out by hand. Each test first writes the
 * network and map files, then starts the program as a separate process, so options, files and
 * printing are covered along with the numbers. The builders at the top make networks whose flow is
 * easy to derive or slow to settle. Where no accurate value can be reached, the tests demand an
 * error and no value at all.
 */
#include <cmath>

#include "programs/run.h"
#include "support/dense_solver.h"

namespace plexum::test {
namespace {

using testing::FieldsAre;
using testing::HasSubstr;
using testing::Not;

using Flowtally = program_test;

/// Every leaf is linked to every hub, and every vertex is in all modules. By symmetry there are
/// only two different flows, and the value has a closed form.
known_value hubs_and_leaves(unsigned long hubs, unsigned long leaves, unsigned long modules,
                            double tau) {
    toy_network network{{}, std::vector<std::set<unsigned long>>(hubs + leaves)};
    for (unsigned long v = 0; v < hubs + leaves; ++v) {
        for (unsigned long m = 0; m < modules; ++m) network.modules[v].insert(m);
        // Only leaves pass the second condition, so each edge is added once, from hub to leaf, and
        // hubs are not linked to each other.
        for (unsigned long hub = 0; hub < hubs && v >= hubs; ++hub) {
            network.edges.push_back({hub, v});
        }
    }
    // Zero needs its own case, since 0 * log2(0) is not a number. It arises with one module, where
    // nothing exits.
    const auto f = [](double x) { return x > 0 ? x * std::log2(x) : 0; };
    // Links carry all flow from leaves to hubs and back, so the share H on the hubs satisfies H =
    // tau * (1 - H) + (1 - tau) * hubs / (hubs + leaves). Solved for H, this is the line below:
    // one hub with 3000 leaves at tau 0.85 gives 2551 / 5551.85, about 0.46.
    const double on_hubs = (hubs + tau * leaves) / ((hubs + leaves) * (1 + tau));
    // Each module holds 1 / modules of the flow. Links stay inside it, so flow leaves by
    // teleportation alone, and of that the part (modules - 1) / modules goes elsewhere. Two
    // modules at tau 0.85 give 0.15 / 4 = 0.0375.
    const double exit = (1 - tau) * (modules - 1) / (modules * modules);
    // Entry and exit are equal by symmetry, hence the factor 2. The flow of a hub or leaf is split
    // evenly over its modules before it enters f.
    const double per_module = f(1.0 / modules + exit) - 2 * f(exit) -
                              hubs * f(on_hubs / (hubs * modules)) -
                              leaves * f((1 - on_hubs) / (leaves * modules));
    return {network, tau, f(modules * exit) + modules * per_module};
}

/// All vertices are in the modules 0 and 1, but the first is in 0 only.
toy_network overlapping_path(unsigned long length) {
    toy_network path{{}, {{0}}};
    for (unsigned long v = 1; v < length; ++v) {
        path.edges.push_back({v - 1, v});
        path.modules.push_back({0, 1});
    }
    return path;
}

/// Two cliques, joined by one link. The second is in the modules 0 and 1.
toy_network linked_cliques(unsigned long size, double link, const std::set<unsigned long>& first) {
    // A number and a set select the vector constructor that repeats the set, so all vertices of
    // the first clique get the same modules. The link joins the first vertices of the two cliques.
    toy_network network{{{0, size, link}}, {size, first}};
    network.modules.resize(2 * size, {0, 1});
    for (unsigned long v = 0; v < 2 * size; ++v) {
        // The inner loop starts at the first vertex of v's own clique: with size 6 and v = 8 it
        // runs from 6 to 7. Each pair is thus joined once.
        for (unsigned long u = v - v % size; u < v; ++u) network.edges.push_back({u, v});
    }
    return network;
}

TEST_F(Flowtally, MeetsTheKnownValues) {
    for (const auto& [network, tau, value] : known_undirected_values) {
        use(network);
        // std::to_string writes six decimals, so a tau with more of them would be rounded and
        // would no longer match the expected value.
        const run_result result = run("flowtally net map -t " + std::to_string(tau));
        EXPECT_THAT(result, FieldsAre(0,
                                      testing::MatchesRegex("Size of the array [0-9]+\n"
                                                            "==map value: [0-9]\\.[0-9]{10}\n"),
                                      ""));
        EXPECT_NEAR(result.value(), value, 2e-5) << network;
    }
    use_karate();
    EXPECT_NEAR(run("flowtally net map -t 0.5").value(), 5.1953338230, 2e-5);
    EXPECT_NEAR(run("flowtally net map --rel-tol 0.5").value(), 4.4454676633, 2e-5);
    // Here --input names the network, and the map is the only positional argument. Without
    // teleportation the tolerance can be much tighter.
    EXPECT_NEAR(run("flowtally --input net map -t 1").value(), 4.0874231588, 1e-9);
}

TEST_F(Flowtally, IsAccurateWithHubsAndWithLittleTeleportation) {
    const auto solved = [](const toy_network& network, double tau) {
        return known_value{network, tau, solve_densely(network, tau).value};
    };
    // The large networks use the closed form, which spares a dense solution for 3001 vertices. The
    // small ones have no such formula and are solved densely. In the long paths and weakly linked
    // cliques, flow drifts slowly out of the modules that not all vertices share.
    const known_value cases[] = {
        hubs_and_leaves(1, 3000, 1, 0.85),
        hubs_and_leaves(1, 3000, 2, 0.85),
        hubs_and_leaves(5, 2000, 3, 0.99),
        hubs_and_leaves(1, 100, 2, 0.9999),
        solved({{{0, 1}}, {{0}, {1}, {0, 1}, {1}, {1}, {1}}}, 0.9999),  // mostly sinks
        solved(overlapping_path(60), 0.9999),
        solved(overlapping_path(60), 1.0),
        solved(linked_cliques(6, 0.01, {0}), 1.0),
        solved(linked_cliques(6, 0.01, {0, 2}), 1.0),
        // A weak link that nothing depends on.
        solved({{{0, 1}, {1, 2}, {2, 3, 2}, {0, 2, 1e-12}}, {{0}, {0, 1}, {0, 1}, {1}}}, 1.0),
    };
    for (const auto& [network, tau, value] : cases) {
        // The trace names the size only, as printing the whole network would bury the message.
        SCOPED_TRACE(testing::Message() << network.modules.size() << " vertices, tau " << tau);
        use(network);
        const run_result result = run("flowtally net map -t " + std::to_string(tau));
        EXPECT_EQ(result.err, "");
        EXPECT_NEAR(result.value(), value, 3e-5);
    }
}

TEST_F(Flowtally, PrintsNoValueWhereTheFlowMovesTooSlowly) {
    // In a pair, an imbalance shrinks by the factor tau per step, so at 0.99999 it takes about
    // 69,000 steps to halve. In the cliques, flow in a module of just one clique can leave across
    // the link alone, a share of about 1e-7 per step at one vertex. Adding 1e-20 to 1 changes
    // nothing in a double.
    const std::pair<toy_network, std::string> cases[] = {
        {{{{0, 1}}, {{0}, {1}}}, "0.99999"},
        {linked_cliques(2, 1e-7, {0}), "1"},
        {linked_cliques(2, 1e-8, {0, 2}), "1"},
        {linked_cliques(2, 1e-20, {0}), "1"},  // the leak is lost in rounding
    };
    for (const auto& [network, tau] : cases) {
        use(network);
        const run_result result = run("flowtally net map -t " + tau);
        EXPECT_THAT(result, fails_with("try a tau of 0.9999 or less")) << network;
        // Other output may come first, so only the line with the value is ruled out.
        EXPECT_THAT(result.out, Not(HasSubstr("map value")));
    }
}

TEST_F(Flowtally, PrintsEveryListingInAFixedOrder) {
    // Without teleportation all flow ends in module 0, half on each vertex: one bit per step.
    use({{{0, 1}}, {{0, 1}, {0}}});
    // Only three fields vary between the modules. The others are zero, because at tau 1 no flow
    // crosses from one module to the other once it has settled. The attraction is the module's
    // share of the vertices: (1/2 + 1) / 2 = 0.75 for module 0 and 0.25 for module 1.
    const auto block = [](const char* name, const char* attraction, const char* flow) {
        return std::string("Module:                              ") + name +
               "\n-----------------------------------\n"
               "Attraction:                   " +
               attraction + "\nNo (*sinks) weight:              " + flow +
               "\nSinks weight:                 0.000000\n"
               "Input flow:                   0.000000\n"
               "Output flow:                  0.000000\n"
               "Input links:                  0.000000\n"
               "Output links:                 0.000000\n"
               "s:                            " +
               flow + "\n\n";
    };
    // The listings come in this order however the letters are arranged on the command line, which
    // asks for them as -rigce.
    const std::string listings =
        "Size of the array 224\n"
        "vertex | module | variable no | active \n"
        "      v0        0        0      1\n"
        "      v0        1        1      1\n"
        "      v1        0        2      1\n"
        "Vertex | Module | Probability\n"
        "     v0 |      0 | 0.50000000\n"
        "     v0 |      1 | 0.00000000\n"
        "     v1 |      0 | 0.50000000\n"
        "Num edges: 1\n"
        "Vertex | Degree \n"
        "     v0 |      1 |\n"
        "     v1 |      1 |\n"
        "Size of the array 224\n"
        "tau: 0.85\nnum variables: 3\nnum nodes: 2\nnum normalized weights: 2\n"
        "<skipping normalized_weights...>\n<skipping num_node_memberships...>\n\n"
        "Mnemonimics:\n*_fn: fetch node multiplicity\n*_ud: use divisor\n*_fw: fetch weight\n\n"
        "shf_tv_fn 0 Na 2\nftw___   1 (= 1 )\nshf_sv_ 2\nshf_tv___ 1\n"
        "shf_tv_fn 2 Na 1\nftw___   0 (= 1 )\nshf_sv_ 0\nshf_sv__ud 1\n"
        "Module numbers (general)           \n"
        "===================================\n"
        "Total entry prob:              0.000000\n"
        "Sum input:                     0.000000\n"
        "Sum output:                    0.000000\n"
        "relation term:                -1.000000\n"
        "sum s:                         0.000000\n\n\n";
    // The relation term is 2 * 0.5 * log2(0.5) = -1. It is subtracted and the other terms are 0,
    // so the value is 1.
    EXPECT_THAT(run("flowtally -rigce -t 1 net map"),
                FieldsAre(0,
                          listings + block("0", "0.750000", "1.000000") +
                              block("1", "0.250000", "0.000000") + "==map value: 1.0000000000\n",
                          ""));
}

TEST_F(Flowtally, EvaluatesAndListsTheActiveRelationsOnly) {
    const std::vector<toy_network::edge> path{{0, 1}, {1, 2, 2}};
    use({path, {{0, 1}, {0, 1}, {1}}});
    write_file("active", "default: active\n\"v0\" 1\n");
    const run_result result = run("flowtally -e net map -b active");
    // An inactive relation has to count as if it were missing: the reference is a network in which
    // "v0" is in module 0 only.
    EXPECT_NEAR(result.value(), solve_densely({path, {{0}, {0, 1}, {1}}}, 0.85).value, 2e-5);
    // The listing still shows the inactive relation, with a 0 in the last column, and it keeps its
    // variable number, so later rows do not shift.
    EXPECT_THAT(result.out, HasSubstr("      v0        0        0      1\n"
                                      "      v0        1        1      0\n"
                                      "      v1        0        2      1\n"));
}

TEST_F(Flowtally, PrintsEachIntermediateUnderItsOwnCaption) {
    // A hub, its two leaves and a sink. At tau 0.5 they hold 8, 5, 5 and 3 parts in 21.
    use({{{0, 1}, {0, 2}}, {{0}, {1}, {1}, {1}}});
    // The flows are whole multiples of 1/21, so f takes the number of parts.
    const auto f = [](int parts) { return parts / 21.0 * std::log2(parts / 21.0); };
    // Module 0 holds the hub alone. It sends 4 parts over links and 4 * 3/4 = 3 by teleportation,
    // 7 in all. It receives 5 over links and a quarter of the 8 parts that the leaves and the sink
    // spread, again 7. Its s is 8 + 7 = 15, and that of the other module is 13 + 7 = 20.
    const std::pair<std::string, double> lines[] = {
        {"Total entry prob:", 14 / 21.0},
        {"Sum input:", 2 * f(7)},
        {"Sum output:", 2 * f(7)},
        {"relation term:", f(8) + 2 * f(5) + f(3)},
        {"sum s:", f(15) + f(20)},
        {"Attraction:", 0.25},
        {"No (*sinks) weight:", 8 / 21.0},
        {"Sinks weight:", 0},
        {"Input flow:", 7 / 21.0},
        {"Output flow:", 7 / 21.0},
        {"Input links:", 5 / 21.0},
        {"Output links:", 4 / 21.0},
        {"s:", 15 / 21.0},
    };
    const std::string out = run("flowtally -r -t 0.5 net map").out;
    for (const auto& [caption, number] : lines) {
        // The newline in front ties the caption to the start of a line, so "s:" does not match
        // inside "sum s:". The first match belongs to the block of module 0, whose numbers are
        // listed above.
        const auto line = out.find('\n' + caption) + 1;
        EXPECT_NEAR(std::stod(out.substr(line + caption.size())), number, 1e-5) << caption;
    }
}

TEST_F(Flowtally, PrintsNoValueForABadActivationFile) {
    use({{{0, 1}}, {{0}, {1}}});
    write_file("no-default", "\"v0\" 0\n");
    write_file("unclosed", "default: active\n\"v0 0\n");
    // The directory "." stands for a file that opens but cannot be read. For the unclosed name the
    // reader itself still returns an array, but the program refuses to compute a value from it.
    for (const std::string file : {"missing", ".", "no-default", "unclosed"}) {
        const run_result result = run("flowtally net map -b " + file);
        EXPECT_THAT(result, fails_with("The activation file " + file));
        EXPECT_THAT(result.out, Not(HasSubstr("map value")));
    }
}

TEST_F(Flowtally, WarnsOfVerticesWithoutAnActiveRelation) {
    use({{{0, 1}, {1, 2}, {2, 3}}, {{0}, {0, 1}, {0}, {1}}});
    // Vertex "v1" keeps its relation to module 1, while "v2" and "v3" lose their only one. The
    // warning names "v2" although the file lists "v3" first, so it goes by the order of the
    // vertices.
    write_file("active", "default: active \"v3\" 1 \"v1\" 0 \"v2\" 0");
    EXPECT_THAT(run("flowtally net map -b active"),
                FieldsAre(0, HasSubstr("==map value: "),
                          "WARNING. The value lacks the flow of the vertices without an active "
                          "relation: 2 in all, the first is \"v2\"\n"));
}

TEST_F(Flowtally, RefusesAVertexWithoutOrWithTooManyRelations) {
    use({{}, {{0}, {}, {}}});
    // Vertices 1 and 2 both lack a module, but the program stops at the first.
    EXPECT_THAT(run("flowtally net map"),
                FieldsAre(3, "", "Unassigned vertex: 1\nUnassignedVertex\n"));

    toy_network crowded{{}, {{0}, {}}};
    // The numbers 0 to 65534 give "v1" exactly 65535 relations, the most that is accepted. One
    // more module then has to be refused.
    for (unsigned long module = 0; module < 65535; ++module) crowded.modules[1].insert(module);
    use(crowded);
    EXPECT_EQ(run("flowtally net map").status, 0);
    crowded.modules[1].insert(65535);
    use(crowded);
    EXPECT_THAT(run("flowtally net map"), fails_with("\"v1\" has more than 65535 relations"));
}

TEST_F(Flowtally, ShowsItsHelp) {
    // Help is shown before the files are looked at, so their absence does not matter, and the
    // status is 1. Several lines of the expected text end in a space, which an editor that trims
    // lines would remove. The defaults 1e-7 and 0.85 appear with 17 significant digits.
    EXPECT_THAT(run("flowtally -h missing missing"), FieldsAre(1, R"(Invoke as : 
    flowtally <options> <net-file> <map-file> 

Allowed options: 
:
  -h [ --help ]                         produce help message
  --input arg                           name of the input file
  -b [ --bitarray ] arg                 Name of a file containing a bitarray 
                                        with activations for current map 
                                        configuration
  --rel-tol arg (=9.9999999999999995e-08)
                                        relative error tolerance
  -t [ --tau ] arg (=0.84999999999999998)
                                        tau value to use
  -c [ --print-conditional-probabilities ] 
                                        print conditional probabilities
  -e [ --print-entity-map ]             print vertices, modules, and assigned 
                                        variable no
  -i [ --print-instructions ]           print instructions used for the fast 
                                        iterator
  -r [ --print-module-intermediates ]   print intermediate magnitudes in map 
                                        eq. calculation
  -g [ --print-graph-statistics ]       print total edges and degree of nodes 
                                        in graph

)",
                                                               ""));
}

}  // namespace
}  // namespace plexum::test

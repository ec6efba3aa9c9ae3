#include "programs/run.h"
#include "support/dense_solver.h"

namespace plexum::test {
namespace {

using testing::FieldsAre;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

using Flowtally = program_test;

TEST_F(Flowtally, MeetsTheKnownValues) {
    for (const auto& [network, tau, value] : known_undirected_values) {
        use(network);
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
    EXPECT_NEAR(run("flowtally --input net map -t 1").value(), 4.0874231588, 1e-9);
}

TEST_F(Flowtally, PrintsEveryListingInAFixedOrder) {
    // Without teleportation all flow ends in module 0, half on each vertex: one bit per step.
    use({{{0, 1}}, {{0, 1}, {0}}});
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
    EXPECT_THAT(run("flowtally -rigce -t 1 net map"),
                FieldsAre(0,
                          listings + block("0", "0.750000", "1.000000") +
                              block("1", "0.250000", "0.000000") + "==map value: 1.0000000000\n",
                          ""));
}

TEST_F(Flowtally, EvaluatesTheActiveRelationsOnly) {
    const std::vector<toy_network::edge> path{{0, 1}, {1, 2, 2}};
    use({path, {{0, 1}, {0, 1}, {1}}});
    write_file("active", "default: active\n\"v0\" 1\n");
    EXPECT_NEAR(run("flowtally net map -b active").value(),
                solve_densely({path, {{0}, {0, 1}, {1}}}, 0.85).value, 2e-5);
}

TEST_F(Flowtally, PrintsNoValueForABadActivationFile) {
    use({{{0, 1}}, {{0}, {1}}});
    write_file("no-default", "\"v0\" 0\n");
    write_file("unclosed", "default: active\n\"v0 0\n");
    for (const std::string file : {"missing", ".", "no-default", "unclosed"}) {
        const run_result result = run("flowtally net map -b " + file);
        EXPECT_THAT(result, fails_with("The activation file " + file));
        EXPECT_THAT(result.out, Not(HasSubstr("map value")));
    }
}

TEST_F(Flowtally, WarnsWhenTauIsTooCloseToOne) {
    use({{{0, 1}}, {{0}, {1}}});
    EXPECT_THAT(run("flowtally net map -t 0.999").err, "");
    // It stops when the missing flow is 1e-7 / (1 - tau) of what is there.
    EXPECT_THAT(run("flowtally net map -t 0.99999").err,
                StartsWith("WARNING. The vertex rates sum to 0.9900"));
}

TEST_F(Flowtally, RefusesAVertexWithoutOrWithTooManyRelations) {
    use({{}, {{0}, {}, {}}});
    EXPECT_THAT(run("flowtally net map"),
                FieldsAre(3, "", "Unassigned vertex: 1\nUnassignedVertex\n"));

    toy_network crowded{{}, {{0}, {}}};
    for (unsigned long module = 0; module < 65535; ++module) crowded.modules[1].insert(module);
    use(crowded);
    EXPECT_EQ(run("flowtally net map").status, 0);
    crowded.modules[1].insert(65535);
    use(crowded);
    EXPECT_THAT(run("flowtally net map"), fails_with("\"v1\" has more than 65535 relations"));
}

TEST_F(Flowtally, ShowsItsHelp) {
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

/*
 * Runs the hillstep program from a shell and checks its exit status, its two output streams and
 * the files it leaves behind. `use` and `use_karate` write "net" and "map", so one of them, or a
 * pair of write_file calls, comes before a run that reads those files. Expected numbers come from
 * known values, from the dense solver at 0.85 or from fractions worked out by hand. `value()`
 * reads the last map value printed, which after a search is that of the final map and with -a that
 * of the given one. The runs within a test share one directory.
 */
#include <cmath>
#include <filesystem>
#include <sstream>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "programs/run.h"
#include "support/dense_solver.h"

namespace plexum::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::AllOf;
using testing::ContainsRegex;
using testing::EndsWith;
using testing::FieldsAre;
using testing::HasSubstr;
using testing::MatchesRegex;
using testing::Not;
using testing::StartsWith;

using Hillstep = program_test;

/// Two triangles that meet in vertex 2, which is in the first one's module only.
const toy_network bow_tie{{{0, 1}, {0, 2}, {1, 2}, {2, 3}, {2, 4}, {3, 4}},
                          {{7}, {7}, {7}, {3}, {3}}};

// Takes the network by value, so the shared constant keeps its modules. The 0.85 has to equal the
// tau that hillstep uses without -t, as callers compare the two.
double value_with(toy_network network, unsigned long vertex, unsigned long module) {
    network.modules[vertex].insert(module);
    return solve_densely(network, 0.85).value;
}

/// The documents may differ in nothing but the last digits of their numbers.
void expect_near(const json& actual, const json& expected) {
    // The patch leads from actual to expected, so `value` holds the expected number and `path`
    // finds its counterpart in actual. An added or missing key shows up as another operation and
    // ends this helper, though not the test that called it.
    for (const json& change : json::diff(actual, expected)) {
        ASSERT_TRUE(change["op"] == "replace" && change["value"].is_number()) << change;
        const double found = actual.at(json::json_pointer(change["path"].get<std::string>()));
        EXPECT_NEAR(found, change["value"].get<double>(), 1e-10) << change;
    }
}

TEST_F(Hillstep, MeetsTheKnownValues) {
    for (const auto& [network, tau, value] : known_undirected_values) {
        use(network);
        const run_result result = run("hillstep -a net map -t " + std::to_string(tau));
        EXPECT_NEAR(result.value(), value, 1e-9) << network;
        EXPECT_EQ(result.err, "");
    }
    use({{{0, 1}, {1, 0}, {1, 2, 2}, {2, 3}}, {{0}, {0, 1}, {1}, {1}}, true});
    EXPECT_NEAR(run("hillstep -ad net map").value(), 2.5081965312, 1e-9);
    // Periodic, with the rates 1/4, 1/2, 1/4.
    use({{{0, 1}, {1, 0}, {1, 2}, {2, 1}}, {{0}, {0}, {0}}, true});
    // At tau 1 nothing teleports, and a plain iteration from 1/3 each would swing between that and
    // 1/6, 2/3, 1/6 without end. With a single module the value is the entropy of the rates: 2 *
    // 1/4 * 2 + 1/2 * 1 = 1.5 bits.
    EXPECT_NEAR(run("hillstep -ad -t 1 net map").value(), 1.5, 1e-9);

    use_karate();
    EXPECT_NEAR(run("hillstep -a net map -t 0.5").value(), 5.1953338230, 1e-9);
    EXPECT_NEAR(run("hillstep -a net map -t 1").value(), 4.0874231588, 1e-9);
    EXPECT_THAT(run("hillstep --calc --precision 0.5 net map"),
                FieldsAre(0,
                          "Network seems to be connected.\nModule structure seems correct\n"
                          "== map value: 4.4454676633\n",
                          ""));
    EXPECT_FALSE(fs::exists("out.hsmap"));
}

TEST_F(Hillstep, AddsTheMembershipThatPaysAndWritesAMapThatBothProgramsRead) {
    use(bow_tie);
    write_file("out.hsmap", "older");
    // The three possible jumps fit the pairs in which a vertex has a neighbour in a module it
    // lacks: v2 into 3, and v3 and v4 into 7. One of them is kept.
    const run_result result = run("hillstep net map");
    EXPECT_THAT(result, FieldsAre(0,
                                  MatchesRegex("\\^\\^ map value: 2\\.[0-9]{10}\n"
                                               "INFO: Picking up fast prober for first round\n"
                                               " starting mev: [.0-9]+ best value: [.0-9]+\n"
                                               "s jumpspossible -> 3\n"
                                               "s optpoint -> 1\n"
                                               "Iteration 0 improved: 1 new value: [.0-9]+\n"
                                               "== improved map value: 2\\.[0-9]{10}\n"),
                                  ""));
    EXPECT_NEAR(result.value(), value_with(bow_tie, 2, 3), 1e-9);
    // The header counts memberships, not vertices: v2 fills two lines, so five vertices give 6.
    EXPECT_EQ(read_file("out.hsmap"),
              "*RelationsVertexModule 6\n1 \"v0\" 7\n2 \"v1\" 7\n3 \"v2\" 7\n3 \"v2\" 3\n"
              "4 \"v3\" 3\n5 \"v4\" 3\n");
    EXPECT_EQ(run("hillstep -a net out.hsmap").value(), result.value());
    EXPECT_NEAR(run("flowtally net out.hsmap").value(), result.value(), 2e-5);
}

TEST_F(Hillstep, GrowsUntilAPassFindsNothing) {
    use_karate();
    const run_result grown = run("hillstep --many-grows net map -o grown");
    EXPECT_LE(grown.value(), 4.4350399);
    EXPECT_THAT(grown.out, HasSubstr("\nIteration 1 improved: 0 new value: 1e+10\n== improved"));

    // The grown map leaves the search nothing to gain, so the value and the file must come back
    // unchanged. Its vertices with several modules are what selects the slow prober.
    const run_result again = run("hillstep --get-jumps-data net grown -o again");
    EXPECT_THAT(again,
                FieldsAre(0,
                          AllOf(HasSubstr("\nINFO: Input map already has multiple "
                                          "assignments. The slow prober will be used\n"),
                                HasSubstr("best value: 1e+10\n"), HasSubstr("s optpoint -> 0\n"),
                                HasSubstr("\n== original map value: ")),
                          "INFO: No improvements could be made\n"));
    EXPECT_EQ(again.value(), grown.value());
    EXPECT_EQ(read_file("again"), read_file("grown"));
    // file_size throws if the file is missing, so the log has to be created even with no jump to
    // put in it.
    EXPECT_EQ(fs::file_size("jumps-data.csv"), 0U);
}

TEST_F(Hillstep, LogsItsJumpsAndPassesItsSettingsOn) {
    use(bow_tie);
    const run_result result =
        run("hillstep net map --get-jumps-data --get-curve-data --jump-size 3 --dump-eval-cache -c "
            "-p 1 -s 0 -g 1");
    std::istringstream log(read_file("jumps-data.csv"));
    std::string vertex, module;
    double change = 0;
    log >> vertex >> module >> change;
    EXPECT_EQ(vertex + " " + module, "v2 3");
    // The logged change is the new value minus the old one, hence negative for a gain.
    EXPECT_NEAR(change, value_with(bow_tie, 2, 3) - solve_densely(bow_tie, 0.85).value, 1e-6);

    EXPECT_THAT(result.out, ContainsRegex("round\ntrial \"v2\" 3 -> [.0-9]+ kept\n starting"));
    EXPECT_THAT(result.out, ContainsRegex("\n~~ mev: 2\\.[0-9]{1,5}\n$"));
    EXPECT_THAT(read_file("curve_data.csv"), MatchesRegex("time[^\n]*\n[^\n]*,0\n[^\n]*,6\n"));
    EXPECT_THAT(read_file("cond-probs-post.csv"), HasSubstr("\nv2,3,0.1"));
}

// The rates follow from the teleporting: the sink sends on all of its 3 parts and the others half
// of their 18, 12 in total, or 3 for each of the four vertices. A leaf adds a quarter of the hub's
// 8 and gets 5; the hub adds half of both leaves, 5, and gets 8.
TEST_F(Hillstep, ReportsNameEachNumberAndAreValidWhateverALabelHolds) {
    // A hub, its two leaves and a sink. At tau 0.5 they hold 8, 5, 5 and 3 parts in 21.
    write_file("net",
               "*vertices\n1 \"a, b\"\n2 \"\\\xff\t\"\n3 \"c\"\n4 \"d\"\n*edges\n1 2\n1 3\n");
    write_file("map", "*nodes\n4:1 \"a, b\"\n9:1 \"\\\xff\t\"\n9:2 \"c\"\n9:3 \"d\"\n");
    const run_result result = run(
        "hillstep -acr -t 0.5 net map --module-numbers-as-json modules --formula-elements-as-json "
        "sums");
    // The CSV keeps the odd byte as it is, while JSON has to be valid UTF-8 and so carries U+FFFD
    // in its place further down.
    EXPECT_THAT(result.out, AllOf(StartsWith("vertex,module,probability\n\"a, b\",4,0.380952380"),
                                  HasSubstr("\n\"\\\xff\t\",9,0.238095238"),
                                  ContainsRegex("\nd,9,0.142857142[0-9]+\nModule:    ")));

    const auto modules = json::parse(read_file("modules"));
    // The counts are parts in 21. Module 4 takes in 5 over links, half of the leaves' 10, and 2 by
    // teleporting, a quarter of the 5 + 3 that module 9 sends out that way, which makes 7. It
    // gives out 4 + 3 = 7 as well, and s adds 7 to the weight: 8 + 7 = 15, and 10 + 3 + 7 = 20 for
    // module 9.
    const auto module = [](const char* name, double attraction, int no_sinks, int sinks, int s,
                           int links_in, int links_out) {
        return json{{"module", name},
                    {"attraction", attraction},
                    {"no_sinks_weight", no_sinks / 21.0},
                    {"sinks_weight", sinks / 21.0},
                    {"input_flow", 7 / 21.0},
                    {"output_flow", 7 / 21.0},
                    {"s", s / 21.0},
                    {"input_links", links_in / 21.0},
                    {"output_links", links_out / 21.0}};
    };
    const auto flow = [](const char* vertex, const char* name, int parts) {
        return json{{"vertex", vertex}, {"module", name}, {"probability", parts / 21.0}};
    };
    const auto f = [](int parts) { return parts / 21.0 * std::log2(parts / 21.0); };
    expect_near(modules, {module("4", 0.25, 8, 0, 15, 5, 4), module("9", 0.75, 10, 3, 20, 4, 5)});
    expect_near(json::parse(read_file("sums")), {{"total_entry_prob", 14 / 21.0},
                                                 {"sum_input", 2 * f(7)},
                                                 {"sum_output", 2 * f(7)},
                                                 {"relation_term", f(8) + 2 * f(5) + f(3)},
                                                 {"sum_s", f(15) + f(20)},
                                                 {"module_numbers", modules},
                                                 {"conditional_probabilities",
                                                  {flow("a, b", "4", 8), flow("\\\ufffd\t", "9", 5),
                                                   flow("c", "9", 5), flow("d", "9", 3)}}});
}

TEST_F(Hillstep, EvaluatesButDoesNotOptimiseAnUnfitAssignment) {
    use({{{0, 1}, {1, 2}}, {{0}, {}, {1}, {1}}});
    // Vertex 1 has no module and vertex 3 no edge. Evaluation complains but still ends with status
    // 0 and a finite value; the search refuses the same files with status 3.
    const run_result checked = run("hillstep -a net map");
    EXPECT_THAT(checked,
                FieldsAre(0, StartsWith("ERROR when checking input. Network is not connected.\n=="),
                          "WARNING. Check on Input. Module structure seems untreatable.\n"
                          "ERROR: Internal check failed. Incongruency in module numbers \n"
                          "ERROR: Internal check failed. Incongruency in probabilities\n"));
    EXPECT_TRUE(std::isfinite(checked.value()));
    EXPECT_THAT(run("hillstep net map"), FieldsAre(3, "", "UnassignedVertex\n"));

    use({{{0, 1}}, {{0}, {0}}});
    // A single module leaves nothing to join, so the search gives up after the value: two vertices
    // at rate 1/2 make 1 bit.
    EXPECT_THAT(run("hillstep net map"),
                FieldsAre(10,
                          "^^ map value: 1.0000000000\n"
                          "ERROR: Too few modules to make any adjustments\n",
                          ""));
    EXPECT_FALSE(fs::exists("out.hsmap"));
}

TEST_F(Hillstep, NamesTheOutputFileThatItCannotCreateOrWrite) {
    use(bow_tie);
    const std::pair<std::string, std::string> outputs[] = {
        {"", "out.hsmap"},
        {"--module-numbers-as-json a.json", "a.json"},
        {"--formula-elements-as-json b.json", "b.json"},
        {"--get-jumps-data", "jumps-data.csv"},
        {"--get-curve-data", "curve_data.csv"},
        {"-c", "cond-probs-post.csv"},
    };
    for (const auto& [options, file] : outputs) {
        // /dev/full can be opened but fails on writing; a directory cannot be opened for writing
        // at all. The link has to go after each run, because create_symlink throws when the name
        // is taken.
        for (const char* obstacle : {"/dev/full", "."}) {
            fs::create_symlink(obstacle, file);
            EXPECT_THAT(run("hillstep net map " + options), fails_with(file));
            fs::remove(file);
        }
    }
}

TEST_F(Hillstep, RefusesAnUnwritableOutputBeforeItSearches) {
    use(bow_tie);
    run("mkdir locked; touch read-only; chmod a-w locked read-only; ln -s missing/out link");
    std::vector<std::string> names{"missing/out", "missing/", "net/out", ".", "link", ""};
    // Permission bits do not stop root, who could write to both of these names.
    if (geteuid() != 0) names.insert(names.end(), {"locked/out", "read-only"});
    for (const std::string& name : names) {
        EXPECT_THAT(
            run("hillstep net map -o '" + name + "'"),
            FieldsAre(3, Not(HasSubstr("prober")), "Could not create the file " + name + "\n"));
    }
    EXPECT_EQ(run("hillstep --calc net map -o missing/out").status, 0);
}

TEST_F(Hillstep, AFailedSearchLeavesTheOutputAsItWas) {
    use(bow_tie);
    write_file("older", "older");
    run("mkfifo unread");  // opening it would block
    for (const std::string name : {"older", "new", "unread"}) {
        // If a run hangs on the fifo, timeout ends it with status 124, which fails_with rejects
        // because it asks for 3.
        EXPECT_THAT(run("timeout 60 hillstep net map -p nan -o " + name),
                    fails_with("top coefficient"));
    }
    EXPECT_EQ(read_file("older"), "older");
    // "new" must be absent, as a failed run may not leave an empty file. ls skips the .stdout and
    // .stderr that `run` creates here.
    EXPECT_EQ(run("ls").out, "map\nnet\nolder\nunread\n");
}

TEST_F(Hillstep, WritesItsMapInPlace) {
    use(bow_tie);
    // Longer than the map, so leftovers would show in the comparison with the fresh file below.
    write_file("out.hsmap", std::string(1000, 'x'));
    const std::string inode = run("ls -i out.hsmap").out;
    // An unchanged inode shows that the file was rewritten and not replaced by a rename.
    EXPECT_EQ(run("hillstep net map; ls -i out.hsmap >&2").err, inode);
    // Under this mask the new file has no write permission, so unless the user is root it can be
    // filled only through the handle that created it.
    EXPECT_EQ(run("umask 222; hillstep net map -o new").status, 0);
    EXPECT_EQ(read_file("new"), read_file("out.hsmap"));

    // No file may grow, so the run reports through a pipe.
    EXPECT_THAT(run("(ulimit -f 0; hillstep net map 2>&1; echo $?) | cat").out,
                EndsWith("Could not write the file out.hsmap\n3\n"));
}

TEST_F(Hillstep, ShowsItsHelp) {
    // Neither file exists, so the help has to be answered before they are opened.
    const run_result result = run("hillstep -hd missing missing");
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.out,
                AllOf(StartsWith("Invoke as : \n    hill_step <options> <net-file> <map-file> \n\n"
                                 "Allowed options: \n:\n  -h [ --help ]"),
                      HasSubstr("--precision arg (=1.0000000000000001e-09)\n"),
                      HasSubstr("-o [ --output ] arg (=out.hsmap)\n"),
                      HasSubstr("--flat-bed-scan-size ] arg (=3) "),
                      HasSubstr("--top-coefficient ] arg (=2) "),
                      HasSubstr("--go-count ] arg (=3) "), HasSubstr("--jump-size arg (=10) "),
                      HasSubstr("maximun"), HasSubstr("serveral"), EndsWith("optimization\n\n")));
}

}  // namespace
}  // namespace plexum::test

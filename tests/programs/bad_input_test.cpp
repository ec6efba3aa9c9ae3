// What both programs do alike when their input or their surroundings are not as they should be.
#include <csignal>
#include <fstream>
#include <random>

#include "planted_network.h"
#include "programs/run.h"
#include "support/dense_solver.h"

namespace plexum::test {
namespace {

using testing::FieldsAre;
using testing::HasSubstr;
using testing::StartsWith;

// The edge list is left open at the end, so that each test can append its own lines.
const std::string two_vertices = "*Vertices 2\n1 \"a\"\n2 \"b\"\n*Edges\n";
const std::string two_modules = "*Nodes 2\n1:1 \"a\"\n2:1 \"b\"\n";

// Each test runs once per program, and the parameter is the name of the executable, put in front
// of the arguments.
class BadInput : public program_test, public testing::WithParamInterface<std::string> {
protected:
    static bool is_hillstep() { return GetParam() == "hillstep"; }
    static run_result run_with(const std::string& arguments) {
        return run(GetParam() + " " + arguments);
    }
    static run_result run_on(const std::string& network, const std::string& modules = two_modules) {
        // The same two file names are used for each call, so a later call replaces the files of an
        // earlier one.
        write_file("net", network);
        write_file("map", modules);
        return run_with(is_hillstep() ? "-a net map" : "net map");
    }

    // No tau is passed by run_on, so the reference is solved for 0.85, which both programs must
    // then use by default.
    const double pair_value = solve_densely({{{0, 1}}, {{0}, {1}}}, 0.85).value;
};

TEST_P(BadInput, OnTheCommandLine) {
    use({{{0, 1}}, {{0}, {1}}});
    const std::string request = "Please, provide .net and .map filename to proceed.";
    const std::string hint = is_hillstep() ? " Use `hillstep -h` for more info" : "";
    // The hint appears only if there are no arguments at all. With one file name missing, both
    // programs print the bare request.
    EXPECT_THAT(run_with(""), FieldsAre(2, "", request + hint + "\n"));
    EXPECT_THAT(run_with("net"), FieldsAre(2, "", request + "\n"));
    EXPECT_THAT(run_with("net map --input third"), FieldsAre(2, "", request + "\n"));

    // Unknown options are refused even next to -h. The directory "." can be opened like a file but
    // not read, hence ReadError and not a missing file. The value of tau is repeated with enough
    // digits to show why 1.0000001 is too large.
    const std::pair<const char*, const char*> cases[] = {
        {"-h --nonsense", "--nonsense"},
        {"net map third", "too many positional"},
        {"missing missing", "Inexistent .net file"},
        {"net missing", "Inexistent .map file"},
        {". map", "ReadError"},
        {"net .", "ReadError"},
        {"net map -t 1.0000001", "tau must lie between 0 and 1, but is 1.0000001"},
        {"net map --tau=-0.1", "but is -0.1"},
        {"net map -t nan", "but is nan"},
    };
    for (const auto& [arguments, message] : cases) {
        const run_result result = run_with(arguments);
        EXPECT_THAT(result, fails_with(message));
        // Input is checked before anything is printed, so a refused call leaves standard output
        // empty.
        EXPECT_EQ(result.out, "");
    }
}

TEST_P(BadInput, WeightsThatDefineNoWalkAreRefused) {
    // One negative weight is enough, although the two links between "a" and "b" add up to 2. An
    // edge counts in both directions, so 1e308 becomes 2e308, beyond the largest double of about
    // 1.8e308.
    const std::pair<const char*, const char*> cases[] = {
        {"1 2 3\n2 1 -1\n", "from \"b\" to \"a\" has a negative weight"},
        {"1 1\n2 2 0\n", "out of \"b\" sum to 0"},
        {"1 2 1e308\n", "overflows at vertex \"b\""},
        {"1 3\n", "vertex number 3"},
    };
    for (const auto& [edges, message] : cases) {
        EXPECT_THAT(run_on(two_vertices + edges), fails_with(message));
    }
}

TEST_P(BadInput, NumbersOutOfRangeAreRefused) {
    // This is 2^64, which no 64-bit number holds. It is tried as a vertex and as a module, and
    // 1e999 as a weight.
    const std::string huge = "18446744073709551616";
    for (const run_result& result :
         {run_on(two_vertices + "1 " + huge + "\n"), run_on(two_vertices + "1 2 1e999\n"),
          run_on(two_vertices, "*Nodes\n" + huge + ":1 \"a\"\n")}) {
        // The same message ends the two programs with different statuses, 2 for hillstep and 3 for
        // flowtally.
        EXPECT_THAT(result, FieldsAre(is_hillstep() ? 2 : 3, "", HasSubstr("bad lexical cast")));
    }
}

TEST_P(BadInput, OddButValidFilesGiveThePlainValue) {
    const std::string long_label(10'000'000, 'x');
    const auto labelled = [](const std::string& a, const std::string& b) {
        return std::pair("*Vertices\n1 \"" + a + "\"\n2 \"" + b + "\"\n*Edges\n1 2\n",
                         "*Nodes\n1:1 \"" + a + "\"\n2:1 \"" + b + "\"\n");
    };
    // All cases describe one edge between two vertices in separate modules. A lone edge has the
    // same share of the flow whatever its weight, so 1e-320 and 8e307 change nothing, and twice
    // 8e307 still fits a double. The weight 1e-999 becomes 0, so that loop carries no flow.
    const std::pair<std::string, std::string> cases[] = {
        {"*Vertices 2\r\n1 \"a\"\r\n2 \"b\"\r\n*Edges\r\n1 2\r\n",
         "*Nodes 2\r\n1:1 \"a\"\r\n2 \"b\" 2 0.5\r\n"},
        labelled("Ångström", "\xff\xfe"),
        labelled(long_label, ""),
        {two_vertices + "1 2 1e-320\n", two_modules},
        {two_vertices + "1 2 8e307\n", two_modules},
        {two_vertices + "1 2\n1 1 1e-999\n", two_modules},
    };
    for (const auto& [network, modules] : cases) {
        const run_result result = run_on(network, modules);
        EXPECT_EQ(result.err, "");
        // The network is cut to 80 characters, or a failure would print labels of ten million.
        EXPECT_NEAR(result.value(), pair_value, 2e-5) << network.substr(0, 80);
    }
}

TEST_P(BadInput, IgnoredLinesAreNeverSilent) {
    for (const std::string& rest : {std::string("1 2 1e+05\n"), std::string(10'000'000, '1')}) {
        // The edge 1 2 is complete before the odd line, so the value is unaffected and the warning
        // is the only sign that input was dropped.
        const run_result result = run_on(two_vertices + "1 2\n" + rest);
        EXPECT_THAT(result.err, StartsWith("WARNING. "));
        EXPECT_NEAR(result.value(), pair_value, 2e-5);
    }
}

TEST_P(BadInput, TruncatedOrJunkFilesEndInAResultOrAnError) {
    const std::string network = two_vertices + "1 2 0.25\n";
    // The fixed seed gives the same junk in each run, so a failure can be repeated.
    std::mt19937 engine(1);
    std::string junk(5000, '\0');
    for (char& c : junk) c = static_cast<char>(engine());

    const auto expect_clean_end = [](const run_result& result) {
        // Two endings are accepted: status 0 with a finite value, or status 3 with a message. A
        // crash or an endless value such as nan is neither.
        EXPECT_TRUE(result.status == 0 ? std::isfinite(result.value())
                                       : result.status == 3 && !result.err.empty())
            << result;
    };
    for (std::size_t size = 0; size < network.size(); ++size) {
        expect_clean_end(run_on(network.substr(0, size)));
        // The map has 25 characters and the network 40. From 25 on substr just returns the whole
        // map, so the shared loop does no harm.
        expect_clean_end(run_on(network, two_modules.substr(0, size)));
    }
    EXPECT_THAT(run_on(junk), fails_with("NoVertexCountInFirstLine"));
    EXPECT_THAT(run_on(network, junk), fails_with("EndOfFileWhileLookingForVertexCount"));
}

TEST_P(BadInput, AFullDiskOrAClosedPipeIsAFailure) {
    use_karate();
    // Each write to /dev/full fails as if the disk were full. Output is buffered, so the error may
    // not show before the final flush, which has to be checked too.
    EXPECT_THAT(run_with("net map >/dev/full"), fails_with("standard output"));
    EXPECT_THAT(run_with("-h >/dev/full"), fails_with("standard output"));
    if (is_hillstep()) {
        EXPECT_THAT(run_with("-a net map >/dev/full"), fails_with("standard output"));
    }

    std::signal(SIGPIPE, SIG_DFL);  // the program inherits this, and a test runner may ignore it
    // Descriptor 3 opens the pipe for reading and writing, so that opening it for output does not
    // block. Closing 3 then removes the only reader, and the program writes into a closed pipe.
    EXPECT_THAT(run("mkfifo pipe; exec 3<>pipe >pipe 3<&-; " + GetParam() + " net map"),
                fails_with("standard output"));
}

#ifndef PLEXUM_SANITIZE  // AddressSanitizer does not start under a memory limit
TEST_P(BadInput, TooLittleMemoryIsAFailure) {
    const bench::planted_network planted({20'000, 50, 10});
    std::ofstream network("net");
    std::ofstream modules("map");
    planted.write_network(network);
    planted.write_first_groups(modules);
    // Both files have to be closed before the first run, or the end of their text could still be
    // in the buffers.
    network.close();
    modules.close();

    // Each limit strikes at another stage of the run, until one is enough.
    int failures = 0;
    // The loop has no upper limit: it ends with the first run that succeeds or with a failed
    // assertion.
    for (int megabytes = 16;; megabytes += 4, ++failures) {
        write_file("out.hsmap", "older");
        // The shell counts the limit in kilobytes, and it holds for the program started after it.
        const run_result result =
            run("ulimit -v " + std::to_string(megabytes * 1024) + "; " + GetParam() + " net map");
        if (result.status == 0) break;
        ASSERT_THAT(result, fails_with("Not enough memory"));
        // A run that fails must leave the earlier file as it was.
        ASSERT_EQ(read_file("out.hsmap"), "older");
    }
    // More than three failures show that the limits were low enough to strike several times.
    EXPECT_GT(failures, 3);
}
#endif

// The prefix is empty and the parameter serves as the test's name, so a report tells which program
// failed.
INSTANTIATE_TEST_SUITE_P(, BadInput, testing::Values("flowtally", "hillstep"),
                         [](const auto& program) { return program.param; });

}  // namespace
}  // namespace plexum::test

/*
 * Checks the reader's Boost.Xpressive line patterns against std::regex. The table in all_patterns
 * pairs patterns with an equivalent spelling and sample lines. One test edits the samples at
 * random and demands the same verdict and the same captured fields from both engines; another puts
 * huge runs into them to test time and stack use. The capture groups of a spelling must stand in
 * the same order as those of its pattern, since fields are compared by index.
 */
#include "plexum/reader/line_patterns.h"

#include <random>
#include <regex>
#include <string>
#include <vector>

#include <boost/xpressive/xpressive_static.hpp>
#include <gtest/gtest.h>

namespace plexum::detail {
namespace {

/// A pattern, the plain backtracking spelling of it for another engine, and lines that match.
struct pattern_case {
    const line_pattern& pattern;
    std::string plain;
    std::vector<std::string> lines;
};

std::vector<pattern_case> all_patterns() {
    const std::string end = R"((?:\r\n|\r)?)";
    const std::string line_break = R"((?:\r\n|[\n\r\f])?)";
    // A point needs digits after it and an exponent takes no plus sign, so "1." and "1e+05" are
    // not numbers here.
    const std::string real = R"((?:-?\d+(?:\.\d+)?(?:e-?\d+)?|-?\.\d+(?:e-?\d+)?))";
    const std::string text = R"("[^"]*")";
    const std::string comment = R"(\s*#[^\n\r\f]*)" + line_break;
    // The embedded build takes quoted labels only; the other one also takes bare digits.
    const std::string label = embedded_reader ? text : R"(\d+|)" + text;
    const auto header = [&](const std::string& words) {
        return R"(\s*\*\s*(?:)" + words + R"()\s*(\d+)?\s*)" + end;
    };
    // The blanks are optional, so a flow may follow a module number directly: "12.5" splits into
    // 12 and .5, and "123e4" into 12 and 3e4, as the module gives back a digit to let the line
    // match.
    const std::string flow = R"(\s*()" + real + ")?" + end;
    return {
        {_comment, comment, {" # a\r"}},
        {_white_line, R"(\s*)" + line_break, {" \t\r"}},
        {_to_skip, comment + R"(|\s*)" + line_break, {"#", " \r"}},
        {le, end, {"\r\n"}},
        {natural_number, R"(\d+)", {"007"}},
        {float_number, real, {"-1.5e-3", ".5E2"}},
        {string_lit, R"x("([^"]*)")x", {"\"a b\""}},
        {rgx_vertex_count, header("vertices|nodes"), {" * Vertices 12 \r", "*NODES"}},
        {rgx_edge_count, header("edges|arcs"), {"*edges3", "*Arcs "}},
        {rgx_relations_vertex_module,
         header("RelationsVertexModule"),
         {"*relationsvertexmodule 2"}},
        {rgx_vertex, R"(\s*(\d+)\s+()" + label + R"()\s*)" + end, {"1 \"a\" ", " 2 007\r"}},
        {rgx_edge,
         R"(\s*(\d+)\s+(\d+)(?:\s+()" + real + R"())?\s*)" + end,
         {"1 2", "1 22 -1.5e2 "}},
        {rgx_partitions_vertex, R"(\s*(\d+):(\d+)\s+()" + text + ")" + flow, {"1:2 \"a\" 0.5\r"}},
        {rgx_partitions_vertex2,
         R"(\s*(\d+)\s+()" + text + R"()\s+(\d+))" + flow,
         {"1 \"a\" 123e4", "1 \"a\" 12.5", "1 \"\" 12 3\r"}},
    };
}

std::string mutated(std::string line, std::mt19937& random) {
    const std::string alphabet = "  \t\r\n\f\v0123.-+eE\":#*a\x85";
    // Makes up to three edits, each putting none to two copies of a character in place of one or
    // no character. A quarter of the lines stay as they are, so matching lines are compared too.
    for (auto edits = random() % 4; edits > 0; --edits) {
        const std::size_t at = random() % (line.size() + 1);
        line.replace(at, random() % 2, random() % 3, alphabet[random() % alphabet.size()]);
    }
    return line;
}

TEST(LinePatterns, MatchLikeTheirPlainSpelling) {
    std::mt19937 random(1);
    for (const auto& [pattern, plain, lines] : all_patterns()) {
        const std::regex reference(plain, std::regex::icase);
        boost::xpressive::smatch got;
        std::smatch expected;
        for (std::size_t round = 0; round < 4000; ++round) {
            const std::string line = mutated(lines[round % lines.size()], random);
            SCOPED_TRACE(plain + " on " + testing::PrintToString(line));
            ASSERT_EQ(boost::xpressive::regex_match(line, got, pattern),
                      std::regex_match(line, expected, reference));
            // An unmatched field and an empty one both read as "", so `matched` is compared as
            // well. After a failed match `expected` is empty and the loop does nothing.
            for (std::size_t field = 1; field < expected.size(); ++field) {
                ASSERT_EQ(got[field].matched, expected[field].matched);
                ASSERT_EQ(got[field].str(), expected[field].str());
            }
        }
    }
}

// A quadratic pattern would need hours here, and a recursive one would overflow the stack.
TEST(LinePatterns, SurviveAHugeRunAtAnyPlaceInALine) {
    constexpr std::size_t run = 1'000'000;
    for (const auto& [pattern, plain, lines] : all_patterns()) {
        for (const std::string& line : lines) {
            for (std::size_t at = 0; at <= line.size(); ++at) {
                for (const char filler : {' ', '7'}) {
                    // The tail rules out a match for every pattern: a comment ends at the first
                    // \f, and nothing takes the rest. The matcher therefore has to try all its
                    // ways to split the run before it gives up.
                    const auto huge = std::string(line).insert(at, run, filler) + "\f\f!";
                    EXPECT_FALSE(boost::xpressive::regex_match(huge, pattern)) << plain;
                }
            }
        }
    }
}

TEST(LinePatterns, AnAssignmentLineHasEitherForm) {
    using boost::xpressive::regex_match;
    // The module stands before the colon in this form and after the label in the next; a line
    // without one is refused.
    EXPECT_TRUE(regex_match(std::string("1:1 \"a\""), rgx_vertex_line));
    EXPECT_TRUE(regex_match(std::string("1 \"a\" 1"), rgx_vertex_line));
    EXPECT_FALSE(regex_match(std::string("1 \"a\""), rgx_vertex_line));
}

}  // namespace
}  // namespace plexum::detail

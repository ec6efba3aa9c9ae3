// Runs against both builds of the reader.
#include "plexum/reader/netparse.h"

#include <iostream>
#include <sstream>

#include <boost/lexical_cast/bad_lexical_cast.hpp>
#include <gmock/gmock.h>

#include "plexum/reader/line_patterns.h"
#include "support/capture.h"

namespace plexum::test {
namespace {

using testing::EndsWith;
using testing::StartsWith;

// What one read did, as text: the calls in the order they came, the error it ended with and what
// went to std::cerr. An edge line "1 2 .5" becomes "1-2:0.5;".
struct reading {
    std::string calls;
    std::string error;
    std::string diagnostics;
};

reading network_from(std::istream& in) {
    const capture diagnostics(std::cerr);
    std::ostringstream calls;
    const auto error = error_of([&] {
        read_pajek(
            in, [&](auto number, const auto& label) { calls << number << '=' << label << ';'; },
            [&](auto from, auto to, auto w) { calls << from << '-' << to << ':' << w << ';'; });
    });
    return {calls.str(), error, diagnostics.text()};
}

reading modules_from(std::istream& in) {
    const capture diagnostics(std::cerr);
    std::ostringstream calls;
    // The length of the label serves as its id, so "bb#2>2;" shows the label looked up, the id
    // handed on and the module.
    const auto id_of = [&](const std::string& label) {
        calls << label;
        return label.size();
    };
    const auto error = error_of([&] {
        read_modules(in, id_of, [&](auto m, auto id) { calls << '#' << id << '>' << m << ';'; });
    });
    return {calls.str(), error, diagnostics.text()};
}

using reader = reading (*)(std::istream&);

reading read(reader from, const std::string& text) {
    std::istringstream in(text);
    return from(in);
}

struct file_case {
    std::string text;
    std::string calls;
    std::string stopped_at = "";  ///< the line that the warning must show, if one is due
    std::string error = "";
};

// Without a stopped_at the reader must stay silent; with one, the warning has to end in that line.
void expect_readings(reader from, const std::vector<file_case>& cases) {
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.text);
        const reading got = read(from, expected.text);
        EXPECT_EQ(got.calls, expected.calls);
        EXPECT_EQ(got.error, expected.error);
        if (expected.stopped_at.empty()) {
            EXPECT_EQ(got.diagnostics, "");
        } else {
            EXPECT_THAT(got.diagnostics, StartsWith("WARNING. "));
            EXPECT_THAT(got.diagnostics, EndsWith(": " + expected.stopped_at + "\n"));
        }
    }
}

// Taken from the exception itself, so the tests do not depend on Boost's wording.
const std::string out_of_range = boost::bad_lexical_cast().what();
const std::string two_to_the_64 = "18446744073709551616";

TEST(GetLine, SkipsCommentsAndBlanksButNotAtTheEndOfInput) {
    std::istringstream in("\n \t\n\r\n  # note\na # b\n#x\ry\n# last");
    std::string line;
    // "#x\ry" survives because a comment runs only to the first \r, which leaves the y over. The
    // last line comes back although it is a comment, and the read after it gives an empty line.
    for (const char* expected : {"a # b", "#x\ry", "# last", ""}) {
        get_line_skipping_comments(in, line);
        EXPECT_EQ(line, expected);
    }
}

TEST(NetworkReader, ReportsCleanFilesSilently) {
    // The reader passes on what it finds: vertex 5 twice, a loop at 7, edges between vertices that
    // were not listed, and fewer vertices than the 9 announced. A missing weight counts as 1, and
    // 1e-999 becomes 0.
    expect_readings(
        network_from,
        {{"*Vertices 9\n5 \"a b\"\n0 \"\"\n5 \"#\"\n*Edges\n5 0\n7 7 -0.5\n1 2 .5\n1 2 1E-3",
          "5=a b;0=;5=#;5-0:1;7-7:-0.5;1-2:0.5;1-2:0.001;"},
         {"# c\r\n\r\n * NODES\r\n# c\r\n01 \"a\" \r\n*arcs2\r\n\r\n1 1 2\r\n # end", "1=a;1-1:2;"},
         {"*vertices\n", ""},
         {"*vertices\n1 \"a\"", "1=a;"},
         {"*vertices\n1 \"a\"\n*edges", "1=a;"},
         {"*vertices\n1 \"a\"\n  ", "1=a;"},
         {"*vertices\n*edges\n1 2 1e-999\n", "1-2:0;"}});
}

TEST(NetworkReader, WarnsWhereItDropsData) {
    const std::string start = "*vertices\n*edges\n1 2\n";
    // Reading ends at the first line that does not fit, with a warning but no error, so the "3 4"
    // after it is lost too. In the warning an escape character turns into a question mark and an
    // inner \r into a blank.
    expect_readings(network_from, {{start + "2 3 1e+05\n3 4\n", "1-2:1;", "2 3 1e+05"},
                                   {start + "2 3 1 c red\r\n", "1-2:1;", "2 3 1 c red"},
                                   {start + "2 3 1.", "1-2:1;", "2 3 1."},
                                   {start + "*arcs\n3 4\n", "1-2:1;", "*arcs"},
                                   {start + "\x1b[2J\ra\n", "1-2:1;", "?[2J a"},
                                   {"*vertices\n1 \"a\"\n2 \"b", "1=a;", "2 \"b"}});
}

TEST(NetworkReader, RefusesMalformedFiles) {
    // Calls made before the error stand, as 1=a shows. A weight too large for a double is refused,
    // although one too small just becomes 0.
    expect_readings(network_from,
                    {{"", "", "", "NoVertexCountInFirstLine"},
                     {"*vertices 1 2\n", "", "", "NoVertexCountInFirstLine"},
                     {"\xEF\xBB\xBF*vertices\n", "", "", "NoVertexCountInFirstLine"},
                     {"*vertices", "", "", "NotEnoughDataInFile"},
                     {"*vertices\n1 \"a\"\n" + two_to_the_64 + " \"b\"", "1=a;", "", out_of_range},
                     {"*vertices\n*edges\n1 2 1e999\n", "", "", out_of_range}});
}

TEST(NetworkReader, OnlyTheLibraryTakesBareLabelsAndEchoesAnOffendingLine) {
    // The embedded build stops at the first vertex, as 007 has no quotes. The other one takes it
    // as text, zeros included, and fails at abc.
    const reading got = read(network_from, "*vertices\n1 007\n2 abc\n");
    EXPECT_EQ(got.error, "ErrorWhileLookingForEdgeCount");
    EXPECT_EQ(got.calls, detail::embedded_reader ? "" : "1=007;");
    EXPECT_EQ(got.diagnostics, detail::embedded_reader ? "" : "Offending line: 2 abc\n");
}

TEST(NetworkReader, TakesAHugeLabelAndShortensAHugeLineInItsWarning) {
    const std::string huge(10'000'000, '7');
    const reading got = read(network_from, "*vertices\n1 \"" + huge + "\"\n*edges\n" + huge + "\n");
    // A plain comparison keeps a failure from printing ten million characters.
    EXPECT_TRUE(got.calls == "1=" + huge + ";");
    EXPECT_THAT(got.diagnostics, EndsWith("777...\n"));
    EXPECT_LT(got.diagnostics.size(), 200U);

    const std::string clef = "\U0001D11E";  // four bytes, and each in turn stands at the cut
    for (std::string line : {"", "x", "xx", "xxx"}) {
        while (line.size() < 200) line += clef;
        // The text before the dots must end in a whole clef, so the cut may not split a character
        // at any of the four offsets.
        EXPECT_THAT(read(network_from, "*vertices\n1 \"a\"\n*edges\n" + line).diagnostics,
                    EndsWith(clef + "...\n"));
    }
}

TEST(ModuleReader, ReportsBothLineFormsAfterAnyPreamble) {
    // Lines before the header are ignored, even one that looks like an assignment. The vertex
    // number does not count, only the label: 7 "a" 3 puts a into module 3. In 2.5 the module is 2
    // and .5 the flow. A later header ends the section without a warning.
    expect_readings(
        modules_from,
        {{"title\n1:1 \"x\"\n*Nodes 3\n1:1 \"a\"\n# c\n02:2 \"bb\" 0.25\r\n7 \"a\" 3\n1 \"a\" 2.5",
          "a#1>1;bb#2>2;a#1>3;a#1>2;"},
         {"*relationsvertexmodule", ""},
         {"*Vertices\n1:1 \"a\"\n *Links 4\n2:1 \"b\"\n", "a#1>1;"}});
}

TEST(ModuleReader, WarnsOfDroppedLinesAndRefusesMalformedFiles) {
    expect_readings(modules_from,
                    {{"*nodes\n1:1 \"a\"\n1 : 1 \"b\"\n1:1 \"c\"\n", "a#1>1;", "1 : 1 \"b\""},
                     {"*nodes\n1:1 b", "", "1:1 b"},
                     {"", "", "", "EndOfFileWhileLookingForVertexCount"},
                     {"1:1 \"a\"\n", "", "", "EndOfFileWhileLookingForVertexCount"},
                     {"*nodes\n1 \"a\" " + two_to_the_64, "", "", out_of_range}});
}

/// Gives its text and then fails, like a disk with a bad sector.
struct failing_buffer : std::stringbuf {
    using std::stringbuf::stringbuf;
    // Called once the text is used up. std::istream catches the exception and sets badbit, which
    // tells this case from the end of input.
    int_type underflow() override { throw std::ios_base::failure("bad sector"); }
};

TEST(BothReaders, TellAReadErrorFromTheEndOfInput) {
    const std::pair<reader, const char*> cases[] = {
        {network_from, ""},
        {network_from, "*vertices\n1 \"a\"\n"},
        {network_from, "*vertices\n*edges\n1 2\n1 2"},
        {modules_from, ""},
        {modules_from, "*nodes\n1:1 \"a\"\n"},
    };
    for (const auto& [from, text] : cases) {
        failing_buffer buffer(text);
        std::istream in(&buffer);
        // The order matters: this read leaves badbit set, and the next one gets the same stream in
        // that state.
        EXPECT_EQ(from(in).error, "ReadError") << text;
        EXPECT_EQ(from(in).error, "EmptyFile") << "a stream that has failed before";
    }
}

}  // namespace
}  // namespace plexum::test

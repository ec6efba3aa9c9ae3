/*
 * Parses activation texts against a fixed set of three relations and renders the result as one
 * digit per relation, or "none" if no array comes back. A text opens with a default state, and the
 * tuples after it change single relations. The tests separate three outcomes: leftover text brings
 * a warning on std::cerr, an unclosed name a message on std::cout, and a tuple that matches no
 * relation an exception.
 */
#include "plexum/overlap/activation_bitarray_reader.h"

#include <iostream>

#include <gmock/gmock.h>

#include "support/capture.h"
#include "support/overlap_model.h"

namespace plexum::test {
namespace {

using testing::IsEmpty;

/// The relations are ("v0", 1), ("v0", 2) and ("v1", 2).
std::string read_activation(const std::string& text) {
    const overlap_model<> model({{}, {{1, 2}, {2}}});
    std::istringstream in(text);
    return text_of(
        active_assignations_from_file(in, model.relations, model.vertex_names, model.module_names));
}

TEST(ActivationReader, AppliesTheTuplesToTheDefault) {
    // A tuple without a state takes the opposite of the default, so "v0" 2 switches off the second
    // bit under an active default. Of two tuples for one relation the later wins, as in the sixth
    // case. Modules are matched by number, so 002 means 2.
    const std::pair<const char*, const char*> cases[] = {
        {"default: active", "111"},
        {"\n default :inactive\n", "000"},
        {"default: active \"v0\" 2", "101"},
        {"default: inactive\n\"v0\" \"1\"\n\"v1\" 002\n", "101"},
        {"default: active\n\"v1\" 2 active", "111"},
        {"default:inactive\"v0\"1active\"v1\"2active\"v0\"1inactive", "001"},
        {"", "none"},
        {"Default: active", "none"},
        {"default: \xff", "none"},
    };
    for (const auto& [text, expected] : cases) {
        const capture warnings(std::cerr);
        EXPECT_EQ(read_activation(text), expected) << text;
        EXPECT_THAT(warnings.text(), IsEmpty()) << text;
    }
}

TEST(ActivationReader, WarnsOfTextAfterTheLastTuple) {
    for (const std::string rest :
         {"v1 2", "\"v1\"", "\"v1\" 4294967296", "default: active", "\xe9", "\"v1\" \xe9"}) {
        const capture warnings(std::cerr);
        EXPECT_EQ(read_activation("default: active\n\"v0\" 1\n" + rest + "\n"), "011") << rest;
        EXPECT_THAT(warnings.text(), testing::StartsWith("WARNING. "));
        EXPECT_THAT(warnings.text(), testing::EndsWith("line 3 on: " + rest + "\n"));
    }
}

TEST(ActivationReader, KeepsWhatCameBeforeAnUnclosedName) {
    const std::pair<std::string, std::string> cases[] = {{"\"v1 2", ""},
                                                         {"\"v\xe9\" 2", "\xe9\" 2"}};
    for (const auto& [rest, shown] : cases) {
        const capture output(std::cout);
        EXPECT_EQ(read_activation("default: active \"v0\" 1 " + rest), "011");
        // The message shows the text from where the closing quote was expected. That is nothing if
        // the name ran to the end, or the rest from the byte at which the name stopped.
        EXPECT_EQ(output.text(), "Error! Expecting \"\"\" here: \"" + shown + "\"\n");
    }
}

TEST(ActivationReader, RefusesWhatIsNoRelation) {
    const auto error_for = [](const std::string& tuple) {
        return error_of([&] { read_activation("default: active " + tuple); });
    };
    EXPECT_EQ(error_for("\"v9\" 1"), "AttempingToRetrieveInexistentObject");
    EXPECT_EQ(error_for("\"v0\" 9"), "AttempingToRetrieveInexistentObject");
    // Vertex and module both exist here, but not as a pair, which is a different error from an
    // unknown name.
    EXPECT_EQ(error_for("\"v1\" 1"), "UnknownTuple!");
}

}  // namespace
}  // namespace plexum::test

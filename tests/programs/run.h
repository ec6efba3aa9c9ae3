// Runs the real programs, each test in a directory of its own.
#pragma once

#include <string>

#include <gmock/gmock.h>

#include "support/scratch_directory.h"
#include "support/toy_network.h"

namespace plexum::test {

struct run_result {
    int status;
    std::string out;
    std::string err;

    /// The number after the last "map value: "; NaN if there is none.
    double value() const;
};

std::ostream& operator<<(std::ostream& stream, const run_result& result);

/// Runs a shell command, with flowtally and hillstep on its path.
run_result run(const std::string& command);

/// Status 3, and one line on standard error that holds the text.
testing::Matcher<run_result> fails_with(const std::string& text);

class program_test : public testing::Test {
protected:
    /// Write "net" and "map".
    static void use(const toy_network& network);
    static void use_karate();

private:
    scratch_directory directory_;
};

}  // namespace plexum::test

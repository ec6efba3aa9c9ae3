/*
 * Runs shell commands for the tests and turns what they leave into a run_result: `run` sends both
 * streams to files in the current directory and reads them back with the exit status.
 */
#include "programs/run.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sys/wait.h>

namespace plexum::test {

double run_result::value() const {
    const std::string caption = "map value: ";
    const auto at = out.rfind(caption);
    return at == std::string::npos ? std::nan("") : std::stod(out.substr(at + caption.size()));
}

std::ostream& operator<<(std::ostream& stream, const run_result& result) {
    return stream << "status " << result.status << "\n[standard output]\n"
                  << result.out << "[standard error]\n"
                  << result.err;
}

run_result run(const std::string& command) {
    // The parentheses make the redirections cover the whole command, so "a; b" has the output of
    // both captured. The build's programs come first on the path and win over installed ones.
    const std::string script =
        "PATH=\"" PLEXUM_BIN_DIR ":$PATH\"; (" + command + ") >.stdout 2>.stderr";
    const int status = std::system(script.c_str());
    // -1 marks a shell that a signal ended, as it then has no exit status.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read_file(".stdout"),
            read_file(".stderr")};
}

namespace {

MATCHER_P(FailsWith, text, "") {
    return arg.status == 3 && std::count(arg.err.begin(), arg.err.end(), '\n') == 1 &&
           arg.err.find(text) != std::string::npos;
}

}  // namespace

testing::Matcher<run_result> fails_with(const std::string& text) {
    return FailsWith(text);
}

void program_test::use(const toy_network& network) {
    write_file("net", network.network_file());
    write_file("map", network.module_file());
}

void program_test::use_karate() {
    write_file("net", read_file(PLEXUM_EXAMPLES_DIR "/karate.net"));
    write_file("map", read_file(PLEXUM_EXAMPLES_DIR "/karate.map"));
}

}  // namespace plexum::test

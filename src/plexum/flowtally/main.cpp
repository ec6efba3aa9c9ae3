/*
 * Declares the command line of flowtally and hands the parsed options to worker_routine through
 * the shared run_program wrapper.
 */
#include <string>

#include "plexum/cli/process.h"
#include "plexum/flowtally/flowtally.h"

namespace po = boost::program_options;

namespace {

po::options_description option_table() {
    auto options = plexum::cli::common_options("flowtally");
    auto add = options.add_options();
    // Has no default, so worker_routine can tell from vm.count whether a file was named.
    add("bitarray,b", po::value<std::string>(),
        "Name of a file containing a bitarray with activations for current map configuration");
    add("rel-tol", po::value<double>()->default_value(1e-7), "relative error tolerance");
    add("tau,t", po::value<double>()->default_value(0.85), "tau value to use");
    // This and the options below take no value; worker_routine only tests whether they are
    // present.
    add("print-conditional-probabilities,c", "print conditional probabilities");
    add("print-entity-map,e", "print vertices, modules, and assigned variable no");
    add("print-instructions,i", "print instructions used for the fast iterator");
    add("print-module-intermediates,r", "print intermediate magnitudes in map eq. calculation");
    add("print-graph-statistics,g", "print total edges and degree of nodes in graph");
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    // Success is returned whenever worker_routine returns at all; its failures leave the lambda as
    // exceptions.
    return plexum::cli::run_program(argc, argv, option_table(), [](const auto& options) {
        plexum::flowtally::worker_routine(options);
        return plexum::cli::success;
    });
}

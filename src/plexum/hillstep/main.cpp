/*
 * Defines the command line of hillstep and starts the run. main passes the option table and run to
 * run_program, and run picks the graph kind for worker_routine.
 */
#include <iostream>
#include <string>

#include <boost/exception/diagnostic_information.hpp>

#include "plexum/cli/process.h"
#include "plexum/graph/used_graph.h"
#include "plexum/hillstep/hillstep.h"

namespace po = boost::program_options;

namespace {

// Options with a default are present in every run, so the code can read them without a check.
// Switches carry no value and are tested with count(), as are the two json options, whose file
// names have no default. The value types are part of the contract: changing "go-count" to int here
// would make as<unsigned long>() throw in settings_from.
po::options_description option_table() {
    auto options = plexum::cli::common_options("hill_step");
    auto add = options.add_options();
    add("precision", po::value<double>()->default_value(1e-9),
        "Precision to use when calculating conditional probabilities with iterative method");
    add("tau,t", po::value<double>()->default_value(0.85), "tau value to use");
    add("output,o", po::value<std::string>()->default_value("out.hsmap"), "");
    add("directed,d", "Specify to operate in directed network");
    add("show-cond-probs,c",
        "Show the initially calculated value of the conditional probabilities");
    add("show-module-intermediates,r", "Show the module intermediates ");
    add("module-numbers-as-json", po::value<std::string>(),
        "Specify together with a file name to save the intermediate module numbers as json.");
    add("formula-elements-as-json", po::value<std::string>(),
        " Specify together with a filename to save the intermediate formula  elements as members "
        "of the json file. Note that this also include  the module numbers.");
    add("flat-bed-scan-size,s", po::value<unsigned long>()->default_value(3),
        "Flat bed exploration size, or maximun number of trials to recognize a minimum if using "
        "linear explore");
    add("top-coefficient,p", po::value<double>()->default_value(2),
        "Top coefficient for the sign-switch value when picking up the starting points for the "
        "optimization");
    add("go-count,g", po::value<unsigned long>()->default_value(3),
        "Number of times to try the optimization");
    add("get-curve-data",
        "Put in file curve_data.csv the curve data. `jump-size' is used. The columns contain "
        "`time-used' `mev_of_everybody' `mev_partial' `unknowncount' ");
    add("get-jumps-data", "Get the data of individual jumps in the first run");
    add("many-grows",
        "Do serveral growing phases. Note that the ones from the first are much more expensive.");
    add("jump-size", po::value<unsigned long>()->default_value(10),
        "The size of jumps for `get_curve_data`");
    add("dump-eval-cache", "Dump evaluation cache");
    add("calc,a", "Act as a calculator, do not perform any optimization");
    return options;
}

plexum::cli::exit_status run(const po::variables_map& options) {
    try {
        // The choice changes the weights as well as the storage. A single edge of weight 3 from A
        // to B gives only A an output weight of 3 in the directed graph, but gives 3 to both ends
        // in the undirected one.
        if (options.count("directed")) {
            plexum::hillstep::worker_routine<plexum::bidirectional_graph>(options);
        } else {
            plexum::hillstep::worker_routine<plexum::undirected_graph>(options);
        }
        // Reached only after an optimisation, since a "calc" run ends the process inside
        // worker_routine.
        return plexum::cli::success;
    } catch (const boost::exception& error) {
        std::cerr << boost::diagnostic_information(error) << std::endl;
        return plexum::cli::boost_failure;
    }
}

}  // namespace

int main(int argc, char** argv) {
    return plexum::cli::run_program(argc, argv, option_table(), run);
}

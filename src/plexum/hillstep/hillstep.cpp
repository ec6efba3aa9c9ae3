/*
 * Runs one hillstep job. worker_routine loads the files, evaluates the initial map and writes the
 * requested reports, then either checks the input and ends the process or calls optimise. That
 * repeats passes, carries the best assignment along in an outcome and writes it out at the end.
 * One calculator is shared by all these steps, and a slow prober changes its current assignment,
 * so code that runs after the passes can't assume that it holds the best one.
 */
#include "plexum/hillstep/hillstep.h"

#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>

#include <boost/format.hpp>
#include <boost/make_shared.hpp>

#include "plexum/cli/input_files.h"
#include "plexum/cli/output_file.h"
#include "plexum/cli/process.h"
#include "plexum/hillstep/load_record.h"
#include "plexum/hillstep/optimization_pass.h"
#include "plexum/hillstep/probers.h"
#include "plexum/strata/checks.h"
#include "plexum/strata/reports.h"

namespace plexum::hillstep {
namespace {

using boost::program_options::variables_map;

// The values are matched to the fields of running_parameters by position, so the order matters.
// Each type must be the one declared in the option table, or as() throws.
running_parameters settings_from(const variables_map& options) {
    return {options["flat-bed-scan-size"].as<unsigned long>(),
            options["go-count"].as<unsigned long>(),
            options["top-coefficient"].as<double>(),
            options["jump-size"].as<unsigned long>(),
            options["tau"].as<double>(),
            options.count("dump-eval-cache") != 0};
}

// The copy shares the graph and the name tables with the original and differs only in its
// assignments. The original stays unchanged for whoever still holds it.
record_ptr with_assignments(const record_ptr& record,
                            boost::shared_ptr<vertex_assignments> assignments) {
    auto copy = boost::make_shared<graph_and_memberships>(*record);
    copy->assignments = std::move(assignments);
    return copy;
}

void print_value(const char* caption, double value) {
    std::cout << caption << boost::format("%3.10f") % value << std::endl;
}

void print_requested_reports(const variables_map& options, const record_ptr& record,
                             const map_eq_calculator& calculator) {
    if (options.count("show-cond-probs")) {
        print_conditional_probabilities(record, *calculator.get_conditional_probabilities(),
                                        std::cout);
    }
    if (options.count("show-module-intermediates")) {
        print_module_numbers(record, *calculator.get_module_numbers_vector(), std::cout);
    }
    if (options.count("module-numbers-as-json")) {
        cli::output_file file(options["module-numbers-as-json"].as<std::string>());
        print_module_numbers_json(record, *calculator.get_module_numbers_vector(), file.stream());
        file.close();
    }
    if (options.count("formula-elements-as-json")) {
        cli::output_file file(options["formula-elements-as-json"].as<std::string>());
        print_formula_elements_json(*calculator.get_formula_elements(), record,
                                    *calculator.get_module_numbers_vector(),
                                    *calculator.get_conditional_probabilities(), file.stream());
        file.close();
    }
}

// Failed checks are only printed: the caller still prints the map value and ends the process with
// success.
void report_checks(const graph_and_memberships& record, const map_eq_calculator& calculator) {
    std::cout << (check_network_is_connected(*record.graph)
                      ? "Network seems to be connected."
                      : "ERROR when checking input. Network is not connected.")
              << std::endl;
    if (check_vertex_assignments(*record.graph, *record.assignments)) {
        std::cout << "Module structure seems correct" << std::endl;
    } else {
        std::cerr << "WARNING. Check on Input. Module structure seems untreatable." << std::endl;
    }
    if (!check_module_numbers(*calculator.get_module_numbers_vector())) {
        std::cerr << "ERROR: Internal check failed. Incongruency in module numbers " << std::endl;
    }
    if (!check_probabilities(*record.assignments, *calculator.get_conditional_probabilities(),
                             *calculator.get_total_probabilities())) {
        std::cerr << "ERROR: Internal check failed. Incongruency in probabilities" << std::endl;
    }
}

/// The best assignment so far.
struct outcome {
    record_ptr record;
    double value;
    bool improved = false;
};

// The fast probers score a jump from the calculator's current assignment, the slow one by a full
// evaluation of a changed copy. If the input already has multiple assignments, the slow prober is
// chosen even when a jump log is open, and nothing is written to that log.
jump_prober first_prober(const record_ptr& record, map_eq_calculator& calculator,
                         std::optional<cli::output_file>& jump_log) {
    if (has_multiple_assignments(*record->assignments)) {
        std::cout
            << "INFO: Input map already has multiple assignments. The slow prober will be used"
            << std::endl;
        return slow_prober{&calculator, record->assignments};
    }
    std::cout << "INFO: Picking up fast prober for first round" << std::endl;
    if (jump_log) return jump_logging_prober{calculator, jump_log->stream(), record};
    return fast_prober{calculator};
}

// Each pass starts from the best record so far, and its result is kept only if it improved. With a
// start of 5.2, a first pass that reaches 5.0 replaces it; if the next finds nothing, its value of
// 1e10 is dropped and 5.0 is returned. Without "many-grows", the first improvement ends the loop.
outcome run_passes(const variables_map& options, map_eq_calculator& calculator, jump_prober prober,
                   outcome best) {
    const running_parameters settings = settings_from(options);
    for (unsigned long pass = 0;; ++pass) {
        bool improved = false;
        boost::shared_ptr<vertex_assignments> result;
        double value = 0.0;
        optimization_pass(best.record, options.count("get-curve-data") != 0, calculator, settings,
                          prober, best.value, improved, result, value);
        std::cout << "Iteration " << pass << " improved: " << improved << " new value: " << value
                  << std::endl;
        if (!improved) return best;

        best = {with_assignments(best.record, result), value, true};
        if (!options.count("many-grows")) return best;
        // The next pass must score its jumps against the assignment just accepted, so the prober
        // is rebuilt around it. A prober kept from the previous pass would still start from the
        // old base.
        prober = slow_prober{&calculator, result};
    }
}

void write_outcome(const std::string& file_name, const outcome& best) {
    cli::output_file file(file_name);
    print_value(best.improved ? "== improved map value: " : "== original map value: ", best.value);
    write_map(best.record, file.stream());
    file.close();
}

// A slow prober leaves its last candidate in the calculator, so the chosen assignment is set again
// before the full evaluation. Without that, the probabilities written here could belong to a
// rejected jump.
void evaluate_again(const record_ptr& record, map_eq_calculator& calculator) {
    calculator.set_vertex_assignments(record->assignments);
    const double value = calculator.mev_calculate_full();
    std::cout << "~~ mev: " << value << std::endl;
    cli::output_file file("cond-probs-post.csv");
    print_conditional_probabilities(record, *calculator.get_conditional_probabilities(),
                                    file.stream());
    file.close();
}

void optimise(const variables_map& options, const record_ptr& record, map_eq_calculator& calculator,
              double initial_value) {
    // An incomplete assignment stops the run here, while the "calc" mode only warns about it.
    if (!check_vertex_assignments(*record->graph, *record->assignments)) {
        throw std::runtime_error("UnassignedVertex");
    }
    print_value("^^ map value: ", initial_value);
    // A jump needs a second module to go to, so with none or one there is nothing to search.
    if (record->assignments->get_all_modules().size() < 2) {
        std::cout << "ERROR: Too few modules to make any adjustments" << std::endl;
        cli::end_process(cli::too_few_modules);
    }

    const auto& output_name = options["output"].as<std::string>();
    cli::require_writable(output_name);  // now, as the search can take hours

    // Declared ahead of the passes because the logging prober keeps a reference to this file's
    // stream. It must stay open until run_passes has returned.
    std::optional<cli::output_file> jump_log;
    if (options.count("get-jumps-data")) jump_log.emplace("jumps-data.csv");
    const outcome best = run_passes(options, calculator, first_prober(record, calculator, jump_log),
                                    {record, initial_value});

    write_outcome(output_name, best);
    if (options.count("show-cond-probs")) evaluate_again(best.record, calculator);
    if (jump_log) jump_log->close();
}

}  // namespace

template <class G>
void worker_routine(const variables_map& options) {
    cli::input_files files = cli::open_input_files(options, " Use `hillstep -h` for more info");
    const double tau = options["tau"].as<double>();
    // Checked before loading, so a bad tau is reported without first reading a large network.
    require_valid_tau(tau);

    const record_ptr record = load_record<G>(files.network, files.modules);
    map_eq_calculator calculator(record, tau);
    // The full evaluation comes before the reports, which read their numbers from the calculator.
    // Its value is also the start that the first pass has to beat.
    const double initial_value = calculator.mev_calculate_full();
    print_requested_reports(options, record, calculator);

    if (options.count("calc")) {
        report_checks(*record, calculator);
        print_value("== map value: ", initial_value);
        // This ends the process, so optimise is not reached in "calc" mode and no map is written.
        cli::end_process(cli::success);
    }
    optimise(options, record, calculator, initial_value);
}

// The template's body is visible only in this source file, so both graph kinds must be
// instantiated here for callers to link.
template void worker_routine<undirected_graph>(const variables_map&);
template void worker_routine<bidirectional_graph>(const variables_map&);

}  // namespace plexum::hillstep

/*
 * Evaluates the map equation for a network and a module assignment, and prints the value after any
 * reports that were asked for. worker_routine checks tau, loads the input into one model, builds a
 * calculator on it and obtains an activation, either from a file or with every relation set. The
 * reports then read the model and share that activation with the final evaluation. Loading has a
 * fixed order, because the relations need their ordinals and the graph its output weights before
 * anything is calculated. Bad input ends the run with an exception, while vertices without an
 * active relation only cause a warning.
 */
#include "plexum/flowtally/flowtally.h"

#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <boost/format.hpp>
#include <boost/property_tree/ptree.hpp>

#include "plexum/cli/input_files.h"
#include "plexum/flow/fast_power_iteration_pretty_printer.h"
#include "plexum/flow/map_value_calculator.h"
#include "plexum/flow/proto_program_factory.h"
#include "plexum/graph/read_net.h"
#include "plexum/graph/require_valid_weights.h"
#include "plexum/overlap/activation_bitarray_reader.h"
#include "plexum/overlap/data_directory.h"
#include "plexum/overlap/entity_crossops.h"
#include "plexum/overlap/print_graph_statistics.h"
#include "plexum/overlap/read_map.h"

namespace plexum::flowtally {
namespace {

// The loaded input. data_directory receives references to the two name tables, so a model must
// stay in place while those entries are in use.
struct model {
    undirected_graph graph;
    ids_and_names vertex_names;
    ids_and_names module_names;
    entity_map relations;
};

// The network comes first, because read_map needs the vertex names that read_net fills in.
void load(cli::input_files& files, model& input) {
    read_net(files.network, input.graph, input.vertex_names);
    read_map(files.modules, input.vertex_names, input.relations, input.module_names);
    try {
        create_ordinals(input.relations);
    } catch (const too_many_relations& error) {
        // Thrown anew to add the vertex's label, which takes the graph to look up; the relations
        // alone give only its number.
        throw too_many_relations(error.vertex, quoted_label(error.vertex, input.graph));
    }
    check_relation_count(input.graph, input.relations);

    // boost::cref stores a reference and not a copy, so the entries refer to the caller's model.
    data_directory.put(vertex_names_key, boost::any(boost::cref(input.vertex_names)));
    data_directory.put(module_names_key, boost::any(boost::cref(input.module_names)));
    // The totals are the divisors of every normalised link weight, so they are set before a
    // calculator or a protoprogram is built.
    calculate_total_output_weight(input.graph);
    require_valid_weights(input.graph);
}

// start_from_degrees is set only for a tau of exactly 1, where the walker teleports from nowhere
// but sinks; 0.999 leaves it false.
boost::property_tree::ptree calculator_parameters(double tau) {
    boost::property_tree::ptree parameters;
    parameters.put("tau", tau);
    parameters.put("start_from_degrees", tau == 1.0);
    return parameters;
}

// Reports on standard error how many vertices have no active relation and names the first. The run
// goes on.
void warn_of_inactive_vertices(const model& input, fpi__bitarray_tag* activation) {
    std::vector<unsigned long> inactive;
    for (unsigned long v = 0; v < boost::num_vertices(input.graph); ++v) {
        if (count_memberships(input.relations, activation, v) == 0) inactive.push_back(v);
    }
    if (inactive.empty()) return;
    std::cerr << "WARNING. The value lacks the flow of the vertices without an active relation: "
              << inactive.size() << " in all, the first is "
              << quoted_label(inactive.front(), input.graph) << std::endl;
}

boost::shared_ptr<fpi__bitarray_tag> read_activation(const std::string& name, const model& input) {
    const auto problem = [&](const char* what) {
        return std::runtime_error("The activation file " + name + what);
    };
    std::ifstream file(name);
    if (!file.is_open()) throw problem(" could not be opened");

    bool unclosed_name = false;
    auto activation = active_assignations_from_file(file, input.relations, input.vertex_names,
                                                    input.module_names, unclosed_name);
    // A failed read is tested before the missing result, so that an I/O error is not reported as a
    // missing default line.
    if (file.bad()) throw problem(" could not be read");
    if (!activation) throw problem(" does not begin with a default line");
    if (unclosed_name) throw problem(" has a quoted name that is not closed or not ASCII");
    // Runs last, since it needs a complete activation to count the memberships.
    warn_of_inactive_vertices(input, activation.get());
    return activation;
}

void print_probabilities(const model& input, const map_value_calculator& calculator,
                         fpi__bitarray_tag* activation) {
    // Indexed by a relation's ordinal. The rows are printed in the order of the vertex and module
    // index, so each one looks its value up by ordinal and not by position.
    std::vector<double> probabilities(input.relations.size());
    calculator.compute_cond_probabilities(activation, probabilities.data());

    std::cout << "Vertex | Module | Probability" << std::endl;
    // One format object serves all rows: after it has been printed, boost::format starts afresh
    // with the next argument.
    boost::format row(" %|6s| | %|6s| | %|2.8f|");
    for (const relation_tuple& relation : input.relations.get<vertex_module_index>()) {
        std::cout << row % input.vertex_names.id2name(relation.vertex) %
                         input.module_names.id2name(relation.module) %
                         probabilities[relation.get_ordinal()]
                  << std::endl;
    }
}

/// The listing is that of a fresh protoprogram, which has the default tau and fixes no relation.
void print_instructions(const model& input, fpi__bitarray_tag* activation) {
    const auto proto = create_protoprogram(input.graph, input.relations, nullptr);
    const detail::program_ptr program(fpi__transcribe_program(proto.get(), activation));
    fast_power_iteration_pretty_print(program.get(), input.relations, std::cout);
}

void print_module_intermediates(const model& input, const map_value_calculator& calculator,
                                fpi__bitarray_tag* activation) {
    std::vector<module_numbers> numbers;
    formula_elements sums;
    // One call fills both the numbers per module and the sums over them, so the general block and
    // the module blocks describe the same evaluation.
    calculator.calc_module_numbers(activation, numbers, sums);
    std::cout << boost::format(
                     "Module numbers (general)           \n"
                     "===================================\n"
                     "Total entry prob:            %|10f|\n"
                     "Sum input:                   %|10f|\n"
                     "Sum output:                  %|10f|\n"
                     "relation term:               %|10f|\n"
                     "sum s:                       %|10f|\n") %
                     sums.total_entry_prob % sums.sum_input % sums.sum_output % sums.relation_term %
                     sums.sum_s
              << '\n'
              << std::endl;
    print_module_numbers(numbers, input.module_names, std::cout);
}

}  // namespace

// Finds the first gap in one pass, relying on ascending vertex numbers. For relations of vertices
// 0, 0, 1, 3 in a graph of 4, first_missing becomes 1, stays, becomes 2, and then stays at 2
// because 3 does not match. Without relations it remains 0, which is an error unless the graph is
// empty.
void check_relation_count(const undirected_graph& graph, const entity_map& relations) {
    unsigned long first_missing = 0;
    for (const relation_tuple& relation : relations.get<vertex_index>()) {
        if (relation.vertex == first_missing) ++first_missing;
    }
    if (first_missing >= boost::num_vertices(graph)) return;
    std::cerr << "Unassigned vertex: " << first_missing << std::endl;
    throw std::runtime_error("UnassignedVertex");
}

void worker_routine(const boost::program_options::variables_map& vm) {
    cli::input_files files = cli::open_input_files(vm);
    const double tau = vm["tau"].as<double>();
    // Rejects a tau outside 0 to 1, or one that is not a number, before the time is spent on
    // loading.
    require_valid_tau(tau);

    // Declared before the calculator built on it, and therefore destroyed after it.
    model input;
    load(files, input);
    const map_value_calculator calculator(input.graph, input.relations, input.vertex_names,
                                          input.module_names, calculator_parameters(tau));
    // Without an activation file every relation counts as active. The owning pointer has to live
    // to the end of the function, because the raw pointer below is used until the final
    // evaluation.
    const auto owned_activation = vm.count("bitarray")
                                      ? read_activation(vm["bitarray"].as<std::string>(), input)
                                      : bitarray_filled(input.relations.size(), true);
    fpi__bitarray_tag* activation = owned_activation.get();

    // The reports come in this fixed order, whatever the order of the options on the command line.
    if (vm.count("print-entity-map")) print_entity_map(input.relations, activation, std::cout);
    if (vm.count("print-conditional-probabilities")) {
        print_probabilities(input, calculator, activation);
    }
    if (vm.count("print-graph-statistics")) {
        print_graph_statistics(input.graph, input.vertex_names, std::cout);
    }
    if (vm.count("print-instructions")) print_instructions(input, activation);
    if (vm.count("print-module-intermediates")) {
        print_module_intermediates(input, calculator, activation);
    }

    // Evaluated on every run, with or without reports, so the value is the last line printed.
    const double value = calculator(activation);
    std::cout << "==map value: " << boost::format("%3.10f") % value << std::endl;
}

}  // namespace plexum::flowtally

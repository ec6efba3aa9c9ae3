// The input is one byte that picks tau and the graph kind, a network file, '%', and a module file.
#include <cmath>
#include <sstream>

#include <boost/property_tree/ptree.hpp>

#include "fuzzing.h"
#include "plexum/flow/map_value_calculator.h"
#include "plexum/graph/read_net.h"
#include "plexum/hillstep/load_record.h"
#include "plexum/hillstep/optimization_pass.h"
#include "plexum/hillstep/probers.h"
#include "plexum/overlap/read_map.h"
#include "plexum/strata/checks.h"
#include "plexum/strata/reports.h"

namespace {

using namespace plexum;
using fuzz::expect;

struct problem {
    double tau;
    bool directed;
    std::string network;
    std::string modules;
};

// Makes new streams from the stored text each time, so the same problem can be loaded again, as
// check_pass does.
record_ptr load(const problem& input) {
    std::istringstream network(input.network);
    std::istringstream modules(input.modules);
    return input.directed ? hillstep::load_record<bidirectional_graph>(network, modules)
                          : hillstep::load_record<undirected_graph>(network, modules);
}

double flowtally_value(const problem& input) {
    std::istringstream network(input.network);
    std::istringstream modules(input.modules);
    undirected_graph graph;
    ids_and_names vertex_names;
    ids_and_names module_names;
    entity_map relations;
    read_net(network, graph, vertex_names);
    read_map(modules, vertex_names, relations, module_names);
    create_ordinals(relations);
    calculate_total_output_weight(graph);

    boost::property_tree::ptree parameters;
    parameters.put("tau", input.tau);
    // Only at tau 1, where nothing teleports, do the rates come from the degrees.
    parameters.put("start_from_degrees", input.tau == 1.0);
    const map_value_calculator calculator(graph, relations, vertex_names, module_names, parameters);
    // All relations are active, so the value is that of the whole module file, overlaps included.
    return calculator(bitarray_filled(relations.size(), true).get());
}

// Takes the problem by value, because its modules are replaced by the map that the pass leaves.
void check_pass(problem input, const record_ptr& record, map_eq_calculator& calculator,
                double start) {
    const jump_prober prober =
        has_multiple_assignments(*record->assignments)
            ? jump_prober(hillstep::slow_prober{&calculator, record->assignments})
            : hillstep::fast_prober{calculator};
    bool improved = false;
    // Zero is not the 1e10 expected below, so a pass that neither improves nor sets `best` fails
    // the claim.
    double best = 0.0;
    boost::shared_ptr<vertex_assignments> result;
    hillstep::optimization_pass(record, false, calculator, {}, prober, start, improved, result,
                                best);
    expect(improved || best == 1e10, "a pass never raises the value");

    std::ostringstream written;
    // This changes the record that the caller shares, so nothing that relies on the old
    // assignments may follow check_pass.
    record->assignments = result;
    write_map(record, written);
    input.modules = written.str();
    // Loads the written map into a new record with a new calculator. The value is thus worked out
    // in full from the text, and owes nothing to sums that the pass kept up to date step by step.
    const double read_back = map_eq_calculator(load(input), input.tau).mev_calculate_full();
    expect(std::fabs(read_back - (improved ? best : start)) < 1e-9, "the map has the pass's value");
}

void check(const problem& input) {
    const record_ptr record = load(input);
    map_eq_calculator calculator(record, input.tau);
    const double value = calculator.mev_calculate_full();
    expect(std::isfinite(value), "hillstep's value is finite");
    // Input that fails this check has still had to give a finite value, but goes no further.
    if (!check_vertex_assignments(*record->graph, *record->assignments)) return;

    if (!input.directed) {
        const double other = flowtally_value(input);
        expect(std::isfinite(other), "flowtally's value is finite");
        // At tau 1 the two values may differ, so there only finiteness is asked of them.
        expect(input.tau == 1.0 || std::fabs(other - value) < 1e-4, "both programs agree");
    }
    check_pass(input, record, calculator, value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz::run(data, size, [&](const std::string& text) {
        constexpr double taus[] = {0.85, 0.0, 0.5, 0.99, 0.995, 1.0};
        // The search starts at 1 because the first byte is the selector and may itself be '%'.
        // Empty input finds no border either, so data[0] is not read for it.
        const auto border = text.find('%', 1);
        if (border == std::string::npos) return;
        // A selector of 7 gives 7 / 2 % 6 = 3, so tau is 0.99, and as it is odd the graph is
        // directed.
        check({taus[data[0] / 2 % std::size(taus)], data[0] % 2 == 1, text.substr(1, border - 1),
               text.substr(border + 1)});
    });
}

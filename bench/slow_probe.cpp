// slow_probe VERTICES: what a slow probe costs on a planted network with its overlaps, beside the
// copy of the assignment that it has to make. Prints both in microseconds, then their ratio.
#include <chrono>
#include <iostream>
#include <sstream>

#include <boost/format.hpp>
#include <boost/make_shared.hpp>

#include "planted_network.h"
#include "plexum/hillstep/load_record.h"
#include "plexum/hillstep/probers.h"

namespace {

using namespace plexum;

template <class Action>
double microseconds_each(const jump_list& jumps, Action action) {
    const auto began = std::chrono::steady_clock::now();
    for (const jump& candidate : jumps) action(candidate);
    const std::chrono::duration<double, std::micro> used = std::chrono::steady_clock::now() - began;
    return used.count() / jumps.size();
}

}  // namespace

int main(int argc, char** argv) try {
    if (argc != 2) throw std::invalid_argument("Usage: slow_probe VERTICES");
    const bench::planted_network network({std::stoul(argv[1]), 50, 10});
    std::stringstream net;
    std::stringstream map;
    network.write_network(net);
    network.write_all_groups(map);
    const record_ptr record = hillstep::load_record<undirected_graph>(net, map);

    map_eq_calculator calculator(record, 0.85);
    const auto jumps = enumerate_possible_jumps(record);
    const double copy = microseconds_each(*jumps, [&](const jump&) {
        return boost::make_shared<vertex_assignments>(*record->assignments);
    });
    const double probe =
        microseconds_each(*jumps, hillstep::slow_prober{&calculator, record->assignments});
    std::cout << boost::format("%.0f %.0f %.2f") % probe % copy % (probe / copy) << std::endl;
} catch (const std::exception& error) {
    std::cerr << error.what() << std::endl;
    return 1;
}

// slow_probe VERTICES: what a slow probe costs on a planted network with its overlaps, beside the
// copy of the assignment that it has to make. Prints both in microseconds, then their ratio.
#include <chrono>
#include <iostream>
#include <sstream>

#include <boost/format.hpp>
#include <boost/make_shared.hpp>
#include <boost/range/iterator_range_core.hpp>

#include "planted_network.h"
#include "plexum/hillstep/load_record.h"
#include "plexum/hillstep/probers.h"

namespace {

using namespace plexum;

using jump_range = boost::iterator_range<jump_list::const_iterator>;

template <class Action>
double microseconds(const jump_range& jumps, const Action& action) {
    const auto began = std::chrono::steady_clock::now();
    for (const jump& candidate : jumps) action(candidate);
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - began)
        .count();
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
    const hillstep::slow_prober prober{&calculator, record->assignments};
    const auto copier = [&](const jump&) {
        return boost::make_shared<vertex_assignments>(*record->assignments);
    };

    // In turns, so that a busy spell of the machine slows both alike.
    const jump_list jumps = *enumerate_possible_jumps(record);
    double copies = 0.0;
    double probes = 0.0;
    for (auto next = jumps.begin(); next != jumps.end();) {
        const jump_range turn(next, next + std::min<long>(200, jumps.end() - next));
        copies += microseconds(turn, copier);
        probes += microseconds(turn, prober);
        next = turn.end();
    }
    std::cout << boost::format("%.0f %.0f %.2f") % (probes / jumps.size()) %
                     (copies / jumps.size()) % (probes / copies)
              << std::endl;
} catch (const std::exception& error) {
    std::cerr << error.what() << std::endl;
    return 1;
}

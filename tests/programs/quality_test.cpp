// How good hillstep's results are on networks whose overlaps are known.
#include <fstream>

#include "planted_network.h"
#include "plexum/strata/jumps.h"
#include "plexum/strata/map_eq_calculator.h"
#include "programs/run.h"
#include "support/toy_record.h"

namespace plexum::test {
namespace {

void write_files(const bench::planted_network& planted) {
    std::ofstream network("net");
    std::ofstream start("start");
    std::ofstream all("planted");
    planted.write_network(network);
    planted.write_first_groups(start);
    planted.write_all_groups(all);
}

// Returns the most negative change that one added membership would bring, or 0 if none lowers the
// value or there is no jump to try.
double best_single_change(const record_ptr& record) {
    const map_eq_calculator calculator(record, 0.85);
    const auto jumps = enumerate_possible_jumps(record);
    double best = 0.0;
    for (const auto& [vertex, module] : *jumps) {
        best = std::min(best, calculator.get_mev_delta(vertex, module));
    }
    return best;
}

class Quality : public program_test, public testing::WithParamInterface<bool> {};

TEST_P(Quality, ManyGrowsFindsThePlantedOverlaps) {
    const bool directed = GetParam();
    const std::string hillstep = directed ? "hillstep -d net " : "hillstep net ";
    double planted_count = 0;
    double found_count = 0;
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        const bench::planted_network planted({1000, 25, 5, directed, seed});
        write_files(planted);
        // From the first groups alone, the search must end at least as low as the map with the
        // true overlaps. The -a run writes no map, so out.hsmap below is still the search's.
        EXPECT_LE(run(hillstep + "start --many-grows").value(),
                  run(hillstep + "planted -a").value())
            << "seed " << seed;

        const std::string result = read_file("out.hsmap");
        // No single further membership may lower the value by more than rounding.
        EXPECT_GE(best_single_change(record_of(read_file("net"), result, directed)), -1e-9);
        for (const auto& [vertex, group] : planted.second_memberships) {
            // Module numbers in the map are one above the group's. The opening quote and the line
            // break keep v12 in module 5 from matching v112 or module 57.
            const auto line = "\"v" + std::to_string(vertex) + "\" " + std::to_string(group + 1);
            found_count += result.find(line + '\n') != std::string::npos;
            ++planted_count;
        }
    }
    EXPECT_GE(found_count / planted_count, 0.9);

    // The files of the last seed are still in place, so the same search must give the same bytes.
    run(hillstep + "start --many-grows -o again");
    EXPECT_EQ(read_file("again"), read_file("out.hsmap"));
}

INSTANTIATE_TEST_SUITE_P(, Quality, testing::Bool(), [](const auto& directed) {
    return directed.param ? "Directed" : "Undirected";
});

}  // namespace
}  // namespace plexum::test

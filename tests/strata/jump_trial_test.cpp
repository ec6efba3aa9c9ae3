/*
 * Drives a jump_trial through random jumps and compares the value in the membership_flows behind
 * it with a dense solution. The toy network serves as a second set of books: a committed jump is
 * entered there too, and solve_densely evaluates it from scratch.
 */
#include "plexum/strata/jump_trial.h"

#include <random>

#include <gmock/gmock.h>

#include "support/dense_solver.h"
#include "support/toy_record.h"

namespace plexum::test {
namespace {

TEST(JumpTrial, CommittedJumpsKeepTheValueThatTheDenseSolverFinds) {
    for (unsigned seed = 0; seed < 100; ++seed) {
        for (const double tau : {0.5, 0.85, 0.995, 0.999, 1.0}) {
            toy_network network = random_multigraph(seed, seed % 2 == 1);
            const record_ptr record = record_of(network);
            const detail::random_walk walk(*record->graph, tau);
            detail::membership_flows flows(walk, record->module_names->next_id,
                                           *record->assignments);
            detail::jump_trial trial(flows);

            std::mt19937 engine(seed);
            for (int step = 0; step < 15; ++step) {
                const unsigned long vertex = engine() % network.modules.size();
                const unsigned long module = engine() % record->module_names->next_id;
                if (flows.has(vertex, module)) continue;
                trial.price(vertex, module, detail::precision::exact);
                // In steps 0, 3, 6, 9 and 12 a priced jump is dropped, so the comparison after the
                // next commit also shows that pricing alone leaves no trace in the flows.
                if (step % 3 == 0) continue;

                trial.commit();
                network.modules[vertex].insert(module);
                ASSERT_NEAR(flows.value(), solve_densely(network, tau).value, 1e-9)
                    << "tau " << tau << network;
            }
        }
    }
}

}  // namespace
}  // namespace plexum::test

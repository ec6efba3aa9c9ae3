/*
 * Transcribes a protoprogram and an activation into a list of 64-bit control words, and runs that
 * list in the interpreter to get one flow per variable. The tests compare the words themselves and
 * the resulting flows. Relations whose flow is already fixed are settled during transcription, so
 * rates have to be set before it. An update program recomputes the listed vertices only and takes
 * the other flows as given.
 */
#include <gmock/gmock.h>

#include "plexum/flow/proto_program_factory.h"
#include "plexum/iteration/malloc_ptr.h"
#include "support/capture.h"
#include "support/overlap_model.h"
#include "support/scratch_directory.h"

namespace plexum::test {
namespace {

using detail::program_ptr;
using testing::DoubleNear;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr uint64_t end = 0x8000000000000000;
constexpr uint64_t target = 0x4000000000000000;
constexpr uint64_t fetch = 0x2000000000000000;
constexpr uint64_t divided = 0x1000000000000000;

constexpr uint64_t target_with_count(uint64_t variable, uint64_t count) {
    // The leading 5 joins the target and divided bits. The count sits from bit 44 upwards and the
    // variable in the low bits: variable 0 with count 2 gives 0x5000200000000000.
    return 0x5000000000000000 | (count << 44) | variable;
}

std::vector<uint64_t> words_of(const program_ptr& program) {
    std::vector<uint64_t> words;
    for (size_t i = 0; i < program->num_control_instructions; ++i) {
        words.push_back(program->control_instructions[i].instr);
    }
    return words;
}

/// One edge. Vertex 0 has the variables 0 and 1, and shares the module of 0 with vertex 1.
class OneEdge : public testing::Test {
protected:
    program_ptr transcribe(const std::string& active) {
        activation = bits(active);
        return program_ptr(fpi__transcribe_program(proto.get(), activation.get()));
    }

    static std::vector<double> run(const program_ptr& program, int last_step = 0) {
        std::vector<double> result(3);
        EXPECT_EQ(fpi__c_interpreter(program.get(), 1e-7, last_step, result.data()), 0U);
        return result;
    }

    void fix_rates(double first, double second) {
        // Call this before transcribing, since with the flag set a vertex with a single active
        // relation gets no words.
        proto->use_fixed = 1;
        proto->vertex_rates = detail::allocate_zeroed<double>(2);
        proto->vertex_rates[0] = first;
        proto->vertex_rates[1] = second;
    }

    overlap_model<> model{{{{0, 1}}, {{0, 1}, {0}}}};
    // Members are initialised in the order of declaration, so the model has to stand above the
    // protoprogram that is made from it.
    boost::shared_ptr<fpi__protoprogram_tag> proto =
        create_protoprogram(model.graph, model.relations, nullptr);
    boost::shared_ptr<fpi__bitarray_tag> activation;
};

TEST_F(OneEdge, IsTranscribedIntoNineWords) {
    // Variable 2 shares module 0 with variable 0 and feeds it undivided. Variable 1 is alone in
    // module 1, so its flow reaches variable 2 through a divided word.
    EXPECT_THAT(words_of(transcribe("111")),
                ElementsAre(target_with_count(0, 2), fetch | 1, 2, target | 1,
                            target_with_count(2, 1), fetch | 0, 0, divided | 1, end));
}

TEST_F(OneEdge, InactiveAndFixedRelationsGetNoWords) {
    // Without variable 0 no module is shared, so both sources are divided ones.
    EXPECT_THAT(words_of(transcribe("011")),
                ElementsAre(target_with_count(1, 1), fetch | 1, divided | 2,
                            target_with_count(2, 1), fetch | 0, divided | 1, end));

    fix_rates(0.25, 0.75);
    const auto all_fixed = transcribe("011");
    EXPECT_THAT(words_of(all_fixed), ElementsAre(end));
    // The program is the end word alone: the rates come out unchanged, and the inactive variable 0
    // gives 0.
    EXPECT_THAT(run(all_fixed), ElementsAre(0.0, 0.25, 0.75));
}

TEST_F(OneEdge, StopsAfter89Steps) {
    proto->compute_sinks = 1;
    // After k steps from zero, each vertex holds (1 - tau^k) / 2.
    const double rate = (1 - std::pow(0.85, 89)) / 2;
    // The total grows by 0.15 * 0.85^88 in step 89, about 9.2e-8, the first growth below the
    // tolerance of 1e-7. Variable 1 gets teleported flow only: 0.15 / 2 vertices / 2 modules =
    // 0.0375.
    EXPECT_THAT(run(transcribe("111")),
                ElementsAre(DoubleNear(0.4624997386, 1e-10), DoubleNear(0.0375, 1e-15),
                            DoubleNear(rate, 1e-14)));
}

TEST_F(OneEdge, TheLastStepGivesWhatTheLinksAloneBring) {
    // Variable 1 drops from 0.0375 to 0, since no link leads into module 1, and neither
    // teleportation nor tau enters this step.
    EXPECT_THAT(run(transcribe("111"), 1),
                ElementsAre(DoubleNear(0.5, 1e-6), 0.0, DoubleNear(0.5, 1e-6)));
}

TEST_F(OneEdge, AnUpdateRecomputesTheListedVerticesAndLogsItsLength) {
    const scratch_directory directory;
    fix_rates(0.5, 0.5);
    activation = bits("111");
    // The two values of 9 belong to vertex 0 and must not show in its update, which reads just the
    // 0.2 of its neighbour.
    std::vector<double> flows{9, 9, 0.2};
    const auto update = [&](size_t vertex) {
        return run(program_ptr(fpi__transcribe_program_for_update(proto.get(), activation.get(),
                                                                  flows.data(), &vertex, 1)));
    };

    EXPECT_THAT(update(0), ElementsAre(DoubleNear(0.0375 + 0.85 * 0.2, 1e-15),
                                       DoubleNear(0.0375, 1e-15), 0.2));
    EXPECT_EQ(update(1)[2], 0.5) << "a fixed relation takes its vertex's rate";
    // The update of vertex 0 needs a target, a fetch, a source, a second target and the end. That
    // of vertex 1 is the end word alone.
    EXPECT_EQ(read_file("prog_sz.log"), "5\n1\n");
}

TEST_F(OneEdge, TheInterpreterAlwaysEnds) {
    fpi__protoprogram_set_tau(proto.get(), 1.0);
    const auto program = transcribe("101");
    // With tau 1 nothing is teleported, so a start from zero stays at zero.
    EXPECT_THAT(run(program), ElementsAre(0.0, 0.0, 0.0));

    program->start_vector[0] = 1.0;  // swings between the two vertices for ever
    EXPECT_THAT(error_of([&] { run(program); }), HasSubstr("did not converge"));

    // Each step now triples the flow, so it grows without bound instead of swinging.
    program->tau = 3.0;
    EXPECT_THAT(error_of([&] { run(program); }), HasSubstr("diverges"));
}

}  // namespace
}  // namespace plexum::test

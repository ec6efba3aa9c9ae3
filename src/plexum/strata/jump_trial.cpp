#include "plexum/strata/jump_trial.h"

#include <cmath>
#include <utility>

namespace plexum::detail {
namespace {

/// A rough trial leaves a residual alone while, per link, it is below this share of the jumping
/// vertex's rate per link.
constexpr double rough_threshold = 0.1;

/// The residuals that an exact trial may leave in all. They could not move more than 1e-10 of the
/// flow, since every step scatters 1 - tau of them by teleportation.
double exact_allowance(double tau) {
    return 1e-10 * std::max(1.0 - tau, 1e-3);
}

/// Keeps an exact trial out of vertices that have next to no flow.
constexpr double negligible_flow = 1e-20;

/// Pushing may cost this many sweeps over the network, and then solving afresh is cheaper.
constexpr std::size_t sweep_budget = 200;

/// As much flow enters a module as leaves it, so a trial need only follow the exits.
formula_elements steady_terms(module_numbers module, const teleportation& teleport) {
    derive_flows(module, teleport);
    module.input_flow = module.output_flow;
    return terms_of(module);
}

}  // namespace

jump_trial::jump_trial(membership_flows& flows)
    : flows_(flows),
      walk_(flows.walk()),
      out_links_(walk_.in_links.transposed()),
      reached_index_(walk_.vertex_count(), absent),
      moving_(flows.numbers().size()),
      touched_index_(flows.numbers().size(), absent) {}

double jump_trial::price(vertex_id vertex, module_id module, precision wanted) {
    clear();
    vertex_ = vertex;
    module_ = module;
    if (!flows_.covers_every_vertex()) return solve_afresh();

    closed_part_.clear();
    if (walk_.rarely_teleports() && reaches_only_the_module()) {
        for (const reached_vertex& reached : reached_) closed_part_.push_back(reached.vertex);
    }
    clear();

    threshold_per_link_ = negligible_flow;
    if (wanted == precision::rough && closed_part_.empty()) {
        threshold_per_link_ +=
            rough_threshold * walk_.rates[vertex] / (out_links_[vertex].size() + 1);
    }

    start();
    for (const vertex_id member : closed_part_) split_evenly(member);
    return spread() ? book() : solve_afresh();
}

void jump_trial::commit() {
    if (solved_afresh_) {
        flows_ = std::move(*solved_afresh_);
        return;
    }

    flows_.add(vertex_, module_).exit_share = memberships_of(reached_.front()).back().exit_share;
    for (const reached_vertex& reached : reached_) {
        for (const shifted_membership& own : memberships_of(reached)) {
            flows_.find_to_change(reached.vertex, own.module)->flow = own.flow + own.shift();
        }
    }
    for (const link in : walk_.in_links[vertex_]) {
        membership* source = flows_.find_to_change(in.neighbour, module_);
        if (source != nullptr) source->exit_share -= in.share;
    }
    for (const auto& [module, numbers] : touched_) flows_.numbers_[module] = numbers;
    add_terms(flows_.sums_, change_);
}

void jump_trial::clear() {
    for (const reached_vertex& reached : reached_) reached_index_[reached.vertex] = absent;
    for (const auto& entry : touched_) touched_index_[entry.first] = absent;
    reached_.clear();
    shifted_.clear();
    touched_.clear();
    next_queue_.clear();
    solved_afresh_.reset();
}

boost::iterator_range<jump_trial::shifted_membership*> jump_trial::memberships_of(
    const reached_vertex& reached) {
    return {shifted_.data() + reached.first, shifted_.data() + reached.first + reached.count};
}

/// Where the vertex stands in `reached_`. Its memberships are copied when it is first reached.
std::uint32_t jump_trial::reach(vertex_id vertex) {
    if (reached_index_[vertex] == absent) copy_in(vertex);
    return reached_index_[vertex];
}

void jump_trial::copy_in(vertex_id vertex) {
    const double threshold = exact_allowance(walk_.teleport.tau) * walk_.rates[vertex] +
                             threshold_per_link_ * (out_links_[vertex].size() + 1);
    reached_.push_back({vertex, shifted_.size(), flows_.of(vertex).size(), threshold});
    for (const membership& own : flows_.of(vertex)) shifted_.push_back({own});
    reached_index_[vertex] = reached_.size() - 1;
}

/// The trial's copy of the module's numbers, valid until the next call.
module_numbers& jump_trial::touch(module_id module) {
    if (touched_index_[module] == absent) {
        touched_.emplace_back(module, flows_.numbers()[module]);
        touched_index_[module] = touched_.size() - 1;
    }
    return touched_[touched_index_[module]].second;
}

/// Whether no link leaves the module from the jumping vertex, or from the overlapping vertices
/// that it leads to. If so, it has reached them all. A shift ends at a vertex with one module, and
/// so does this search.
bool jump_trial::reaches_only_the_module() {
    for (std::size_t next = reach(vertex_); next < reached_.size(); ++next) {
        const vertex_id vertex = reached_[next].vertex;
        if (walk_.is_sink[vertex]) return false;
        for (const link out : out_links_[vertex]) {
            if (out.neighbour != vertex_ && !flows_.has(out.neighbour, module_)) return false;
            if (flows_.overlaps(out.neighbour)) reach(out.neighbour);
        }
    }
    return true;
}

/// Takes out what arrives at the vertex and puts it back under the new modules.
void jump_trial::start() {
    flows_.arrivals_[module_] = 0.0;
    const double split_before = flows_.gather_arrivals(vertex_);
    retained_ = flows_.arrivals_[module_];
    const double claimed = walk_.dwell[vertex_] * retained_;

    reached_vertex& jumper = reached_[reach(vertex_)];
    const double count = jumper.count;
    const double even_part = (split_before - claimed) / (count + 1);
    const double attraction = (1.0 / (count + 1)) / walk_.vertex_count();
    for (shifted_membership& own : memberships_of(jumper)) {
        own.residual = even_part - split_before / count;
        touch(own.module).attraction -= attraction / count;
    }

    shifted_membership joined{{module_}, 0.0, claimed + even_part};
    for (const link out : out_links_[vertex_]) {
        if (!flows_.has(out.neighbour, module_)) joined.exit_share += out.share;
    }
    touch(module_).attraction += attraction;
    shifted_.push_back(joined);
    ++jumper.count;
    residual_total_ = 0.0;
    push(0);
}

void jump_trial::split_evenly(vertex_id vertex) {
    const std::uint32_t index = reach(vertex);
    const double even = walk_.rates[vertex] / reached_[index].count;
    for (const shifted_membership& own : memberships_of(reached_[index])) {
        moving_[own.module] = even - (own.flow + own.pushed);
    }
    pass_on(index);
}

/// Pushes, in rounds, until the residuals are small enough. False if that costs too much.
bool jump_trial::spread() {
    const double allowance = exact_allowance(walk_.teleport.tau);
    for (std::size_t cost = 0; !next_queue_.empty();) {
        if (cost > sweep_budget * walk_.sweep_cost()) return false;
        queue_.swap(next_queue_);
        next_queue_.clear();

        // Most of the residual sits on few vertices. The others wait, and may never need a push.
        double waiting = 0.0;
        for (const std::uint32_t index : queue_) waiting += reached_[index].residual_size;
        const double worthwhile = 0.9 * waiting / queue_.size();

        cost += queue_.size();
        for (const std::uint32_t index : queue_) {
            if (residual_total_ <= allowance) return true;
            if (reached_[index].residual_size < worthwhile) {
                next_queue_.push_back(index);
            } else {
                cost += out_links_[reached_[index].vertex].size();
                push(index);
            }
        }
    }
    return true;
}

void jump_trial::push(std::uint32_t index) {
    const double resting_share = closed_part_.empty() ? 0.0 : walk_.resting_share();
    reached_[index].queued = false;
    for (const shifted_membership& own : memberships_of(reached_[index])) {
        moving_[own.module] = (1.0 - resting_share) * own.residual;
    }
    pass_on(index);
}

/// Moves `moving_` from the vertex's residuals into its flows, and so on to its neighbours.
void jump_trial::pass_on(std::uint32_t index) {
    double size = 0.0;
    for (shifted_membership& own : memberships_of(reached_[index])) {
        own.pushed += moving_[own.module];
        own.residual -= moving_[own.module];
        size += std::fabs(own.residual);
    }
    note_residual(index, size);

    // Picking the receivers without a branch is faster than guessing wrong at every fifth link.
    const auto links = out_links_[reached_[index].vertex];
    if (receivers_.size() < links.size()) receivers_.resize(links.size());
    std::size_t count = 0;
    for (const link out : links) {
        receivers_[count] = out;
        count += flows_.overlaps(out.neighbour) | (out.neighbour == vertex_);
    }
    for (std::size_t i = 0; i < count; ++i) receive(receivers_[i]);
    for (const shifted_membership& own : memberships_of(reached_[index])) moving_[own.module] = 0.0;
}

/// The moving residual sums to 0. What stays in the target's modules is therefore made up for by
/// the rest, which is split evenly.
void jump_trial::receive(link out) {
    const std::uint32_t index = reach(out.neighbour);
    const reached_vertex& target = reached_[index];
    if (out.neighbour == vertex_) retained_ += out.share * moving_[module_];

    double staying = 0.0;
    for (const shifted_membership& own : memberships_of(target)) staying += moving_[own.module];
    const double even_part = -staying / target.count;
    const double scale = walk_.dwell[out.neighbour] * out.share;

    double size = 0.0;
    for (shifted_membership& own : memberships_of(target)) {
        own.residual += scale * (moving_[own.module] + even_part);
        size += std::fabs(own.residual);
    }
    note_residual(index, size);
}

void jump_trial::note_residual(std::uint32_t index, double size) {
    reached_vertex& reached = reached_[index];
    residual_total_ += size - std::exchange(reached.residual_size, size);
    if (size > reached.threshold && !std::exchange(reached.queued, true)) {
        next_queue_.push_back(index);
    }
}

/// Turns the shifted flows into the change of the value. A residual that was not pushed still
/// counts at its own vertex, which is most of its effect.
double jump_trial::book() {
    change_ = {};
    touch(module_).output_links -= retained_;
    for (const reached_vertex& reached : reached_) {
        for (const shifted_membership& own : memberships_of(reached)) {
            if (own.shift() == 0.0) continue;
            module_numbers& module = touch(own.module);
            module.weight(walk_.is_sink[reached.vertex]) += own.shift();
            module.output_links += own.exit_share * own.shift();
            change_.relation_term += xlog2x(own.flow + own.shift()) - xlog2x(own.flow);
        }
    }
    for (const auto& [module, numbers] : touched_) {
        formula_elements terms = steady_terms(numbers, walk_.teleport);
        subtract_terms(terms, steady_terms(flows_.numbers()[module], walk_.teleport));
        add_terms(change_, terms);
    }

    // The value is linear in the other four sums, and without them no digits cancel.
    const formula_elements before{flows_.sums().total_entry_prob};
    formula_elements after = before;
    add_terms(after, change_);
    return map_value(after) - map_value(before);
}

double jump_trial::solve_afresh() {
    flows_.solve();
    solved_afresh_ = flows_;
    solved_afresh_->add(vertex_, module_);
    solved_afresh_->solve();
    return solved_afresh_->value() - flows_.value();
}

}  // namespace plexum::detail

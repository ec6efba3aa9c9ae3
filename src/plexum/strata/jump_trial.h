// What adding one membership would do to the map value, at the cost of what it disturbs.
//
// A jump leaves every rate as it is, and only shifts flow between the modules of overlapping
// vertices. The shift starts as a residual on the jumping vertex. Pushing a vertex's residual
// makes it part of its flows, and leaves smaller residuals on its overlapping neighbours. All
// this happens on copies of the vertices that it reaches, so there is nothing to undo.
#pragma once

#include <optional>
#include <vector>

#include "plexum/strata/membership_flows.h"

namespace plexum::detail {

enum class precision {
    exact,
    /// Does not push through vertices that have far more links than their residual is worth.
    rough,
};

class jump_trial {
public:
    /// The flows must outlive the trial, and stay those of the same network.
    explicit jump_trial(membership_flows& flows);

    /// The change of the map value if the vertex joined the module, which it must lack.
    double price(vertex_id vertex, module_id module, precision wanted);

    /// Applies the jump that was priced last to the flows. Only their value, and what later trials
    /// need, are kept up to date.
    void commit();

private:
    struct shifted_membership : membership {
        double pushed = 0.0;
        double residual = 0.0;

        double shift() const { return pushed + residual; }
    };

    struct reached_vertex {
        vertex_id vertex;
        std::size_t first;  ///< of its memberships in `shifted_`
        std::size_t count;
        double threshold;  ///< the residual that it may keep
        double residual_size = 0.0;
        bool queued = false;
    };

    static constexpr std::uint32_t absent = ~std::uint32_t{0};

    void clear();
    boost::iterator_range<shifted_membership*> memberships_of(const reached_vertex& reached);
    std::uint32_t reach(vertex_id vertex);
    void copy_in(vertex_id vertex);
    module_numbers& touch(module_id module);

    bool reaches_only_the_module();
    void start();
    void split_evenly(vertex_id vertex);
    bool spread();
    void push(std::uint32_t index);
    void pass_on(std::uint32_t index);
    inline void receive(link out);
    inline void note_residual(std::uint32_t index, double size);
    double book();
    double solve_afresh();

    membership_flows& flows_;
    const random_walk& walk_;
    link_rows out_links_;

    vertex_id vertex_ = 0;
    module_id module_ = 0;
    /// All that the shift can reach, if teleportation is rare and no link there leaves the module.
    /// Flow collects there from residuals too small to push, so it starts over as a solve would.
    std::vector<vertex_id> closed_part_;
    double threshold_per_link_ = 0.0;
    /// What reaches the vertex in the module: it used to leave the module there, and now stays.
    double retained_ = 0.0;
    double residual_total_ = 0.0;
    formula_elements change_;
    std::optional<membership_flows> solved_afresh_;

    // Buffers that every trial reuses.
    std::vector<reached_vertex> reached_;
    std::vector<std::uint32_t> reached_index_;  ///< by vertex
    std::vector<shifted_membership> shifted_;
    std::vector<std::uint32_t> queue_;
    std::vector<std::uint32_t> next_queue_;
    std::vector<link> receivers_;
    std::vector<double> moving_;  ///< by module: what is being pushed; 0 between pushes
    std::vector<std::pair<module_id, module_numbers>> touched_;
    std::vector<std::uint32_t> touched_index_;  ///< by module
};

}  // namespace plexum::detail

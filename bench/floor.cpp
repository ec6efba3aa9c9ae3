// floor NETWORK: the least that any evaluator must do. It scans the edges, fills flat arrays, and
// runs PageRank from zero to flowtally's stop rule. It knows no names and no modules, takes every
// edge as undirected, and trusts the file.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <numeric>
#include <string_view>
#include <sys/mman.h>
#include <sys/stat.h>
#include <vector>

namespace {

// tau is folded into the shares by fill_arrays and used again by run_pagerank for the teleported
// part, so both must take it from here.
constexpr double tau = 0.85;
constexpr double tolerance = 1e-7;

struct edge {
    std::uint32_t from = 0;
    std::uint32_t to = 0;
    double weight = 1.0;
};

/// Empty if the file cannot be read.
std::string_view map_file(const char* name) {
    const int file = open(name, O_RDONLY);
    struct stat status {};
    if (file < 0 || fstat(file, &status) != 0) return {};
    // MAP_POPULATE reads the pages in at once, so the scan does not fault on them one by one. An
    // empty file cannot be mapped and gives the empty result too. The mapping is never released,
    // so the view stays valid until the process ends.
    void* text = mmap(nullptr, status.st_size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, file, 0);
    if (text == MAP_FAILED) return {};
    return {static_cast<const char*>(text), static_cast<std::size_t>(status.st_size)};
}

/// The lines of the second section that begin with a number.
std::vector<edge> scan_edges(std::string_view text) {
    const char* const end = text.end();
    const char* next = text.begin();
    const auto skip_line = [&] {
        while (next != end && *next++ != '\n') {
        }
    };
    // from_chars does not skip blanks, so this does. If nothing matches, `next` stays at the text
    // in the way and `number` keeps its value.
    const auto scan = [&](auto& number) {
        while (next != end && (*next == ' ' || *next == '\t')) ++next;
        const char* const first = next;
        next = std::from_chars(first, end, number).ptr;
        return next != first;
    };

    // The second line that starts with '*' is counted before skip_line runs, so the loop leaves
    // `next` just behind that line.
    for (int headers = 0; next != end && headers < 2; skip_line()) headers += *next == '*';
    std::vector<edge> edges;
    edges.reserve(std::count(next, end, '\n') + 1);
    while (next != end) {
        if (edge line; scan(line.from) && scan(line.to)) {
            // The result is ignored on purpose: a line without a weight keeps the default of 1.
            scan(line.weight);
            edges.push_back(line);
        }
        skip_line();
    }
    return edges;
}

struct flat_graph {
    std::vector<std::uint32_t> first;  ///< per vertex, its first link; then the total
    std::vector<std::uint32_t> sources;
    std::vector<double> shares;
    std::vector<std::uint32_t> sinks;
};

/// Vertices are taken to be numbered from 1.
flat_graph fill_arrays(const std::vector<edge>& edges) {
    std::uint32_t n = 0;
    for (const edge& e : edges) n = std::max({n, e.from, e.to});

    flat_graph graph;
    // Slot 0 stays unused and slot n + 1 holds the total, so that first[v + 1] exists for the last
    // vertex too.
    graph.first.resize(n + 2);
    std::vector<double> totals(n + 1);
    for (const edge& e : edges) {
        ++graph.first[e.from];
        ++graph.first[e.to];
        totals[e.from] += e.weight;
        totals[e.to] += e.weight;
    }
    // Each entry now is the end of its vertex's block, and `place` moves it down to the start. The
    // edges 1-2 and 2-3 give the counts 0 1 2 1 0, the sums 0 1 3 4 4, and 0 0 1 3 4 once all
    // links are placed.
    std::partial_sum(graph.first.begin(), graph.first.end(), graph.first.begin());

    graph.sources.resize(2 * edges.size());
    graph.shares.resize(2 * edges.size());
    const auto place = [&](std::uint32_t from, std::uint32_t to, double weight) {
        const std::uint32_t slot = --graph.first[to];
        graph.sources[slot] = from;
        // This needs the finished totals, hence the second pass over the edges. With tau included,
        // a step only has to multiply and add.
        graph.shares[slot] = tau * weight / totals[from];
    };
    for (const edge& e : edges) {
        place(e.from, e.to, e.weight);
        place(e.to, e.from, e.weight);
    }
    for (std::uint32_t v = 1; v <= n; ++v) {
        // A number up to n that no edge names also ends up here, as its total is zero.
        if (totals[v] == 0.0) graph.sinks.push_back(v);
    }
    return graph;
}

/// Returns the number of steps.
int run_pagerank(const flat_graph& graph, std::vector<double>& rank) {
    const std::uint32_t n = graph.first.size() - 2;
    // From zero, the first step gives each vertex 0.15 / n. The total then climbs towards 1: 0.15,
    // 0.2775, and so on.
    rank.assign(n + 1, 0.0);
    std::vector<double> next = rank;
    for (int steps = 1;; ++steps) {
        double sunk = 0.0;
        for (const std::uint32_t v : graph.sinks) sunk += rank[v];
        const double landing = ((1.0 - tau) + tau * sunk) / n;

        double change = 0.0;
        double largest = 0.0;
        for (std::uint32_t v = 1; v <= n; ++v) {
            double sum = landing;
            for (std::uint32_t i = graph.first[v]; i < graph.first[v + 1]; ++i) {
                // Reads only the ranks of the last step, while the new ones go to `next`, so the
                // order of the vertices does not matter.
                sum += graph.shares[i] * rank[graph.sources[i]];
            }
            next[v] = sum;
            change = std::max(change, std::fabs(sum - rank[v]));
            largest = std::max(largest, sum);
        }
        rank.swap(next);
        // The limit is relative to the largest rank: if that is 0.02, the loop stops once no rank
        // moves by 2e-9 or more.
        if (!(change >= tolerance * largest)) return steps;
    }
}

}  // namespace

int main(int argc, char** argv) {
    // A wrong number of arguments and an unreadable file both become an empty text, which has no
    // edges and leads to the usage message.
    const std::vector<edge> edges = scan_edges(argc == 2 ? map_file(argv[1]) : "");
    if (edges.empty()) {
        std::fputs("Usage: floor NETWORK, a file with edges\n", stderr);
        return 1;
    }
    std::vector<double> rank;
    const int steps = run_pagerank(fill_arrays(edges), rank);
    std::printf("%zu edges, %d steps, total %.6f\n", edges.size(), steps,
                std::accumulate(rank.begin(), rank.end(), 0.0));
}

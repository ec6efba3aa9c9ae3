// plant VERTICES STEM: writes the benchmark's network to STEM.net, its first groups to
// STEM-start.map, and all its groups to STEM-planted.map.
#include <fstream>
#include <iostream>
#include <string>

#include "planted_network.h"

int main(int argc, char** argv) try {
    if (argc != 3) throw std::invalid_argument("Usage: plant VERTICES STEM");
    const plexum::bench::planted_network network({std::stoul(argv[1]), 50, 10});

    const std::string stem = argv[2];
    std::ofstream net(stem + ".net");
    std::ofstream start(stem + "-start.map");
    std::ofstream planted(stem + "-planted.map");
    network.write_network(net);
    network.write_first_groups(start);
    network.write_all_groups(planted);
    if (!net.flush() || !start.flush() || !planted.flush()) {
        throw std::runtime_error("Could not write the files of " + stem);
    }
} catch (const std::exception& error) {
    std::cerr << error.what() << std::endl;
    return 1;
}

/*
 * Reads a Pajek network from standard input and counts its vertices and edges through the parser's
 * two callbacks.
 */
#include <iostream>
#include <plexum/reader/netparse.h>

int main() {
    int vertices = 0;
    int edges = 0;
    plexum::read_pajek(
        std::cin, [&](unsigned long, const std::string&) { ++vertices; },
        [&](unsigned long, unsigned long, double) { ++edges; });
    std::cout << vertices << " vertices, " << edges << " edges\n";
}

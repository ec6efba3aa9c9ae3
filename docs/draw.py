#!/usr/bin/env python3
"""Draws the example as SVG, and rings the vertices that gained a module. After scripts/demo:

    docs/draw.py examples/karate.net build/improved.map > docs/karate.svg
"""
import cmath
import collections
import html
import re
import sys

WIDTH, HEIGHT, MARGIN, RADIUS = 760, 400, 28, 12
COLOURS = ["#8ec5ea", "#f3b35c", "#7fd1ae"]


def fields(pattern, path):
    with open(path) as file:
        return re.findall(pattern, file.read(), re.MULTILINE)


def lay_out(vertices, edges):
    """Places as complex numbers: all vertices repel each other, and edges pull."""
    place = {v: cmath.rect(3, 2 * cmath.pi * i / len(vertices)) for i, v in enumerate(vertices)}
    for heat in range(1000, 0, -1):
        for v in vertices:
            force = sum(1 / (place[v] - place[u]).conjugate() for u in vertices if u != v)
            for a, b, _ in edges:
                if v in (a, b):
                    gap = place[a] + place[b] - 2 * place[v]
                    force += gap * abs(gap) / 2
            place[v] += force * min(0.05, heat / 1000 / abs(force))

    # Turn the long axis sideways, then fill the canvas.
    centre = sum(place.values()) / len(place)
    turn = cmath.rect(1, -cmath.phase(sum((p - centre) ** 2 for p in place.values())) / 2)
    xs = stretch([(p * turn).real for p in place.values()], WIDTH)
    ys = stretch([(p * turn).imag for p in place.values()], HEIGHT)
    return {v: complex(x, y) for v, x, y in zip(place, xs, ys)}


def stretch(values, length):
    low, high = min(values), max(values)
    return [MARGIN + (x - low) / (high - low) * (length - 2 * MARGIN) for x in values]


def xy(point):
    return f"{point.real:.1f},{point.imag:.1f}"


def draw_vertex(centre, label, modules):
    """A disc with one slice per module."""
    colours = [COLOURS[(int(module) - 1) % len(COLOURS)] for module in modules]
    print(f'<g transform="translate({xy(centre)})">', end="")
    if len(colours) == 1:
        print(f'<circle r="{RADIUS}" fill="{colours[0]}"/>', end="")
    else:
        radius = RADIUS + 4
        rim = [cmath.rect(radius, cmath.pi * (2 * i / len(colours) + 0.5))
               for i in range(len(colours) + 1)]
        for colour, start, end in zip(colours, rim, rim[1:]):
            print(f'<path d="M0,0 L{xy(start)} A{radius},{radius} 0 0 1 {xy(end)}" '
                  f'fill="{colour}"/>', end="")
        print(f'<circle r="{radius}" fill="none" stroke="black" stroke-width="2.5"/>', end="")
    print(f'<text y="4">{html.escape(label)}</text></g>')


def main(network, improved):
    labels = dict(fields(r'^(\d+) "(.*)"$', network))
    edges = fields(r"^(\d+) (\d+) (\S+)$", network)
    modules = collections.defaultdict(list)
    for label, module in fields(r'^\d+ "(.*)" (\d+)$', improved):
        modules[label].append(module)
    place = lay_out(list(labels), edges)

    print(f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {WIDTH} {HEIGHT}" '
          f'width="{WIDTH}" font-family="sans-serif" font-size="12" text-anchor="middle">')
    print('<rect width="100%" height="100%" fill="white"/>')
    for a, b, weight in edges:
        print(f'<path d="M{xy(place[a])} L{xy(place[b])}" stroke="#bbb" '
              f'stroke-width="{float(weight) * 0.4:.1f}"/>')
    for vertex, label in labels.items():
        draw_vertex(place[vertex], label, modules[label])
    print("</svg>")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(*sys.argv[1:])

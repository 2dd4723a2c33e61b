#!/usr/bin/env python3
"""Checks the includes of src/ against its layers, and that no two parts include each other.

usage: check_layers.py <src folder> [--stamp <file>]

<src folder>/layers.txt lists the folders lowest first, one layer a line. A file may include
headers of its own folder and of folders on earlier lines. A part is a header with the source
file of the same name; parts that include each other, directly or round a longer loop, are a
cycle. Prints one line per fault and exits 1; exits 0 and touches the stamp when all hold.
"""

import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"/]+)/([^"]+)"')
SOURCE_ENDINGS = (".h", ".cpp")


def read_layers(path):
    """Folder name -> layer number, from the layer file."""
    layers = {}
    with open(path, encoding="utf-8") as file:
        for line in file:
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            number = len(set(layers.values()))
            for folder in line.split():
                if folder in layers:
                    raise ValueError(f"{path}: {folder} is listed twice")
                layers[folder] = number
    return layers


def source_files(src):
    for folder in sorted(os.listdir(src)):
        path = os.path.join(src, folder)
        if not os.path.isdir(path):
            continue
        for name in sorted(os.listdir(path)):
            if name.endswith(SOURCE_ENDINGS):
                yield folder, name


def includes_of(path):
    """(line number, folder, file name) of each project include in a file."""
    with open(path, encoding="utf-8", errors="replace") as file:
        for number, line in enumerate(file, 1):
            match = INCLUDE.match(line)
            if match:
                yield number, match.group(1), match.group(2)


def part_of(folder, name):
    return folder + "/" + os.path.splitext(name)[0]


def layer_faults(src, layers, graph):
    """Faults of includes against the layers; fills graph (part -> included parts)."""
    faults = []
    for folder, name in source_files(src):
        where = f"{folder}/{name}"
        if folder not in layers:
            faults.append(f"{where}: folder {folder} is in no layer of layers.txt")
            continue
        part = part_of(folder, name)
        graph.setdefault(part, set())
        for line, target, header in includes_of(os.path.join(src, folder, name)):
            if target not in layers:
                continue  # not a folder of src/, such as a generated ui_ header's
            if target != folder and layers[target] >= layers[folder]:
                how = "a higher layer" if layers[target] > layers[folder] else "the same layer"
                faults.append(f"{where}:{line}: {folder} may not include {target}/{header} ({how})")
            other = part_of(target, header)
            if other != part:
                graph[part].add(other)
    return faults


def cycles(graph):
    """The strongly connected parts of more than one member (Tarjan), each sorted."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(start):
        # Iterative, so that a long chain of includes cannot exhaust Python's stack.
        work = [(start, iter(sorted(graph.get(start, ()))))]
        index[start] = low[start] = len(index)
        stack.append(start)
        on_stack.add(start)
        while work:
            node, edges = work[-1]
            advanced = False
            for other in edges:
                if other not in index:
                    index[other] = low[other] = len(index)
                    stack.append(other)
                    on_stack.add(other)
                    work.append((other, iter(sorted(graph.get(other, ())))))
                    advanced = True
                    break
                if other in on_stack:
                    low[node] = min(low[node], index[other])
            if advanced:
                continue
            work.pop()
            if work:
                parent = work[-1][0]
                low[parent] = min(low[parent], low[node])
            if low[node] == index[node]:
                members = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    members.append(member)
                    if member == node:
                        break
                if len(members) > 1:
                    found.append(sorted(members))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return sorted(found)


def check(src):
    layers = read_layers(os.path.join(src, "layers.txt"))
    graph = {}
    faults = layer_faults(src, layers, graph)
    for members in cycles(graph):
        faults.append("include cycle: " + " <-> ".join(members))
    return faults


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("src")
    parser.add_argument("--stamp")
    arguments = parser.parse_args()
    try:
        faults = check(arguments.src)
    except (OSError, ValueError) as error:
        print(f"check_layers: {error}", file=sys.stderr)
        return 1
    for fault in faults:
        print(f"src/{fault}" if not fault.startswith("include cycle") else fault, file=sys.stderr)
    if faults:
        return 1
    if arguments.stamp:
        with open(arguments.stamp, "w", encoding="utf-8"):
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main())

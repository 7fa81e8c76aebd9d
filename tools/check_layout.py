#!/usr/bin/env python3
"""Checks the layering of src/: no include cycle between folders, Box2D seen only by the physics
bridge, SDL only by src/platform/sdl/. Prints the folder graph; exits 1 on any breach.

    tools/check_layout.py [SRC]        (SRC defaults to the src/ beside this script)
"""
import os
import re
import sys
from collections import defaultdict

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


def folder_of(path, src):
    return os.path.relpath(os.path.dirname(path), src)


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'src')
    src = os.path.normpath(src)
    edges = defaultdict(set)
    why = defaultdict(list)
    breaches = []
    for d, _, files in os.walk(src):
        for f in sorted(files):
            if not f.endswith(('.h', '.cpp')):
                continue
            path = os.path.join(d, f)
            rel = os.path.relpath(path, src)
            here = folder_of(path, src)
            with open(path, encoding='utf-8') as text:
                for n, line in enumerate(text, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    kind, name = m.groups()
                    if kind == '<':
                        if name.startswith('box2d/') and not re.match(r'platform/physics[^/]*$', rel):
                            breaches.append(f'{rel}:{n}: only the physics bridge may include <{name}>')
                        if name.startswith('SDL') and here != 'platform/sdl':
                            breaches.append(f'{rel}:{n}: only platform/sdl/ may include <{name}>')
                        continue
                    there = os.path.dirname(name)
                    if there and there != here:
                        edges[here].add(there)
                        why[(here, there)].append(f'{rel}:{n}')
    for a in sorted(edges):
        print(f'{a} -> {" ".join(sorted(edges[a]))}')

    # Strongly connected sets of folders (Tarjan); any with more than one folder is a cycle.
    index, low, stack, on, cycles = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on.add(v)
        for w in sorted(edges.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            comp = []
            while True:
                w = stack.pop()
                on.discard(w)
                comp.append(w)
                if w == v:
                    break
            if len(comp) > 1:
                cycles.append(sorted(comp))

    for v in sorted(edges):
        if v not in index:
            visit(v)
    for comp in cycles:
        breaches.append('include cycle between folders: ' + ' '.join(comp))
        for a in comp:
            for b in comp:
                for place in why.get((a, b), ())[:3]:
                    breaches.append(f'    {place} ({a} -> {b})')
    for b in breaches:
        print(b, file=sys.stderr)
    if breaches:
        return 1
    print('no cycle between the folders of src/; Box2D and SDL stay behind the seam')
    return 0


if __name__ == '__main__':
    sys.exit(main())

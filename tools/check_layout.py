#!/usr/bin/env python3
"""Checks the layering of src/ against the README's table ("| folder | may include |", lowest
first): every folder of src/ has a row, and includes only the folders its row names (and, through
them, whatever those may include); no include cycle between folders; includes name their header
from src/ (no `..`); Box2D seen only by the physics bridge, SDL only by src/platform/sdl/. Prints
the folder graph; exits 1 on any breach.

    tools/check_layout.py [SRC [README]]   (SRC defaults to the src/ beside this script, README to
                                            the README.md beside SRC)
"""
import os
import re
import sys
from collections import defaultdict

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
PHYSICS_BRIDGE = re.compile(r'platform/physics/[^/]*$')
SDL_FOLDER = 'platform/sdl'


def read_table(readme, folders):
    """The README's layout table: {folder: set of folders it may include directly}, in its order."""
    rows = {}
    order = []
    in_table = False
    with open(readme, encoding='utf-8') as text:
        for line in text:
            cells = [c.strip() for c in line.strip().strip('|').split('|')]
            if line.startswith('| folder | may include |'):
                in_table = True
                continue
            if not in_table:
                continue
            if not line.startswith('|'):
                break
            if len(cells) != 2 or set(cells[0]) <= set('-: '):
                continue
            folder, allowed = cells
            # What is in parentheses or backticks explains; the folders are the words between commas.
            allowed = re.sub(r'\([^)]*\)|`[^`]*`', '', allowed)
            names = set()
            for piece in re.split(r'[,;]', allowed):
                words = piece.split()
                if words and words[0] in folders:
                    names.add(words[0])
            rows[folder] = names
            order.append(folder)
    return rows, order


def reachable(rows, folder):
    seen, todo = set(), list(rows.get(folder, ()))
    while todo:
        f = todo.pop()
        if f not in seen:
            seen.add(f)
            todo.extend(rows.get(f, ()))
    return seen


def find_cycles(edges):
    """Strongly connected sets of folders (Tarjan); any with more than one folder is a cycle."""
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
    return cycles


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'src')
    src = os.path.normpath(src)
    readme = sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.path.dirname(src), 'README.md')
    edges = defaultdict(set)
    why = defaultdict(list)
    breaches = []
    folders = set()
    for d, _, files in os.walk(src):
        if any(f.endswith(('.h', '.cpp')) for f in files):
            folders.add(os.path.relpath(d, src))
    for d, _, files in sorted(os.walk(src)):
        for f in sorted(files):
            if not f.endswith(('.h', '.cpp')):
                continue
            path = os.path.join(d, f)
            rel = os.path.relpath(path, src)
            here = os.path.dirname(rel)
            with open(path, encoding='utf-8') as text:
                for n, line in enumerate(text, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    kind, name = m.groups()
                    if kind == '<':
                        if name.startswith('box2d/') and not PHYSICS_BRIDGE.match(rel):
                            breaches.append(f'{rel}:{n}: only the physics bridge may include <{name}>')
                        if name.startswith('SDL') and here != SDL_FOLDER:
                            breaches.append(f'{rel}:{n}: only {SDL_FOLDER}/ may include <{name}>')
                        continue
                    if '..' in name.split('/') or name.startswith('./') or '/./' in name:
                        # It compiles from the file's own folder, past the include trees: say
                        # where it lands, and count the edge there.
                        breaches.append(f'{rel}:{n}: "{name}" names its header from src/, without ./ or ..')
                        name = os.path.normpath(os.path.join(here, name))
                    there = os.path.dirname(name)
                    if there and there != here:
                        edges[here].add(there)
                        why[(here, there)].append(f'{rel}:{n}')
    for a in sorted(edges):
        print(f'{a} -> {" ".join(sorted(edges[a]))}')

    rows, order = read_table(readme, folders)
    if not rows:
        breaches.append(f'{readme}: no "| folder | may include |" table')
    else:
        for f in sorted(folders - set(rows)):
            breaches.append(f'{f}: a folder of src/ with no row in the README\'s layout table')
        for f in order:
            if f not in folders:
                breaches.append(f'{f}: a row of the README\'s layout table with no folder in src/')
        # Lowest first: a row may name only rows above it.
        for i, f in enumerate(order):
            for g in sorted(rows[f]):
                if g in order and order.index(g) >= i:
                    breaches.append(f'README layout table: {f} may include {g}, which comes after it')
        for a in sorted(edges):
            if a not in rows:
                continue
            allowed = reachable(rows, a)
            for b in sorted(edges[a]):
                if b not in allowed:
                    breaches.append(f'{a} includes {b}, which the README\'s table does not let it: '
                                    + ', '.join(why[(a, b)][:3]))

    for comp in find_cycles(edges):
        breaches.append('include cycle between folders: ' + ' '.join(comp))
        for a in comp:
            for b in comp:
                for place in why.get((a, b), ())[:3]:
                    breaches.append(f'    {place} ({a} -> {b})')
    for b in breaches:
        print(b, file=sys.stderr)
    if breaches:
        return 1
    print('every folder of src/ includes only what the README\'s table lets it, no cycle between them; '
          'Box2D and SDL stay behind the seam')
    return 0


if __name__ == '__main__':
    sys.exit(main())

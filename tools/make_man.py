#!/usr/bin/env python3
"""Writes the game's manual page from its own --help, so the two can never disagree.

Usage: tools/make_man.py BINARY VERSION OUT.6
"""
import subprocess
import sys


def roff(text):
    """Text safe in a roff line: backslashes and leading dots or quotes escaped, dashes literal."""
    text = text.replace("\\", "\\e").replace("-", "\\-")
    return "\\&" + text if text[:1] in (".", "'") else text


def main():
    binary, version, out = sys.argv[1:4]
    lines = subprocess.run([binary, "--help"], capture_output=True, text=True, check=True).stdout.splitlines()
    options = []  # (synopsis, description)
    # The help's columns: options from the third character, descriptions from the 27th; an option
    # too long for its column has its description on the next line.
    for line in lines[1:]:
        if not line.strip():
            continue
        if line.startswith(" " * 26) and options:
            options[-1] = (options[-1][0], (options[-1][1] + " " + line.strip()).strip())
        elif len(line) > 26 and line[24:26] == "  " and line[26] != " " and not line[26:].startswith("--"):
            options.append((line[2:24].strip(), line[26:].strip()))
        else:
            options.append((line.strip(), ""))
    page = [
        f'.TH KNOCKABOUT 6 "" "knockabout {version}" "Games"',
        ".SH NAME",
        "knockabout \\- rag\\-doll boxing for two on one screen",
        ".SH SYNOPSIS",
        ".B knockabout",
        "[\\fIoptions\\fR]",
        ".SH DESCRIPTION",
        "Two jointed rag\\-doll boxers that physics moves, one punch button each. Play the computer or a",
        "friend on the same screen. Without options the game opens its menu in a window.",
        ".SH OPTIONS",
    ]
    for synopsis, text in options:
        page += [".TP", ".B " + roff(synopsis), roff(text) if text else ""]
    page += [
        ".SH EXIT STATUS",
        "0 done; 1 no display or no font; 2 a bad option or file; 3 a file the run was asked to write",
        "could not be written whole.",
        ".SH FILES",
        ".TP",
        ".I $XDG_DATA_HOME/knockabout/store.txt",
        "the saved store (default folder \\fI~/.local/share/knockabout\\fR).",
    ]
    with open(out, "w") as f:
        f.write("\n".join(line for line in page if line is not None) + "\n")


if __name__ == "__main__":
    sys.exit(main())

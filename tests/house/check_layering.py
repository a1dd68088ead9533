#!/usr/bin/env python3
"""Dependencies point downwards: a source of an area includes only headers of its own area
and of the areas listed before it in TEV_AREAS of the top CMakeLists.txt.

  check_layering.py [ROOT]   checks the tree at ROOT (default: the tree holding this script)

An include is resolved as the compiler finds it: beside the source, then under src/ or an
area's own folder (tools' areas are their own include roots). Includes found nowhere in
the tree (generated headers, system headers) are not an area's and pass. Prints each
include that points up, "file:line: ...", and fails when there is one.
"""
import pathlib
import re
import sys

SOURCE_SUFFIXES = {".h", ".cpp"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def areas_of(root):
    text = (root / "CMakeLists.txt").read_text()
    listed = re.search(r"set\(TEV_AREAS\s+([^)]*)\)", text)
    if not listed:
        sys.exit(f"{root / 'CMakeLists.txt'}: no set(TEV_AREAS ...) to read the order of areas from")
    return [pathlib.PurePosixPath(a) for a in listed.group(1).split()]


def area_of(path, areas):
    """The index of the area holding path (relative to the root), the deepest that does."""
    best = None
    for index, area in enumerate(areas):
        if path.is_relative_to(area) and (best is None or len(area.parts) > len(areas[best].parts)):
            best = index
    return best


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2])
    areas = areas_of(root)
    include_roots = [root / "src"] + [root / a for a in areas if not a.is_relative_to("src")]
    faults = 0
    for index, area in enumerate(areas):
        for source in sorted((root / area).rglob("*")):
            if source.suffix not in SOURCE_SUFFIXES or not source.is_file():
                continue
            relative = pathlib.PurePosixPath(source.relative_to(root).as_posix())
            if area_of(relative, areas) != index:
                continue  # a deeper area's own
            for number, line in enumerate(source.read_text(errors="replace").splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                name = match.group(1)
                found = next((d / name for d in [source.parent] + include_roots if (d / name).is_file()), None)
                if found is None:
                    continue
                included = area_of(pathlib.PurePosixPath(found.resolve().relative_to(root.resolve()).as_posix()), areas)
                if included is not None and included > index:
                    print(f'{relative}:{number}: includes "{name}" of {areas[included]}, which comes after {area} '
                          f"in TEV_AREAS: an area includes only its own headers and those of the areas before it")
                    faults += 1
    if faults:
        print(f"{faults} include(s) point up the order of areas")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

"""Counts the pages of each ratio's picture block that a start had in memory at its first frame.

    python3 resident_pictures.py PROGRAM PAGES_DIR SCALE...

PAGES_DIR/SCALE lists, one hexadecimal file offset a line, the program's pages in memory at that
display scale (QUORVANE_BENCH_PAGES). The blocks are found by their symbols in the program.
"""
import math
import re
import subprocess
import sys

PAGE = 4096


def blocks(program):
    """{ratio: (first file offset, bytes)} of the picture blocks."""
    segments = []
    for line in subprocess.run(["readelf", "-lW", program], check=True, capture_output=True,
                               text=True).stdout.splitlines():
        f = line.split()
        if f and f[0] == "LOAD":
            segments.append((int(f[1], 16), int(f[2], 16), int(f[4], 16)))
    found = {}
    for line in subprocess.run(["readelf", "-sW", program], check=True, capture_output=True,
                               text=True).stdout.splitlines():
        m = re.search(r":\s+([0-9a-f]+)\s+(\S+)\s+OBJECT.*ArtBlocks.*atRatio(\d+)E$", line)
        if not m:
            continue
        address, size = int(m.group(1), 16), int(m.group(2), 0)
        for offset, vaddr, filesz in segments:
            if vaddr <= address < vaddr + filesz:
                found[int(m.group(3))] = (address - vaddr + offset, size)
    return found


def main():
    program, pages_dir, scales = sys.argv[1], sys.argv[2], sys.argv[3:]
    found = blocks(program)
    if not found:
        sys.exit("no picture blocks found in " + program)
    failed = False
    for scale in scales:
        with open(f"{pages_dir}/{scale}") as listing:
            resident = {int(line, 16) for line in listing if line.strip()}
        used = min(max(1, math.ceil(float(scale) - 1e-9)), max(found))
        report = []
        for ratio, (start, size) in sorted(found.items()):
            count = sum(1 for at in range(start, start + size, PAGE) if at in resident)
            report.append(f"ratio {ratio} {count * PAGE // 1024:4d} of {size // 1024:4d} kB")
            if ratio != used and count:
                failed = True
        print(f"display scale {scale:5} (uses ratio {used}): " + ", ".join(report))
    if failed:
        sys.exit("pictures for a ratio the screen does not use were in memory")


if __name__ == "__main__":
    main()

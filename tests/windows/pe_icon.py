#!/usr/bin/env python3
"""Says whether a Windows program carries an icon for Explorer, the Start menu and the taskbar:
exits 0 when its resources hold an icon group whose every image is there, else prints why and
exits 1.

Usage: pe_icon.py PROGRAM.exe
"""
import struct
import sys

RT_ICON, RT_GROUP_ICON = 3, 14


def resources(data):
    """The resource section's tree as {type: {name: [data bytes per language]}}."""
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        sys.exit("pe_icon: not a Windows program")
    sections, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
    optional = pe + 24
    magic = struct.unpack_from("<H", data, optional)[0]
    directories = optional + (112 if magic == 0x20B else 96)
    rsrc_rva = struct.unpack_from("<I", data, directories + 2 * 8)[0]
    table = optional + optional_size
    for i in range(sections):
        _, size, rva, _, raw = struct.unpack_from("<8sIII I", data, table + 40 * i)[:5]
        if rva <= rsrc_rva < rva + size:
            base = raw + rsrc_rva - rva
            break
    else:
        return {}

    def entries(offset):
        named, ids = struct.unpack_from("<12xHH", data, base + offset)
        for i in range(named + ids):
            name, target = struct.unpack_from("<II", data, base + offset + 16 + 8 * i)
            yield name, target

    def leaf(target):
        data_rva, size = struct.unpack_from("<II", data, base + target)
        start = raw + data_rva - rva
        return data[start:start + size]

    tree = {}
    for kind, names in entries(0):
        for name, languages in entries(names & 0x7FFFFFFF):
            tree.setdefault(kind, {})[name] = [leaf(target) for _, target in
                                               entries(languages & 0x7FFFFFFF)]
    return tree


def main(path):
    with open(path, "rb") as f:
        tree = resources(f.read())
    groups = tree.get(RT_GROUP_ICON, {})
    if not groups:
        print(f"{path}: no icon")
        return 1
    images = tree.get(RT_ICON, {})
    for group in (g for per_language in groups.values() for g in per_language):
        count = struct.unpack_from("<4xH", group)[0]
        sizes = []
        for i in range(count):
            width, _, _, _, _, _, _, image_id = struct.unpack_from("<BBBBHHIH", group, 6 + 14 * i)
            if image_id not in images:
                print(f"{path}: the icon names image {image_id}, which is missing")
                return 1
            sizes.append(width or 256)
        print(f"{path}: an icon of {count} images, {sorted(sizes)} pixels a side")
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__.strip())
    sys.exit(main(sys.argv[1]))

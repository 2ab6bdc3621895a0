#!/usr/bin/env python3
"""Writes crate.gltf, crate.bin and crate.png: a textured wooden box with a smaller glowing box
standing on it as its child node, for the model tests. Run it from this folder."""
import json
import struct
import zlib

FACES = [  # normal, right, up: each face seen from outside, counter-clockwise in glTF's axes
    ((1, 0, 0), (0, 0, -1), (0, 1, 0)),
    ((-1, 0, 0), (0, 0, 1), (0, 1, 0)),
    ((0, 1, 0), (1, 0, 0), (0, 0, -1)),
    ((0, -1, 0), (1, 0, 0), (0, 0, 1)),
    ((0, 0, 1), (1, 0, 0), (0, 1, 0)),
    ((0, 0, -1), (-1, 0, 0), (0, 1, 0)),
]


def box():
    positions, normals, uvs, indices = [], [], [], []
    for n, r, u in FACES:
        base = len(positions)
        for su, sv in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
            positions.append(tuple(0.5 * (n[i] + su * r[i] + sv * u[i]) for i in range(3)))
            normals.append(n)
            uvs.append(((su + 1) / 2, (1 - sv) / 2))  # glTF: v = 0 at the image's top
        indices += [base, base + 1, base + 2, base, base + 2, base + 3]
    return positions, normals, uvs, indices


def png(width, height, pixel):
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width))
                    for y in range(height))
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def planks(x, y):
    # Four horizontal boards with dark seams, a dark frame, and a light top-left corner mark so
    # that a flipped texture shows.
    if x < 2 or y < 2 or x > 29 or y > 29:
        return (70, 40, 20)
    if y % 8 == 0:
        return (90, 55, 25)
    if x < 8 and y < 8:
        return (240, 220, 160)
    return (170 + (x * 7 % 20), 110 + (y * 5 % 16), 50)


def main():
    positions, normals, uvs, indices = box()
    blob = b"".join(struct.pack("<3f", *p) for p in positions)
    blob += b"".join(struct.pack("<3f", *n) for n in normals)
    blob += b"".join(struct.pack("<2f", *t) for t in uvs)
    blob += b"".join(struct.pack("<H", i) for i in indices)
    count = len(positions)
    views = [
        {"buffer": 0, "byteOffset": 0, "byteLength": 12 * count},
        {"buffer": 0, "byteOffset": 12 * count, "byteLength": 12 * count},
        {"buffer": 0, "byteOffset": 24 * count, "byteLength": 8 * count},
        {"buffer": 0, "byteOffset": 32 * count, "byteLength": 2 * len(indices)},
    ]
    accessors = [
        {"bufferView": 0, "componentType": 5126, "count": count, "type": "VEC3",
         "min": [-0.5, -0.5, -0.5], "max": [0.5, 0.5, 0.5]},
        {"bufferView": 1, "componentType": 5126, "count": count, "type": "VEC3"},
        {"bufferView": 2, "componentType": 5126, "count": count, "type": "VEC2"},
        {"bufferView": 3, "componentType": 5123, "count": len(indices), "type": "SCALAR"},
    ]
    attributes = {"POSITION": 0, "NORMAL": 1, "TEXCOORD_0": 2}
    gltf = {
        "asset": {"version": "2.0", "generator": "make_crate.py"},
        "scene": 0,
        "scenes": [{"nodes": [0]}],
        "nodes": [
            {"name": "Crate", "mesh": 0, "translation": [0.25, 0.5, 0], "children": [1]},
            # A quarter turn about y (glTF's), standing on the crate's top.
            {"name": "Lamp", "mesh": 1, "translation": [0.2, 0.65, 0],
             "rotation": [0, 0.7071068, 0, 0.7071068], "scale": [0.3, 0.3, 0.3]},
        ],
        "meshes": [
            {"name": "Box", "primitives": [{"attributes": attributes, "indices": 3,
                                            "material": 0}]},
            {"name": "Glow", "primitives": [{"attributes": attributes, "indices": 3,
                                             "material": 1}]},
        ],
        "materials": [
            {"name": "Wood", "pbrMetallicRoughness": {
                "baseColorTexture": {"index": 0}, "baseColorFactor": [1, 1, 1, 1]}},
            {"name": "Lamp", "pbrMetallicRoughness": {"baseColorFactor": [0.2, 0.2, 0.2, 1]},
             "emissiveFactor": [1.0, 0.6, 0.1], "alphaMode": "MASK", "alphaCutoff": 0.3,
             "doubleSided": True},
        ],
        "textures": [{"source": 0}],
        "images": [{"uri": "crate.png"}],
        "buffers": [{"uri": "crate.bin", "byteLength": len(blob)}],
        "bufferViews": views,
        "accessors": accessors,
    }
    with open("crate.bin", "wb") as f:
        f.write(blob)
    with open("crate.png", "wb") as f:
        f.write(png(32, 32, planks))
    with open("crate.gltf", "w") as f:
        json.dump(gltf, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()

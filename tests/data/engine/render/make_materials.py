#!/usr/bin/env python3
"""Writes materials.gltf, materials.bin and its images: flat panels with a normal map (one with
tangents in the file, one without), a panel lit by an emission texture, and a fence whose holes
are cut out, for the material tests. Run it from this folder."""
import json
import struct
import zlib

# A 1x1 panel facing glTF's -z (the engine's camera side once x is mirrored), counter-clockwise
# seen from there; u runs to the viewer's right, v (glTF's, 0 at the image's top) downward.
POSITIONS = [(0.5, -0.5, 0), (-0.5, -0.5, 0), (-0.5, 0.5, 0), (0.5, 0.5, 0)]
NORMALS = [(0, 0, -1)] * 4
UVS = [(0, 1), (1, 1), (1, 0), (0, 0)]
# Along u, and the bitangent cross(normal, tangent) * w pointing up the image.
TANGENTS = [(-1, 0, 0, 1)] * 4
INDICES = [0, 1, 2, 0, 2, 3]


def png(width, height, pixel, alpha=False):
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width))
                    for y in range(height))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    header = struct.pack(">IIBBBBB", width, height, 8, 6 if alpha else 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def encode(n):
    return tuple(round((c * 0.5 + 0.5) * 255) for c in n)


def bumps(x, y):
    # Quarters leaning left (top left), right (top right), up (bottom left), down (bottom right)
    # in the image's own directions.
    left, top = x < 16, y < 16
    if top:
        return encode((-0.6, 0, 0.8) if left else (0.6, 0, 0.8))
    return encode((0, 0.6, 0.8) if left else (0, -0.6, 0.8))


def glow(x, y):
    return (255, 0, 0) if x < 16 else (0, 255, 0)


def fence(x, y):
    # Boards round a square hole in the middle.
    if 10 <= x < 22 and 10 <= y < 22:
        return (0, 0, 0, 0)
    return (150, 90, 40, 255)


def main():
    blob = b"".join(struct.pack("<3f", *p) for p in POSITIONS)
    blob += b"".join(struct.pack("<3f", *n) for n in NORMALS)
    blob += b"".join(struct.pack("<2f", *t) for t in UVS)
    blob += b"".join(struct.pack("<4f", *t) for t in TANGENTS)
    blob += b"".join(struct.pack("<H", i) for i in INDICES)
    blob += b"\0" * (-len(blob) % 4)
    views = [
        {"buffer": 0, "byteOffset": 0, "byteLength": 48},
        {"buffer": 0, "byteOffset": 48, "byteLength": 48},
        {"buffer": 0, "byteOffset": 96, "byteLength": 32},
        {"buffer": 0, "byteOffset": 128, "byteLength": 64},
        {"buffer": 0, "byteOffset": 192, "byteLength": 12},
    ]
    accessors = [
        {"bufferView": 0, "componentType": 5126, "count": 4, "type": "VEC3",
         "min": [-0.5, -0.5, 0], "max": [0.5, 0.5, 0]},
        {"bufferView": 1, "componentType": 5126, "count": 4, "type": "VEC3"},
        {"bufferView": 2, "componentType": 5126, "count": 4, "type": "VEC2"},
        {"bufferView": 3, "componentType": 5126, "count": 4, "type": "VEC4"},
        {"bufferView": 4, "componentType": 5123, "count": 6, "type": "SCALAR"},
    ]
    plain = {"POSITION": 0, "NORMAL": 1, "TEXCOORD_0": 2}
    tangents = dict(plain, TANGENT=3)

    def panel(name, attributes, material):
        return {"name": name, "primitives": [{"attributes": attributes, "indices": 4,
                                              "material": material}]}
    gltf = {
        "asset": {"version": "2.0", "generator": "make_materials.py"},
        "scene": 0,
        "scenes": [{"nodes": []}],
        "meshes": [
            panel("Bumped", plain, 0),
            panel("BumpedWithTangents", tangents, 0),
            panel("Glowing", plain, 1),
            panel("Fence", plain, 2),
        ],
        "materials": [
            {"name": "Bumps", "pbrMetallicRoughness": {"baseColorFactor": [0.8, 0.8, 0.8, 1]},
             "normalTexture": {"index": 0}},
            {"name": "Glow", "pbrMetallicRoughness": {"baseColorFactor": [0, 0, 0, 1]},
             "emissiveFactor": [1, 1, 1], "emissiveTexture": {"index": 1}},
            {"name": "Fence", "pbrMetallicRoughness": {"baseColorTexture": {"index": 2}},
             "alphaMode": "MASK", "alphaCutoff": 0.5, "doubleSided": True},
        ],
        "textures": [{"source": 0}, {"source": 1}, {"source": 2}],
        "images": [{"uri": "bumps.png"}, {"uri": "glow.png"}, {"uri": "fence.png"}],
        "buffers": [{"uri": "materials.bin", "byteLength": len(blob)}],
        "bufferViews": views,
        "accessors": accessors,
    }
    with open("materials.bin", "wb") as f:
        f.write(blob)
    for name, pixel, alpha in (("bumps", bumps, False), ("glow", glow, False),
                               ("fence", fence, True)):
        with open(name + ".png", "wb") as f:
            f.write(png(32, 32, pixel, alpha))
    with open("materials.gltf", "w") as f:
        json.dump(gltf, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()

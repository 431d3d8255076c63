#!/usr/bin/python3
"""Checks the six overview tables in a directory and prints GDAL's summary of each.

Usage: check_tables.py TABLE_DIRECTORY

Checks, per table: the attribute file's dBASE header (version 3, 97-byte header, record size,
row count), the index file's row count, the kind of map object of every row, and that GDAL's
MapInfo driver opens the table with the expected fields and feature count; then that the areas
without photo coverage stay off the states. Exits non-zero on the first fault.
"""

import argparse
import os
import struct
import subprocess
import sys

from osgeo import gdal, ogr

gdal.UseExceptions()

REGION, POINT, RECTANGLE, NONE = "region", "point", "rectangle", "none"
OBJECT_KINDS = {0x0d: REGION, 0x0e: REGION, 0x2e: REGION, 0x2f: REGION, 0x01: POINT,
                0x02: POINT, 0x13: RECTANGLE, 0x14: RECTANGLE}

MEMBER_FIELDS = [("Name", 40), ("Label", 40)]
SEAMLESS_FIELDS = [("Table", 100), ("Description", 25)]

# Base name, fields, record size, and the object kinds of the rows in order.
TABLES = [
    ("overview_seamless", SEAMLESS_FIELDS, 126, [RECTANGLE] * 3),
    ("urban_overview_seamless", SEAMLESS_FIELDS, 126, [RECTANGLE] * 2),
    ("532F_499A_912D", MEMBER_FIELDS, 81, [REGION] * 51),
    ("9A16_4D89_905D", MEMBER_FIELDS, 81, [REGION] * 51 + [NONE] * 2),
    ("ACB0_47B1_94D9", MEMBER_FIELDS, 81, [REGION] * 134),
    ("3B1C_4C59_B653", MEMBER_FIELDS, 81, [POINT] * 125),
]


def fail(message):
    sys.exit(f"check_tables: {message}")


def check_dat(path, fields, record_size, rows):
    with open(path, "rb") as dat:
        data = dat.read()
    version, count, header_size, size = struct.unpack_from("<B3xIHH", data)
    if (version, count, header_size, size) != (3, rows, 97, record_size):
        fail(f"{path}: header {(version, count, header_size, size)}")
    for index, (name, width) in enumerate(fields):
        raw_name, kind, length = struct.unpack_from("<11sc4xB", data, 32 + 32 * index)
        if (raw_name.rstrip(b"\0").decode(), kind, length) != (name, b"C", width):
            fail(f"{path}: field {index} is {raw_name!r} {kind!r} {length}")
    if len(data) != header_size + rows * record_size + 1:
        fail(f"{path}: {len(data)} bytes")


def object_kinds(base):
    with open(base + ".id", "rb") as id_file:
        ids = id_file.read()
    with open(base + ".map", "rb") as map_file:
        data = map_file.read()
    offsets = struct.unpack(f"<{len(ids) // 4}i", ids)
    return [NONE if offset == 0 else OBJECT_KINDS.get(data[offset], hex(data[offset]))
            for offset in offsets]


def check_with_gdal(path, fields, rows):
    # A seamless table opens as the union of its members; its own rows are checked above.
    dataset = ogr.Open(path)
    layer = dataset.GetLayer(0)
    definition = layer.GetLayerDefn()
    found = [(definition.GetFieldDefn(i).GetName(), definition.GetFieldDefn(i).GetWidth())
             for i in range(definition.GetFieldCount())]
    if found != MEMBER_FIELDS:
        fail(f"{path}: GDAL reads fields {found}")
    if fields == MEMBER_FIELDS and layer.GetFeatureCount() != rows:
        fail(f"{path}: GDAL reads {layer.GetFeatureCount()} features")


def check_coverage_apart_from_states(directory):
    """The neighbours' land and the states come from different sources, so their shores may
    overlap a little; anything more means an area went wrong (a polygon wrapped around the
    globe, say)."""
    states_dataset = ogr.Open(os.path.join(directory, "532F_499A_912D.tab"))
    states = ogr.Geometry(ogr.wkbMultiPolygon)
    for feature in states_dataset.GetLayer(0):
        states = states.Union(feature.GetGeometryRef())
    areas_dataset = ogr.Open(os.path.join(directory, "ACB0_47B1_94D9.tab"))
    for feature in areas_dataset.GetLayer(0):
        area = feature.GetGeometryRef()
        overlap = area.Intersection(states).GetArea()
        if overlap > 0.05 * area.GetArea() and overlap > 0.01:
            fail(f"coverage area {feature.GetFID()} overlaps the states by {overlap:.3f} square degrees")


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("directory", help="the folder holding the 24 table files")
    directory = parser.parse_args().directory
    for name, fields, record_size, kinds in TABLES:
        base = os.path.join(directory, name)
        check_dat(base + ".dat", fields, record_size, len(kinds))
        found = object_kinds(base)
        if found != kinds:
            fail(f"{base}: objects {found}")
        check_with_gdal(base + ".tab", fields, len(kinds))
    check_coverage_apart_from_states(directory)
    for name, *_ in TABLES:
        command = ["ogrinfo", "-ro", "-al", "-so", "-nomd", os.path.join(directory, name + ".tab")]
        summary = subprocess.run(command, check=True, capture_output=True, text=True).stdout
        kept = [line for line in summary.splitlines()
                if line.startswith(("Layer name", "Geometry", "Feature Count", "Extent"))
                or line.endswith(")") and ": " in line and not line.startswith(("INFO", " "))]
        print(f"{name}.tab\n  " + "\n  ".join(kept))


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""Builds Skyplateres' six overview tables from the GeoJSON that extract_sources.js wrote.

Usage: make_tables.py SOURCE_DIRECTORY OUTPUT_DIRECTORY

Every table is four MapInfo files (.tab, .dat, .map, .id). GDAL's MapInfo driver writes the map
objects and the index; this script then writes the .tab header and the dBASE attribute file
itself, so that both are exactly the layout the library promises, and turns the seamless
tables' member outlines into MapInfo rectangle objects, which GDAL cannot create.
"""

import argparse
import datetime
import os
import struct
import sys

from osgeo import gdal, ogr, osr

gdal.UseExceptions()

# The day these tables were built. Fixed, so that a rebuild from the same packages gives the
# same bytes.
DBF_LAST_UPDATE = datetime.date(2026, 12, 12)

MEMBER_FIELDS = [("Name", 40), ("Label", 40)]
SEAMLESS_FIELDS = [("Table", 100), ("Description", 25)]

STATES = "532F_499A_912D"
COVERAGE = "ACB0_47B1_94D9"
CITIES = "3B1C_4C59_B653"
URBAN_STATES = "9A16_4D89_905D"
OVERVIEW = "overview_seamless"
URBAN_OVERVIEW = "urban_overview_seamless"

NO_COVERAGE_NAME = "no ortho coverage"
NAMED_COVERAGE_AREAS = 130
UNNAMED_COVERAGE_AREAS = 4
UNNAMED_URBAN_ROWS = 2
COVERAGE_SIMPLIFY_DEGREES = 0.02

STATE_METADATA = [
    ("\\Title", "US state boundaries"),
    ("\\Date", "1992"),
    ("\\Spatial Reference", "longitude/latitude"),
    ("\\Spatial Reference\\CoordSys", "CoordSys Earth Projection 1, 0"),
    ("\\Spatial Reference\\Bounds\\West", "-179.626"),
    ("\\Spatial Reference\\Bounds\\East", "-66.9521"),
    ("\\Spatial Reference\\Bounds\\North", "71.4289"),
    ("\\Spatial Reference\\Bounds\\South", "18.9249"),
    ("\\HotLink\\Field", "URL"),
]
CITY_METADATA = [
    ("\\Title", "Major cities of the United States"),
    ("\\Description", "125 points"),
    ("\\Spatial Reference", "longitude/latitude"),
    ("\\Spatial Reference\\CoordSys", "CoordSys Earth Projection 1, 0"),
    ("\\Spatial Reference\\Bounds\\West", "-157.804"),
    ("\\Spatial Reference\\Bounds\\East", "-71.0179"),
    ("\\Spatial Reference\\Bounds\\North", "61.1784"),
    ("\\Spatial Reference\\Bounds\\South", "21.3173"),
]
SEAMLESS_METADATA = [("\\IsSeamless", "TRUE"), ("\\IsReadOnly", "FALSE")]

# MapInfo .map layout: the header block's fields, block types and object types used here.
MAP_BLOCK_SIZE = 512
MAP_HEADER_FIRST_GARBAGE_BLOCK = 0x134
MAP_HEADER_PEN_COUNT = 0x164
MAP_HEADER_BRUSH_COUNT = 0x165
MAP_HEADER_QUADRANT = 0x161
MAP_HEADER_SCALE_AND_DISPLACEMENT = 0x170
MAP_OBJECT_BLOCK = 2
MAP_COORD_BLOCK = 3
MAP_GARBAGE_BLOCK = 4
MAP_OBJECT_BLOCK_HEADER_SIZE = 20
MAP_GEOMETRY_RECTANGLE = 0x14


def longitude_latitude():
    srs = osr.SpatialReference()
    srs.ImportFromMICoordSys("Earth Projection 1, 0")
    return srs


def read_features(path):
    dataset = ogr.Open(path)
    layer = dataset.GetLayer(0)
    return [(feature.GetField("name"), feature.GetGeometryRef().Clone()) for feature in layer]


def polygons_of(geometry):
    flat = ogr.GT_Flatten(geometry.GetGeometryType())
    if flat == ogr.wkbPolygon:
        return [geometry.Clone()]
    if flat in (ogr.wkbMultiPolygon, ogr.wkbGeometryCollection):
        parts = []
        for index in range(geometry.GetGeometryCount()):
            parts.extend(polygons_of(geometry.GetGeometryRef(index)))
        return parts
    return []


def box(west, south, east, north):
    return ogr.CreateGeometryFromWkt(
        f"POLYGON(({west} {south},{east} {south},{east} {north},{west} {north},{west} {south}))")


def extent_of(geometries):
    envelopes = [geometry.GetEnvelope() for geometry in geometries if geometry is not None]
    return (min(e[0] for e in envelopes), max(e[1] for e in envelopes),
            min(e[2] for e in envelopes), max(e[3] for e in envelopes))


def coverage_areas(neighbours, overview_extent):
    """Land of the neighbouring countries inside the overview's extent: the imagery service has
    no photographs of it. The largest pieces, largest first."""
    west, east, south, north = overview_extent
    frame = box(west, south, east, north)
    pieces = []
    for _, geometry in neighbours:
        clipped = geometry.MakeValid().Intersection(frame)
        for polygon in polygons_of(clipped):
            simplified = polygon.SimplifyPreserveTopology(COVERAGE_SIMPLIFY_DEGREES)
            if not simplified.IsEmpty() and simplified.GetArea() > 0:
                pieces.append(simplified)
    pieces.sort(key=lambda piece: -piece.GetArea())
    wanted = NAMED_COVERAGE_AREAS + UNNAMED_COVERAGE_AREAS
    if len(pieces) < wanted:
        sys.exit(f"only {len(pieces)} coverage areas, {wanted} wanted")
    return pieces[:wanted]


def write_with_gdal(base_path, fields, rows):
    """Writes the table's .map and .id (and GDAL's own .tab and .dat, replaced afterwards)."""
    dataset = ogr.GetDriverByName("MapInfo File").CreateDataSource(base_path + ".tab")
    layer = dataset.CreateLayer(os.path.basename(base_path), longitude_latitude(), ogr.wkbUnknown,
                                ["ENCODING=CP1252"])
    for name, width in fields:
        definition = ogr.FieldDefn(name, ogr.OFTString)
        definition.SetWidth(width)
        layer.CreateField(definition)
    for values, geometry in rows:
        feature = ogr.Feature(layer.GetLayerDefn())
        for (name, _), value in zip(fields, values):
            feature.SetField(name, value)
        if geometry is not None:
            feature.SetGeometry(geometry)
        layer.CreateFeature(feature)
    dataset = None


def tab_header(fields, further_lines):
    lines = ["!table", "!version 300", "!charset WindowsLatin1", "", "Definition Table",
             '  Type NATIVE Charset "WindowsLatin1"', f"  Fields {len(fields)}"]
    lines += [f"    {name} Char ({width}) ;" for name, width in fields]
    return "\r\n".join(lines + further_lines) + "\r\n"


def read_only_with_metadata(metadata):
    lines = ["ReadOnly", "begin_metadata"]
    lines += [f'"{key}" = "{value}"' for key, value in metadata]
    return lines + ["end_metadata"]


def dbase_file(fields, rows):
    """A dBASE III file with one character field per entry of fields. Values are padded with zero
    bytes, as in MapInfo's native tables (readers trim them; spaces would stay in the values)."""
    record_size = 1 + sum(width for _, width in fields)
    header_size = 32 + 32 * len(fields) + 1
    day = DBF_LAST_UPDATE
    data = bytearray(struct.pack("<BBBBIHH20x", 3, day.year - 1900, day.month, day.day, len(rows),
                                 header_size, record_size))
    for name, width in fields:
        data += struct.pack("<11sc4xBB14x", name.encode("ascii"), b"C", width, 0)
    data += b"\r"
    for values, _ in rows:
        data += b" "
        for (_, width), value in zip(fields, values):
            encoded = value.encode("cp1252")
            if len(encoded) > width:
                sys.exit(f"'{value}' does not fit {width} characters")
            data += encoded.ljust(width, b"\0")
    data += b"\x1a"
    return bytes(data)


def write_table(base_path, fields, rows, further_lines):
    write_with_gdal(base_path, fields, rows)
    with open(base_path + ".tab", "wb") as tab:
        tab.write(tab_header(fields, further_lines).encode("ascii"))
    with open(base_path + ".dat", "wb") as dat:
        dat.write(dbase_file(fields, rows))


def integer_coordinates(header, longitude, latitude):
    quadrant = header[MAP_HEADER_QUADRANT]
    if quadrant != 1:
        sys.exit(f"unexpected coordinate origin quadrant {quadrant}")
    x_scale, y_scale, x_displacement, y_displacement = struct.unpack_from(
        "<4d", header, MAP_HEADER_SCALE_AND_DISPLACEMENT)
    return (round(longitude * x_scale + x_displacement),
            round(latitude * y_scale + y_displacement))


def rewrite_as_rectangles(base_path, rectangles):
    """Replaces the region objects that GDAL wrote with MapInfo rectangle objects of the same
    bounds, retires the coordinate blocks the regions used as free blocks, and points the .id
    file at the new objects."""
    with open(base_path + ".map", "rb") as map_file:
        data = bytearray(map_file.read())
    with open(base_path + ".id", "rb") as id_file:
        ids = id_file.read()
    offsets = struct.unpack(f"<{len(ids) // 4}i", ids)
    if len(offsets) != len(rectangles) or 0 in offsets:
        sys.exit(f"{base_path}: {len(offsets)} objects for {len(rectangles)} rectangles")
    block = offsets[0] // MAP_BLOCK_SIZE * MAP_BLOCK_SIZE
    if any(offset // MAP_BLOCK_SIZE * MAP_BLOCK_SIZE != block for offset in offsets):
        sys.exit(f"{base_path}: objects spread over several blocks")
    block_type, _, center_x, center_y, first_coord, _ = struct.unpack_from("<hhiiii", data, block)
    if block_type != MAP_OBJECT_BLOCK:
        sys.exit(f"{base_path}: no object block at {block}")
    if data[MAP_HEADER_PEN_COUNT] != 1 or data[MAP_HEADER_BRUSH_COUNT] != 1:
        sys.exit(f"{base_path}: expected one pen and one brush")

    rectangle = struct.Struct("<Bi4iBB")
    objects = bytearray()
    new_offsets = []
    for row_id, (west, east, south, north) in enumerate(rectangles, start=1):
        new_offsets.append(block + MAP_OBJECT_BLOCK_HEADER_SIZE + len(objects))
        x_min, y_min = integer_coordinates(data, west, south)
        x_max, y_max = integer_coordinates(data, east, north)
        objects += rectangle.pack(MAP_GEOMETRY_RECTANGLE, row_id, x_min, y_min, x_max, y_max, 1, 1)
    body = struct.pack("<hhiiii", MAP_OBJECT_BLOCK, len(objects), center_x, center_y, 0, 0) + objects
    data[block:block + MAP_BLOCK_SIZE] = body.ljust(MAP_BLOCK_SIZE, b"\0")

    # Coordinate blocks chain through their headers; retire each as a free (garbage) block.
    garbage = []
    coord = first_coord
    while coord:
        coord_type, _, next_coord = struct.unpack_from("<hhi", data, coord)
        if coord_type != MAP_COORD_BLOCK:
            sys.exit(f"{base_path}: no coordinate block at {coord}")
        garbage.append(coord)
        coord = next_coord
    for index, address in enumerate(garbage):
        following = garbage[index + 1] if index + 1 < len(garbage) else 0
        freed = struct.pack("<hi", MAP_GARBAGE_BLOCK, following)
        data[address:address + MAP_BLOCK_SIZE] = freed.ljust(MAP_BLOCK_SIZE, b"\0")
    struct.pack_into("<i", data, MAP_HEADER_FIRST_GARBAGE_BLOCK, garbage[0] if garbage else 0)

    with open(base_path + ".map", "wb") as map_file:
        map_file.write(data)
    with open(base_path + ".id", "wb") as id_file:
        id_file.write(struct.pack(f"<{len(new_offsets)}i", *new_offsets))


def table_extent(base_path):
    dataset = ogr.Open(base_path + ".tab")
    return dataset.GetLayer(0).GetExtent()


def write_seamless(output, name, members):
    rows = []
    extents = []
    for member, description in members:
        extent = table_extent(os.path.join(output, member))
        extents.append(extent)
        west, east, south, north = extent
        rows.append(((member + ".TAB", description), box(west, south, east, north)))
    base_path = os.path.join(output, name)
    write_table(base_path, SEAMLESS_FIELDS, rows, read_only_with_metadata(SEAMLESS_METADATA))
    rewrite_as_rectangles(base_path, extents)


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("sources", help="the folder extract_sources.js wrote")
    parser.add_argument("output", help="the folder to write the table files into")
    arguments = parser.parse_args()
    sources, output = arguments.sources, arguments.output
    os.makedirs(output, exist_ok=True)

    states = read_features(os.path.join(sources, "states.geojson"))
    state_rows = [((name, ""), geometry) for name, geometry in states]
    state_header = read_only_with_metadata(STATE_METADATA)
    write_table(os.path.join(output, STATES), MEMBER_FIELDS, state_rows, state_header)
    urban_rows = state_rows + [(("", ""), None)] * UNNAMED_URBAN_ROWS
    write_table(os.path.join(output, URBAN_STATES), MEMBER_FIELDS, urban_rows, state_header)

    overview_extent = extent_of([geometry for _, geometry in states])
    areas = coverage_areas(read_features(os.path.join(sources, "neighbours.geojson")),
                           overview_extent)
    coverage_rows = [((NO_COVERAGE_NAME if index < NAMED_COVERAGE_AREAS else "", ""), area)
                     for index, area in enumerate(areas)]
    write_table(os.path.join(output, COVERAGE), MEMBER_FIELDS, coverage_rows, [])

    cities = read_features(os.path.join(sources, "cities.geojson"))
    city_rows = [((name, name), geometry) for name, geometry in cities]
    write_table(os.path.join(output, CITIES), MEMBER_FIELDS, city_rows,
                read_only_with_metadata(CITY_METADATA))

    write_seamless(output, OVERVIEW, [(STATES, "_" + STATES), (COVERAGE, COVERAGE),
                                      (CITIES, "_" + CITIES)])
    write_seamless(output, URBAN_OVERVIEW, [(URBAN_STATES, "_" + URBAN_STATES),
                                            (CITIES, "_" + CITIES)])


if __name__ == "__main__":
    main()

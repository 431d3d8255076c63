#!/usr/bin/env python3
"""Draws every dialog of the libraries to docs/dialogs/ as the window system shows them.

Run from the repository after building: tools/dialog_gallery/snapshots.py
Each dialog is opened through the library's own export, answered by a script, and drawn by the
window system's snapshot seam (PLATFORM_UI_SNAPSHOTS)."""
import ctypes
import os
import pathlib
import shutil
import subprocess
import tempfile

root = pathlib.Path(__file__).resolve().parents[2]
out = root / "docs" / "dialogs"
work = pathlib.Path(tempfile.mkdtemp())
# Only the pictures are redrawn; the README beside them stays.
out.mkdir(parents=True, exist_ok=True)
for old in out.glob("*.png"):
    old.unlink()
script = work / "answers.txt"
script.write_text(
    'template 1002: check 1002; click 1\n'
    'template 2020: check 2011; click 1\n'
    'caption "About*": click "Close"\n'
    'template 1038: click "World"; click 1\n'
    'caption "Enter Network Password": type 1003 "mapuser"; type 1004 "secret"; click 1\n'
    'text "12.00": click "Close"\n'
    'text "You currently have 12.00*": check 1022; type 1000 "premium"; key escape\n'
    'text "You do not have enough credits*": key escape\n'
    'template 2004: select 2022 "Main St, Birchfield, Washington, 98004"; click "Accept"\n'
    'template 2030: click "Uncheck All"; click "Check All"; click 1\n'
    'template 2003: select 2021 2; click 1\n'
    )
os.environ.update(PLATFORM_PREFIX=str(work / "prefix"), PLATFORM_UI_SNAPSHOTS=str(work),
                  PLATFORM_UI_SCRIPT=str(script))

# The login dialog comes up when the imagery service asks for a login.
service = subprocess.Popen([str(root / "build/bin/imagery-service"), "--require-login"],
                           stdout=subprocess.PIPE, text=True)
port = service.stdout.readline().split(":")[-1].strip()
# The premium dialogs ask the premium service for the credits of an account with 12.
(work / "premium").mkdir()
premium = subprocess.Popen([str(root / "build/bin/premium-service"), "--data-dir",
                            str(work / "premium"), "--account", "GALLERY=12"],
                           stdout=subprocess.PIPE, text=True)
premium_port = premium.stdout.readline().split(":")[-1].strip()
os.environ["PLATFORM_CONNECT_TO"] = (f"imagery.skyplate.localhost:80:127.0.0.1:{port},"
                                     f"piws1.skyplate.localhost:80:127.0.0.1:{premium_port}")
registry = work / "prefix" / "account.reg"
registry.parent.mkdir(parents=True, exist_ok=True)
registry.write_text("REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quillmark\\AerolithMapInfo"
                    "\\Premium]\n\"AccountID\"=\"GALLERY\"\n")
subprocess.run([str(root / "build/bin/regedit"), "/s", str(registry)], check=True)

skyplate = ctypes.CDLL(str(root / "build/lib/libskyplate.so"))
routewell = ctypes.CDLL(str(root / "build/lib/libroutewell.so"))
skyplate.AL_ShowCheckedMessageBox(0, b"The imagery of this area is more than ten years old.",
                                  b"Aerolith", 1)
routewell.MP_ShowCheckedMessageBox(0, b"The map data of this region is not installed.",
                                   b"Cartocrate")
routewell.MP_AboutBox(b"Cartocrate", 0)
skyplate.AL_ShowProgressWithTitleDlg(0, 4)
skyplate.AL_HideProgressDlg()
routewell.MP_ShowRouteProgressDlg(0, 1, 1)
routewell.MP_HideRouteProgressDlg()
routewell.MP_ShowRouteProgressDlg(0, 0, 2)
routewell.MP_HideRouteProgressDlg()
skyplate.AL_ShowSplashScreen(0)
skyplate.AL_RemoveSplashScreen()
routewell.MP_ShowSplashScreen(0)
routewell.MP_RemoveSplashScreen()
skyplate.AL_ShowDefaultMapViewDlg(0, ctypes.byref(ctypes.c_short(3)))
skyplate.AL_AboutBox(b"Aerolith", 0)
path = ctypes.create_string_buffer(264)
skyplate.AL_PurchasePremiumImagery(821, 600, path)  # ready: enough credits
skyplate.AL_PurchasePremiumImagery(4000, 3000, path)  # blocked: too few credits
skyplate.AL_GetTerraServiceMap.argtypes = [ctypes.c_double] * 4 + [
    ctypes.c_int32, ctypes.c_char_p, ctypes.POINTER(ctypes.c_int32),
    ctypes.POINTER(ctypes.c_int32), ctypes.c_int32, ctypes.c_int32, ctypes.c_double,
    ctypes.c_double]
skyplate.AL_GetTerraServiceMap(500000, 4000000, 501000, 4001000, 26916,
                               str(work / "map.jpg").encode(),
                               ctypes.byref(ctypes.c_int32(800)),
                               ctypes.byref(ctypes.c_int32(600)), 1, 0, -9999.0, -9999.0)
# The map engine's dialogs, on the fixture world: the geocoding match dialog (a street in two
# towns).
subprocess.run([str(root / "build/bin/engine-install")], check=True, stdout=subprocess.DEVNULL)
os.environ["TEMP"] = "C:\\Temp"
(work / "prefix" / "drive_c" / "Temp").mkdir(parents=True, exist_ok=True)
regions = (ctypes.c_short(0), ctypes.c_short(0))
routewell.MP_GetMapRegionsInstalled(0, ctypes.byref(regions[0]), ctypes.byref(regions[1]))
routewell.MP_Initialize(1, 0)
routewell.MP_GeocodeAddress(b"Main St", b"", b"", b"Washington", b"", 0,
                            ctypes.byref(ctypes.c_double()), ctypes.byref(ctypes.c_double()), 0,
                            0, 1, b"Record 2 of 3")
# The places dialog lists the categories of the same engine's active map.
routewell.MP_ShowHidePlacesDialog(0)
# The info tool's choice by the diner, where a place and two streets lie under the click.
routewell.MP_GetMapInfoTool.argtypes = [ctypes.POINTER(ctypes.c_double)] * 2 + [
    ctypes.c_char_p, ctypes.c_double, ctypes.c_int32, ctypes.c_int32] + [ctypes.c_double] * 4 + [
    ctypes.c_int32]
routewell.MP_GetMapInfoTool(ctypes.byref(ctypes.c_double(-122.332)),
                            ctypes.byref(ctypes.c_double(47.6102)), ctypes.create_string_buffer(256),
                            15.9, 640, 480, -122.4, 47.57, -122.26, 47.65, 1)
routewell.MP_UnInitialize()
for process in (service, premium):
    process.terminate()
    process.wait()

names = {}
for picture in sorted(work.glob("*.png")):
    stem = picture.stem.split("-", 1)[1]
    names[stem] = names.get(stem, 0) + 1
    suffix = "" if names[stem] == 1 else f"-{names[stem]}"
    shutil.copy(picture, out / f"{stem}{suffix}.png")
print("\n".join(sorted(p.name for p in out.glob("*.png"))))

// Each product library exports exactly its plain C names and nothing else; the map engine
// stand-in exports only its control entry point.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

namespace {

// Asks nm for the library's dynamic symbols, defined ones only, since imports are not exports.
// Each line of POSIX output starts with the symbol name.
std::set<std::string> DynamicExports(const std::string& library) {
  const std::string command =
      "nm -D --defined-only --format=posix " + std::string(PRODUCT_LIBRARY_DIR) + "/" + library;
  // If popen fails, the loop reads nothing and the check below reports -1.
  FILE* pipe = popen(command.c_str(), "r");
  std::set<std::string> names;
  char line[1024];
  while (pipe != nullptr && fgets(line, sizeof line, pipe) != nullptr) {
    // Keeps the text before the first space. A line with no space keeps the whole line, newline
    // included, which then fails the comparison.
    std::string name(line, std::string(line).find(' '));
    names.insert(name);
  }
  // A nonzero status from nm, for example a missing library, fails the test even though an empty
  // set is still returned.
  EXPECT_EQ(pipe != nullptr ? pclose(pipe) : -1, 0) << command;
  return names;
}

// The sets must match exactly: a missing name or any extra one fails, such as a leaked C++ or
// helper symbol. Order in the lists does not matter, because std::set sorts them.
TEST(ExportedNamesTest, EachLibraryExportsExactlyItsCNames) {
  const struct {
    const char* library;
    std::set<std::string> exports;
  } cases[] = {
      {"libskyplate.so",
       {"AL_AboutBox",
        "AL_AddAddressToMapImage",
        "AL_ConvertImage",
        "AL_CopyFile",
        "AL_GetBestAerialImageType",
        "AL_GetDefaultMapFromTimeZone",
        "AL_GetEnvironment",
        "AL_GetLocalMachineRegString",
        "AL_GetMapInfoClientWindowSize",
        "AL_GetPremiumBestResolution",
        "AL_GetPremiumImagery",
        "AL_GetRegString",
        "AL_GetTerraServiceMap",
        "AL_GetWindowSize",
        "AL_HideProgressDlg",
        "AL_PremiumCheckRemainingCredits",
        "AL_PreviewImageDetails",
        "AL_PurchasePremiumImagery",
        "AL_RemoveSplashScreen",
        "AL_SetUpProxyServer",
        "AL_ShowCheckedMessageBox",
        "AL_ShowDefaultMapViewDlg",
        "AL_ShowProgressDlg",
        "AL_ShowProgressWithTitleDlg",
        "AL_ShowSplashScreen",
        "AL_Shutdown",
        "AL_SphericalDistance",
        "AL_WriteRegString"}},
      {"libroutewell.so",
       {"MP_AboutBox",
        "MP_CopyFile",
        "MP_GetEnvironment",
        "MP_GetMapInfoClientWindowSize",
        "MP_GetWindowSize",
        "MP_RemoveSplashScreen",
        "MP_ShowCheckedMessageBox",
        "MP_ShowSplashScreen",
        "MP_GetLocalMachineRegString",
        "MP_GetRegString",
        "MP_GetMapRegionsInstalled",
        "MP_GetCurrentMapPointVersion",
        "MP_Initialize",
        "MP_UnInitialize",
        "MP_SetCurrentMap",
        "MP_GetCurrentMap",
        "MP_ResetCurrentMap",
        "MP_OpenPTM",
        "MP_AttachMIAutomationObject",
        "MP_GetMapInfoTool",
        "MP_GetMapInfo",
        "MP_GeocodeAddress",
        "MP_FindLocation",
        "MP_InsertFoundLocation",
        "MP_ClearLocation",
        "MP_ShowLocation",
        "MP_ReverseGeocode",
        "MP_InitOffRoadReverseGeocode",
        "MP_GetOffRoadReverseGeocode",
        "MP_GetMap2",
        "MP_SetMapBoundingBox",
        "MP_SetSizeOfMap",
        "MP_SetFontAndStyle",
        "MP_GenerateMapImage",
        "MP_GetMapImage",
        "MP_GetMapControlPoint",
        "MP_ShowHidePlacesDialog",
        "MP_ShowMapExternalLink",
        "MP_SetArcGISMessageFilter",
        "MP_SphericalDistance",
        "MP_WriteRegString",
        "MP_ReplaceMapColor",
        "MP_ConvertImageToJPG",
        "MP_WriteDirectlyToScreen",
        "MP_SetupWindowHook",
        "MP_RemoveWindowHook",
        "MP_GetMousePosition",
        "MP_ResetHoverCoords",
        "MP_CheckForCartocrateMenu",
        "MP_AddRoutePoint",
        "MP_CalcRoute",
        "MP_Routing_CalcBetween2Points",
        "MP_GetNumberOfDirections",
        "MP_GetDirection",
        "MP_ClearRoute",
        "MP_HideRouteResults",
        "MP_GetMapZoomAndCenter",
        "MP_ShowRouteProgressDlg",
        "MP_HideRouteProgressDlg",
        "MP_WTNSetStartPoint",
        "MP_WTNCalcToEndPoint",
        "MP_Drivezone_Generate",
        "MP_Drivezone_GetNodeCoords",
        "MP_Drivetime_SetDistanceUnits",
        "MP_Drivetime_SetRoadSpeed",
        "MP_Drivetime_GetRoadSpeed",
        "MP_GetFastestRoadSpeed",
        "MP_SetDriveDistanceSpeeds",
        "MP_ResetDriveDistanceSpeeds",
        "MP_ResetDriverDefaultSpeeds"}},
      {"libskyplateres.so",
       {"AL_DeleteMIOverviewMap", "AL_DeleteMIUrbanOverviewMap", "AL_ExportMIOverviewMap",
        "AL_ExportMIUrbanOverviewMap"}},
      {"libmappoint.so", {"PlatformCreateControl"}},
  };
  // Each library is checked separately, so the message names the library whose exports differ.
  for (const auto& c : cases) {
    EXPECT_EQ(DynamicExports(c.library), c.exports) << c.library;
  }
}

}  // namespace

// Premium imagery from gishost: remaining credits, the best resolution and preview details of
// an area, and buying an image through the purchase dialog, registered beside it for a GIS.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "outside/host/command.h"
#include "outside/host/georeference.h"
#include "platform/base/environment.h"
#include "platform/base/files.h"
#include "skyplate.h"

namespace host {
namespace {

constexpr double kNoExtent = -9999.0;
// The default area: the centre of the imagery job's square kilometre.
const std::vector<double> kDefaultCentre = {500500, 4000500};

const char* CreditsMeaning(double credits) {
  if (credits == -1.0)
    return "no premium account is set up (HKLM\\SOFTWARE\\Quillmark\\AerolithMapInfo\\Premium, "
           "AccountID)";
  if (credits == -9996.0)
    return "no premium service answered";
  return "the account's status cannot be determined";
}

struct Area {
  double x, y, resolution;
  int epsg, width, height;
};

Area ReadArea(const Options& options) {
  const std::vector<double> centre = options.Numbers("centre", 2, kDefaultCentre);
  return {centre[0],
          centre[1],
          options.Number("resolution", 1.0, 0.01, 10000),
          options.Integer("epsg", 26916, 1, 999999),
          options.Integer("width", 800, 1, 4000),
          options.Integer("height", 600, 1, 4000)};
}

const char* const kAreaHelp =
    "  --centre X,Y            the area's centre (500500,4000500)\n"
    "  --epsg N                its coordinate system (26916)\n"
    "  --resolution R          ground units per pixel (1)\n"
    "  --width N, --height N   pixels (800 x 600)\n";

int RunCredits(const Options&, HostSession& session) {
  const double credits = RequireExport<decltype(AL_PremiumCheckRemainingCredits)>(
      session.libraries().skyplate, "AL_PremiumCheckRemainingCredits")();
  if (credits < 0) {
    std::cerr << "gishost: " << credits << ": " << CreditsMeaning(credits) << "\n";
    return kExitFailed;
  }
  std::printf("%.2f credits remaining\n", credits);
  return kExitOk;
}

int RunResolution(const Options& options, HostSession& session) {
  const Area area = ReadArea(options);
  double best = 0;
  const int found = RequireExport<decltype(AL_GetPremiumBestResolution)>(
      session.libraries().skyplate, "AL_GetPremiumBestResolution")(
      area.y, area.x, area.resolution, area.epsg, area.height, area.width, &best);
  if (found != 1) {
    std::cerr << "gishost: the premium service offers no resolution for this area\n";
    return kExitFailed;
  }
  std::printf("best resolution %g ground units per pixel\n", best);
  return kExitOk;
}

int RunPreview(const Options& options, HostSession& session) {
  const Area area = ReadArea(options);
  int32_t detail = 0;
  RequireExport<decltype(AL_PreviewImageDetails)>(session.libraries().skyplate,
                                                  "AL_PreviewImageDetails")(
      area.y, area.x, area.resolution, area.epsg, area.height, area.width, &detail);
  std::printf("preview detail %d\n", detail);
  return kExitOk;
}

// With --table and nobody else to answer, the purchase dialog is answered by a script of ours:
// authorise the purchase, give the table file, press Purchase.
void AnswerPurchaseWith(const std::string& table) {
  if (platform::GetEnvironmentValue("PLATFORM_UI_SCRIPT").has_value())
    return;
  const std::string script = std::filesystem::temp_directory_path().string() +
                             "/gishost-purchase-" + std::to_string(getpid()) + ".txt";
  if (!platform::WriteFileAtomically(
          script,
          "text \"You currently have*\": check 1022; type 1000 \"" + table + "\"; click 1\n"))
    throw std::runtime_error("cannot write " + script);
  platform::SetEnvironmentValue("PLATFORM_UI_SCRIPT", script);
}

int RunBuy(const Options& options, HostSession& session) {
  const Area area = ReadArea(options);
  const auto& skyplate = session.libraries().skyplate;
  if (options.Has("table"))
    AnswerPurchaseWith(std::filesystem::absolute(options.Text("table", "")).string());

  std::cout << "The purchase dialog states the tariff and checks the account...\n" << std::flush;
  char table[264] = {};
  const int confirmed = RequireExport<decltype(AL_PurchasePremiumImagery)>(
      skyplate, "AL_PurchasePremiumImagery")(area.width, area.height, table);
  if (confirmed == -1) {
    std::cerr << "gishost: no premium account is set up\n";
    return kExitFailed;
  }
  if (confirmed != 1) {
    std::cerr << "gishost: the purchase was cancelled; nothing was bought\n";
    return kExitFailed;
  }
  std::filesystem::path image(table);
  image.replace_extension(".jpg");
  std::cout << "Buying a " << area.width << " x " << area.height << " image for " << table
            << "...\n"
            << std::flush;
  double extent[4] = {kNoExtent, kNoExtent, kNoExtent, kNoExtent};
  const int32_t width = area.width, height = area.height;
  const int result =
      RequireExport<decltype(AL_GetPremiumImagery)>(skyplate, "AL_GetPremiumImagery")(
          1, area.y, area.x, area.resolution, area.epsg, image.string().c_str(), &width, &height,
          options.Has("no-date") ? 0 : 1, extent);
  if (result != 1) {
    std::cerr << "gishost: the purchase did not deliver an image (result " << result << ")\n";
    return kExitFailed;
  }
  const ImageExtent placed{extent[0], extent[3], extent[2], extent[1], width, height, area.epsg};
  std::string error;
  if (!WriteGeoreference(placed, image.string(), &error)) {
    std::cerr << "gishost: the image was bought, but " << error << "\n";
    return kExitFailed;
  }
  std::cout << "Bought:\n  image               " << image.string() << "\n  world file          "
            << WorldFilePath(image.string()) << "\n  MapInfo registration " << table << "\n";
  return kExitOk;
}

}  // namespace

std::vector<Command> PremiumCommands() {
  return {
      {"premium-credits", "the premium account's remaining credits", "", {{}, {}}, RunCredits},
      {"premium-resolution",
       "the best resolution the premium service offers for an area",
       kAreaHelp,
       {{"centre", "epsg", "resolution", "width", "height"}, {}},
       RunResolution},
      {"premium-preview",
       "the premium service's preview detail value for an area",
       kAreaHelp,
       {{"centre", "epsg", "resolution", "width", "height"}, {}},
       RunPreview},
      {"premium-buy",
       "buy a premium image through the purchase dialog, registered for a GIS beside it",
       std::string(kAreaHelp) +
           "  --table FILE.tab        answer the purchase dialog with this table file\n"
           "  --no-date               no capture-date label on the image\n",
       {{"centre", "epsg", "resolution", "width", "height", "table"}, {"no-date"}},
       RunBuy},
  };
}

}  // namespace host

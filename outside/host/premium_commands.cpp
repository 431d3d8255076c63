// Premium imagery from gishost: remaining credits, the best resolution and preview details of
// an area, and buying an image through the purchase dialog, registered beside it for a GIS.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "outside/host/command.h"
#include "outside/host/dialog_answers.h"
#include "outside/host/georeference.h"
#include "outside/host/image_output.h"
#include "platform/base/environment.h"
#include "platform/base/files.h"
#include "skyplate.h"

namespace host {
namespace {

// Each extent slot starts at this value before the purchase download is called.
constexpr double kNoExtent = -9999.0;
// The default area: the centre of the imagery job's square kilometre.
const std::vector<double> kDefaultCentre = {500500, 4000500};

// Gives the meaning of the two negative credit values the code knows. Any other value gets the
// generic message.
const char* CreditsMeaning(double credits) {
  if (credits == -1.0)
    return "no premium account is set up (HKLM\\SOFTWARE\\Quillmark\\AerolithMapInfo\\Premium, "
           "AccountID)";
  if (credits == -9996.0)
    return "no premium service answered";
  return "the account's status cannot be determined";
}

// x and y are the centre in the coordinate system named by epsg. The library calls below take y
// before x, and height before width.
struct Area {
  double x, y, resolution;
  int epsg, width, height;
};

// The fallbacks here are the defaults written in kAreaOptions' descriptions, so the two must
// change together.
Area ReadArea(const Options& options) {
  const std::vector<double> centre = options.Numbers("centre", 2, kDefaultCentre);
  return {centre[0],
          centre[1],
          options.Number("resolution", 1.0, 0.01, 10000),
          options.Integer("epsg", 26916, 1, 999999),
          options.Integer("width", 800, 1, 4000),
          options.Integer("height", 600, 1, 4000)};
}

const std::vector<OptionSpec> kAreaOptions = {
    {"--centre", "X,Y", "the area's centre (500500,4000500)"},
    {"--epsg", "N", "its coordinate system (26916)"},
    {"--resolution", "R", "ground units per pixel (1)"},
    {"--width", "N", "width in pixels (800)"},
    {"--height", "N", "height in pixels (600)"},
};

// What a purchase of width x height pixels costs, in credits.
double PurchaseCost(int width, int height) {
  // For example, 800 × 600 = 480000 pixels costs 480000 / 552500 ≈ 0.87 credits.
  return static_cast<double>(width) * height / 552500.0;
}

double RemainingCredits(const HostSession& session) {
  return RequireExport<decltype(AL_PremiumCheckRemainingCredits)>(
      session.libraries().skyplate, "AL_PremiumCheckRemainingCredits")();
}

// When a purchase failed: says so when the account lacks the credits for it.
void ExplainRefusal(const HostSession& session, const Area& area) {
  // Adds a line only when the balance is known (not negative) and below the cost. Otherwise it
  // prints nothing, and the caller's own message stands alone.
  const double credits = RemainingCredits(session);
  const double cost = PurchaseCost(area.width, area.height);
  if (credits >= 0 && credits < cost) {
    std::fprintf(stderr,
                 "gishost: refused for lack of credits: a %d x %d image costs %.2f credits and "
                 "the account has %.2f\n",
                 area.width, area.height, cost, credits);
  }
}

int RunCredits(const Options&, HostSession& session, Report& report) {
  const double credits = RemainingCredits(session);
  // A negative balance is a status code, not a balance; it is printed with its meaning and gives
  // exit code 1.
  if (credits < 0) {
    std::cerr << "gishost: " << credits << ": " << CreditsMeaning(credits) << "\n";
    return kExitFailed;
  }
  std::printf("%.2f credits remaining\n", credits);
  report.json()["credits"] = credits;
  return kExitOk;
}

int RunResolution(const Options& options, HostSession& session, Report& report) {
  const Area area = ReadArea(options);
  double best = 0;
  const int found = RequireExport<decltype(AL_GetPremiumBestResolution)>(
      session.libraries().skyplate, "AL_GetPremiumBestResolution")(
      area.y, area.x, area.resolution, area.epsg, area.height, area.width, &best);
  // Any result other than 1 counts as no offer, and the value in 'best' is not used.
  if (found != 1) {
    std::cerr << "gishost: the premium service offers no resolution for this area\n";
    return kExitFailed;
  }
  std::printf("best resolution %g ground units per pixel\n", best);
  report.json()["best_resolution"] = best;
  return kExitOk;
}

int RunPreview(const Options& options, HostSession& session, Report& report) {
  const Area area = ReadArea(options);
  // The preview asks for the account that was read last; a GIS script reads it first with the
  // credit check.
  if (RemainingCredits(session) < 0) {
    std::cerr << "gishost: no premium account could be read: the preview cannot be asked for\n";
    return kExitFailed;
  }
  int32_t detail = 0;
  RequireExport<decltype(AL_PreviewImageDetails)>(session.libraries().skyplate,
                                                  "AL_PreviewImageDetails")(
      area.y, area.x, area.resolution, area.epsg, area.height, area.width, &detail);
  std::printf("preview detail %d\n", detail);
  report.json()["preview_detail"] = detail;
  return kExitOk;
}

// With --table and nobody else to answer, the purchase dialog is answered by a script of ours:
// authorise the purchase, give the table file, press Purchase.
void AnswerPurchaseWith(const std::string& table) {
  // A script named in the environment takes precedence, so the built-in answers are not installed.
  if (platform::GetEnvironmentValue("PLATFORM_UI_SCRIPT").has_value())
    return;
  AnswerDialogsWith("purchase", "text \"You currently have*\": check 1022; type 1000 \"" + table +
                                    "\"; click 1\n");
}

int RunBuy(const Options& options, HostSession& session, Report& report) {
  const Area area = ReadArea(options);
  const auto& skyplate = session.libraries().skyplate;
  // The table path is made absolute before it is put into the dialog script.
  if (options.Has("table"))
    AnswerPurchaseWith(std::filesystem::absolute(options.Text("table", "")).string());

  // The coordinate system is resolved before the dialog opens; it is needed later to write the
  // image's georeference.
  const CoordinateSystem system = RequireCoordinateSystem(area.epsg);
  report.Info("The purchase dialog states the tariff and checks the account...");
  char table[264] = {};
  // The dialog fills 'table' with the chosen table file. A result of -1 means no account, and any
  // other value other than 1 means cancelled.
  const int confirmed = RequireExport<decltype(AL_PurchasePremiumImagery)>(
      skyplate, "AL_PurchasePremiumImagery")(area.width, area.height, table);
  if (confirmed == -1) {
    std::cerr << "gishost: no premium account is set up\n";
    return kExitFailed;
  }
  if (confirmed != 1) {
    std::cerr << "gishost: the purchase was cancelled; nothing was bought\n";
    ExplainRefusal(session, area);
    return kExitFailed;
  }
  // The image goes beside the table under the same name: "/data/area.tab" becomes
  // "/data/area.jpg".
  std::filesystem::path image(table);
  image.replace_extension(".jpg");
  // Checked before the download, so an existing table beside the image is dealt with before
  // anything is bought. --overwrite is passed through.
  RefuseToReplaceTable(image.string(), options.Has("overwrite"));
  report.Info("Buying a " + std::to_string(area.width) + " x " + std::to_string(area.height) +
              " image for " + table + "...");
  double extent[4] = {kNoExtent, kNoExtent, kNoExtent, kNoExtent};
  const int32_t width = area.width, height = area.height;
  // The width, height and extent go in by pointer; the values left after the call are what the
  // image is registered with. Passing 0 instead of 1 for --no-date leaves out the capture-date
  // label.
  const int result =
      RequireExport<decltype(AL_GetPremiumImagery)>(skyplate, "AL_GetPremiumImagery")(
          1, area.y, area.x, area.resolution, area.epsg, image.string().c_str(), &width, &height,
          options.Has("no-date") ? 0 : 1, extent);
  if (result != 1) {
    std::cerr << "gishost: the purchase did not deliver an image (result " << result << ")\n";
    ExplainRefusal(session, area);
    return kExitFailed;
  }
  // The extent slots are taken in the order 0, 3, 2, 1, together with the returned pixel size and
  // the area's EPSG code.
  const ImageExtent placed{extent[0], extent[3], extent[2], extent[1], width, height, area.epsg};
  std::string error;
  const auto registration = WriteGeoreference(placed, system, image.string(), &error);
  // By this point the image is already bought and on disk; only its registration failed, which the
  // message says.
  if (!registration) {
    std::cerr << "gishost: the image was bought, but " << error << "\n";
    return kExitFailed;
  }
  std::cout << "Bought:\n";
  PrintRegistration(report, image.string(), *registration, system);
  return kExitOk;
}

}  // namespace

std::vector<Command> PremiumCommands() {
  // Buying takes the area options plus --table, --no-date and --overwrite; the other premium
  // commands take the area options alone, or none for credits.
  std::vector<OptionSpec> buy_options = kAreaOptions;
  buy_options.push_back({"--table", "FILE.tab", "answer the purchase dialog with this table file"});
  buy_options.push_back({"--no-date", "", "no capture-date label on the image"});
  buy_options.push_back(
      {"--overwrite", "", "replace a table beside the image that is not its registration"});
  return {
      {"premium-credits", "the premium account's remaining credits", {}, RunCredits},
      {"premium-resolution", "the best resolution the premium service offers for an area",
       kAreaOptions, RunResolution},
      {"premium-preview", "the premium service's preview detail value for an area", kAreaOptions,
       RunPreview},
      {"premium-buy",
       "buy a premium image through the purchase dialog, registered for a GIS beside it",
       buy_options, RunBuy},
  };
}

}  // namespace host

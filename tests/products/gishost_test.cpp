// The host program: its smoke run, the imagery job with and without configuration, and the
// one-line failures a user meets.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/base/environment.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "tests/support/test_images.h"
#include "tests/support/test_support.h"

namespace {

// Every test below starts the built gishost through the shared test harness with one argument
// string, then searches the returned output and checks the returned exit code.
test_support::ProgramRun RunGishost(const std::string& arguments) {
  return test_support::RunProgram("gishost", arguments);
}

// Runs gishost in a folder with no prefix in its environment, as on a new machine.
test_support::ProgramRun RunUnconfigured(const std::string& folder) {
  // The folder goes inside single quotes for the shell, so it must not itself hold a single quote.
  // env -u drops PLATFORM_PREFIX for this child only, and 2>&1 joins error output to the captured
  // text.
  const std::string command = "cd '" + folder + "' && env -u PLATFORM_PREFIX " +
                              test_support::BuildProgram("gishost") + " 2>&1";
  // popen starts the command through the shell and gives the read end of the child's standard
  // output.
  FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  char buffer[512];
  // Reads 512-byte chunks until fread returns 0 at end of stream. Each chunk is appended with its
  // exact byte count, so the output need not end in a null.
  while (const size_t got = fread(buffer, 1, sizeof buffer, pipe))
    output.append(buffer, got);
  // pclose waits for the child and returns a wait status, not an exit code, so it is decoded with
  // the wait macros.
  const int status = pclose(pipe);
  // A child that did not exit normally, for example one killed by a signal, is reported as -1. No
  // expected exit code in these tests is -1.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

TEST(GishostTest, SmokeRunShowsSettingsAndDistances) {
  // Imports registry text in REGEDIT4 form that sets one string value under the System key, so the
  // smoke run has a known setting to print.
  test_support::ImportRegText(
      "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quillmark\\AerolithMapInfo\\System]\n"
      "\"TerraServerHTTP\"=\"imagery.example\"\n");
  const test_support::ProgramRun first = RunGishost("smoke");
  ASSERT_EQ(first.exit_code, 0) << first.output;
  // The setting's name is padded with spaces to a fixed column before its quoted value, and the
  // search includes those spaces. A change in the column width therefore fails this check.
  EXPECT_NE(first.output.find("TerraServerHTTP      \"imagery.example\""), std::string::npos)
      << first.output;
  // The first run must report some value as previously unset. The second run below must not, so
  // the first run leaves that value set for later processes.
  EXPECT_NE(first.output.find("was (not set)"), std::string::npos) << first.output;
  // The distance is printed in metres with one decimal.
  EXPECT_NE(first.output.find("Skyplate 3939071.2 m"), std::string::npos) << first.output;
  EXPECT_NE(first.output.find("GIS windows: frame \"MapInfo Professional\" with the menu bar "
                              "&File, &Edit, &Map, &Window, &Help; MDI client"),
            std::string::npos)
      << first.output;
  EXPECT_NE(first.output.find("MP_GetMapInfoClientWindowSize: height "), std::string::npos)
      << first.output;
  // The client window height must be printed and must not be the value -1.
  EXPECT_EQ(first.output.find("height -1"), std::string::npos) << first.output;
  const test_support::ProgramRun second = RunGishost("smoke");
  EXPECT_EQ(second.output.find("was (not set)"), std::string::npos) << second.output;
}

TEST(GishostTest, WithoutConfigurationTheMainJobMakesARegisteredDatedImage) {
  // The expected strings join the folder directly to "gishost-output", so the scratch folder
  // string ends with a path separator.
  const std::string folder = test_support::ScratchDirectory();
  const test_support::ProgramRun run = RunUnconfigured(folder);
  ASSERT_EQ(run.exit_code, 0) << run.output;
  // With no prefix in the environment, gishost reports a prefix inside its own output folder and
  // uses the embedded imagery.
  EXPECT_NE(run.output.find("prefix " + folder + "gishost-output/prefix; embedded imagery"),
            std::string::npos)
      << run.output;
  // The image, its world file and its table share this base path and differ only in extension.
  const std::string out = folder + "gishost-output/imagery";
  const platform::gfx::Bitmap image = test_support::LoadImage(out + ".jpg");
  EXPECT_EQ(image.width(), 800);
  EXPECT_EQ(image.height(), 600);
  // The world file has six lines: pixel width, two rotation terms, negative pixel height, then the
  // x and y of the upper-left pixel's centre. Worked: 1.25 × 800 = 1000 m wide and 1.6667 × 600 =
  // 1000 m tall. The first centre is half a pixel in: 500000 + 0.625, and 4001000 − 0.8333 =
  // 4000999.1667.
  EXPECT_EQ(test_support::ReadFile(out + ".jgw"),
            "1.25\n0\n0\n-1.6666666666666667\n500000.625\n4000999.1666666665\n");
  const std::string table = test_support::ReadFile(out + ".tab");
  // The table names the image by its bare file name, not by its full path.
  EXPECT_NE(table.find("File \"imagery.jpg\""), std::string::npos) << table;
  // This control point ties world (501000, 4000000) to pixel (800, 600), the lower-right corner.
  // That corner agrees with the 1000 m square extent worked out from the world file.
  EXPECT_NE(table.find("(501000,4000000) (800,600) Label \"Pt 3\""), std::string::npos) << table;
  // The values -87, 0.9996 and 500000 match the UTM zone 16 central meridian, scale factor and
  // false easting.
  EXPECT_NE(table.find("CoordSys Earth Projection 8, 74, \"m\", -87, 0, 0.9996, 500000, 0"),
            std::string::npos)
      << table;
}

TEST(GishostTest, FailuresAreOneLineWithAnExitCode) {
  const std::string folder = test_support::ScratchDirectory();
  // In these cases, exit code 2 marks an argument error found before any work starts. Exit code 1
  // marks a failure while doing the job, such as a missing folder or a network error.
  const struct {
    std::string arguments;
    int exit_code;
    const char* says;
  } cases[] = {
      {"frobnicate", 2, "unknown command \"frobnicate\""},
      {"imagery --frob", 2, "gishost: The following argument was not expected: --frob"},
      {"imagery --epsg 999999", 2, "--epsg: EPSG:999999 is no coordinate system PROJ knows"},
      {"imagery --extent 1,1,0,0", 2, "the second corner must lie right of and above the first"},
      {"imagery --width wide", 2, "--width: \"wide\" is not a number"},
      {"imagery --extent 1,2,3", 2, "--extent takes 4 numbers"},
      {"imagery --embedded --out /nonexistent/x.jpg", 1, "the folder /nonexistent does not exist"},
      // No embedded service and nothing listening on the built-in host: the service is down.
      {"imagery --date-point none --out " + folder + "down.jpg", 1,
       "result -4: a network or file failure (service down, time-out, or the file could not be "
       "written)\ngishost: failed to connect to imagery.skyplate.localhost port 80: connection "
       "refused\n"},
      // A proxy that refuses connections.
      {"imagery --embedded --proxy 127.0.0.1:1 --out " + folder + "proxied.jpg", 1,
       "result -4: a network or file failure"},
  };
  // Each case runs in its own process, so the only state shared between cases is files in the
  // scratch folder.
  for (const auto& c : cases) {
    const test_support::ProgramRun run = RunGishost(c.arguments);
    EXPECT_EQ(run.exit_code, c.exit_code) << c.arguments << "\n" << run.output;
    // Matching is by substring, so extra lines pass. The down-service case spans two lines and so
    // fixes their order and the error text of the connection.
    EXPECT_NE(run.output.find(c.says), std::string::npos) << c.arguments << "\n" << run.output;
  }
  // The failed download must leave no partial image at its output path.
  EXPECT_FALSE(std::filesystem::exists(folder + "down.jpg"));
}

TEST(GishostTest, HelpListsTheCommands) {
  const test_support::ProgramRun help = RunGishost("--help");
  EXPECT_EQ(help.exit_code, 0);
  // Every command on a line of its own; nothing runs past the line width.
  EXPECT_NE(help.output.find("\n  imagery                     a map image"), std::string::npos)
      << help.output;
  EXPECT_NE(help.output.find("\n  street-map                  a street map"), std::string::npos)
      << help.output;
  // The imagery command has its own help, which must state that the date point is given longitude
  // first.
  const test_support::ProgramRun imagery = RunGishost("imagery --help");
  EXPECT_EQ(imagery.exit_code, 0);
  EXPECT_NE(imagery.output.find("--date-point LON,LAT"), std::string::npos) << imagery.output;
  EXPECT_NE(imagery.output.find("longitude then latitude (x then y)"), std::string::npos);
  // Both help texts are split into lines. getline drops each newline, so only visible characters
  // count toward the 100-character limit.
  for (const std::string& text : {help.output, imagery.output}) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
      EXPECT_LE(line.size(), 100u) << line;
  }
}

TEST(GishostTest, AnswersTheImageryQuestions) {
  // The extent is lower-left longitude,latitude then upper-right longitude,latitude. Here that is
  // a box 0.02 degrees on each side.
  const test_support::ProgramRun best =
      RunGishost("best-type --embedded --extent -87.01,36.13,-86.99,36.15");
  EXPECT_EQ(best.exit_code, 0) << best.output;
  // Only the end of the answer is fixed: a line closing with " photographs)", whatever type is
  // named before it.
  EXPECT_NE(best.output.find(" photographs)\n"), std::string::npos) << best.output;
  // --current supplies the current view, and the answer must name that same view, 3.
  const test_support::ProgramRun view = RunGishost("default-view --current 3");
  EXPECT_EQ(view.exit_code, 0) << view.output;
  EXPECT_NE(view.output.find("default map view: 3\n"), std::string::npos) << view.output;
  const test_support::ProgramRun region = RunGishost("default-region");
  EXPECT_EQ(region.exit_code, 0) << region.output;
  // Only checks that some line ends with a closing parenthesis, not which region is answered.
  EXPECT_NE(region.output.find(")\n"), std::string::npos) << region.output;
}

TEST(GishostTest, DrivesTheMapEngineWithTheStatusLink) {
  // Installs the version 16 fixtures; the version line checked below must report 16.
  ASSERT_EQ(test_support::RunProgram("engine-install", "--version 16 --fixtures").exit_code, 0);
  // The engine is given a Windows-form temporary folder. It is created at its native location, and
  // TEMP is set to the Windows form.
  std::filesystem::create_directories(*platform::ToNativePath("C:\\Temp"));
  platform::SetEnvironmentValue("TEMP", "C:\\Temp");
  const auto run = RunGishost("engine --region 2");
  EXPECT_EQ(run.exit_code, 0) << run.output;
  // One contiguous expected block fixes the whole order: start in region 2, read two status texts
  // (results 1 then 0), switch to region 1, then stop and remove the status link.
  EXPECT_NE(run.output.find("engine version 16, North America 1, Europe 1\n"
                            "engine started with region 2: 1\n"
                            "status text \"47.61\u00B0, -122.33\u00B0\": 1\n"
                            "status text \"Zoom: 12 mi\": 0\n"
                            "switched to region 1: 1, current map 1\n"
                            "engine stopped; status link removed\n"),
            std::string::npos)
      << run.output;
  // Everything the engine run put into TEMP must be gone when it ends.
  EXPECT_TRUE(std::filesystem::is_empty(*platform::ToNativePath("C:\\Temp")));
}

TEST(GishostTest, WritesAStreetMapRegisteredByItsControlPoints) {
  ASSERT_EQ(test_support::RunProgram("engine-install", "--fixtures").exit_code, 0);
  const std::string folder = test_support::ScratchDirectory();
  // The trailing space lets further options be appended directly to this string.
  const std::string alder_creek = "--extent -122.36,47.58,-122.29,47.63 ";
  const auto run = RunGishost("street-map " + alder_creek + "--width 400 --height 300 --out " +
                              folder + "map.gif");
  ASSERT_EQ(run.exit_code, 0) << run.output;
  EXPECT_NE(run.output.find("engine started with region 1: 1\n"), std::string::npos) << run.output;
  // The centre control point sits at pixel (199, 149), one below half of the requested 400 by 300.
  EXPECT_NE(run.output.find("control point 6 (199, 149, centre): -122.32"), std::string::npos)
      << run.output;
  // The reported drawn size is six pixels larger in each direction than the requested 400 x 300,
  // and the test fixes that difference.
  EXPECT_NE(run.output.find("size                406 x 306\n"), std::string::npos) << run.output;
  // The world file places the image's upper-left pixel centre where the engine drew it.
  const std::string world = test_support::ReadFile(folder + "map.gfw");
  // Takes the first line starting with -122.3 and keeps eight characters. -122.359 lies just east
  // of the west edge -122.36, as a pixel centre inside the extent does.
  EXPECT_EQ(world.substr(world.find("\n-122.3") + 1, 8), "-122.359") << world;
  // The street map is registered in longitude and latitude. The table uses a different projection
  // code from the imagery case, and the XML sidecar names EPSG:4326 with its quotes escaped as
  // &quot;.
  EXPECT_NE(test_support::ReadFile(folder + "map.tab").find("CoordSys Earth Projection 1, 104"),
            std::string::npos);
  EXPECT_NE(test_support::ReadFile(folder + "map.gif.aux.xml")
                .find("AUTHORITY[&quot;EPSG&quot;,&quot;4326&quot;]]</SRS>"),
            std::string::npos);

  // The name's extension says the format; nothing but the map and its sidecars is left.
  const struct {
    const char* name;
    std::string magic;
  } formats[] = {{"map.png", "\x89PNG"}, {"map.jpg", "\xFF\xD8\xFF"}, {"map.gif", "GIF8"}};
  // Each pass writes a smaller map with --overwrite. The short -o must pick the format from the
  // extension, which is checked by the file's leading bytes.
  for (const auto& format : formats) {
    ASSERT_EQ(RunGishost("street-map " + alder_creek + "--width 200 --height 150 --overwrite -o " +
                         folder + format.name)
                  .exit_code,
              0);
    EXPECT_EQ(test_support::ReadFile(folder + format.name).substr(0, format.magic.size()),
              format.magic)
        << format.name;
  }
  // No intermediate drawing file may be left beside the PNG output.
  EXPECT_FALSE(std::filesystem::exists(folder + "map.png.drawing.gif"));
  // An extension with no image format is an argument error (exit 2), even though the extent is
  // left at its default.
  EXPECT_EQ(RunGishost("street-map -o " + folder + "map.txt").exit_code, 2);
}

TEST(GishostTest, KeepsAVectorTableUnlessTold) {
  const std::string folder = test_support::ScratchDirectory();
  // A minimal table text of type NATIVE. With the .map, .dat and .id files written beside it,
  // gishost treats it as a vector table.
  const std::string table = "!table\n!version 300\n\nDefinition Table\n  Type NATIVE\n";
  ASSERT_TRUE(platform::WriteFileAtomically(folder + "roads.tab", table));
  // Each companion file holds its own name as content; only their presence matters.
  for (const char* part : {"roads.map", "roads.dat", "roads.id"})
    ASSERT_TRUE(platform::WriteFileAtomically(folder + part, part));
  // Writing roads.jpg would also write roads.tab. Because that name already holds a vector table,
  // the run must fail with exit 1 before it writes anything.
  const auto refused = RunGishost("imagery --embedded -o " + folder + "roads.jpg");
  EXPECT_EQ(refused.exit_code, 1) << refused.output;
  EXPECT_NE(refused.output.find("gishost: refused to replace " + folder +
                                "roads.tab: roads.tab is a vector table (roads.map, roads.dat, "
                                "roads.id beside it); nothing was written"),
            std::string::npos)
      << refused.output;
  // The table is unchanged byte for byte, and neither the image nor its world file exists.
  EXPECT_EQ(test_support::ReadFile(folder + "roads.tab"), table);
  EXPECT_FALSE(std::filesystem::exists(folder + "roads.jpg"));
  EXPECT_FALSE(std::filesystem::exists(folder + "roads.jgw"));

  // Its own registration is replaced on a second run; the vector table only when asked.
  for (const std::string& arguments : {"-o " + folder + "photo.jpg", "-o " + folder + "photo.jpg",
                                       "--overwrite -o " + folder + "roads.jpg"}) {
    // The first two passes both write photo.jpg. On the second, gishost replaces the table it
    // wrote itself without being asked. The third replaces the vector table only because
    // --overwrite is given.
    const auto run = RunGishost("imagery --embedded --date-point none " + arguments);
    EXPECT_EQ(run.exit_code, 0) << arguments << "\n" << run.output;
  }
  // After the forced run the table describes a raster.
  EXPECT_NE(test_support::ReadFile(folder + "roads.tab").find("Type \"RASTER\""),
            std::string::npos);
}

TEST(GishostTest, GivesItsResultsAsOneJsonDocument) {
  const std::string folder = test_support::ScratchDirectory();
  // The redirect discards error output, so standard output holds only the JSON document; -q asks
  // for the quiet form.
  const auto run = test_support::RunProgram(
      "gishost",
      "imagery --embedded -q --json --epsg 2926 --extent 1200000,200000,1203000,202000 "
      "--date-point none -o " +
          folder + "wa.jpg 2>/dev/null");
  ASSERT_EQ(run.exit_code, 0) << run.output;
  // parse throws on any non-JSON text in the output, which fails the test.
  const auto document = nlohmann::json::parse(run.output);
  EXPECT_EQ(document["command"], "imagery");
  EXPECT_EQ(document["exit_code"], 0);
  EXPECT_EQ(document["epsg"], 2926);
  // EPSG 2926 is a Washington North plane in US survey feet, and the table's units follow that
  // system.
  EXPECT_EQ(document["crs_name"], "NAD83(HARN) / Washington North (ftUS)");
  // The aux_xml path is the output path with .aux.xml appended.
  EXPECT_EQ(document["aux_xml"], folder + "wa.jpg.aux.xml");
  EXPECT_NE(test_support::ReadFile(folder + "wa.tab").find("Units \"survey ft\""),
            std::string::npos);
}

TEST(GishostTest, GeocodesATableKeepingEveryRow) {
  ASSERT_EQ(test_support::RunProgram("engine-install", "--fixtures").exit_code, 0);
  std::filesystem::create_directories(*platform::ToNativePath("C:\\Temp"));
  platform::SetEnvironmentValue("TEMP", "C:\\Temp");
  const std::string folder = test_support::ScratchDirectory();
  // There are four data rows: a quoted name holding a comma, a row with no city or postal code, a
  // row with only a postal code, and a row with only a city.
  ASSERT_TRUE(
      platform::WriteFileAtomically(folder + "in.csv",
                                    "name,street,city,state,zip\n"
                                    "\"Grill, the\",151 Main St,Alder Creek,Washington,98101\n"
                                    "Two towns,Main St,,Washington,\n"
                                    "Postal only,1 Nowhere Rd,,,98004\n"
                                    "Lost,,Atlantis,,\n"));
  // Each result appends four columns: longitude, latitude, result code and note. "best" places the
  // two-town row with code 2. "none" leaves it without coordinates, with code 0 and "unmatched".
  const struct {
    const char* match;
    const char* second_row;
  } rules[] = {{"best", "Two towns,Main St,,Washington,,-122.3250000,47.6000000,2,"},
               {"none", "Two towns,Main St,,Washington,,,,0,unmatched"}};
  for (const auto& rule : rules) {
    const auto run = RunGishost(std::string("geocode --table ") + folder + "in.csv --overwrite " +
                                "--match " + rule.match + " -o " + folder + "out.csv");
    ASSERT_EQ(run.exit_code, 0) << run.output;
    // The progress line runs from 0 to 100 in steps of ten and ends with "done.".
    EXPECT_NE(run.output.find("0...10...20...30...40...50...60...70...80...90...100 - done.\n"),
              std::string::npos)
        << run.output;
    // The header is not counted, so the four data rows make "4 rows".
    EXPECT_NE(run.output.find("Geocoded 4 rows in "), std::string::npos) << run.output;
    const std::string out = test_support::ReadFile(folder + "out.csv");
    // The comma inside the quoted name must stay inside quotes in the output and must not split
    // the column.
    EXPECT_NE(out.find("\"Grill, the\",151 Main St,Alder Creek,Washington,98101,-122.3"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find(rule.second_row), std::string::npos) << out;
    // The postal-only row gets code 4. Output rows end with a carriage return and line feed.
    EXPECT_NE(out.find(",4,postal code only\r\n"), std::string::npos) << out;
    // The city-only row stays in the output with empty coordinates rather than being dropped.
    EXPECT_NE(out.find("Lost,,Atlantis,,,,,0,unmatched\r\n"), std::string::npos) << out;
  }
  // out.csv exists from the loop above, and this run has no --overwrite, so it must refuse with
  // exit 1.
  const auto refused = RunGishost("geocode --table " + folder + "in.csv -o " + folder + "out.csv");
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_NE(refused.output.find("refused to replace"), std::string::npos) << refused.output;
  // A .gpkg name writes an SQLite database, checked by the header text at its start.
  EXPECT_EQ(RunGishost("geocode --table " + folder + "in.csv -o " + folder + "out.gpkg").exit_code,
            0);
  EXPECT_EQ(test_support::ReadFile(folder + "out.gpkg").substr(0, 15), "SQLite format 3");
}

TEST(GishostTest, TellsWhatLiesUnderAClick) {
  ASSERT_EQ(test_support::RunProgram("engine-install", "--fixtures").exit_code, 0);
  std::filesystem::create_directories(*platform::ToNativePath("C:\\Temp"));
  platform::SetEnvironmentValue("TEMP", "C:\\Temp");
  // --areas lists the named areas that contain the point, one "kind: name" per line.
  const auto areas = RunGishost("info --areas --point -122.3475,47.595");
  EXPECT_EQ(areas.exit_code, 0) << areas.output;
  EXPECT_NE(areas.output.find("County: King County\nPMSA: Seattle-Bellevue-Everett, WA\n"),
            std::string::npos)
      << areas.output;
  const auto street = RunGishost("info --point -122.3455,47.61 --miles 1");
  EXPECT_EQ(street.exit_code, 0) << street.output;
  // The search within one mile prints a count, here 1, followed by the found names one per line.
  EXPECT_NE(street.output.find(": 1\nPine St\n"), std::string::npos) << street.output;
  // A point with a longitude but no latitude is an argument error.
  EXPECT_EQ(RunGishost("info --point -122.3455").exit_code, 2);
}

TEST(GishostTest, PlansARouteThroughStopsAndPrintsItsDirections) {
  ASSERT_EQ(test_support::RunProgram("engine-install", "--fixtures").exit_code, 0);
  std::filesystem::create_directories(*platform::ToNativePath("C:\\Temp"));
  platform::SetEnvironmentValue("TEMP", "C:\\Temp");
  const struct {
    std::string arguments;
    int exit_code;
    std::vector<std::string> says;
  } cases[] = {
      {"route --stops -122.34,47.6/-122.32,47.605/-122.2,47.66",
       0,
       {"quickest route leaving at 9:00 AM: ", "  1  09:00 AM  Depart 1 ",
        "Turn RIGHT onto Market St", "Arrive 3", "(stop 3)\n"}},
      {"route --stops -122.35,47.6/-122.33,47.6 --time \"4:30 PM\" --miles --shortest",
       0,
       {"shortest route leaving at 4:30 PM: 2 min 15 s, 0.93 mi\n",
        "  2  04:30 PM  Head East on Main St                 0.93 mi\n"}},
      {"route --stops -122.35,47.6/-100,45", 1, {"no route: the engine found no directions (-1)"}},
      {"route --stops -122.35,47.6", 2, {"a route needs at least two stops"}},
      {"route --stops -122.35/47.6", 2, {"is not LONGITUDE,LATITUDE"}},
  };
  // Every listed substring of a case must appear. A far-away second stop makes the engine answer
  // -1, and gishost then exits with 1.
  for (const auto& c : cases) {
    const test_support::ProgramRun run = RunGishost(c.arguments);
    EXPECT_EQ(run.exit_code, c.exit_code) << c.arguments << "\n" << run.output;
    for (const std::string& text : c.says)
      EXPECT_NE(run.output.find(text), std::string::npos) << text << "\n" << run.output;
  }
}

// The engine's jobs with their defaults, on the installed real world: downtown Columbus, Ohio.
TEST(GishostTest, TheEngineJobsRunOnColumbusStreetsByDefault) {
  // Empty arguments install the real data set rather than fixtures. Jobs given no extent, stops or
  // point then fall back to downtown defaults.
  ASSERT_EQ(test_support::RunProgram("engine-install", "").exit_code, 0);
  std::filesystem::create_directories(*platform::ToNativePath("C:\\Temp"));
  platform::SetEnvironmentValue("TEMP", "C:\\Temp");
  const std::string folder = test_support::ScratchDirectory();
  const struct {
    std::string arguments;
    std::vector<std::string> says;
  } jobs[] = {
      {"street-map -o " + folder + "downtown.png",
       {"of -83.015,39.95 - -82.98,39.972", "control point 6 (319, 239, centre): -82.99769"}},
      {"route",
       {"Head West on Mount Vernon Avenue", "Turn RIGHT onto Olentangy River Road", "(stop 2)\n"}},
      {"geocode",
       {"geocode \"322 Mount Vernon Avenue, Columbus, Ohio, 43215\": 1 (one good match) at "
        "-82.99",
        "geocode \"1 Nowhere Rd, 43215\": 4 (the postal code alone)",
        "find \"Hyatt Regency Columbus\": \"Hyatt Regency Columbus\" at -83.00",
        "nearest road -82.992600, 39.969600: \"Mount Vernon Avenue\"\n"}},
      {"info --areas", {"Cenus Tract: 39049005600\nCity: Columbus\nCounty: Franklin County\n"}},
      {"info --point -83.006816,39.959976 --miles 1", {": 1\nCOSI\n"}},
      {"zone -o " + folder + "zone.geojson",
       {"10-minute zone around -83.006816, 39.959976: ", " km2 inside\n"}},
  };
  // Jobs run in order in separate processes; the street map and the zone leave files in the folder
  // for the checks below.
  for (const auto& job : jobs) {
    const test_support::ProgramRun run = RunGishost(job.arguments);
    EXPECT_EQ(run.exit_code, 0) << job.arguments << "\n" << run.output;
    for (const std::string& text : job.says)
      EXPECT_NE(run.output.find(text), std::string::npos) << text << "\n" << run.output;
  }
  // The image's registration places it over downtown: its upper-left pixel at the extent's
  // north-west corner.
  const std::string world = test_support::ReadFile(folder + "downtown.pgw");
  // Both registration values lie inside the street map's printed extent, near its north-west
  // corner.
  EXPECT_NE(world.find("\n-83.0149"), std::string::npos) << world;
  EXPECT_NE(world.find("\n39.9710"), std::string::npos) << world;
  // The zone is a closed GeoJSON ring around the museum.
  const auto zone = nlohmann::json::parse(test_support::ReadFile(folder + "zone.geojson"));
  // The first ring of the polygon must have more than four positions and end where it starts.
  const auto& ring = zone["geometry"]["coordinates"][0];
  ASSERT_GT(ring.size(), 4u);
  EXPECT_EQ(ring.front(), ring.back());
  // A point far from the installed streets gets no zone, which is exit 1.
  const auto far = RunGishost("zone --point -100,45");
  EXPECT_EQ(far.exit_code, 1) << far.output;
  EXPECT_NE(far.output.find("no zone"), std::string::npos) << far.output;
  // A zero-minute zone is an argument error.
  EXPECT_EQ(RunGishost("zone --minutes 0").exit_code, 2);
}

TEST(GishostTest, ConvertsMarksAndWritesOverviewTables) {
  const std::string folder = test_support::ScratchDirectory();
  // A 64 by 48 solid bitmap is the source for every case.
  test_support::SaveImage(test_support::SolidBitmap(64, 48, 0x00336699), folder + "in.bmp");
  // The cases depend on their order: mark-address marks the out.png made by the first case. The
  // first overview-delete removes the member tables that overview-write made, and the second finds
  // none.
  const struct {
    std::string arguments;
    int exit_code;
    std::string says;
  } cases[] = {
      {"convert --from " + folder + "in.bmp --to " + folder + "out.png", 0, "Wrote "},
      {"convert --from " + folder + "in.bmp --to " + folder + "out.xyz", 1, "nothing was written"},
      {"convert --from " + folder + "missing.bmp --to " + folder + "x.png", 1, "is no file"},
      {"mark-address --image " + folder + "out.png --x 10 --y 10 --text \"1 Main St\"", 0,
       "Marked (10, 10)"},
      {"overview-write --dir " + folder, 0, "open " + folder + "overview.tab"},
      {"overview-delete --dir " + folder, 0, "Deleted the member tables"},
      {"overview-delete --dir " + folder, 0, "There were no member tables"},
      {"overview-write --dir " + folder + "nowhere", 2, "is no folder"},
  };
  for (const auto& c : cases) {
    const test_support::ProgramRun run = RunGishost(c.arguments);
    EXPECT_EQ(run.exit_code, c.exit_code) << c.arguments << "\n" << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << c.arguments << "\n" << run.output;
  }
  // The marked out.png keeps the source width of 64.
  EXPECT_EQ(test_support::LoadImage(folder + "out.png").width(), 64);
  EXPECT_TRUE(std::filesystem::exists(folder + "overview.tab")) << "the seamless table stays";
}

TEST(GishostTest, BuysPremiumImageryThroughThePurchaseDialog) {
  const std::string folder = test_support::ScratchDirectory();
  // The embedded service reports 25.00 credits.
  const test_support::ProgramRun credits = RunGishost("premium-credits --embedded");
  EXPECT_EQ(credits.exit_code, 0) << credits.output;
  EXPECT_NE(credits.output.find("25.00 credits remaining"), std::string::npos) << credits.output;

  // The image and world file take the table's base name: bought.tab gives bought.jpg and
  // bought.jgw.
  const test_support::ProgramRun bought = RunGishost(
      "premium-buy --embedded --width 400 --height 300 --table " + folder + "bought.tab");
  ASSERT_EQ(bought.exit_code, 0) << bought.output;
  EXPECT_EQ(test_support::LoadImage(folder + "bought.jpg").width(), 400);
  const std::string table = test_support::ReadFile(folder + "bought.tab");
  EXPECT_NE(table.find("File \"bought.jpg\""), std::string::npos) << table;
  // The last control point is the lower-right pixel (400, 300) of the bought image.
  EXPECT_NE(table.find("(400,300) Label \"Pt 3\""), std::string::npos) << table;
  EXPECT_TRUE(std::filesystem::exists(folder + "bought.jgw"));

  // Nobody answers the dialog: it is cancelled while the credit check may still be running,
  // and the libraries are unloaded after it without harm.
  const test_support::ProgramRun cancelled = RunGishost("premium-buy --embedded");
  // The unanswered dialog ends the job with exit 1.
  EXPECT_EQ(cancelled.exit_code, 1) << cancelled.output;
  EXPECT_NE(cancelled.output.find("the purchase was cancelled; nothing was bought"),
            std::string::npos)
      << cancelled.output;
}

}  // namespace

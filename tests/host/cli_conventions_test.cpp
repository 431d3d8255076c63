// The conventions every program's command line shares: GDAL's progress marks, help text that
// wraps instead of running on, and the exit codes of help, version and mistakes.
#include <gtest/gtest.h>

#include <sstream>

#include "outside/cli/command_line.h"
#include "outside/cli/help_formatter.h"
#include "outside/cli/progress.h"

namespace {

// The eight updates fall in sevenths, yet the output holds all eleven numbers from 0 to 100, so an
// update that passes several marks writes each one in turn, with dots between them.
TEST(CliConventionsTest, ProgressLooksLikeGdals) {
  std::ostringstream out;
  cli::Progress progress(out, true);
  for (int step = 0; step <= 7; ++step)
    progress.Update(step / 7.0);
  progress.Update(0.5);  // never backwards
  progress.Done();       // and " - done." once
  EXPECT_EQ(out.str(), "0...10...20...30...40...50...60...70...80...90...100 - done.\n");

  std::ostringstream quiet;
  // With false the progress writes nothing at all, neither marks nor the closing text.
  cli::Progress silent(quiet, false);
  silent.Update(0.3);
  silent.Done();
  EXPECT_EQ(quiet.str(), "");
}

// The second argument is the column that continuation lines are indented to, and the first line is
// counted as if it started there: "one two three four five six" is 27 characters, and 4 + 27 = 31
// fits in 40 but not in 30, so "six" moves to a line indented four spaces.
TEST(CliConventionsTest, HelpWrapsUnderItsColumn) {
  EXPECT_EQ(cli::WrapText("one two three four five six", 4, 40), "one two three four five six");
  EXPECT_EQ(cli::WrapText("one two three four five six", 4, 30),
            "one two three four five\n    six");
  // A word longer than the width is never broken; it keeps a line to itself and the words after it
  // go on the next, indented line.
  const std::string wrapped = cli::WrapText(std::string(60, 'a') + " b c", 10, 40);
  EXPECT_EQ(wrapped, std::string(60, 'a') + "\n          b c");

  // The long --extent description must wrap so that every help line, whatever the option, stays
  // within kHelpLineWidth.
  CLI::App app("A program whose options say a good deal about themselves.", "demo");
  cli::Conventions conventions;
  cli::AddConventions(app, conventions);
  app.add_option("--extent",
                 "lower-left and upper-right corners, longitude then latitude, in "
                 "the coordinate system's units, which are degrees for geographic "
                 "systems and metres or feet for projected ones");
  std::istringstream lines(app.help());
  std::string line;
  while (std::getline(lines, line))
    EXPECT_LE(line.size(), cli::kHelpLineWidth) << line;
}

TEST(CliConventionsTest, HelpVersionAndMistakesHaveTheirExitCodes) {
  const struct {
    std::vector<const char*> arguments;
    int exit_code;  // -1: the program goes on
  } cases[] = {
      {{"demo", "--help"}, 0},       {{"demo", "--version"}, 0},
      {{"demo", "--count", "x"}, 2}, {{"demo", "--frob"}, 2},
      {{"demo", "stray"}, 2},        {{"demo", "--count=3", "-q", "--json"}, -1},
  };
  for (const auto& c : cases) {
    CLI::App app("demo", "demo");
    cli::Conventions conventions;
    cli::AddConventions(app, conventions);
    int count = 0;
    app.add_option("--count", count, "how many");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // Parse returns an exit code when the program should stop, for help, version or a mistake, and
    // no value when it should go on.
    const auto exit = cli::Parse(app, static_cast<int>(c.arguments.size()), c.arguments.data());
    // Help and version text goes to stdout; it is captured only to keep it out of the test's
    // output.
    testing::internal::GetCapturedStdout();
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(exit.value_or(-1), c.exit_code) << c.arguments.back();
    if (c.exit_code == 2) {
      // rfind with position 0 checks that the error text starts with the program's name.
      EXPECT_EQ(errors.rfind("demo: ", 0), 0u) << errors;
    }
    // Only the going-on case gets here, with "--count=3" setting the option and -q and --json
    // setting both convention flags.
    if (!exit) {
      EXPECT_EQ(count, 3);
      EXPECT_TRUE(conventions.quiet && conventions.json);
    }
  }
}

}  // namespace

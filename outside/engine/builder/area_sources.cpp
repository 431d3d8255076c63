/*
 * The areas file goes whole to the engine's world parser; the seats file is checked line by line,
 * as tab-separated fields. Each failure becomes a BuildError that names the file, and for a seat
 * also the line: an unreadable file, a parser error or a malformed seat.
 */
#include "outside/engine/builder/area_sources.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "outside/engine/builder/build_error.h"
#include "outside/engine/world_file.h"

namespace world_builder {

namespace {

std::string ReadText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  // An ifstream that fails to open sets its failbit on construction, so this catches a missing or
  // unopenable file; an empty file reads as empty text.
  if (!file)
    throw BuildError("The area source " + path + " cannot be read.");
  return text.str();
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream stream(line);
  std::string field;
  while (std::getline(stream, field, '\t'))
    fields.push_back(field);
  // getline yields no field after a trailing tab, so one is added: "a\tb\t" gives "a", "b" and an
  // empty third field.
  if (!line.empty() && line.back() == '\t')
    fields.emplace_back();
  return fields;
}

template <typename Number>
bool ReadNumber(const std::string& text, Number* value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *value);
  // The whole text must be consumed: "12x", "" and values out of the type's range all fail.
  return error == std::errc() && end == text.data() + text.size();
}

std::vector<Seat> ParseSeats(const std::string& text, const std::string& path) {
  std::vector<Seat> seats;
  std::istringstream lines(text);
  std::string line;
  // Blank and comment lines are still counted, so the line named in an error is the file's own.
  for (int number = 1; std::getline(lines, line); ++number) {
    if (line.empty() || line.front() == '#')
      continue;
    const std::vector<std::string> fields = Fields(line);
    Seat seat;
    // ParsePoints runs only when there are five fields, so the fourth field exists; the position
    // must hold exactly one point.
    const auto position = fields.size() == 5 ? engine::ParsePoints(fields[3]) : std::nullopt;
    if (fields.size() != 5 || fields[0] != "seat" || !ReadNumber(fields[1], &seat.type) ||
        fields[2].empty() || !position || position->size() != 1 ||
        (!fields[4].empty() && !ReadNumber(fields[4], &seat.population))) {
      throw BuildError("The area source " + path + " is damaged (line " + std::to_string(number) +
                       ": a seat is \"seat\", type, name, \"latitude longitude\", population).");
    }
    seat.name = fields[2];
    seat.position = position->front();
    seats.push_back(std::move(seat));
  }
  return seats;
}

}  // namespace

AreaSources ReadAreaSources(const std::string& areas_path, const std::string& seats_path) {
  const engine::WorldLoad load = engine::ParseWorld(ReadText(areas_path), areas_path);
  if (!load.world)
    throw BuildError(load.error);
  return {*load.world, ParseSeats(ReadText(seats_path), seats_path)};
}

}  // namespace world_builder

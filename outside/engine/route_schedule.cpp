/*
 * Fills in the times of a planned route. Dates are converted to a continuous day count. The plan's
 * steps are then walked forward from the planned departure, or backward from the planned arrival,
 * adding each stop's stay and each stretch's driving time. DrivingDay shifts each stretch into the
 * allowed daily window.
 */
#include "outside/engine/route_schedule.h"

#include <cmath>

namespace engine {

namespace {

// Daily driving window, as fractions of a day from start to end. When start > end the window runs
// over midnight; equal ends, or limited false, mean no limit. Only a stretch's start (or end) is
// checked, so a long stretch may run outside the window.
struct DrivingDay {
  bool limited = false;
  double start = 0;
  double end = 0;

  // The first moment at or after t at which a stretch may begin.
  double NextStart(double t) const {
    if (!limited || start == end)
      return t;
    // With start 0.25 and end 0.75 (06:00 to 18:00), t = 10.8 is past the end and moves to 11.25,
    // the next morning. t = 10.1 moves to 10.25.
    const double day = std::floor(t);
    const double time = t - day;
    if (start < end) {
      if (time < start)
        return day + start;
      return time < end ? t : day + 1 + start;
    }
    // Window over midnight: a time outside it lies between end and start, so the wait is only
    // until start on the same day.
    return time >= start || time < end ? t : day + start;
  }
  // The last moment at or before t at which a stretch may end.
  double PreviousEnd(double t) const {
    if (!limited || start == end)
      return t;
    const double day = std::floor(t);
    const double time = t - day;
    if (start < end) {
      if (time > end)
        return day + end;
      // Before today's start, the latest allowed end is yesterday's: t = 10.1 gives 9.75.
      return time > start ? t : day - 1 + end;
    }
    return time > start || time <= end ? t : day + end;
  }
};

}  // namespace

double DateToDays(double date) {
  if (date >= 0)
    return date;
  // A negative date counts its fraction forward on a backward-counted day. For -1.25, ceil gives
  // -1, and the result is -1 + 0.25 = -0.75, a value that adds and subtracts like any other.
  const double day = std::ceil(date);
  return day + (day - date);
}

double DaysToDate(double days) {
  if (days >= 0)
    return days;
  const double day = std::floor(days);
  const double time = days - day;
  // The inverse: -0.75 splits into day -1 and fraction 0.25 and returns -1.25. Whole days are
  // unchanged.
  return time == 0 ? day : day - time;
}

double TimeOfDay(double date) {
  // The absolute value makes the fraction correct for both encodings: -1.25 gives 0.25.
  return std::fabs(date - std::trunc(date));
}

std::shared_ptr<const RouteResult> ScheduleRoute(const RouteState& route, RoutePlan plan) {
  auto result = std::make_shared<RouteResult>();
  result->stops = route.stops;
  const size_t count = route.stops.size();
  const size_t last = count - 1;
  const std::vector<RouteStep>& steps = plan.steps;
  result->step_start.assign(steps.size(), 0);
  result->arrival.assign(count, 0);
  result->departure.assign(count, 0);
  const DrivingDay day{route.day_limited, TimeOfDay(route.day_start), TimeOfDay(route.day_end)};
  const auto stay = [&route](size_t stop) { return route.stops[stop]->duration_days; };
  // All arithmetic runs on continuous days, and the times stored in the result stay in that form.
  double t = DateToDays(route.planned_time);
  if (!route.planned_is_arrival) {
    for (size_t i = 0; i < steps.size(); ++i) {
      if (steps[i].type == kDirectionStop) {
        const size_t stop = steps[i].stop;
        result->arrival[stop] = result->step_start[i] = t;
        // The first and last stops have no stay: the trip starts on leaving the first stop and
        // ends on reaching the last.
        if (stop != 0 && stop != last)
          t += stay(stop);
        result->departure[stop] = t;
      } else {
        // A stretch may start only inside the driving window, so any wait falls before its start
        // time rather than inside the drive.
        result->step_start[i] = t = day.NextStart(t);
        t += steps[i].hours / 24;
      }
    }
  } else {
    // Backward pass: t starts at the planned arrival and is pulled back through the steps in
    // reverse order.
    for (size_t i = steps.size(); i-- > 0;) {
      if (steps[i].type == kDirectionStop) {
        const size_t stop = steps[i].stop;
        result->departure[stop] = t;
        if (stop != 0 && stop != last)
          t -= stay(stop);
        result->arrival[stop] = result->step_start[i] = t;
      } else {
        // The stretch must end inside the window, so its start is counted back from the latest
        // allowed end.
        t = day.PreviousEnd(t) - steps[i].hours / 24;
        result->step_start[i] = t;
      }
    }
  }
  result->trip_days = result->arrival[last] - result->departure[0];
  result->driving_days = plan.hours / 24;
  result->plan = std::move(plan);
  return result;
}

}  // namespace engine

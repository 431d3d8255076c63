#include "outside/engine/zone_grid.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace engine {

namespace {

// The most cells along a side (a day's zone stays a few megabytes).
constexpr double kMostCells = 1500;

// Per thread, the grid's buffers of the last zone, kept for the next: a zone over a city covers
// a grid of about a million cells, and fresh pages for them cost more than filling them.
struct GridWorkspace {
  std::vector<uint8_t> cells;
  std::vector<size_t> stack;
  std::vector<int8_t> leaving;
};

GridWorkspace& TheWorkspace() {
  thread_local GridWorkspace workspace;
  return workspace;
}

// Rounding that stays inline (std::floor and std::ceil are library calls on plain x86-64); only
// for values well inside the range of int.
int FloorToInt(double v) {
  const int i = static_cast<int>(v);
  return i > v ? i - 1 : i;
}
int CeilToInt(double v) {
  const int i = static_cast<int>(v);
  return i < v ? i + 1 : i;
}

// Eight bytes from 'bytes' on as one word, to pass over eight cells at a time where nothing
// happens (most of a grid is wholly filled or wholly empty).
template <typename Byte>
uint64_t EightAt(const Byte* bytes) {
  uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// Whether any of the eight 2 by 2 blocks whose lower left cells start at 'below' (the row above
// at 'above'; cells 0 or 1) is filled on one diagonal and empty on the other.
bool SaddleAmongEight(const uint8_t* below, const uint8_t* above) {
  const uint64_t b0 = EightAt(below), b1 = EightAt(below + 1);
  const uint64_t a0 = EightAt(above), a1 = EightAt(above + 1);
  return ((b0 ^ b1) & ~(b0 ^ a1) & ~(b1 ^ a0)) != 0;
}

// Which of the eight cells from 'cell' on (cells 0 or 1, 'across' to a row) are filled beside an
// empty one: the lowest bit of each one's byte.
uint64_t BorderAmongEight(const uint8_t* cell, size_t across) {
  static_assert(std::endian::native == std::endian::little);
  const uint64_t sides =
      EightAt(cell - 1) & EightAt(cell + 1) & EightAt(cell - across) & EightAt(cell + across);
  return EightAt(cell) & ~sides;
}

// The points within a margin of a stretch from a to b: a capsule, convex, so a line across it
// crosses it in one span: the union of the spans through the discs at its ends and through the
// band between.
class Capsule {
 public:
  Capsule(const PlanePoint& a, const PlanePoint& b, double margin)
      : a_(a),
        b_(b),
        dx_(b.x - a.x),
        dy_(b.y - a.y),
        length2_(dx_ * dx_ + dy_ * dy_),
        half_width_(margin * std::sqrt(length2_)),
        per_dx_(dx_ != 0 ? 1 / dx_ : 0),
        per_dy_(dy_ != 0 ? 1 / dy_ : 0),
        margin2_(margin * margin) {}

  // Where the line across at 'y' crosses the capsule, west to east; west > east where it misses.
  std::pair<double, double> SpanAt(double y) const {
    double west = std::numeric_limits<double>::infinity();
    double east = -west;
    for (const PlanePoint& end : {a_, b_}) {
      const double reach2 = margin2_ - (y - end.y) * (y - end.y);
      if (reach2 >= 0) {
        const double reach = std::sqrt(reach2);
        west = std::min(west, end.x - reach);
        east = std::max(east, end.x + reach);
      }
    }
    if (length2_ > 0) {
      const auto [low, high] = BandSpanAt(y);
      if (low < high) {
        west = std::min(west, low);
        east = std::max(east, high);
      }
    }
    return {west, east};
  }

 private:
  // The band holds the points p with 0 <= (p - a)·d <= |d|² and |(p - a)×d| <= margin·|d|.
  std::pair<double, double> BandSpanAt(double y) const {
    const double up = y - a_.y;
    double low = -std::numeric_limits<double>::infinity(), high = -low;
    if (dx_ != 0) {
      const double x1 = a_.x - up * dy_ * per_dx_, x2 = a_.x + (length2_ - up * dy_) * per_dx_;
      low = std::min(x1, x2);
      high = std::max(x1, x2);
    } else if (up * dy_ < 0 || up * dy_ > length2_) {
      high = low;
    }
    if (dy_ != 0) {
      const double x1 = a_.x + (up * dx_ - half_width_) * per_dy_;
      const double x2 = a_.x + (up * dx_ + half_width_) * per_dy_;
      low = std::max(low, std::min(x1, x2));
      high = std::min(high, std::max(x1, x2));
    } else if (std::abs(up * dx_) > half_width_) {
      high = low;
    }
    return {low, high};
  }

  PlanePoint a_;
  PlanePoint b_;
  double dx_;
  double dy_;
  double length2_;
  double half_width_;
  double per_dx_;
  double per_dy_;
  double margin2_;
};

// The cells within the margin of a reached road, on a grid around them; its outline is traced
// along cell sides, which gives rings that never cross themselves or each other.
class ZoneGrid {
 public:
  ZoneGrid(const std::vector<PlaneStretch>& stretches, double margin_km, GridWorkspace& work)
      : work_(work), on_(work.cells) {
    double west = 0, east = 0, south = 0, north = 0;
    for (const auto& [a, b] : stretches) {
      west = std::min({west, a.x, b.x});
      east = std::max({east, a.x, b.x});
      south = std::min({south, a.y, b.y});
      north = std::max({north, a.y, b.y});
    }
    cell_ = std::max(margin_km / 2, std::max(east - west, north - south) / kMostCells);
    margin_ = std::max(margin_km, 1.5 * cell_);
    // Two empty cells all round, so that every outline closes inside the grid.
    const double pad = margin_ + 2 * cell_;
    x0_ = west - pad;
    y0_ = south - pad;
    width_ = static_cast<int>(std::ceil((east - west + 2 * pad) / cell_));
    height_ = static_cast<int>(std::ceil((north - south + 2 * pad) / cell_));
    // Cells are read and written eight at a time: seven spare ones after the last row.
    on_.assign(static_cast<size_t>(width_) * height_ + 7, 0);
    for (const auto& [a, b] : stretches)
      Widen(a, b);
    KeepPartAround(Cell(0, 0));
    FillSaddles();
  }

  // The rings round the filled cells, each as plane points at its corners: the outer ring
  // counter-clockwise first, then the holes.
  std::vector<std::vector<PlanePoint>> Rings() const;

 private:
  size_t At(int i, int j) const { return static_cast<size_t>(j) * width_ + i; }
  bool On(int i, int j) const {
    return i >= 0 && j >= 0 && i < width_ && j < height_ && on_[At(i, j)] != 0;
  }
  std::pair<int, int> Cell(double x, double y) const {
    return {static_cast<int>(std::floor((x - x0_) / cell_)),
            static_cast<int>(std::floor((y - y0_) / cell_))};
  }

  // Fills the cells whose centres lie within the margin of the stretch from a to b, row by row.
  // A row whose cells are all filled already, as far as the stretch could reach either way, is
  // passed over.
  void Widen(const PlanePoint& a, const PlanePoint& b) {
    const int j0 = std::max(CeilToInt((std::min(a.y, b.y) - margin_ - y0_) / cell_ - 0.5), 0);
    const int j1 =
        std::min(FloorToInt((std::max(a.y, b.y) + margin_ - y0_) / cell_ - 0.5), height_ - 1);
    // A span ends within the margin of the stretch's ends either way; a cell more each side
    // leaves room for rounding.
    const int reach_west =
        std::max(CeilToInt((std::min(a.x, b.x) - margin_ - x0_) / cell_ - 0.5) - 1, 0);
    const int reach_east =
        std::min(FloorToInt((std::max(a.x, b.x) + margin_ - x0_) / cell_ - 0.5) + 1, width_ - 1);
    const Capsule capsule(a, b, margin_);
    for (int j = j0; j <= j1; ++j) {
      if (AllFilled(At(reach_west, j), At(reach_east, j)))
        continue;
      const auto [west, east] = capsule.SpanAt(y0_ + (j + 0.5) * cell_);
      if (west > east)
        continue;
      const int i0 = std::max(CeilToInt((west - x0_) / cell_ - 0.5), 0);
      const int i1 = std::min(FloorToInt((east - x0_) / cell_ - 0.5), width_ - 1);
      if (i0 <= i1)
        Fill(At(i0, j), static_cast<size_t>(i1 - i0) + 1);
    }
  }
  // Fills 'count' cells from 'first' on: up to eight in one word (the cells after them kept).
  void Fill(size_t first, size_t count) {
    if (count > 8) {
      std::fill_n(on_.begin() + first, count, 1);
      return;
    }
    const uint64_t filled = 0x0101010101010101 >> (8 * (8 - count));
    const uint64_t word = EightAt(&on_[first]) | filled;
    std::memcpy(&on_[first], &word, sizeof word);
  }
  // Whether the cells 'first' to 'last' are all filled, and up to seven after them.
  bool AllFilled(size_t first, size_t last) const {
    constexpr uint64_t kEightFilled = 0x0101010101010101;
    for (size_t cell = first; cell <= last; cell += 8) {
      if (EightAt(&on_[cell]) != kEightFilled)
        return false;
    }
    return true;
  }

  // Only the cells joined side by side to the start's cell stay: they are marked in place, a
  // run along a row at a time, then the rest cleared. No filled cell lies on the grid's edge, so
  // every filled cell's four neighbours are in the grid.
  void KeepPartAround(std::pair<int, int> start) {
    constexpr uint8_t kKept = 2;
    std::vector<size_t>& runs = work_.stack;  // a cell of each run still to mark
    runs.assign(1, At(start.first, start.second));
    on_[runs.back()] = 1;
    while (!runs.empty()) {
      size_t west = runs.back(), east = west;
      runs.pop_back();
      if (on_[west] != 1)
        continue;  // marked since
      while (on_[west - 1] == 1)
        --west;
      while (on_[east + 1] == 1)
        ++east;
      std::fill(on_.begin() + west, on_.begin() + east + 1, kKept);
      for (const size_t row_west : {west - width_, west + width_})
        QueueRunsAlong(row_west, row_west + (east - west), runs);
    }
    for (uint8_t& cell : on_)
      cell = cell == kKept;
  }
  // The first cell of every run of filled, unmarked cells that meets the cells 'west' to 'east'.
  void QueueRunsAlong(size_t west, size_t east, std::vector<size_t>& runs) const {
    for (size_t cell = west; cell <= east; ++cell) {
      if (on_[cell] == 1 && (cell == west || on_[cell - 1] != 1))
        runs.push_back(cell);
    }
  }

  // Two cells that touch only at a corner would make an outline meet itself there: one of the
  // corner's empty cells is filled, and the corners round a filled cell are looked at again,
  // until no such corner is left. A filled cell lies between filled ones, so the filled cells
  // never reach the grid's edge.
  void FillSaddles() {
    std::vector<std::pair<int, int>> corners;  // lower left cells of 2 by 2 blocks to look at
    const auto fill_if_saddle = [&](int i, int j) {
      const bool a = On(i, j), b = On(i + 1, j), c = On(i, j + 1), d = On(i + 1, j + 1);
      if (a != d || b != c || a == b)
        return;
      const auto [fi, fj] = a ? std::pair{i + 1, j} : std::pair{i, j};
      on_[At(fi, fj)] = 1;
      for (const auto& [ci, cj] : {std::pair{fi - 1, fj - 1}, {fi, fj - 1}, {fi - 1, fj}, {fi, fj}})
        corners.emplace_back(ci, cj);
    };
    for (int j = 0; j + 1 < height_; ++j) {
      const uint8_t* below = &on_[At(0, j)];
      const uint8_t* above = below + width_;
      for (int i = 0; i + 1 < width_; ++i) {
        if (i + 9 <= width_ && !SaddleAmongEight(below + i, above + i)) {
          i += 7;
          continue;
        }
        if (below[i] == above[i + 1] && below[i + 1] == above[i] && below[i] != below[i + 1])
          fill_if_saddle(i, j);
        while (!corners.empty()) {
          const auto [ci, cj] = corners.back();
          corners.pop_back();
          fill_if_saddle(ci, cj);
        }
      }
    }
  }

  // Calls 'visit' with the column and row of every filled cell beside an empty one, row by row.
  // A filled cell is never on the grid's edge, so its neighbours are all in the grid.
  template <typename Visit>
  void ForEachBorderCell(Visit visit) const {
    for (int j = 1; j + 1 < height_; ++j) {
      int i = 1;
      for (; i + 9 <= width_; i += 8) {
        for (uint64_t border = BorderAmongEight(&on_[At(i, j)], width_); border != 0;
             border &= border - 1) {
          visit(i + std::countr_zero(border) / 8, j);
        }
      }
      for (; i + 1 < width_; ++i) {
        if (on_[At(i, j)])
          visit(i, j);
      }
    }
  }

  GridWorkspace& work_;
  std::vector<uint8_t>& on_;
  double cell_ = 0;
  double margin_ = 0;
  double x0_ = 0;
  double y0_ = 0;
  int width_ = 0;
  int height_ = 0;
};

std::vector<std::vector<PlanePoint>> ZoneGrid::Rings() const {
  // Sides between a filled and an empty cell, directed with the filled cell on the left; without
  // corners where cells touch diagonally, each grid point starts at most one of them.
  enum Step : int8_t { kNone = -1, kEast, kNorth, kWest, kSouth };
  constexpr int kDx[] = {1, 0, -1, 0};
  constexpr int kDy[] = {0, 1, 0, -1};
  const int points_across = width_ + 1;
  std::vector<int8_t>& leaving = work_.leaving;
  leaving.assign(static_cast<size_t>(points_across) * (height_ + 1), kNone);
  const auto point = [points_across](int x, int y) {
    return static_cast<size_t>(y) * points_across + x;
  };
  ForEachBorderCell([&](int i, int j) {
    const size_t cell = At(i, j);
    if (!on_[cell - width_])
      leaving[point(i, j)] = kEast;
    if (!on_[cell + 1])
      leaving[point(i + 1, j)] = kNorth;
    if (!on_[cell + width_])
      leaving[point(i + 1, j + 1)] = kWest;
    if (!on_[cell - 1])
      leaving[point(i, j + 1)] = kSouth;
  });
  std::vector<std::vector<PlanePoint>> rings;
  std::vector<double> areas;
  for (int y = 0; y <= height_; ++y) {
    for (int x = 0; x < points_across; ++x) {
      if (x + 8 <= points_across && EightAt(&leaving[point(x, y)]) == ~uint64_t{0}) {
        x += 7;  // eight points that start no side
        continue;
      }
      if (leaving[point(x, y)] == kNone)
        continue;
      std::vector<PlanePoint> ring;
      double area = 0;
      int px = x, py = y;
      const int8_t first = leaving[point(x, y)];
      int8_t last = kNone;
      while (leaving[point(px, py)] != kNone) {
        const int8_t step = leaving[point(px, py)];
        leaving[point(px, py)] = kNone;
        if (step != last)
          ring.push_back({x0_ + px * cell_, y0_ + py * cell_});
        const int nx = px + kDx[step], ny = py + kDy[step];
        area += static_cast<double>(px) * ny - static_cast<double>(nx) * py;
        px = nx;
        py = ny;
        last = step;
      }
      // The start is a corner unless the ring arrives going the way it left.
      if (ring.size() > 1 && last == first)
        ring.erase(ring.begin());
      rings.push_back(std::move(ring));
      areas.push_back(area);
    }
  }
  // The outer ring runs counter-clockwise (positive area) and holds the others.
  const auto outer = std::max_element(areas.begin(), areas.end()) - areas.begin();
  std::swap(rings[0], rings[static_cast<size_t>(outer)]);
  return rings;
}

}  // namespace

std::vector<std::vector<PlanePoint>> ZoneRings(const std::vector<PlaneStretch>& stretches,
                                               double margin_km) {
  return ZoneGrid(stretches, margin_km, TheWorkspace()).Rings();
}

}  // namespace engine

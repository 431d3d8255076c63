// The two overview sets: the member tables each seamless table lists, and the resources that
// hold every table's four files.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace skyplateres {

// One file of a table: its extension and resource type; the resource number is the table's
// first number plus the file's index here.
struct TableFile {
  std::string_view extension;
  std::string_view resource_type;
};

inline constexpr std::array<TableFile, 4> kTableFiles = {{
    {".map", "MI_MAP"},
    {".tab", "MI_TAB"},
    {".dat", "MI_DAT"},
    {".id", "MI_ID"},
}};

struct MemberTable {
  std::string_view base_name;
  int first_resource;
};

inline constexpr MemberTable kStateBoundaries{"532F_499A_912D", 1011};
inline constexpr MemberTable kNoCoverageAreas{"ACB0_47B1_94D9", 1019};
inline constexpr MemberTable kCities{"3B1C_4C59_B653", 1015};
inline constexpr MemberTable kUrbanStateBoundaries{"9A16_4D89_905D", 1027};

inline constexpr std::array kOverviewMembers{kStateBoundaries, kNoCoverageAreas, kCities};
inline constexpr std::array kUrbanOverviewMembers{kUrbanStateBoundaries, kCities};

struct OverviewSet {
  std::span<const MemberTable> members;  // written and deleted in this order
  int seamless_first_resource;           // the seamless table, named by the caller
};

inline constexpr OverviewSet kOverviewSet{kOverviewMembers, 1005};
inline constexpr OverviewSet kUrbanOverviewSet{kUrbanOverviewMembers, 1023};

}  // namespace skyplateres

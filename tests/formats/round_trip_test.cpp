// The round trip of every layout over many generated files, whole and damaged: values
// outside the text forms, gaps, trailing and unused bytes, counts that differ from the
// records, files cut short.
#include "round_trip.h"

#include <gtest/gtest.h>

#include <random>

#include "formats/map_set.h"
#include "formats/scenario.h"
#include "support/bytes.h"
#include "support/random_bytes.h"

namespace kord::test {
namespace {

constexpr int kFilesPerKind = 2000;

class Generator : public RandomBytes {
 public:
  Generator() : RandomBytes(20240611) {}
  // Now and then the file is cut short or grows by a few bytes.
  void damage(Bytes& b) { RandomBytes::damage(b, 6); }
};

// The property over kFilesPerKind files of `make`, of which `whole` counts those that
// decode; enough of them must, or the generator tests only refusals.
template <typename Make, typename Whole>
void check_generated(const char* (*property)(std::span<const std::uint8_t>), Make make, Whole whole) {
  Generator g;
  int decoded = 0;
  for (int i = 0; i < kFilesPerKind; ++i) {
    const Bytes b = make(g);
    const char* broken = property(b);
    ASSERT_EQ(broken, nullptr) << broken << " (file " << i << ", " << b.size() << " bytes)";
    decoded += whole(b) ? 1 : 0;
  }
  EXPECT_GT(decoded, kFilesPerKind / 4);
  EXPECT_LT(decoded, kFilesPerKind) << "no damaged file among them";
}

TEST(RoundTrip, MapSetFiles) {
  check_generated(
      map_set_round_trip,
      [](Generator& g) {
        const int width = g.below(12) + 1;
        const int height = g.below(12) + 1;
        const std::size_t gap = g.one_in(2) ? 0 : static_cast<std::size_t>(g.below(40));
        Bytes b = g.bytes(static_cast<std::size_t>(123 + 7 * width * height) + gap);
        put16(b, 101, g.one_in(20) ? 100 + g.below(3) : width - 1);
        put16(b, 103, height - 1);
        g.damage(b);
        return b;
      },
      [](const Bytes& b) { return formats::decode_map_set(b).has_value(); });
}

TEST(RoundTrip, MapMovementFiles) {
  check_generated(
      map_movement_round_trip,
      [](Generator& g) {
        const int width = g.below(12) + 1;
        const int height = g.below(12) + 1;
        Bytes b = g.bytes(2 + static_cast<std::size_t>(2 * width * height + (g.one_in(2) ? 0 : g.below(9))));
        b[0] = static_cast<std::uint8_t>(width - 1);
        b[1] = static_cast<std::uint8_t>(height - 1);
        g.damage(b);
        return b;
      },
      [](const Bytes& b) {
        if (b.size() < 2) {
          return false;
        }
        const formats::MapHeader header{.max_column = b[0], .max_row = b[1]};
        return formats::decode_map_movement(std::span(b).subspan(2), header).has_value();
      });
}

TEST(RoundTrip, ScenarioFiles) {
  check_generated(
      scenario_round_trip,
      [](Generator& g) {
        const int zones = g.below(9);
        const int axis_33 = g.below(5);
        const int axis_35 = g.below(4) - 1;
        const int allied = g.below(5);
        const int units = std::max(0, axis_33 + axis_35) + allied;
        const int between = g.below(30);
        Bytes b = g.bytes(static_cast<std::size_t>(119 + 4 * zones + 8 + between + 14 * units));
        put8(b, 33, axis_33);
        put8(b, 34, allied);
        put8(b, 35, axis_35);
        put16(b, 117, g.one_in(20) ? -1 - g.below(3) : zones);
        g.damage(b);
        return b;
      },
      [](const Bytes& b) { return formats::decode_scenario(b).has_value(); });
}

TEST(RoundTrip, EquipmentAndNamesFiles) {
  const auto any_size = [](Generator& g) {
    Bytes b = g.bytes(static_cast<std::size_t>(g.below(400)));
    if (b.size() >= 2 && g.one_in(2)) {
      put16(b, 0, g.one_in(3) ? 4095 + g.below(10) : g.below(20));  // a count near the records, or full
    }
    return b;
  };
  // Every size decodes; the "whole" files are those with at least one record.
  check_generated(equipment_round_trip, any_size, [](const Bytes& b) { return b.size() >= 52; });
  check_generated(names_round_trip, any_size, [](const Bytes& b) { return b.size() >= 22; });
}

}  // namespace
}  // namespace kord::test

// SPDX-License-Identifier: GPL-2.0-or-later
// F2 over every kind of finished axis sheet: the page covers the band, the
// key that leaves it is consumed, and the sheet keeps waiting with only the
// band blanked.
#include <gtest/gtest.h>

#include "support/test_display.h"

namespace nb {
namespace {

bool inBlankedBand(int x, int y) {
  return (y >= 341 && y <= 462 && x >= 1 && x <= 638) ||
         (y >= 464 && y <= 478 && x >= 1 && x <= 200);
}

TEST(HelpOverSheets, PageLeavesTheSheetWaitingWithItsBandBlanked) {
  const char* sheets[] = {
      "2u1{Enter}2{Enter}Titel{Enter}Hz{Enter}",
      "4m3{Enter}5{Enter}Titel{Enter}s{Enter}",
      "5uo4{Enter}10{Enter}5{Enter}8{Enter}Strom{Enter}Spannung{Enter}",
      "6mm2{Enter}2{Enter}3{Enter}3{Enter}A{Enter}B{Enter}",
  };
  for (const char* sheet : sheets) {
    const auto plain = test::runScript(sheet, 40);
    const auto helped = test::runScript(std::string(sheet) + "{F2}x", 40);
    int differences = 0;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        // The rule's two end pixels stay: on the menu they lie on its frame.
        const bool rule_end = y == 341 && (x == 0 || x == 639);
        const int expected = rule_end ? 8 : inBlankedBand(x, y) ? 15 : plain.pixel(x, y);
        differences += helped.pixel(x, y) != expected;
      }
    }
    EXPECT_EQ(differences, 0) << sheet;
  }
}

}  // namespace
}  // namespace nb

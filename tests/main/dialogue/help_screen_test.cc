#include "main/dialogue/help_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/function_table.h"
#include "interface/console.h"

namespace tarnwhistle {
namespace {

// The console draws the help on its 80x25 screen as it is: a row of 80
// would wrap and push the last row off.
TEST(HelpScreenTest, FitsTheScreenAndEndsAskingForEnter) {
  const std::vector<std::string> rows = HelpScreen();
  ASSERT_LE(rows.size(), static_cast<size_t>(Console::kRows));
  for (const std::string& row : rows) EXPECT_LT(row.size(), size_t{Console::kColumns}) << row;
  EXPECT_NE(rows.back().find("<ENTER>"), std::string::npos);
}

TEST(HelpScreenTest, NamesEveryFunction) {
  std::string text;
  for (const std::string& row : HelpScreen()) text += row + "\n";
  for (const std::string_view function : kFunctionTexts) {
    const std::string name(function.substr(0, function.size() - 1));
    EXPECT_NE(text.find(" " + name), std::string::npos) << name;
  }
}

}  // namespace
}  // namespace tarnwhistle

// Checks for the tests that a language module's copy of a dialog keeps the
// program's own: frame and controls in the same place, size and style.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "platform/res/dialog_template.h"

namespace resources::testing {

// The frame's style and size, the module's font, and every control's id,
// style, class, place and size, and whether its title is an ordinal.
inline void ExpectSameLayout(const platform::DialogTemplate& ours, const platform::DialogTemplate& theirs) {
  EXPECT_EQ(theirs.style, ours.style);
  EXPECT_EQ(theirs.cx, ours.cx);
  EXPECT_EQ(theirs.cy, ours.cy);
  EXPECT_EQ(theirs.faceName, "Tahoma");
  ASSERT_EQ(theirs.items.size(), ours.items.size());
  for (std::size_t i = 0; i < ours.items.size(); ++i) {
    const auto& a = ours.items[i];
    const auto& b = theirs.items[i];
    SCOPED_TRACE("control " + std::to_string(a.id));
    EXPECT_EQ(b.id, a.id);
    EXPECT_EQ(b.style, a.style);
    EXPECT_EQ(b.windowClass.ordinal, a.windowClass.ordinal);
    EXPECT_EQ(b.windowClass.name, a.windowClass.name);
    EXPECT_EQ(b.x, a.x);
    EXPECT_EQ(b.y, a.y);
    EXPECT_EQ(b.cx, a.cx);
    EXPECT_EQ(b.cy, a.cy);
    EXPECT_EQ(b.title.isOrdinal, a.title.isOrdinal);
  }
}

}  // namespace resources::testing

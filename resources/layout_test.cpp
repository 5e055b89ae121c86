// Layout checks over every dialog of every resource source: controls lie
// inside their dialog, do not cover each other, and their texts fit. Only
// controls that are visible when a dialog opens count; a few dialogs show
// one of several controls at the same place, and those sets are listed.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/res/dialog_template_reader.h"
#include "resources/resource_ids.h"
#include "resources/test_sources.h"

namespace resources {
namespace {

using platform::DialogItemTemplate;
using platform::DialogTemplate;
using testing::Source;

constexpr std::uint32_t kVisible = 0x10000000;

struct Rect {
  int left, top, right, bottom;
};

bool IsButtonKind(const DialogItemTemplate& item, std::uint32_t kind) {
  return item.windowClass.isOrdinal && item.windowClass.ordinal == platform::kClassButton &&
         (item.style & 0x0F) == kind;
}
bool IsGroupBox(const DialogItemTemplate& item) { return IsButtonKind(item, 0x07); }
bool IsIcon(const DialogItemTemplate& item) {
  return item.windowClass.isOrdinal && item.windowClass.ordinal == platform::kClassStatic &&
         (item.style & 0x1F) == 0x03;
}
bool IsCombo(const DialogItemTemplate& item) {
  return item.windowClass.isOrdinal && item.windowClass.ordinal == platform::kClassComboBox;
}

// The area a control takes when the dialog opens: an icon sizes itself to a
// 32-pixel image (about 21 by 20 units); a drop-down list shows only its
// closed field.
Rect Area(const DialogItemTemplate& item) {
  int cx = item.cx, cy = item.cy;
  if (IsIcon(item) && cx == 0 && cy == 0) {
    cx = 21;
    cy = 20;
  }
  if (IsCombo(item)) cy = std::min(cy, 14);
  return {item.x, item.y, item.x + cx, item.y + cy};
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}
bool Contains(const Rect& outer, const Rect& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// Controls of one dialog that stand at the same place because the program
// shows only one of them at a time.
struct Alternatives {
  std::uint16_t dialog;
  std::set<std::uint32_t> ids;
};
const std::vector<Alternatives> kAlternatives = {
    {IDD_SETUP_END, {IDC_END_INTERRUPTED, IDC_END_NOT_REMOVED, IDC_END_NOT_CHANGED}},
    {IDD_SETUP_END, {IDC_END_RUN_AGAIN, IDC_END_HOW_TO_CHANGE}},
    {IDD_SETUP_END, {IDC_OPEN_MANUAL_QUESTION, IDC_MANUALS_FOLDER}},
    {IDD_SETUP_END, {1, IDC_OPEN_MANUAL_YES, IDC_OPEN_MANUAL_NO}},
    {IDD_LANGUAGE_CHANGED, {IDC_OPEN_MANUAL_QUESTION, IDC_MANUALS_FOLDER}},
    {IDD_LANGUAGE_CHANGED, {1, IDC_OPEN_MANUAL_YES, IDC_OPEN_MANUAL_NO}},
};

bool AreAlternatives(std::uint16_t dialog, std::uint32_t a, std::uint32_t b) {
  for (const auto& set : kAlternatives) {
    if (set.dialog == dialog && set.ids.count(a) && set.ids.count(b)) return true;
  }
  return false;
}

// Text width in dialog units for "Tahoma" 8. Four units are the average width
// of the letters A-Z and a-z; running text, with its spaces and narrow
// letters, averages about 3.2 units per character. An estimate: it catches a
// translation that runs a line or more over its box, not a few pixels.
constexpr double kUnitsPerChar = 3.2;

int LinesNeeded(const std::string& text, int width) {
  int lines = 1;
  double line = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find_first_of(" \n", start);
    if (end == std::string::npos) end = text.size();
    double word = static_cast<double>(end - start) * kUnitsPerChar;
    double needed = line == 0 ? word : line + kUnitsPerChar + word;
    if (needed > width && line > 0) {
      ++lines;
      line = word;
    } else {
      line = needed;
    }
    if (end < text.size() && text[end] == '\n') {
      ++lines;
      line = 0;
    }
    start = end + 1;
  }
  return lines;
}

// Room for the text of a control whose text is shown as is (formats are
// filled at run time with names the layout cannot know, so they are skipped).
void ExpectTextFits(const std::string& where, const DialogItemTemplate& item) {
  const std::string& text = item.title.name;
  if (item.title.isOrdinal || text.empty() || text.find('%') != std::string::npos) return;
  std::string shown;
  for (char c : text) {
    if (c != '&') shown += c;
  }
  bool isStatic = item.windowClass.isOrdinal && item.windowClass.ordinal == platform::kClassStatic;
  if (isStatic) {
    int lines = LinesNeeded(shown, item.cx);
    EXPECT_LE(lines * 8, std::max<int>(item.cy, 8) + 2) << where << " text \"" << text << "\" needs " << lines
                                                        << " lines";
  } else if (IsButtonKind(item, 0x00) || IsButtonKind(item, 0x01)) {
    EXPECT_LE(shown.size() * kUnitsPerChar + 4, item.cx) << where << " button \"" << text << "\"";
  } else if (IsButtonKind(item, 0x03) || IsButtonKind(item, 0x09)) {
    EXPECT_LE(shown.size() * kUnitsPerChar + 12, item.cx) << where << " box \"" << text << "\"";
  }
}

std::vector<Source> AllSources() {
  std::vector<Source> sources = testing::LexinstallSources();
  sources.push_back(testing::DictpickSource());
  return sources;
}

std::vector<std::uint16_t> DialogIds(const platform::ResourceTable& table) {
  std::vector<std::uint16_t> ids;
  for (const auto& entry : table.Entries()) {
    if (entry.type.isOrdinal && entry.type.ordinal == platform::RT_DIALOG && entry.name.isOrdinal) {
      ids.push_back(entry.name.ordinal);
    }
  }
  return ids;
}

TEST(ResourceLayout, EverySourceHasDialogs) {
  for (const auto& source : AllSources()) {
    ASSERT_TRUE(source.table) << source.name;
    EXPECT_GE(DialogIds(*source.table).size(), 2u) << source.name;
  }
}

TEST(ResourceLayout, ControlsLieInsideTheirDialog) {
  for (const auto& source : AllSources()) {
    ASSERT_TRUE(source.table) << source.name;
    for (std::uint16_t id : DialogIds(*source.table)) {
      auto dialog = platform::FindDialog(*source.table, id);
      ASSERT_TRUE(dialog) << source.name << " dialog " << id;
      const Rect client{0, 0, dialog->cx, dialog->cy};
      for (const auto& item : dialog->items) {
        EXPECT_TRUE(Contains(client, Area(item)))
            << source.name << " dialog " << id << " control " << item.id << " at " << item.x << "," << item.y;
      }
    }
  }
}

TEST(ResourceLayout, VisibleControlsDoNotCoverEachOther) {
  for (const auto& source : AllSources()) {
    ASSERT_TRUE(source.table) << source.name;
    for (std::uint16_t id : DialogIds(*source.table)) {
      auto dialog = platform::FindDialog(*source.table, id);
      ASSERT_TRUE(dialog);
      const auto& items = dialog->items;
      for (std::size_t i = 0; i < items.size(); ++i) {
        for (std::size_t j = i + 1; j < items.size(); ++j) {
          const auto& a = items[i];
          const auto& b = items[j];
          if (!(a.style & kVisible) || !(b.style & kVisible)) continue;
          Rect ra = Area(a), rb = Area(b);
          if (!Overlap(ra, rb)) continue;
          if (IsGroupBox(a) && Contains(ra, rb)) continue;
          if (IsGroupBox(b) && Contains(rb, ra)) continue;
          if (AreAlternatives(id, a.id, b.id)) continue;
          ADD_FAILURE() << source.name << " dialog " << id << ": controls " << a.id << " (item " << i << ") and "
                        << b.id << " (item " << j << ") overlap";
        }
      }
    }
  }
}

TEST(ResourceLayout, TextsFitTheirControls) {
  for (const auto& source : AllSources()) {
    ASSERT_TRUE(source.table) << source.name;
    for (std::uint16_t id : DialogIds(*source.table)) {
      auto dialog = platform::FindDialog(*source.table, id);
      ASSERT_TRUE(dialog);
      for (const auto& item : dialog->items) {
        ExpectTextFits(source.name + " dialog " + std::to_string(id) + " control " + std::to_string(item.id), item);
      }
    }
  }
}

// The check itself: a text too long for its box must be caught.
TEST(ResourceLayout, LineEstimateWrapsAtWords) {
  EXPECT_EQ(LinesNeeded("Continue", 50), 1);
  EXPECT_EQ(LinesNeeded("one two three four five six", 40), 3);
  EXPECT_EQ(LinesNeeded("first\n\nthird", 200), 3);
}

}  // namespace
}  // namespace resources

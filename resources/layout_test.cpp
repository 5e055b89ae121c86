// Layout checks over every dialog of every resource source: controls lie
// inside their dialog and do not cover each other. Only controls that are
// visible when a dialog opens count; a few dialogs show one of several
// controls at the same place, and those sets are listed. Whether the texts
// fit is measured in the dialog font by fit/text_fit_test.cpp.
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

std::vector<Source> AllSources() {
  std::vector<Source> sources = testing::LexinstallSources();
  for (auto& source : testing::DictpickSources()) sources.push_back(std::move(source));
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

// Controls whose text the program always supplies before they are seen.
bool TextComesFromTheProgram(std::uint16_t dialog, std::uint32_t id) {
  return (dialog == IDD_MESSAGE && id == IDC_MESSAGE_TEXT) ||
         (dialog == IDD_APPS_STILL_DETECTED && (id == IDC_APPS_COLUMN1 || id == IDC_APPS_COLUMN2));
}

TEST(ResourceLayout, ButtonsAndTextsAreNeverBlank) {
  for (const auto& source : AllSources()) {
    ASSERT_TRUE(source.table) << source.name;
    for (std::uint16_t id : DialogIds(*source.table)) {
      auto dialog = platform::FindDialog(*source.table, id);
      ASSERT_TRUE(dialog);
      for (const auto& item : dialog->items) {
        if (!item.windowClass.isOrdinal || item.title.isOrdinal) continue;
        bool button = item.windowClass.ordinal == platform::kClassButton && !IsGroupBox(item);
        bool text = item.windowClass.ordinal == platform::kClassStatic && !IsIcon(item);
        if (!button && !text) continue;
        if (TextComesFromTheProgram(id, item.id)) continue;
        EXPECT_FALSE(item.title.name.empty()) << source.name << " dialog " << id << " control " << item.id;
      }
    }
  }
}

}  // namespace
}  // namespace resources

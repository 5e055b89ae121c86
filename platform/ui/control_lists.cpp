// Control operations of combo boxes and list boxes, edits and tab stops.
#include <algorithm>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextCursor>

#include "platform/text/ansi.h"
#include "platform/ui/control.h"
#include "platform/ui/control_widgets.h"
#include "platform/ui/core/rect.h"
#include "platform/ui/dialog.h"
#include "platform/ui/window_styles.h"

namespace platform {
namespace {

// Goes through UTF-8 because QString has no Windows-1252 conversion of its own; fromStdString
// expects UTF-8.
QString ToQt(std::string_view ansi) { return QString::fromStdString(Utf8FromAnsi(ansi)); }

// The list box default: a stop every 32 dialog units.
constexpr int kDefaultTabDialogUnits = 32;

}  // namespace

// The kind is tested with the bit because classes reuse style bits: LBS_SORT (0x2) is the same bit
// as CBS_DROPDOWN.
bool Control::IsSorted() const {
  return (kind_ == ControlKind::ComboBox && (style_ & CBS_SORT)) || (kind_ == ControlKind::ListBox && (style_ & LBS_SORT));
}

// items_ and curSel_ are the master copy, and the widget is rebuilt from them after each change.
// Without a widget only the master copy changes. Since every call refills the whole list, adding n
// strings one by one costs on the order of n squared row insertions.
void Control::SyncListWidget() {
  if (!widget_) return;
  updating_ = true;
  if (kind_ == ControlKind::ComboBox) {
    auto* combo = static_cast<QComboBox*>(widget_.data());
    // clear() also empties the edit field, so what the user typed is saved here and put back when
    // no item is selected. With a selection, the item's text shows instead.
    QString editText = combo->isEditable() ? combo->currentText() : QString();
    // Clearing and refilling would otherwise emit change signals for states that exist only
    // halfway through the rebuild.
    combo->blockSignals(true);
    combo->clear();
    for (const auto& item : items_) combo->addItem(ToQt(item.text));
    combo->setCurrentIndex(curSel_);
    if (combo->isEditable() && curSel_ < 0) combo->setEditText(editText);
    combo->blockSignals(false);
  } else if (kind_ == ControlKind::ListBox) {
    auto* list = static_cast<QListWidget*>(widget_.data());
    list->blockSignals(true);
    list->clear();
    for (const auto& item : items_) list->addItem(ToQt(item.text));
    list->setCurrentRow(curSel_);
    // A negative row leaves no current item; this drops the highlight as well.
    if (curSel_ < 0) list->clearSelection();
    list->blockSignals(false);
  }
  updating_ = false;
}

int Control::AddString(std::string_view ansiText) {
  if (!IsList()) return kListError;
  std::vector<std::string> texts;
  // The texts are copied only for a sorted list, where the insert position has to be searched;
  // otherwise the new item goes last.
  if (IsSorted()) {
    texts.reserve(items_.size());
    for (const auto& item : items_) texts.push_back(item.text);
  }
  int index = IsSorted() ? SortedInsertIndex(texts, ansiText) : static_cast<int>(items_.size());
  items_.insert(items_.begin() + index, Item{std::string(ansiText), 0});
  // With item 2 selected, an insert at 1 moves the selection to 3, while an insert at 3 leaves it
  // at 2. No selection is negative and so is never shifted.
  if (curSel_ >= index) ++curSel_;  // the selection stays on its item
  SyncListWidget();
  return index;
}

// Places the text exactly where asked, even in a sorted list, so mixing this with AddString can
// break the order AddString searches in.
int Control::InsertString(int index, std::string_view ansiText) {
  if (!IsList()) return kListError;
  int count = static_cast<int>(items_.size());
  if (index == -1) index = count;
  // An index equal to the count is still valid and appends: with 3 items, 3 works and 4 fails.
  if (index < 0 || index > count) return kListError;
  items_.insert(items_.begin() + index, Item{std::string(ansiText), 0});
  if (curSel_ >= index) ++curSel_;
  SyncListWidget();
  return index;
}

int Control::DeleteString(int index) {
  if (!IsList() || index < 0 || index >= static_cast<int>(items_.size())) return kListError;
  items_.erase(items_.begin() + index);
  // With item 3 of five selected, deleting item 1 moves the selection to 2, deleting item 3 clears
  // it, and deleting item 4 leaves it alone. Each of these returns 4.
  if (curSel_ == index) {
    curSel_ = kListError;
  } else if (curSel_ > index) {
    --curSel_;
  }
  SyncListWidget();
  return static_cast<int>(items_.size());
}

void Control::ResetContent() {
  if (!IsList()) return;
  items_.clear();
  curSel_ = kListError;
  SyncListWidget();
}

int Control::GetCount() const { return IsList() ? static_cast<int>(items_.size()) : kListError; }
int Control::GetCurSel() const { return IsList() ? curSel_ : kListError; }

// An index out of range clears the selection instead of keeping the old one. Clearing with -1 also
// returns kListError, so that result alone does not signal a failure. The widget is updated with
// its signals blocked, so no selection notification goes out.
int Control::SetCurSel(int index) {
  if (!IsList()) return kListError;
  bool valid = index >= 0 && index < static_cast<int>(items_.size());
  curSel_ = valid ? index : kListError;
  SyncListWidget();
  return valid ? index : kListError;
}

// The search works on plain strings, so the texts are copied out of the items first; the result is
// an index into items_ because the order is kept.
int Control::FindString(int startAfter, std::string_view prefix) const {
  if (!IsList()) return kListError;
  std::vector<std::string> texts;
  for (const auto& item : items_) texts.push_back(item.text);
  return FindStringPrefix(texts, startAfter, prefix);
}

int Control::FindStringExact(int startAfter, std::string_view text) const {
  if (!IsList()) return kListError;
  std::vector<std::string> texts;
  for (const auto& item : items_) texts.push_back(item.text);
  // The qualifier is needed: inside the class the bare name finds this member, not the free
  // function.
  return platform::FindStringExact(texts, startAfter, text);
}

int Control::SelectString(int startAfter, std::string_view prefix) {
  // This call also rejects other kinds, since FindString returns kListError for them.
  int found = FindString(startAfter, prefix);
  if (found == kListError) return kListError;  // the selection stays as it was
  SetCurSel(found);
  return found;
}

// An empty result may mean a bad index or an empty item; GetLBText tells the two apart.
std::string Control::GetItemText(int index) const {
  if (!IsList() || index < 0 || index >= static_cast<int>(items_.size())) return {};
  return items_[static_cast<std::size_t>(index)].text;
}

int Control::GetLBText(int index, std::string& text) const {
  if (!IsList() || index < 0 || index >= static_cast<int>(items_.size())) {
    // The caller's string is emptied on failure, so no text from an earlier call is left in it.
    text.clear();
    return kListError;
  }
  text = items_[static_cast<std::size_t>(index)].text;
  return static_cast<int>(text.size());
}

// The value is kept in the item itself, so it moves along when items are inserted or deleted
// before it. The widget never shows it and needs no update.
int Control::SetItemData(int index, std::uintptr_t data) {
  if (!IsList() || index < 0 || index >= static_cast<int>(items_.size())) return kListError;
  items_[static_cast<std::size_t>(index)].data = data;
  return 0;
}

// New items start with 0, so a 0 here doesn't prove that the index was bad.
std::uintptr_t Control::GetItemData(int index) const {
  if (!IsList() || index < 0 || index >= static_cast<int>(items_.size())) return 0;
  return items_[static_cast<std::size_t>(index)].data;
}

bool Control::SetTabStops(const std::vector<int>& dialogUnits) {
  if (kind_ != ControlKind::ListBox || !(style_ & LBS_USETABSTOPS)) return false;
  // Stops are stored in dialog units and converted on each request, so TabStopsPixels follows the
  // dialog's base units.
  tabStopsDlu_ = dialogUnits;
  tabStopsSet_ = true;
  if (widget_) {
    if (auto* delegate = dynamic_cast<TabStopDelegate*>(static_cast<QListWidget*>(widget_.data())->itemDelegate())) {
      delegate->SetStops(TabStopsPixels(), MulDiv(kDefaultTabDialogUnits, dialog_.BaseUnits().x, 4));
    }
    widget_->update();
  }
  return true;
}

// Four horizontal dialog units make one base unit. With a base of 6 pixels, stops 20 and 50 become
// 30 and 75, and the default of 32 becomes 48.
std::vector<int> Control::TabStopsPixels() const {
  int baseX = dialog_.BaseUnits().x;
  std::vector<int> pixels;
  if (!tabStopsSet_ || tabStopsDlu_.empty()) {
    pixels.push_back(MulDiv(kDefaultTabDialogUnits, baseX, 4));
    return pixels;
  }
  for (int stop : tabStopsDlu_) pixels.push_back(MulDiv(stop, baseX, 4));
  return pixels;
}

// --- edits ----------------------------------------------------------------

bool Control::SetSel(int start, int end) {
  // The selection lives only in the widget, so there is nothing to set without one.
  if (kind_ != ControlKind::Edit || !widget_) return false;
  if (auto* line = dynamic_cast<QLineEdit*>(widget_.data())) {
    int length = static_cast<int>(line->text().size());
    // A negative start removes the selection and leaves the caret where it is.
    if (start < 0) {
      line->deselect();
      return true;
    }
    if (end < 0 || end > length) end = length;
    start = std::min(start, length);
    // The caret sits at `end`, which may lie before `start`.
    line->setCursorPosition(start);
    // A negative length selects backwards. In a text of 10 characters, start 5 and end 2 give
    // length -3: characters 2 to 5 are selected with the caret at 2. Start 0 and end -1 select all
    // 10.
    line->setSelection(start, end - start);
    return true;
  }
  auto* edit = static_cast<QPlainTextEdit*>(widget_.data());
  QTextCursor cursor = edit->textCursor();
  int length = static_cast<int>(edit->toPlainText().size());
  if (start < 0) {
    cursor.clearSelection();
  } else {
    if (end < 0 || end > length) end = length;
    // The first call sets anchor and caret together; the second moves only the caret and so spans
    // the selection.
    cursor.setPosition(std::min(start, length));
    cursor.setPosition(end, QTextCursor::KeepAnchor);
  }
  // textCursor() returned a copy, so nothing changes in the edit until it is set back.
  edit->setTextCursor(cursor);
  return true;
}

bool Control::GetSel(int& start, int& end) const {
  if (kind_ != ControlKind::Edit || !widget_) return false;
  if (auto* line = dynamic_cast<QLineEdit*>(widget_.data())) {
    // selectionStart() is -1 when nothing is selected, so the caret position is reported for both
    // ends instead. A selection made backwards still comes out with the smaller offset first.
    if (line->hasSelectedText()) {
      start = line->selectionStart();
      end = line->selectionEnd();
    } else {
      start = end = line->cursorPosition();
    }
    return true;
  }
  QTextCursor cursor = static_cast<QPlainTextEdit*>(widget_.data())->textCursor();
  start = cursor.selectionStart();
  end = cursor.selectionEnd();
  return true;
}

bool Control::ReplaceSel(std::string_view ansiText) {
  if (kind_ != ControlKind::Edit || !widget_) return false;
  if (auto* line = dynamic_cast<QLineEdit*>(widget_.data())) {
    // Replaces the selected text, or inserts at the caret when nothing is selected. The resulting
    // textChanged leads to EN_CHANGE.
    line->insert(ToQt(ansiText));
  } else {
    static_cast<QPlainTextEdit*>(widget_.data())->insertPlainText(ToQt(ansiText));
  }
  return true;
}

bool Control::ScrollCaret() {
  if (kind_ != ControlKind::Edit || !widget_) return false;
  if (auto* edit = dynamic_cast<QPlainTextEdit*>(widget_.data())) edit->ensureCursorVisible();
  return true;  // a single-line edit keeps its caret in view by itself
}

bool Control::SetReadOnly(bool readOnly) {
  if (kind_ != ControlKind::Edit || !widget_) return false;
  if (auto* line = dynamic_cast<QLineEdit*>(widget_.data())) {
    line->setReadOnly(readOnly);
  } else {
    static_cast<QPlainTextEdit*>(widget_.data())->setReadOnly(readOnly);
  }
  // Keeps GetStyle in step with the widget.
  style_ = readOnly ? (style_ | ES_READONLY) : (style_ & ~ES_READONLY);
  return true;
}

bool Control::SetLimitText(int maxChars) {
  if (kind_ != ControlKind::Edit || !widget_) return false;
  // Zero or less sets 32767, which is QLineEdit's own default.
  if (auto* line = dynamic_cast<QLineEdit*>(widget_.data())) line->setMaxLength(maxChars > 0 ? maxChars : 32767);
  return true;
}

}  // namespace platform

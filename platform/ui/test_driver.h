// Drives the user interface the way a person would, for tests of dialogs
// and programs: finds the dialog on top, presses its buttons and keys, picks
// list items, types into edits, reads what the controls show, and saves a
// picture of a window. Each action goes through the same path a real click
// or key press takes, so a hidden or disabled control cannot be pressed.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ui/dialog.h"

namespace platform::test_driver {

// The QApplication tests run on (see EnsureQtApplication).
void EnsureApplication();
// Processes pending events (posted events, deferred deletions) without waiting.
void ProcessEvents();

// The most recently shown dialog that is live and visible; null when none.
Dialog* ActiveDialog();

// Clicks push button, check box or radio button `id`. False when the control
// is missing, hidden or disabled (nothing happens then).
bool PressButton(Dialog& dialog, int id);
// The keyboard's Enter and Escape, and the close box.
void PressEnter(Dialog& dialog);
void PressEscape(Dialog& dialog);
void PressCloseBox(Dialog& dialog);
// Selects the item by index, or the first whose text equals `text` (ignoring
// case), in combo or list box `id`, and sends the selection-change notification.
bool PickItem(Dialog& dialog, int id, int index);
bool PickItem(Dialog& dialog, int id, std::string_view ansiText);
// Replaces the text of edit `id` as typed (the change notification follows).
bool TypeText(Dialog& dialog, int id, std::string_view ansiText);

std::string ControlText(const Dialog& dialog, int id);
bool IsVisible(const Dialog& dialog, int id);
bool IsEnabled(const Dialog& dialog, int id);
int CheckState(const Dialog& dialog, int id);

// The window's system-menu entries in order: (command id, ANSI text), a
// separator as (0, "").
std::vector<std::pair<std::uint32_t, std::string>> SystemMenuItems(const Window& window);

// Chooses system-menu item `commandId` of the window, as from its menu.
// False when the window has no such item.
bool ChooseSystemMenuItem(Window& window, std::uint32_t commandId);

// Runs `action` on the next modal dialog once its loop is running (call it
// before the code that opens the dialog). Gives up after `maxWaitMs`.
void OnNextModal(std::function<void(Dialog&)> action, int maxWaitMs = 5000);

// Writes a PNG of the window as drawn; false when it is not live or the file
// cannot be written.
bool SaveScreenshot(const Window& window, const std::string& pngPath);

// Beeps since the process started.
int BeepCount();

}  // namespace platform::test_driver

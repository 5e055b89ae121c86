/*
 * Drives dialogs from tests as a user would, by acting on the Qt widgets behind the controls. A
 * test calls EnsureApplication first, then finds a dialog, presses, picks or types, and reads the
 * outcome back. Actions on controls go through UsableControl, so a hidden or disabled control
 * refuses them, while the reading functions also work on such controls. Modal dialogs block their
 * opener, so OnNextModal has to be armed before the step that opens one.
 */
#include "platform/ui/test_driver.h"

#include <cstdlib>
#include <memory>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTimer>

#include "platform/text/ansi.h"
#include "platform/ui/application.h"
#include "platform/ui/beep.h"
#include "platform/ui/window_host.h"

namespace platform::test_driver {
namespace {

// Null stands for missing, hidden and disabled alike, so callers report all three as a plain
// false.
Control* UsableControl(Dialog& dialog, int id) {
  Control* control = dialog.GetDlgItem(id);
  if (control == nullptr || !control->IsWindowVisible() || !control->IsWindowEnabled()) return nullptr;
  return control;
}

void SendKey(Dialog& dialog, int key) {
  QWidget* host = dialog.GetSafeHwnd();
  if (host == nullptr) return;
  // The key goes to the focused widget only if it lies inside this dialog. The top-level window
  // may hold other widgets too, and focus in one of those would send the key to the wrong place;
  // the dialog's host then receives it instead.
  QWidget* target = host->window()->focusWidget();
  if (target == nullptr || !host->isAncestorOf(target)) target = host;
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
}

}  // namespace

void EnsureApplication() {
  // Qt reads this variable when the application object is constructed, so it has to be set first.
  // A value already present wins, which lets a test run on a real display.
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  EnsureQtApplication();
}

void ProcessEvents() {
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  // processEvents does not deliver deferred deletions, so without this call widgets released by
  // deleteLater would outlive the step that closed them.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

Dialog* ActiveDialog() {
  auto live = Dialog::LiveDialogs();
  // The search runs from the back, so with several visible dialogs the last one in the list is
  // chosen.
  for (auto it = live.rbegin(); it != live.rend(); ++it) {
    if ((*it)->IsWindowVisible()) return *it;
  }
  return nullptr;
}

bool PressButton(Dialog& dialog, int id) {
  Control* control = UsableControl(dialog, id);
  if (control == nullptr) return false;
  auto* button = qobject_cast<QAbstractButton*>(control->Widget());
  if (button == nullptr) return false;
  // The click runs its handlers before returning. If one opens a modal dialog, this call does not
  // return until that dialog ends.
  button->click();
  return true;
}

void PressEnter(Dialog& dialog) { SendKey(dialog, Qt::Key_Return); }
void PressEscape(Dialog& dialog) { SendKey(dialog, Qt::Key_Escape); }

void PressCloseBox(Dialog& dialog) {
  if (QWidget* host = dialog.GetSafeHwnd()) host->close();
}

bool PickItem(Dialog& dialog, int id, int index) {
  Control* control = UsableControl(dialog, id);
  // With three items, indexes 0 to 2 are accepted and 3 is refused.
  if (control == nullptr || index < 0 || index >= control->GetCount()) return false;
  if (auto* combo = qobject_cast<QComboBox*>(control->Widget())) {
    // Setting the index signals only a change of selection, so activated is emitted separately,
    // even when the item was already current.
    combo->setCurrentIndex(index);
    emit combo->activated(index);  // what a person's choice in the list sends
    return true;
  }
  if (auto* list = qobject_cast<QListWidget*>(control->Widget())) {
    list->setCurrentRow(index);
    return true;
  }
  return false;
}

bool PickItem(Dialog& dialog, int id, std::string_view ansiText) {
  Control* control = dialog.GetDlgItem(id);
  if (control == nullptr) return false;
  // A start of -1 searches from the first item. The lookup itself ignores visibility; the overload
  // by index checks that afterwards.
  int index = control->FindStringExact(-1, ansiText);
  return index != kListError && PickItem(dialog, id, index);
}

bool TypeText(Dialog& dialog, int id, std::string_view ansiText) {
  Control* control = UsableControl(dialog, id);
  if (control == nullptr) return false;
  QString text = QString::fromStdString(Utf8FromAnsi(ansiText));
  if (auto* line = qobject_cast<QLineEdit*>(control->Widget())) {
    if (line->isReadOnly()) return false;
    // Inserting over a full selection replaces the old text as typing would, and unlike setText it
    // is subject to the line's validator.
    line->selectAll();
    line->insert(text);
    return true;
  }
  if (auto* edit = qobject_cast<QPlainTextEdit*>(control->Widget())) {
    if (edit->isReadOnly()) return false;
    edit->selectAll();
    edit->insertPlainText(text);
    return true;
  }
  if (auto* combo = qobject_cast<QComboBox*>(control->Widget()); combo && combo->isEditable()) {
    combo->setEditText(text);
    return true;
  }
  return false;
}

std::string ControlText(const Dialog& dialog, int id) { return dialog.GetDlgItemText(id); }

bool IsVisible(const Dialog& dialog, int id) {
  Control* control = dialog.GetDlgItem(id);
  return control && control->IsWindowVisible();
}

bool IsEnabled(const Dialog& dialog, int id) {
  Control* control = dialog.GetDlgItem(id);
  return control && control->IsWindowEnabled();
}

int CheckState(const Dialog& dialog, int id) { return dialog.IsDlgButtonChecked(id); }

void OnNextModal(std::function<void(Dialog&)> action, int maxWaitMs) {
  auto* poll = new QTimer(QCoreApplication::instance());
  auto clock = std::make_shared<QElapsedTimer>();
  clock->start();
  poll->setInterval(5);
  // The timer fires from whichever event loop is running, including the modal dialog's own, which
  // is how the action gets to run while the opener is blocked.
  QObject::connect(poll, &QTimer::timeout, poll, [poll, clock, maxWaitMs, action = std::move(action)] {
    Dialog* dialog = ActiveDialog();
    if (dialog != nullptr && dialog->IsModal()) {
      // Stopped before the action runs, because the action may process events and a further tick
      // would run it a second time.
      poll->stop();
      poll->deleteLater();
      action(*dialog);
    } else if (clock->elapsed() > maxWaitMs) {
      // Giving up is silent, so a test has to check for itself that its action ran.
      poll->stop();
      poll->deleteLater();
    }
  });
  poll->start();
}

bool SaveScreenshot(const Window& window, const std::string& pngPath) {
  QWidget* widget = window.GetSafeHwnd();
  if (widget == nullptr) return false;
  ProcessEvents();  // pending layout and show events first
  QPixmap picture = widget->grab();
  return !picture.isNull() && picture.save(QString::fromStdString(pngPath), "PNG");
}

std::vector<std::pair<std::uint32_t, std::string>> SystemMenuItems(const Window& window) {
  std::vector<std::pair<std::uint32_t, std::string>> items;
  auto* host = dynamic_cast<WindowHost*>(window.GetSafeHwnd());
  if (host == nullptr) return items;
  for (QAction* action : host->SystemMenu()->actions()) {
    if (action->isSeparator()) {
      // Separators are kept as id 0 with empty text, so the result preserves the menu's order and
      // grouping.
      items.emplace_back(0u, std::string());
    } else {
      items.emplace_back(action->data().toUInt(), AnsiFromUtf8(action->text().toStdString()));
    }
  }
  return items;
}

bool ChooseSystemMenuItem(Window& window, std::uint32_t commandId) {
  auto* host = dynamic_cast<WindowHost*>(window.GetSafeHwnd());
  if (host == nullptr) return false;
  for (QAction* action : host->SystemMenu()->actions()) {
    if (!action->isSeparator() && action->data().toUInt() == commandId) {
      // The command goes straight to the window's handler; the menu is consulted only to confirm
      // that it offers the command.
      window.OnSysCommand(commandId);
      return true;
    }
  }
  return false;
}

int BeepCount() { return platform::BeepCount(); }

}  // namespace platform::test_driver
